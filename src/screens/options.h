/*
 * Entry points for the options screen and its general, sound and save settings pages.
 */
#pragma once

void showOptions();
void showGeneralSettings();
void showSoundSettings();
void showSaveSettings();

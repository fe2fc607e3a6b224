/*
 * Declares the pause menu, drawn over the standing board until Resume or Quit.
 */
#pragma once

void showPauseMenu();

/*
 * Declares showPauseMenu, which takes no arguments and returns nothing.
 */
#pragma once

void showPauseMenu();

/*
 * Declares showMainMenu, which takes no arguments and returns nothing.
 */
#pragma once

void showMainMenu();

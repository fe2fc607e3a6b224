/*
 * Declares the main menu loop, which returns once Escape or Clear is pressed on it.
 */
#pragma once

void showMainMenu();

/*
 * Declares showHelp, which takes no arguments and returns nothing.
 */
#pragma once

void showHelp();

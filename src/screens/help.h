/*
 * Declares the help screen, which pages through both games' rules.
 */
#pragma once

void showHelp();

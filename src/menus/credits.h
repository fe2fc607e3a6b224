/*
 * Declares showCredits, which takes no arguments and returns nothing.
 */
#pragma once

void showCredits();

/*
 * Declares the credits screen, which runs its own loop until left.
 */
#pragma once

void showCredits();

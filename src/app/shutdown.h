// Leaving the program.
#pragma once

// Releases everything and hands the console back to its menu program; where
// that is not possible (every desktop) the program exits with status 0.
[[noreturn]] void shutdownToMenu();

// A save that fails is told on screen, each time: for a few seconds, over
// whatever screen is up, two lines at the top say what was not kept. The
// game goes on meanwhile; nothing waits for the player. (The reason is also
// written on stderr by the save itself.)
#pragma once

// `what` begins the first line: "The high score", "The settings".
void showSaveFailure(const char* what);

// Loading every asset at start-up and freeing them at shutdown.
#pragma once

// Loads everything behind the splash and loader bar. A missing image or font
// stops the program with one line naming the file (status 1); a missing
// sound warns once and stays silent. The splash and its jingle stay until
// `endLoading`, so the jingle plays on under the notice page.
void loadAssets();
// Frees the splash, its loader bar and the jingle (stopping it if it still
// plays).
void endLoading();

// Frees every asset (used by the shutdown).
void freeAssets();

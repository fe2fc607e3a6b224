// The high-score screen.
#pragma once

// Shows the current variant's table; Left and Right choose the US or UK
// table, X leaves.
void showHighScores();

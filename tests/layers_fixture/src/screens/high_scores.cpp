/*
 * showHighScores only calls showPauseMenu, with loading and scores headers included.
 */
#include "screens/high_scores.h"
#include "app/loading.h"
#include "store/scores.h"

void showHighScores() { showPauseMenu(); }

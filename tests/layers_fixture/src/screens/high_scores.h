/*
 * Declares showHighScores and drawScoreRow for use by other source files.
 */
#pragma once
void showHighScores();
void drawScoreRow(int row);

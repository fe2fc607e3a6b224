/*
 * Includes render context and store settings; drawRow draws score row 1.
 */
#include "render/context.h"
#include "store/settings.h"
void drawRow() { drawScoreRow(1); }

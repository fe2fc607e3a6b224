#include "render/text.h"
#include "rules/variant.h"

// showHighScores() in a comment is no call.
void saveAndShow() { showHighScores(); }

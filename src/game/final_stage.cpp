// Stand-in until this module lands.
#include "game/final_stage.h"

void runFinalStage() {}

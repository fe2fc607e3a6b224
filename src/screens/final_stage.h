// The announcement, the switch offer and the reveal of the player's box.
#pragma once

void runFinalStage();

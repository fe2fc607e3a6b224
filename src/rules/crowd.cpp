#include "rules/crowd.h"

CrowdReaction crowdReaction(const GameState& game, int count, uint8_t k) {
  const double value = game.boxes[k].value;
  if (!game.finalStage) {
    // Only the boxes still standing count: the box just opened and the
    // player's own box are off the board. A small value gone is good news
    // until the player has dealt, and bad news afterwards.
    int higher = 0, lower = 0;
    for (int i = 1; i <= count; ++i) {
      if (!game.boxes[i].onBoard) continue;
      if (game.boxes[i].value > value) ++higher;
      if (game.boxes[i].value < value) ++lower;
    }
    const bool smallValueWent = lower < higher;
    const bool goodNews = game.dealt ? !smallValueWent : smallValueWent;
    if (lower == higher) return CrowdReaction::Clap;
    return goodNews ? CrowdReaction::Cheer : CrowdReaction::Gasp;
  }
  // The reveal of the player's box: compared with the other sealed box, or
  // after a devu with the money taken. An exact tie starts the cheer and at
  // once replaces it by the gasp. The other box is the one left on the board
  // or, after an accepted switch, the player's former box: the one box
  // besides this one whose value is still unrevealed.
  const double own = value;
  double other = 0.0;
  for (int i = 1; i <= count; ++i) {
    const Box& sealed = game.boxes[i];
    if (i != k && sealed.prize >= 1 && sealed.prize <= kMaxBoxes &&
        game.prizes[sealed.prize].inPlay)
      other = sealed.value;
  }
  const double against = game.dealt ? game.winnings : other;
  const bool cheer = game.dealt ? against >= own : against <= own;
  const bool gasp = game.dealt ? against <= own : against >= own;
  if (cheer && gasp) return CrowdReaction::CheerThenGasp;
  if (cheer) return CrowdReaction::Cheer;
  return gasp ? CrowdReaction::Gasp : CrowdReaction::Silent;
}

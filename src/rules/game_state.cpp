// The state of one game, the two prize tables, the models, and the rules
// that set a game up.
#include "rules/game_state.h"

#include <cstdlib>

#include "rules/variant.h"

GameState gameState;

const PrizeTableRow prizeTableUS[27] = {
    {0, ""},
    {0.01, "0.01"},
    {1, "1"},
    {5, "5"},
    {10, "10"},
    {25, "25"},
    {50, "50"},
    {75, "75"},
    {100, "100"},
    {200, "200"},
    {300, "300"},
    {400, "400"},
    {500, "500"},
    {750, "750"},
    {1000, "1,000"},
    {5000, "5,000"},
    {10000, "10,000"},
    {25000, "25,000"},
    {50000, "50,000"},
    {75000, "75,000"},
    {100000, "100,000"},
    {200000, "200,000"},
    {300000, "300,000"},
    {400000, "400,000"},
    {500000, "500,000"},
    {750000, "750,000"},
    {1000000, "$1,000,000"},
};

const PrizeTableRow prizeTableUK[23] = {
    {0, ""},
    {0.01, "1p"},
    {0.10, "10p"},
    {0.50, "50p"},
    {1,
     "\xA3"
     "1"},
    {5,
     "\xA3"
     "5"},
    {10,
     "\xA3"
     "10"},
    {50,
     "\xA3"
     "50"},
    {100,
     "\xA3"
     "100"},
    {250,
     "\xA3"
     "250"},
    {500,
     "\xA3"
     "500"},
    {750,
     "\xA3"
     "750"},
    {1000,
     "\xA3"
     "1,000"},
    {3000,
     "\xA3"
     "3,000"},
    {5000,
     "\xA3"
     "5,000"},
    {10000,
     "\xA3"
     "10,000"},
    {15000,
     "\xA3"
     "15,000"},
    {20000,
     "\xA3"
     "20,000"},
    {35000,
     "\xA3"
     "35,000"},
    {50000,
     "\xA3"
     "50,000"},
    {75000,
     "\xA3"
     "75,000"},
    {100000,
     "\xA3"
     "100,000"},
    {250000,
     "\xA3"
     "250,000"},
};

// The same models stand behind the boxes in both variants; the two Nadias
// share a name on screen and are told apart only by their portraits.
const Model modelTable[27] = {
    {"model_amara.png", "Amara"},     {"model_bianca.png", "Bianca"},
    {"model_carmen.png", "Carmen"},   {"model_daria.png", "Daria"},
    {"model_elena.png", "Elena"},     {"model_fiona.png", "Fiona"},
    {"model_grace.png", "Grace"},     {"model_hana.png", "Hana"},
    {"model_imani.png", "Imani"},     {"model_jade.png", "Jade"},
    {"model_keiko.png", "Keiko"},     {"model_leila.png", "Leila"},
    {"model_mara.png", "Mara"},       {"model_nadiaa.png", "Nadia"},
    {"model_nadiab.png", "Nadia"},    {"model_olivia.png", "Olivia"},
    {"model_priya.png", "Priya"},     {"model_quinn.png", "Quinn"},
    {"model_rosa.png", "Rosa"},       {"model_sofia.png", "Sofia"},
    {"model_tamsin.png", "Tamsin"},   {"model_uma.png", "Uma"},
    {"model_valeria.png", "Valeria"}, {"model_willa.png", "Willa"},
    {"model_ximena.png", "Ximena"},   {"model_yara.png", "Yara"},
    {"model_zoe.png", "Zoe"},
};

void newGame(const Variant& variant, unsigned seed) {
  // Two games started with the same seed hide the same values in the same
  // boxes.
  srand(seed);

  const int n = variant.boxCount;
  for (int k = 1; k <= n; ++k) {
    gameState.prizes[k] = {variant.prizes[k].value, 1};
    gameState.boxes[k] = {variant.prizes[k].value, k, 1};
  }
  shuffleBoxes(n);

  gameState.playerBox = 0;
  gameState.dealt = 0;
  gameState.winnings = 0.0;
  gameState.finalStage = 0;
  // The banker's offers and the model's last remark carry over from the
  // previous game until they are replaced.
}

int randomIndex(int n) {
  // This is the house's dice, and its odd spread is part of the game: a
  // remainder of 0 counts as 1, so 1 comes up twice as often as any other
  // value and n itself never comes up. The box shuffle, the models' remarks
  // and the crowd's reactions are all drawn with it.
  if (n <= 0) return 1;
  const int r = rand() % n;
  if (r == 0) return 1;
  if (r >= 26) return 26;
  return r;
}

void shuffleBoxes(int n) {
  struct Hidden {
    double value;
    int32_t prize;
  };
  Hidden work[kMaxBoxes + 1];
  for (int k = 1; k <= n; ++k) work[k] = {gameState.boxes[k].value, gameState.boxes[k].prize};
  // One exchange per position with a partner from the house's dice, so the
  // partner is never the last box and box 1 is the favourite partner. This is
  // how the boxes are dealt, not a fair shuffle, and games depend on it.
  for (int j = 1; j <= n; ++j) {
    const int r = randomIndex(n);
    const Hidden held = work[j];
    work[j] = work[r];
    work[r] = held;
  }
  for (int k = 1; k <= n; ++k) {
    gameState.boxes[k].value = work[k].value;
    gameState.boxes[k].prize = work[k].prize;
  }
}

void swapPlayerBox(int n) {
  for (int k = 1; k <= n; ++k) {
    if (gameState.boxes[k].onBoard) {
      gameState.playerBox = static_cast<uint8_t>(k);
      return;
    }
  }
}

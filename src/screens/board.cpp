// The complete game board drawn by every game screen and the pause menu:
// value boards, box grid, the player's own box, a portrait and two text lines.
#include "screens/board.h"

#include <cstdio>
#include <cstring>

#include "render/context.h"
#include "render/emboss.h"
#include "render/text.h"
#include "rules/game_state.h"
#include "screens/assets.h"
#include "screens/scene_parts.h"
#include "screens/session.h"
#include "screens/variant_media.h"
#include "store/settings.h"

namespace {

struct Point {
  int x, y;
};

struct ValueRow {
  Point bar;
  Point label;
};

// US value board: rows 1-13 on the left, 14-26 on the right, each label 3
// pixels above its bar and placed so the figures end near one right edge.
const ValueRow kValueRowsUS[27] = {
    {{0, 0}, {0, 0}},          // unused
    {{11, 13}, {51, 10}},      // 1
    {{11, 27}, {66, 24}},      // 2
    {{11, 41}, {64, 38}},      // 3
    {{11, 55}, {58, 52}},      // 4
    {{11, 69}, {58, 66}},      // 5
    {{11, 83}, {58, 80}},      // 6
    {{11, 97}, {57, 94}},      // 7
    {{11, 111}, {52, 108}},    // 8
    {{11, 125}, {53, 122}},    // 9
    {{11, 139}, {52, 136}},    // 10
    {{11, 153}, {53, 150}},    // 11
    {{11, 167}, {52, 164}},    // 12
    {{11, 181}, {52, 178}},    // 13
    {{247, 13}, {278, 10}},    // 14
    {{247, 27}, {278, 24}},    // 15
    {{247, 41}, {272, 38}},    // 16
    {{247, 55}, {272, 52}},    // 17
    {{247, 69}, {272, 66}},    // 18
    {{247, 83}, {271, 80}},    // 19
    {{247, 97}, {266, 94}},    // 20
    {{247, 111}, {267, 108}},  // 21
    {{247, 125}, {266, 122}},  // 22
    {{247, 139}, {267, 136}},  // 23
    {{247, 153}, {266, 150}},  // 24
    {{247, 167}, {265, 164}},  // 25
    {{247, 181}, {249, 178}},  // 26
};

// UK value board: rows 1-11 on the left, 12-22 on the right.
const ValueRow kValueRowsUK[23] = {
    {{0, 0}, {0, 0}},          // unused
    {{0, 8}, {36, 5}},         // 1
    {{0, 25}, {33, 22}},       // 2
    {{0, 42}, {33, 39}},       // 3
    {{0, 59}, {36, 57}},       // 4
    {{0, 76}, {36, 74}},       // 5
    {{0, 93}, {33, 91}},       // 6
    {{0, 110}, {33, 108}},     // 7
    {{0, 127}, {30, 125}},     // 8
    {{0, 144}, {30, 142}},     // 9
    {{0, 161}, {30, 159}},     // 10
    {{0, 178}, {30, 176}},     // 11
    {{246, 8}, {260, 6}},      // 12
    {{246, 25}, {260, 23}},    // 13
    {{246, 42}, {260, 40}},    // 14
    {{246, 59}, {257, 57}},    // 15
    {{246, 76}, {257, 74}},    // 16
    {{246, 93}, {257, 91}},    // 17
    {{246, 110}, {257, 108}},  // 18
    {{246, 127}, {257, 125}},  // 19
    {{246, 144}, {257, 142}},  // 20
    {{246, 161}, {254, 159}},  // 21
    {{246, 178}, {254, 176}},  // 22
};

struct GridBox {
  Point box;
  Point number;
};

// The box grid: four rows of five, then the US fifth row with box 26 alone
// below the middle, or the UK pair of boxes 21 and 22 centred.
const GridBox kGridUS[27] = {
    {{0, 0}, {0, 0}},          // unused
    {{88, 37}, {97, 37}},      // 1
    {{118, 37}, {125, 37}},    // 2
    {{148, 37}, {156, 37}},    // 3
    {{178, 37}, {186, 37}},    // 4
    {{208, 37}, {215, 37}},    // 5
    {{88, 64}, {95, 64}},      // 6
    {{118, 64}, {126, 64}},    // 7
    {{148, 64}, {155, 64}},    // 8
    {{178, 64}, {185, 64}},    // 9
    {{208, 64}, {210, 64}},    // 10
    {{88, 91}, {90, 91}},      // 11
    {{118, 91}, {120, 91}},    // 12
    {{148, 91}, {150, 91}},    // 13
    {{178, 91}, {180, 91}},    // 14
    {{208, 91}, {210, 91}},    // 15
    {{88, 118}, {90, 118}},    // 16
    {{118, 118}, {120, 118}},  // 17
    {{148, 118}, {150, 118}},  // 18
    {{178, 118}, {180, 118}},  // 19
    {{208, 118}, {210, 118}},  // 20
    {{88, 145}, {91, 145}},    // 21
    {{118, 145}, {120, 145}},  // 22
    {{148, 145}, {150, 145}},  // 23
    {{178, 145}, {180, 145}},  // 24
    {{208, 145}, {210, 145}},  // 25
    {{148, 172}, {150, 171}},  // 26
};

const GridBox kGridUK[23] = {
    {{0, 0}, {0, 0}},          // unused
    {{88, 37}, {97, 38}},      // 1
    {{118, 37}, {126, 38}},    // 2
    {{148, 37}, {156, 38}},    // 3
    {{178, 37}, {187, 38}},    // 4
    {{208, 37}, {216, 38}},    // 5
    {{88, 64}, {96, 65}},      // 6
    {{118, 64}, {127, 65}},    // 7
    {{148, 64}, {156, 65}},    // 8
    {{178, 64}, {186, 65}},    // 9
    {{208, 64}, {211, 65}},    // 10
    {{88, 91}, {92, 92}},      // 11
    {{118, 91}, {120, 92}},    // 12
    {{148, 91}, {151, 92}},    // 13
    {{178, 91}, {181, 92}},    // 14
    {{208, 91}, {210, 92}},    // 15
    {{88, 118}, {92, 119}},    // 16
    {{118, 118}, {121, 119}},  // 17
    {{148, 118}, {151, 119}},  // 18
    {{178, 118}, {181, 119}},  // 19
    {{208, 118}, {211, 119}},  // 20
    {{133, 145}, {136, 146}},  // 21
    {{163, 145}, {165, 146}},  // 22
};

// The player's own box, bottom left, with its number placed for one or two
// digits.
const Point kPlayerBox = {10, 207};
const Point kPlayerNumberUS[2] = {{17, 207}, {12, 207}};
const Point kPlayerNumberUK[2] = {{18, 208}, {12, 208}};

const Point kPortrait = {285, 205};
const Point kTopLine = {100, 205};
const Point kBottomLine = {100, 215};
// The text panel's inner right edge, left of the portrait's frame.
constexpr int kTextRight = 277;

// The marker of a deal, in the strip above the box grid.
constexpr int kDealMarkerCentre = 162;
constexpr int kDealMarkerY = 16;

constexpr int kLineLength = 39;

// Copies at most one text line's worth of characters.
void copyLine(char (&line)[kLineLength + 1], const char* text) {
  std::snprintf(line, sizeof line, "%.*s", kLineLength, text ? text : "");
}

void drawValueBoardUS() {
  for (int row = 1; row <= 26; ++row) {
    const ValueRow& at = kValueRowsUS[row];
    drawImage(gameState.prizes[row].inPlay ? assets.barLitUS : assets.barUnlitUS, at.bar.x,
              at.bar.y);
    drawText(screen, prizeTableUS[row].label, at.label.x, at.label.y, 0, 0, 0);
  }
  // A dollar sign in front of every label but the million, which has its own.
  for (int i = 0; i <= 12; ++i) drawText(screen, "$", 13, 10 + 14 * i, 0, 0, 0);
  for (int i = 0; i <= 11; ++i) drawText(screen, "$", 249, 10 + 14 * i, 0, 0, 0);
}

void drawValueBoardUK() {
  // A revealed UK value leaves the board altogether.
  for (int row = 1; row <= 22; ++row) {
    if (!gameState.prizes[row].inPlay) continue;
    const ValueRow& at = kValueRowsUK[row];
    drawImage(row <= 11 ? assets.barLeftUK : assets.barRightUK, at.bar.x, at.bar.y);
    drawText(screen, prizeTableUK[row].label, at.label.x, at.label.y, 255, 255, 255);
  }
}

void drawGrid(const GridBox* grid, int count, SDL_Surface* boxImage) {
  for (int k = 1; k <= count; ++k) {
    if (!gameState.boxes[k].onBoard) continue;
    drawImage(boxImage, grid[k].box.x, grid[k].box.y);
    drawNumberMedium(screen, k, grid[k].number.x, grid[k].number.y, 0, 0, 0);
  }
}

void drawPlayerBox(SDL_Surface* boxImage, const Point* numberAt) {
  drawImage(boxImage, kPlayerBox.x, kPlayerBox.y);
  const int k = gameState.playerBox;
  if (k == 0) return;
  const Point& at = numberAt[k >= 10 ? 1 : 0];
  drawNumberMedium(screen, k, at.x, at.y, 0, 0, 0);
}

// Fits the two text lines into the text panel: when either runs past its
// right edge, the words of both are laid out again, as many on the top line
// as fit and the rest below.
void fitLines(char (&top)[kLineLength + 1], char (&bottom)[kLineLength + 1]) {
  const int room = kTextRight - kTopLine.x;
  if (textWidth(12, top) <= room && textWidth(12, bottom) <= room) return;
  char words[2 * kLineLength + 2];
  std::snprintf(words, sizeof words, "%s%s%s", top, bottom[0] ? " " : "", bottom);
  // The last space at which the top line still fits.
  const int length = static_cast<int>(std::strlen(words));
  int cut = -1;
  for (int i = 0; i < length && i <= kLineLength; ++i) {
    if (words[i] != ' ') continue;
    char head[kLineLength + 1];
    std::snprintf(head, sizeof head, "%.*s", i, words);
    if (textWidth(12, head) > room) break;
    cut = i;
  }
  if (cut < 0) return;
  std::snprintf(top, sizeof top, "%.*s", cut, words);
  std::snprintf(bottom, sizeof bottom, "%s", words + cut + 1);
}

void drawDealMarker() {
  char money[24], marker[40];
  writeMoneyText(money, sizeof money, gameState.winnings);
  std::snprintf(marker, sizeof marker, "Dealt at %s", money);
  drawText(screen, marker, centredX(12, marker, kDealMarkerCentre), kDealMarkerY, 255, 214, 90);
}

}  // namespace

void drawBoard(const char* topLine, const char* bottomLine, int portrait, int textMode) {
  char line[kLineLength + 1];
  copyLine(line, topLine);

  drawEmbossedBackground();

  const bool us = settings.country == US;
  if (knownCountry(settings.country)) {
    const VariantMedia media = currentMedia();
    drawImage(media.board, 0, 0);
    if (us) {
      drawValueBoardUS();
      drawGrid(kGridUS, 26, media.boxSmall);
      drawPlayerBox(media.boxSmall, kPlayerNumberUS);
    } else {
      drawValueBoardUK();
      drawGrid(kGridUK, 22, media.boxSmall);
      drawPlayerBox(media.boxSmall, kPlayerNumberUK);
    }

    SDL_Surface* presenter = media.presenter;
    const bool model = portrait >= 2 && portrait <= kModelCount + 1;
    if (portrait == 1) drawImage(presenter, kPortrait.x, kPortrait.y);
    if (model) {
      drawImage(assets.modelPortraits[portrait - 2], kPortrait.x, kPortrait.y);
      if (textMode == 2) {
        // The presenter steps in front of the model and calls her up.
        drawImage(presenter, kPortrait.x, kPortrait.y);
        std::snprintf(line, sizeof line, "%s, please open your %s.",
                      modelTable[portrait - 2].displayName, currentVariant().boxWord);
      } else if (textMode == 3) {
        copyLine(line, gameState.modelLine);
      }
    }
  }

  if (gameState.dealt && (us || settings.country == UK)) drawDealMarker();

  char below[kLineLength + 1];
  copyLine(below, bottomLine);
  fitLines(line, below);
  drawText(screen, line, kTopLine.x, kTopLine.y, 255, 255, 255);
  drawText(screen, below, kBottomLine.x, kBottomLine.y, 255, 255, 255);
}

#include "screens/help.h"

#include <sstream>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "render/context.h"
#include "render/text.h"
#include "screens/assets.h"
#include "screens/input.h"
#include "screens/menu_frame.h"
#include "store/settings.h"

namespace {

// The rules of both games, the UK game first whatever the country setting:
// each game's paragraphs, laid out in lines that fit the menu frame and in
// as many pages as they take (the later pages titled "... continued").
struct HelpSection {
  const char* title;
  const char* continuedTitle;
  const char* paragraphs[6];  // unused entries are null
};

const HelpSection kSections[] = {
    {"UK Game",
     "UK Game continued",
     {"The game starts with 22 identical sealed boxes. In the first round the player must "
      "choose five boxes before the first offer from the Banker. The player must then decide "
      "on whether to take the offer. You will then be asked the question, Bankora. The player "
      "must answer either, Devu to accept the offer or No Devu to decline the offer and carry "
      "on.",
      "In the second round 3 boxes are opened before the player receives another offer from "
      "the Banker. Again you will be asked the question. Three boxes are opened in the third, "
      "fourth and fifth round followed by the question Bankora. If the player decides to No "
      "Devu they will continue in this fashion until only two boxes remain. When the last two "
      "boxes remain the Banker will give his final offer.",
      "If the player says No Devu at this point, the Banker may offer the player to swap their "
      "box with the other remaining box. The player may decline or accept the swap.",
      "Once a player accepts the offer by saying Devu, the game is still played out in exactly "
      "the same way. They must choose the boxes they would have chosen in open play. The "
      "Banker will continue to give the offers in order see whether the player has made the "
      "best devu."}},
    {"US Game",
     "US Game continued",
     {"The game starts with 26 identical briefcases. In the first round the player must choose "
      "six cases before the first offer from the Banker. The player must then decide on "
      "whether to take the offer. You will then be asked the question, Bankora. The player "
      "must answer either, Devu to accept the offer or No Devu to decline the offer and carry "
      "on.",
      "In the second round 5 cases are opened before the player receives another offer from "
      "the Banker. Again you will be asked the question. Four cases are opened in the third, "
      "three in the fourth, two in the fifth and one case in the sixth, seventh, eighth and "
      "ninth rounds.",
      "If the player decides to No Devu they will continue in this fashion until only two "
      "cases remain. When the last two cases remain the Banker will give his final offer.",
      "If the player says No Devu at this point, the Banker may offer the player to swap their "
      "case with the other remaining case. The player may decline or accept the swap.",
      "Once a player accepts the offer by saying Devu, the game is still played out in exactly "
      "the same way. They must choose the case they would have chosen in open play. The "
      "Banker will continue to give the offers in order see whether the player has made the "
      "best devu."}},
};

// The page's text inside the menu frame's body (x 49 to 290, y 64 to 221).
constexpr int kTextX = 53;
constexpr int kTextWidth = 234;
constexpr int kFirstLineY = 64;
constexpr int kLineStep = 11;
constexpr int kLinesPerPage = 14;
constexpr int kFrameCentre = 170;

struct HelpPage {
  const char* title;
  std::vector<std::string> lines;  // an empty line is the gap between paragraphs
};

// Breaks a paragraph into lines no wider than the page, at spaces.
void breakParagraph(const char* paragraph, std::vector<std::string>& lines) {
  std::istringstream words(paragraph);
  std::string word, line;
  while (words >> word) {
    const std::string longer = line.empty() ? word : line + " " + word;
    if (!line.empty() && textWidth(12, longer.c_str()) > kTextWidth) {
      lines.push_back(line);
      line = word;
    } else {
      line = longer;
    }
  }
  if (!line.empty()) lines.push_back(line);
}

std::vector<HelpPage> layOutPages() {
  std::vector<HelpPage> pages;
  for (const HelpSection& section : kSections) {
    std::vector<std::string> lines;
    for (const char* paragraph : section.paragraphs) {
      if (!paragraph) continue;
      if (!lines.empty()) lines.push_back("");
      breakParagraph(paragraph, lines);
    }
    for (std::size_t at = 0; at < lines.size();) {
      HelpPage page{at == 0 ? section.title : section.continuedTitle, {}};
      if (at > 0 && lines[at].empty()) ++at;  // no page starts with a gap
      for (; at < lines.size() && page.lines.size() < kLinesPerPage; ++at) {
        page.lines.push_back(lines[at]);
      }
      pages.push_back(page);
    }
  }
  return pages;
}

void drawPage(const HelpPage& page) {
  drawMenuBackdrop();
  drawTextMedium(screen, page.title, centredX(20, page.title, kFrameCentre), 39, 255, 255, 255);
  int y = kFirstLineY;
  for (const std::string& line : page.lines) {
    drawText(screen, line.c_str(), kTextX, y, 255, 255, 255);
    y += kLineStep;
  }
  drawImage(settings.country == UK ? assets.controlBarUK : assets.controlBarUS, 0, 228);
  const char* next = pressToContinueText();
  drawText(screen, next, centredX(12, next, 160), 226, 0, 0, 0);
}

}  // namespace

void showHelp() {
  const std::vector<HelpPage> pages = layOutPages();
  const int pageCount = static_cast<int>(pages.size());
  int page = 1;
  bool finished = false;
  while (!finished) {
    // After the last page one empty black frame is shown on the way out.
    if (page > pageCount) {
      fillScreen(0, 0, 0);
      finished = true;
    } else {
      drawPage(pages[page - 1]);
    }
    platform::flip(screen);

    // Each X turns one page, so two presses in one frame skip a page.
    takePageTurns(page, finished);
  }
}

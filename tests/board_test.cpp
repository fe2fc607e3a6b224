// The game board as the player sees it, through scripted games: the value
// boards, the box grid, the player's own box, the portraits and text lines.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "rules/game_state.h"
#include "support/game_trace.h"
#include "support/run_game.h"

namespace {

// Builds the "x y" text that draw strings carry after an image name or font size; for example,
// at(10, 207) gives "10 207".
std::string at(int x, int y) { return std::to_string(x) + " " + std::to_string(y); }

// The first frame of the picking screen with this prompt and the hand, or null.
const Frame* firstPickFrame(const Timeline& timeline, const std::string& prompt) {
  // Frames are scanned in timeline order, so the earliest match wins. A frame matches only if its
  // board text equals the prompt and it also draws the hand.
  for (const Frame& frame : timeline.frames) {
    if (frame.boardLines() == prompt && frame.hasPrefix("image hand.png ")) return &frame;
  }
  return nullptr;
}

// Index of the first draw starting with `prefix`, or -1.
int drawIndex(const Frame& frame, const std::string& prefix) {
  for (size_t i = 0; i < frame.draws.size(); ++i) {
    // The returned index is the position in draw order. The layer check below relies on this,
    // since a later index means drawn on top.
    if (frame.draws[i].compare(0, prefix.size(), prefix) == 0) return static_cast<int>(i);
  }
  return -1;
}

// A box number drawn in black in the 20-point font anywhere on the frame.
bool hasBlackNumber(const Frame& frame, int k) {
  // For k = 7 the tail is ` 0 0 0 "7"`, black followed by the quoted number. The quote keeps box 1
  // from matching a "11". The size check keeps the tail comparison inside the string.
  const std::string tail = " 0 0 0 \"" + std::to_string(k) + "\"";
  return std::any_of(frame.draws.begin(), frame.draws.end(), [&](const std::string& d) {
    return d.compare(0, 8, "text 20 ") == 0 && d.size() > tail.size() &&
           d.compare(d.size() - tail.size(), tail.size(), tail) == 0;
  });
}

int countPrefix(const Frame& frame, const std::string& prefix) {
  return static_cast<int>(std::count_if(frame.draws.begin(), frame.draws.end(), [&](auto& d) {
    return d.compare(0, prefix.size(), prefix) == 0;
  }));
}

// Per-country expectations: country 1 goes with the US image suffix, prompts and presenter, and
// country 2 with the UK ones.
struct Variant {
  int country;
  const char* suffix;  // of the image names
  const char* keepPrompt;
  const char* firstPrompt;
  const char* presenter;
};
const Variant kUS{1, "US", "Choose your case to keep.", "Choose your first case of six.",
                  "presenter_quill.png"};
const Variant kUK{2, "UK", "Choose your box to keep.", "Choose your first box.",
                  "presenter_tobin.png"};

// Starts from testSettings and changes only the country byte.
Settings settingsFor(int country) {
  Settings settings = testSettings();
  settings.country = static_cast<uint8_t>(country);
  return settings;
}

RunSetup setupFor(int country) {
  RunSetup setup;
  setup.settings = settingsFor(country);
  return setup;
}

TEST(Board, FreshGameShowsEverythingAndTheKeptBoxMovesBottomLeft) {
  struct Case {
    const Variant& variant;
    int keep;
    std::string gridImageOfKept;  // where the kept box stood in the grid
    int numberX, numberY;         // of the kept box, bottom left
  };
  const Case cases[] = {
      {kUS, 13, at(148, 91), 12, 207},
      {kUS, 7, at(118, 64), 17, 207},
      {kUK, 13, at(148, 91), 12, 208},
      {kUK, 7, at(118, 64), 18, 208},
  };
  for (const Case& c : cases) {
    const Variant& v = c.variant;
    SCOPED_TRACE(testing::Message() << v.suffix << " keeping " << c.keep);
    // The UK board has 22 boxes and the US board 26.
    const int n = v.country == 2 ? 22 : 26;
    const std::string box = std::string("image boxsmall_") + v.suffix + ".png ";
    const GameRun run =
        runGame(scriptPrefix(v.country, 100) + pickSteps(v.country, c.keep) + "wait 100\n",
                setupFor(v.country));
    ASSERT_EQ(run.status, 0) << run.stderrText;
    const Timeline timeline(run.trace);

    // The keep prompt is shown before any box is taken, so this frame still has the full grid.
    const Frame* fresh = firstPickFrame(timeline, v.keepPrompt);
    ASSERT_NE(fresh, nullptr);
    // Every box in the grid with its number, and the player's box without one.
    EXPECT_EQ(countPrefix(*fresh, box), n + 1);
    // Each of boxes 1 to n must show its number in black in the 20-point font.
    for (int k = 1; k <= n; ++k) EXPECT_TRUE(hasBlackNumber(*fresh, k)) << "box " << k;
    EXPECT_TRUE(fresh->has(box + at(10, 207)));
    // None of the four kept-number positions (US 12/17 at 207, UK 12/18 at 208) may hold text yet.
    // The sum is empty only if all four are empty.
    EXPECT_EQ(fresh->textAt(12, 207, 20) + fresh->textAt(17, 207, 20) + fresh->textAt(12, 208, 20) +
                  fresh->textAt(18, 208, 20),
              "");
    // Every value row lit and labelled.
    if (v.country == 1) {
      // All 26 US rows are drawn lit (bar_l), and none is drawn unlit (bar_u).
      EXPECT_EQ(countPrefix(*fresh, "image bar_l_US.png "), 26);
      EXPECT_EQ(countPrefix(*fresh, "image bar_u_US.png "), 0);
      EXPECT_EQ(countPrefix(*fresh, "text 12 13 "), 13) << "dollar signs on the left";
      EXPECT_EQ(countPrefix(*fresh, "text 12 249 "), 13) << "12 dollar signs and $1,000,000";
      EXPECT_EQ(fresh->textAt(249, 178), "$1,000,000");
    } else {
      // The 22 UK rows are split 11 on the left and 11 on the right.
      EXPECT_EQ(countPrefix(*fresh, "image bar_l_UK.png "), 11);
      EXPECT_EQ(countPrefix(*fresh, "image bar_r_UK.png "), 11);
      EXPECT_EQ(fresh->textAt(36, 5), "1p");
      EXPECT_EQ(fresh->textAt(254, 176),
                "\xC2\xA3"
                "250,000");
    }
    // Corners of the grid.
    EXPECT_TRUE(fresh->has(box + at(88, 37)));
    // The UK number of box 1 sits one pixel lower (38 instead of 37), matching the 208 against 207
    // offset of the kept number.
    EXPECT_EQ(fresh->textAt(97, v.country == 2 ? 38 : 37, 20), "1");
    if (v.country == 1) {
      EXPECT_TRUE(fresh->has(box + at(148, 172)));
      EXPECT_EQ(fresh->textAt(150, 171, 20), "26");
    } else {
      EXPECT_TRUE(fresh->has(box + at(163, 145)));
      EXPECT_EQ(fresh->textAt(165, 146, 20), "22");
      EXPECT_FALSE(fresh->has(box + at(148, 145))) << "no box 23 on the UK board";
    }
    // The picture is built up in layers, back to front.
    const int order[] = {
        drawIndex(*fresh, std::string("image bg_") + v.suffix + ".png 0 0"),
        drawIndex(*fresh, "image bar_"),
        drawIndex(*fresh, box),
        drawIndex(*fresh, box + at(10, 207)),
        drawIndex(*fresh, std::string("image ") + v.presenter + " 285 205"),
        drawIndex(*fresh, "text 12 100 205 255 255 255 "),
        drawIndex(*fresh, "image hand.png 155 103"),
    };
    // Each layer must be present. The ASSERT stops at the first missing one, and each found layer
    // must come strictly after the one before it.
    for (size_t i = 0; i < std::size(order); ++i) {
      ASSERT_GE(order[i], 0) << "layer " << i;
      if (i > 0) EXPECT_LT(order[i - 1], order[i]) << "layer " << i;
    }

    const Frame* kept = firstPickFrame(timeline, v.firstPrompt);
    ASSERT_NE(kept, nullptr);
    // n draws: n - 1 boxes left in the grid plus the player's box.
    EXPECT_EQ(countPrefix(*kept, box), n);
    // The kept box's grid slot is left empty. Box 13 stood at 148 91 and box 7 at 118 64.
    EXPECT_FALSE(kept->has(box + c.gridImageOfKept));
    EXPECT_EQ(kept->textAt(c.numberX, c.numberY, 20), std::to_string(c.keep));
  }
}

TEST(Board, OpenedTopPrizeDimsItsUsRowAndRemovesItsUkRow) {
  for (const Variant* v : {&kUS, &kUK}) {
    SCOPED_TRACE(v->suffix);
    const int n = v->country == 2 ? 22 : 26;
    const Settings settings = settingsFor(v->country);
    const std::vector<double> boxes = learnBoxes(settings);
    // The position of the top prize value is used directly below as the box to open, and minus one
    // as the model index. If the value is missing, find yields boxes.size().
    const int top = static_cast<int>(
        std::find(boxes.begin(), boxes.end(), prizeValue(v->country, n)) - boxes.begin());
    ASSERT_LE(top, n);
    GamePlan plan;
    plan.country = v->country;
    // The kept box must differ from the one to open. If the top prize is in box 13, box 12 is
    // kept; otherwise box 13.
    plan.keep = top == 13 ? 12 : 13;
    plan.opens = {top};
    plan.stopAfterOpenings = 1;
    plan.tail = "wait 100\n";
    const GameRun run = runPlan(plan, settings);
    ASSERT_EQ(run.status, 0) << run.stderrText;
    const Timeline timeline(run.trace);

    // The model holding the box is called up by the presenter, then speaks.
    const std::vector<Opening> openings = openingsIn(timeline);
    ASSERT_EQ(openings.size(), 1u);
    // The model table is indexed from zero, so box top belongs to entry top - 1.
    const Model& model = modelTable[top - 1];
    const Frame& call = timeline.frames[openings[0].firstFrame];
    const int modelAt = drawIndex(call, std::string("image ") + model.file + " 285 205");
    const int presenterAt = drawIndex(call, std::string("image ") + v->presenter + " 285 205");
    EXPECT_GE(modelAt, 0);
    EXPECT_GT(presenterAt, modelAt) << "the presenter stands in front";
    EXPECT_EQ(openings[0].topLines[0], std::string(model.displayName) + ", please open your " +
                                           (v->country == 2 ? "box." : "case."));
    // The frame after the call shows the model alone, without the presenter. Its line must differ
    // from the call and must not be empty.
    const Frame& remark = timeline.frames[openings[0].firstFrame + 1];
    EXPECT_GE(drawIndex(remark, std::string("image ") + model.file + " 285 205"), 0);
    EXPECT_EQ(drawIndex(remark, std::string("image ") + v->presenter), -1);
    EXPECT_NE(openings[0].topLines[1], "");
    EXPECT_NE(openings[0].topLines[1], openings[0].topLines[0]);

    const Frame* after = firstPickFrame(
        timeline, v->country == 2 ? "Choose your second box." : "Choose your second case of six.");
    ASSERT_NE(after, nullptr);
    // US: the opened row gets an unlit bar at 247 181, leaving 25 lit bars, and keeps its label.
    // UK: the right column drops from 11 to 10 bars, including the one at 246 178, and its label
    // is cleared. The left column is untouched.
    if (v->country == 1) {
      EXPECT_TRUE(after->has("image bar_u_US.png 247 181"));
      EXPECT_EQ(countPrefix(*after, "image bar_l_US.png "), 25);
      EXPECT_EQ(after->textAt(249, 178), "$1,000,000") << "the label stays";
    } else {
      EXPECT_EQ(countPrefix(*after, "image bar_r_UK.png "), 10);
      EXPECT_FALSE(after->hasPrefix("image bar_r_UK.png 246 178"));
      EXPECT_EQ(after->textAt(254, 176), "") << "the row is gone";
      EXPECT_EQ(countPrefix(*after, "image bar_l_UK.png "), 11);
    }
  }
}

}  // namespace

/*
 * Turns a game's trace into frames and sounds, and then into scenes; also builds input scripts and
 * computes the values the rules expect. scriptFor writes a key-press script from a GamePlan and
 * runPlan runs it. Timeline splits the "TIME EVENT" lines into frames holding their draw events
 * and sounds tagged with the frame before them. openingsIn, bankerCallsIn, finalStageIn and
 * promptsIn scan the frames for exact draw strings (size, position, colour), so they depend on the
 * trace matching those fields word for word. The remaining functions give the expected texts,
 * clips, offers, remarks and crowd reactions from the prize tables and small rule tables.
 */
#include "support/game_trace.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <sstream>

#include "rules/game_state.h"

namespace {

// Prefixed to whole UK amounts by moneyText, kept as the same bytes the trace writes.
const char* const kPound = "\xC2\xA3";  // the trace writes texts in UTF-8

bool startsWith(const std::string& text, const std::string& prefix) {
  return text.compare(0, prefix.size(), prefix) == 0;
}

bool isDraw(const std::string& event) {
  // Only image, text and fill lines count as draws; every other timed line, including halt and
  // music lines, becomes a sound.
  return startsWith(event, "image ") || startsWith(event, "text ") || startsWith(event, "fill ");
}

std::string quoted(const std::string& draw) {
  // Takes the text between the first and last double quote, so quotes inside it are kept; returns
  // "" when there are fewer than two.
  const size_t first = draw.find('"');
  const size_t last = draw.rfind('"');
  if (first == std::string::npos || last <= first) return "";
  return draw.substr(first + 1, last - first - 1);
}

std::vector<std::string> words(const std::string& text) {
  // Splits on whitespace, so a quoted text with spaces spans several words; callers read only the
  // leading fields and use quoted() for the text.
  std::istringstream in(text);
  std::vector<std::string> out;
  for (std::string word; in >> word;) out.push_back(word);
  return out;
}

std::string repeat(const std::string& text, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += text;
  return out;
}

// The name of the clip of a "play CH NAME LOOPS -> RESULT" line on `channel`,
// or "" for any other line.
std::string playedOn(const std::string& event, int channel) {
  const std::vector<std::string> w = words(event);
  // atoi reads "-1" as channel -1, which matches neither 1 nor 2.
  if (w.size() < 3 || w[0] != "play" || std::atoi(w[1].c_str()) != channel) return "";
  return w[2];
}

// A fade frame is any frame that draws the closed large box.
bool isFadeFrame(const Frame& frame) { return frame.hasPrefix("image boxlargeclosed_"); }

int largeNumberOn(const Frame& frame) {
  for (const std::string& draw : frame.draws) {
    // The opened box's number is the first size-30 black text at x 152 or 143, y 90; the result is
    // 0 when there is none.
    if (startsWith(draw, "text 30 152 90 0 0 0 ") || startsWith(draw, "text 30 143 90 0 0 0 ")) {
      return std::atoi(quoted(draw).c_str());
    }
  }
  return 0;
}

}  // namespace

// ---- plans and scripts ----

std::vector<int> roundSizes(int country) {
  // UK has 6 rounds opening 20 boxes (22 minus kept and left); US has 9 rounds opening 24 (26
  // minus two).
  if (country == 2) return {5, 3, 3, 3, 3, 3};
  return {6, 5, 4, 3, 2, 1, 1, 1, 1};
}

int boxCountOf(int country) { return country == 2 ? 22 : 26; }

std::string scriptPrefix(int, int playWait) {
  // The country is unused. X is pressed, then playWait passes, then X again and 1000 ms.
  return "press X\nwait " + std::to_string(playWait) + "\npress X\nwait 1000\n";
}

std::string pickSteps(int country, int box) {
  const int n = boxCountOf(country);
  // The number of Right presses is (box - 13) mod n, with the second mod turning negative
  // remainders positive. For US, box 5 gives ((-8 % 26) + 26) % 26 = 18 presses and box 13 gives
  // none.
  return repeat("press Right\n", ((box - 13) % n + n) % n) + "press X\n";
}

std::string scriptFor(const GamePlan& plan) {
  std::string s = scriptPrefix(plan.country, plan.playWait) + pickSteps(plan.country, plan.keep);
  const std::vector<int> sizes = roundSizes(plan.country);
  size_t index = 0;
  for (size_t round = 1; round <= sizes.size(); ++round) {
    for (int j = 0; j < sizes[round - 1]; ++j, ++index) {
      // Stops before the opening with this index and appends only the tail: no further openings or
      // banker answers.
      if (plan.stopAfterOpenings >= 0 && static_cast<int>(index) >= plan.stopAfterOpenings) {
        return s + plan.tail;
      }
      // Each opening waits, moves to the box, waits, then runs the plan's step for this opening
      // index, or presses A.
      s += "wait 100\n" + pickSteps(plan.country, plan.opens.at(index)) + "wait 100\n";
      auto step = plan.openingSteps.find(static_cast<int>(index));
      s += step != plan.openingSteps.end() ? step->second : "press A\n";
    }
    // The banker answer is taken from bankerSteps keyed by round; without one, Left then X at the
    // devu round and Right then X otherwise.
    auto answer = plan.bankerSteps.find(static_cast<int>(round));
    s += "wait 100\n";
    if (answer != plan.bankerSteps.end()) {
      s += answer->second;
    } else {
      s += static_cast<int>(round) == plan.devuRound ? "press Left\npress X\n"
                                                     : "press Right\npress X\n";
    }
    // The moment of the deal waits for a press.
    if (static_cast<int>(round) == plan.devuRound) s += "wait 100\npress A\n";
  }
  // After the last round come the announcement, final and tail steps.
  return s + "wait 100\n" + plan.announcementSteps + plan.finalSteps + plan.tail;
}

double prizeValue(int country, int row) {
  // Rows run from 1 to the box count and are not checked here.
  return country == 2 ? prizeTableUK[row].value : prizeTableUS[row].value;
}

int prizeRowOf(int country, double value) {
  // Returns the row whose value equals value exactly, or 0.
  for (int row = 1; row <= boxCountOf(country); ++row) {
    if (prizeValue(country, row) == value) return row;
  }
  return 0;
}

GameRun runPlan(const GamePlan& plan, const Settings& settings) {
  RunSetup setup;
  setup.settings = settings;
  return runGame(scriptFor(plan), setup);
}

// Runs with values shown, reads each frame filled black, and parses the text at box b's spot as a
// prize row. Box 14, for example, is read at (200, 5). Size 27 covers boxes 1 to 26 for either
// country; boxes never read stay 0, and later frames overwrite earlier ones.
std::vector<double> learnBoxes(const Settings& settings, int playWait) {
  const int country = settings.country;
  RunSetup setup;
  setup.settings = settings;
  setup.extraArgs = {"--show-values"};  // the debugging aid that shows them
  const GameRun run = runGame(scriptPrefix(country, playWait) + "press key:a\n", setup);
  const Timeline timeline(run.trace);
  std::vector<double> boxes(27, 0.0);
  for (const Frame& frame : timeline.frames) {
    if (!frame.has("fill 0 0 0")) continue;
    for (int box = 1; box <= boxCountOf(country); ++box) {
      const int x = box <= 13 ? 25 : 200;
      const int y = 5 + 10 * ((box - 1) % 13);
      const std::string row = frame.textAt(x, y);
      if (!row.empty()) boxes[box] = prizeValue(country, std::atoi(row.c_str()));
    }
  }
  return boxes;
}

// ---- frames ----

bool Frame::has(const std::string& draw) const {
  // Matches only a whole draw string, not part of one.
  for (const std::string& d : draws) {
    if (d == draw) return true;
  }
  return false;
}

bool Frame::hasPrefix(const std::string& prefix) const {
  for (const std::string& d : draws) {
    if (startsWith(d, prefix)) return true;
  }
  return false;
}

std::string Frame::textAt(int x, int y, int size) const {
  // Builds "text SIZE X Y " and returns the quoted text of the first matching draw.
  const std::string prefix =
      "text " + std::to_string(size) + " " + std::to_string(x) + " " + std::to_string(y) + " ";
  for (const std::string& d : draws) {
    if (startsWith(d, prefix)) return quoted(d);
  }
  return "";
}

std::string Frame::textAtHeight(int y, int size) const {
  for (const std::string& d : draws) {
    const std::vector<std::string> w = words(d);
    // Matches any x; word 3 is y.
    if (w.size() >= 8 && w[0] == "text" && w[1] == std::to_string(size) &&
        w[3] == std::to_string(y))
      return quoted(d);
  }
  return "";
}

std::string Frame::litAnswer() const {
  for (const std::string& d : draws) {
    const std::vector<std::string> w = words(d);
    // The lit answer is size-12 text at y 139 in colour 255 214 90, at any x.
    if (w.size() >= 8 && w[0] == "text" && w[1] == "12" && w[3] == "139" && w[4] == "255" &&
        w[5] == "214" && w[6] == "90")
      return quoted(d);
  }
  return "";
}

std::string Frame::boardLines() const {
  // The board's two lines at y 205 and 215, joined by a space; if the bottom one is empty, only
  // the top is returned.
  const std::string top = textAt(100, 205), bottom = textAt(100, 215);
  return bottom.empty() ? top : top + " " + bottom;
}

std::string Frame::imageAt(const std::string& name) const {
  for (const std::string& d : draws) {
    const std::vector<std::string> w = words(d);
    // Returns the first image of this name's position as "X Y".
    if (w.size() >= 4 && w[0] == "image" && w[1] == name) return w[2] + " " + w[3];
  }
  return "";
}

int Frame::alphaOf(const std::string& name) const {
  for (const std::string& d : draws) {
    const std::vector<std::string> w = words(d);
    // Only the first image of this name is examined; -1 if it has no alpha word or no such image
    // exists.
    if (w.size() < 2 || w[0] != "image" || w[1] != name) continue;
    for (size_t i = 2; i + 1 < w.size(); ++i) {
      if (w[i] == "alpha") return std::atoi(w[i + 1].c_str());
    }
    return -1;
  }
  return -1;
}

Timeline::Timeline(const std::vector<std::string>& trace) {
  for (const std::string& line : trace) {
    // Lines without a space are skipped; the time is atoi of the first field.
    const size_t space = line.find(' ');
    if (space == std::string::npos) continue;
    const int time = std::atoi(line.substr(0, space).c_str());
    const std::string event = line.substr(space + 1);
    if (event == "frame") {
      frames.push_back(Frame{time, {}});
    } else if (isDraw(event)) {
      // Draws that come before the first frame are dropped.
      if (!frames.empty()) frames.back().draws.push_back(event);
    } else {
      sounds.push_back(TraceLine{time, event});
      // Tags the sound with the index of the frame before it, which is -1 before the first frame.
      soundAfterFrame.push_back(static_cast<int>(frames.size()) - 1);
    }
  }
}

std::vector<std::string> Timeline::soundsBetween(int fromFrame, int toFrame) const {
  std::vector<std::string> out;
  for (size_t i = 0; i < sounds.size(); ++i) {
    // The range is half-open: from fromFrame up to, but not including, toFrame, by the tag.
    if (soundAfterFrame[i] >= fromFrame && soundAfterFrame[i] < toFrame) {
      out.push_back(sounds[i].event);
    }
  }
  return out;
}

// ---- scenes ----

std::vector<Opening> openingsIn(const Timeline& timeline) {
  std::vector<Opening> openings;
  const auto& frames = timeline.frames;
  for (size_t i = 0; i < frames.size(); ++i) {
    // An opening starts only at the first fade frame of a run.
    if (!isFadeFrame(frames[i]) || (i > 0 && isFadeFrame(frames[i - 1]))) continue;
    Opening o;
    o.firstFrame = static_cast<int>(i);
    o.box = largeNumberOn(frames[i]);
    // The final stage's opening is recognised by the presenter's line on the board.
    o.finalStage = frames[i].textAt(100, 205) == "Contestant, please open";
    size_t j = i;
    // For each frame of the run: one lid alpha per closed-box draw, the first open-box image, and
    // its time and board lines.
    for (; j < frames.size() && isFadeFrame(frames[j]); ++j) {
      const Frame& f = frames[j];
      for (const std::string& d : f.draws) {
        const std::vector<std::string> w = words(d);
        if (w.size() >= 2 && w[0] == "image" && startsWith(w[1], "boxlargeclosed_")) {
          o.lidAlphas.push_back(f.alphaOf(w[1]));
        }
        if (w.size() >= 4 && w[0] == "image" && startsWith(w[1], "boxlargeopen") &&
            o.openImage.empty()) {
          o.openImage = w[1];
        }
      }
      o.frameTimes.push_back(f.time);
      o.topLines.push_back(f.boardLines());
    }
    // revealedFrame is the first frame after the fade, and may equal frames.size().
    o.revealedFrame = static_cast<int>(j);
    for (size_t k = j; k < frames.size(); ++k) {
      // waitingFrame is the first frame from the reveal on that shows the X prompt; if none does,
      // it keeps its default.
      if (frames[k].has("image controlX.png 206 167")) {
        o.waitingFrame = static_cast<int>(k);
        break;
      }
    }
    if (o.revealedFrame < static_cast<int>(frames.size())) {
      for (const std::string& d : frames[o.revealedFrame].draws) {
        const std::vector<std::string> w = words(d);
        // The value is size-12 white text at y 100 or 95 on the revealed frame; if several match,
        // the last one wins.
        if (w.size() >= 8 && w[0] == "text" && w[1] == "12" && (w[3] == "100" || w[3] == "95") &&
            w[4] == "255" && w[5] == "255" && w[6] == "255") {
          o.valueText = quoted(d);
          o.valueX = std::atoi(w[2].c_str());
          o.valueY = std::atoi(w[3].c_str());
        }
      }
    }
    // Sounds are collected from the first fade frame up to the waiting frame, or to the end when
    // waitingFrame is not positive.
    const int end = o.waitingFrame > 0 ? o.waitingFrame : static_cast<int>(frames.size());
    for (const std::string& sound : timeline.soundsBetween(o.firstFrame, end)) {
      const std::string on2 = playedOn(sound, 2);
      if (!on2.empty()) o.channel2.push_back(on2);
      const std::string on1 = playedOn(sound, 1);
      if (!on1.empty()) o.channel1.push_back(on1);
    }
    openings.push_back(o);
    // The loop's ++ then moves past frame j, which is not a fade frame.
    i = j;
  }
  return openings;
}

std::vector<BankerCall> bankerCallsIn(const Timeline& timeline) {
  std::vector<BankerCall> calls;
  const auto& frames = timeline.frames;
  for (size_t i = 0; i < frames.size(); ++i) {
    // A call starts at a frame showing "It's the banker." at (105, 70) with a telephone image.
    if (frames[i].textAt(105, 70) != "It's the banker." || !frames[i].hasPrefix("image telephone_"))
      continue;
    BankerCall call;
    call.callFrame = static_cast<int>(i);
    size_t j = i + 1;
    // An offer frame shows "The banker offers" at y 61, or, after the deal, "The banker would" at
    // y 62.
    auto isOfferFrame = [](const Frame& f) {
      return f.textAtHeight(61) == "The banker offers" || f.textAtHeight(62) == "The banker would";
    };
    call.firstOfferFrame = static_cast<int>(j);
    for (; j < frames.size() && isOfferFrame(frames[j]); ++j) {
      const Frame& f = frames[j];
      call.handPositions.push_back(f.imageAt("hand.png"));
      call.litAnswers.push_back(f.litAnswer());
      // Texts are read from the first offer frame only; after the deal the offer sits at y 86,
      // otherwise at y 74.
      if (j == static_cast<size_t>(call.firstOfferFrame)) {
        call.wouldHave = f.textAtHeight(62) == "The banker would";
        call.offerText = call.wouldHave ? f.textAtHeight(86, 20) : f.textAtHeight(74, 20);
        if (f.textAtHeight(99) == "Your previous offer") call.previousText = f.textAtHeight(110);
        if (call.wouldHave) call.dealtAtText = f.textAtHeight(119);
        call.question = f.textAtHeight(124);
        call.boardLines = f.boardLines();
      }
    }
    // Equals callFrame when no offer frame follows.
    call.lastOfferFrame = static_cast<int>(j) - 1;
    // Starts one frame before the call, so sounds tagged to the frame just before the call frame
    // are included.
    call.sounds = timeline.soundsBetween(call.callFrame - 1, static_cast<int>(j));
    // spoken is the channel-1 clips during the offer frames, up to the first heartbeat.
    for (size_t s = 0; s < timeline.sounds.size(); ++s) {
      if (timeline.soundAfterFrame[s] < call.firstOfferFrame ||
          timeline.soundAfterFrame[s] >= static_cast<int>(j))
        continue;
      const std::string on1 = playedOn(timeline.sounds[s].event, 1);
      if (on1 == "heartbeat.wav") break;
      if (!on1.empty()) call.spoken.push_back(on1);
    }
    calls.push_back(call);
    // The loop's ++ then resumes at j, the first frame after the offer frames.
    i = j - 1;
  }
  return calls;
}

FinalStage finalStageIn(const Timeline& timeline) {
  FinalStage stage;
  for (const Frame& f : timeline.frames) {
    // A later frame with a lead line overwrites the lines found earlier; each frame offering the
    // switch adds one hand position and one lit answer.
    const std::string lines = f.boardLines();
    for (const char* lead :
         {"Let's open your box to see how ", "Let's open your case to see how "}) {
      if (lines.rfind(lead, 0) != 0) continue;
      stage.present = true;
      stage.firstLine = lead;
      stage.secondLine = lines.substr(std::string(lead).size());
    }
    if (f.textAtHeight(81) == "to switch your") {
      stage.switchOffered = true;
      stage.switchLastWord = f.textAtHeight(92);
      stage.handPositions.push_back(f.imageAt("hand.png"));
      stage.litAnswers.push_back(f.litAnswer());
    }
  }
  return stage;
}

std::vector<std::string> promptsIn(const Timeline& timeline) {
  std::vector<std::string> prompts;
  std::string previous;
  for (const Frame& f : timeline.frames) {
    const std::string line = f.boardLines();
    // A "Choose" line other than "Choose with" is recorded when it differs from the previous
    // frame's line, so a prompt that returns after another line is recorded again.
    if (startsWith(line, "Choose") && !startsWith(line, "Choose with") && line != previous)
      prompts.push_back(line);
    previous = line;
  }
  return prompts;
}

// ---- money ----

double parseMoney(const std::string& text) {
  std::string digits;
  // Keeps digits and points, dropping commas and currency signs. A trailing p means pence: "12p"
  // gives 0.12 and "$1,000" gives 1000.
  for (char c : text) {
    if ((c >= '0' && c <= '9') || c == '.') digits += c;
  }
  const double amount = std::atof(digits.c_str());
  return !text.empty() && text.back() == 'p' ? amount / 100.0 : amount;
}

std::string moneyText(int country, double amount) {
  // The whole part is truncated and grouped in threes: 1234567 becomes "1,234,567".
  const uint32_t whole = amount > 0 ? static_cast<uint32_t>(amount) : 0;
  std::string digits = std::to_string(whole);
  std::string grouped;
  for (size_t i = 0; i < digits.size(); ++i) {
    grouped += digits[i];
    const size_t left = digits.size() - i - 1;
    if (left > 0 && left % 3 == 0) grouped += ',';
  }
  if (amount < 1.0) {
    // Below a whole unit: cents or pennies.
    const int cents = amount > 0 ? static_cast<int>(amount * 100.0 + 0.5) : 0;
    if (country == 2) return std::to_string(cents) + "p";
    return std::string("$0.") + (cents < 10 ? "0" : "") + std::to_string(cents);
  }
  return (country == 2 ? std::string(kPound) : std::string("$")) + grouped;
}

std::vector<std::string> amountWords(int country, double amount) {
  const bool uk = country == 2;
  auto word = [](const std::string& w) { return "number_" + w + ".wav"; };
  std::vector<std::string> out;
  auto say = [&](int r) {  // 1..99
    // Numbers up to 20 are one clip each; above that, tens and then units, so 45 gives 40 and 5
    // and 30 gives 30 alone.
    if (r <= 20) {
      out.push_back(word(std::to_string(r)));
    } else {
      out.push_back(word(std::to_string(r / 10 * 10)));
      if (r % 10) out.push_back(word(std::to_string(r % 10)));
    }
  };
  const long n = amount >= 1.0 ? static_cast<long>(amount) : 0;
  bool complete = false;
  // Only exactly 0.01, 0.10 and 0.50 are spoken as cents or pence, and exactly 1 as one dollar or
  // pound; other amounts below 1 get only the plural unit.
  if (amount >= 0.01 && amount <= 1.0) {
    for (int cents : {1, 10, 50}) {
      if (amount == cents / 100.0) {
        say(cents);
        out.push_back(word(uk ? "pence" : "cent"));
        complete = true;
      }
    }
    if (n == 1) {
      out.push_back(word("1"));
      out.push_back(word(uk ? "pound" : "dollar"));
      complete = true;
    }
  }
  if (n == 1000000) {
    out.push_back(word("1"));
    out.push_back(word("million"));
  } else if (n >= 1000 && n < 1000000) {
    // Only the thousands are spoken: 250000 gives 2 hundred, and, 50, thousand, dollars, and 1500
    // gives 1, thousand, dollars. "and" needs r >= 11 here.
    const long t = n / 1000, h = t / 100, r = t % 100;
    if (h >= 1) {
      out.push_back(word(std::to_string(h)));
      out.push_back(word("hundred"));
    }
    if (h >= 1 && r >= 11) out.push_back(word("and"));
    if (r >= 1) say(static_cast<int>(r));
    out.push_back(word("thousand"));
  } else if (n >= 2 && n < 1000) {
    // For 2 to 999, 750 gives 7 hundred, and, 50, dollars; "and" needs any remainder.
    const long h = n / 100, r = n % 100;
    if (h >= 1) {
      out.push_back(word(std::to_string(h)));
      out.push_back(word("hundred"));
    }
    if (h >= 1 && r >= 1) out.push_back(word("and"));
    if (r >= 1) say(static_cast<int>(r));
  }
  if (!complete) out.push_back(word(uk ? "pounds" : "dollars"));
  return out;
}

// ---- what the rules say ----

double expectedOffer(int country, int round, const std::vector<double>& inPlay) {
  double sum = 0;
  // The UK offer is the square of the mean of square roots; the US offer is the mean times round /
  // 10. inPlay must not be empty.
  for (double v : inPlay) sum += country == 2 ? std::sqrt(v) : v;
  const double mean = sum / static_cast<double>(inPlay.size());
  const double raw = country == 2 ? mean * mean : mean * round / 10.0;
  // Offers below 1000 are returned unrounded; the rest are rounded half up to a thousand, so 12499
  // gives 12000 and 12500 gives 13000.
  if (raw < 1000) return raw;
  const int whole = static_cast<int>(raw);
  return whole < 500 ? 1000 : (whole + 500) / 1000 * 1000;
}

std::string expectedBoxText(int country, double value) {
  // The three smallest UK values show as pence; in the US any value below 1 shows "$0.01".
  if (country == 2) {
    if (value == 0.01) return "1p";
    if (value == 0.10) return "10p";
    if (value == 0.50) return "50p";
    return moneyText(2, value);
  }
  return value < 1 ? "$0.01" : moneyText(1, value);
}

int expectedBoxTextX(int country, double v) {
  // Exact values or inclusive bands give the x; any value not matched gets the last return, e.g.
  // UK 1000000 gives 139.
  if (country == 2) {
    if (v == 0.01) return 152;
    if (v == 0.10 || v == 0.50) return 150;
    if (v == 1 || v == 5) return 155;
    if (v == 10 || v == 50) return 151;
    if (v >= 100 && v <= 750) return 149;
    if (v >= 1000 && v <= 5000) return 146;
    if (v >= 10000 && v <= 75000) return 142;
    return 139;
  }
  if (v == 0.01) return 146;
  if (v == 1 || v == 5) return 153;
  if (v >= 10 && v <= 75) return 149;
  if (v >= 100 && v <= 750) return 147;
  if (v == 1000 || v == 5000) return 144;
  if (v >= 10000 && v <= 75000) return 140;
  if (v >= 100000 && v <= 750000) return 137;
  return 134;
}

int expectedBoxTextY(int country) { return country == 2 ? 95 : 100; }

std::vector<int> expectedLidAlphas(int country) {
  // Two full frames, then each alpha drops by 26; in the UK the last is 0 instead of 47.
  std::vector<int> alphas = {255, 255, 229, 203, 177, 151, 125, 99, 73, 47};
  if (country == 2) alphas.back() = 0;
  return alphas;
}

namespace {
// Parallel tables indexed by remark row; entry 0 is empty, so rows start at 1.
const char* const kRemarkClips[18] = {"",
                                      "sfx_model1a.wav",
                                      "sfx_model1b.wav",
                                      "sfx_model1c.wav",
                                      "sfx_model1d.wav",
                                      "sfx_model3a.wav",
                                      "sfx_model3b.wav",
                                      "sfx_model4a.wav",
                                      "sfx_model4b.wav",
                                      "sfx_model5a.wav",
                                      "sfx_model5b.wav",
                                      "sfx_model7a.wav",
                                      "sfx_model7b.wav",
                                      "sfx_model8.wav",
                                      "sfx_model6a.wav",
                                      "sfx_model6b.wav",
                                      "sfx_model2a.wav",
                                      "sfx_model2b.wav"};
const char* const kRemarkTexts[18] = {"",
                                      "Good luck!",
                                      "Good luck!",
                                      "Good luck!",
                                      "Good luck!",
                                      "Here we go!",
                                      "Here we go!",
                                      "I'm rooting for you!",
                                      "I'm rooting for you!",
                                      "Everything's crossed!",
                                      "Everything's crossed!",
                                      "My fingers are crossed!",
                                      "My fingers are crossed!",
                                      "Best of luck!",
                                      "Stay low!",
                                      "Stay low!",
                                      "I hope it's blue!",
                                      "I hope it's blue!"};
}  // namespace

int remarkRowOfClip(const std::string& clip) {
  // Starting at 1 keeps the empty entry from ever matching; an unknown clip gives 0.
  for (int row = 1; row <= 17; ++row) {
    if (clip == kRemarkClips[row]) return row;
  }
  return 0;
}

std::string remarkText(int row) { return row >= 1 && row <= 17 ? kRemarkTexts[row] : ""; }

int highestRemarkRow(int country, bool dealt) {
  // Rows above this limit are not allowed for the country and deal state.
  if (country == 2) return dealt ? 12 : 16;
  return dealt ? 14 : 12;
}

std::string expectedCrowd(double opened, const std::vector<double>& standing, bool dealt) {
  // Example: opened 10 and standing {1, 100, 1000} give one lower and two higher, so cheer without
  // a deal and gasp with one. Equal counts, including none at all, give clap.
  int higher = 0, lower = 0;
  for (double v : standing) {
    if (v > opened) ++higher;
    if (v < opened) ++lower;
  }
  if (lower == higher) return "clap";
  return (lower < higher) != dealt ? "cheer" : "gasp";
}

std::string crowdKind(const std::string& clip) {
  // Recognises "crowd_" followed by the kind; any other clip gives "".
  for (const char* kind : {"cheer", "clap", "gasp"}) {
    if (startsWith(clip, std::string("crowd_") + kind)) return kind;
  }
  return "";
}

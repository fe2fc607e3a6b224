// Start during a box opening, a banker call and the final stage opens the
// pause menu; Resume goes on with the game, Quit lets the scene end in its
// own way and then abandons the game for the main menu.
#include <gtest/gtest.h>

#include <string>

#include "support/game_checks.h"

namespace {

const std::string kPause = "press Start\nwait 300\n";
const std::string kResume = "press X\nwait 600\n";
const std::string kQuit = "press Up\nwait 100\npress X\nwait 600\n";

// Index of the first pause-menu frame, or -1.
int firstPausedFrame(const PlayedGame& game) {
  for (size_t i = 0; i < game.frames.size(); ++i) {
    if (game.frames[i].textAt(125, 39, 20) == "Paused") return static_cast<int>(i);
  }
  return -1;
}

enum class Scene { Opening, Banker, Final };

GamePlan planFor(Scene scene, const std::string& choice) {
  GamePlan plan;
  plan.opens = openingOrder(1, plan.keep, 26, {}, {});
  switch (scene) {
    case Scene::Opening:
      // The press that ends the first opening's last frame is Start.
      plan.openingSteps[0] = kPause + choice;
      plan.stopAfterOpenings = 2;
      break;
    case Scene::Banker:
      plan.bankerSteps[1] = kPause + choice + "press Right\npress X\n";
      plan.stopAfterOpenings = 7;
      break;
    case Scene::Final:
      plan.announcementSteps = kPause + choice;
      break;
  }
  plan.tail = "wait 1000\n";
  return plan;
}

}  // namespace

TEST(PauseInGame, ResumeGoesOnAndQuitEndsTheGameAfterTheScene) {
  const Settings settings = testSettings();
  const std::vector<double> boxes = learnBoxes(settings);
  struct Case {
    const char* what;
    Scene scene;
    bool quit;
    size_t openings;  // openings played, the final one included
    size_t calls;
  } cases[] = {
      {"opening, resume", Scene::Opening, false, 2, 0},
      {"opening, quit", Scene::Opening, true, 1, 0},
      {"banker, resume", Scene::Banker, false, 7, 1},
      {"banker, quit", Scene::Banker, true, 6, 1},
      {"final, resume", Scene::Final, false, 25, 9},
      {"final, quit", Scene::Final, true, 25, 9},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const PlayedGame game = playGame(planFor(c.scene, c.quit ? kQuit : kResume), settings, boxes);
    ASSERT_EQ(game.run.status, 0) << game.run.stderrText;
    const int paused = firstPausedFrame(game);
    ASSERT_GE(paused, 0);
    EXPECT_EQ(game.openings.size(), c.openings);
    EXPECT_EQ(game.calls.size(), c.calls);
    // The scene the menu was opened in ends as usual (the banker's call still
    // takes the answer, the player's box is still opened).
    if (c.scene == Scene::Banker) {
      EXPECT_EQ(game.run.matching("play -1 player_M_nodevu.wav").size(), 1u);
    }
    if (c.scene == Scene::Final) EXPECT_GT(game.openings.back().waitingFrame, paused);
    EXPECT_EQ(mainMenuAfter(game, paused), c.quit);
    if (c.scene == Scene::Final) EXPECT_EQ(summaryAfter(game, paused), !c.quit);
  }
}

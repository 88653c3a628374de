// The pictures a new player sees, for each country: the title, a held piece
// with its guide line over a stack of ten or more, and the result screen.
// Runs only when ZAVIK_SCREEN_SHOTS names a folder; renders offscreen at
// 1080x1920 (SDL_VIDEODRIVER=offscreen; ZAVIK_MSAA=0 is much faster on a
// software renderer). ZAVIK_SHOT_COUNTRY picks one country: run one process
// per country, since UI images cached by a first runtime draw black in a
// second one; within a country every game runs on one runtime.

#include <cstdlib>

#include "tests/e2e/GameRun.h"

namespace Zavik::Test {

TEST_F(GameRun, ScreenshotTour) {
  const char* out = std::getenv("ZAVIK_SCREEN_SHOTS");
  if (!out) GTEST_SKIP() << "set ZAVIK_SCREEN_SHOTS to a folder to write the pictures";
  std::vector<std::string> countries = {"USA", "Japan", "China"};
  if (const char* one = std::getenv("ZAVIK_SHOT_COUNTRY")) countries = {one};
  for (const std::string& country : countries) {
    const std::string base = std::string(out) + "/" + country;
    Close();
    Launch(1, NewFolder(), engine::GraphicsMode::Offscreen);
    App::SelectCountry(country);
    Frames(90);
    ASSERT_TRUE(rt->SaveScreenshot(base + "-title.png"));
    // The bot plays until one game has stacked ten; its result screen closes the tour.
    App::BotConfig bc;
    bc.games = 12;
    bc.carefulPieces = 13; // then the game ends soon after the picture
    std::FILE* sink = std::tmpfile();
    bc.out = sink;
    App::AutoplayBot bot(*game, bc);
    bool stacked = false;
    int held = 0; // frames the current piece has been held in Input
    rt->Run(60 * 60 * 20, [&] {
      held = State() == int(States::Input) ? held + 1 : 0;
      // The new piece held above the stack with its guide line, before the bot moves it.
      if (!stacked && Count() >= 10 && held == 2) {
        EXPECT_TRUE(rt->SaveScreenshot(base + "-stack.png"));
        stacked = true;
      }
      if (stacked && State() == int(States::GameOver) &&
          S().footerMenu->view->state() == engine::ViewState::Shown) {
        EXPECT_TRUE(rt->SaveScreenshot(base + "-result.png"));
        return false;
      }
      bot.BeforeFrame();
      return !bot.finished();
    });
    std::fclose(sink);
    EXPECT_TRUE(stacked) << country << ": no game reached ten pieces";
  }
}

} // namespace Zavik::Test

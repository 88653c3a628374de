// The screens as a person sees them: rendered offscreen at 1080x1920, each
// picture read back and checked for the pixels that tell the screens apart —
// the footer's start button at the title and on the result, the rotate button
// only in play, the white result card only on the result. With
// ZAVIK_SCREEN_SHOTS naming a folder the pictures are kept there to look at.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>

#include "collection/MapPieceCollectionManager.h"
#include "data/CoinRepository.h"
#include "engine/app/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/l10n/Localization.h"
#include "engine/task/Task.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "game/GameManager.h"
#include "game/GameProgress.h"
#include "game/MapPieceManager.h"
#include "game/ScoreManager.h"
#include "tests/support/TempFolder.h"
#include "ui/Screens.h"
#include "ui/dialogs/UiPalette.h"

namespace {

using namespace Zavik;

/// The share of the pixels inside `element`'s screen rectangle whose colour lies within `tol`
/// (per channel, 0..255) of the colours from `top` to `bottom` (a vertical gradient; the same
/// colour twice for a flat fill).
float Share(const engine::Sprite& shot, const engine::RectTransform& element, engine::Color top,
            engine::Color bottom, int tol = 28) {
  const engine::Rect r = element.ScreenRect();
  const int x0 = std::max(0, int(r.xMin())), x1 = std::min(shot.width(), int(r.xMax()));
  const int y0 = std::max(0, int(r.yMin())), y1 = std::min(shot.height(), int(r.yMax()));
  int inside = 0, near = 0;
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x) {
      const uint8_t* p = &shot.pixels()[(size_t(y) * shot.width() + x) * 4];
      ++inside;
      // Nearest point of the segment top..bottom in RGB, compared channel by channel.
      const float a[3] = {top.r * 255, top.g * 255, top.b * 255};
      const float d[3] = {(bottom.r - top.r) * 255, (bottom.g - top.g) * 255,
                          (bottom.b - top.b) * 255};
      const float dd = d[0] * d[0] + d[1] * d[1] + d[2] * d[2];
      float t = 0;
      if (dd > 0)
        t = std::clamp(((p[0] - a[0]) * d[0] + (p[1] - a[1]) * d[1] + (p[2] - a[2]) * d[2]) / dd,
                       0.0f, 1.0f);
      bool close = true;
      for (int c = 0; c < 3; ++c) close = close && std::abs(p[c] - (a[c] + t * d[c])) <= tol;
      near += close;
    }
  }
  return inside ? float(near) / float(inside) : 0.0f;
}

/// The share of `button`'s rectangle drawn in its own colours.
float ButtonShare(const engine::Sprite& shot, engine::Button& button) {
  const auto* image = button.GetComponent<engine::Image>();
  const engine::Color top = image->color();
  const engine::Color bottom = image->gradientBottom.a > 0 ? image->gradientBottom : top;
  return Share(shot, engine::GetRectTransform(button.gameObject()), top, bottom);
}

TEST(ScreenShots, EachScreenShowsItsOwnElements) {
  TestSupport::TempFolder temp("screenshots");
  const char* keep = std::getenv("ZAVIK_SCREEN_SHOTS");
  const std::string out = keep ? keep : temp.string();
  engine::RuntimeOptions options;
  options.mode = engine::GraphicsMode::Offscreen;
  options.dataDir = temp.string() + "/data";
  options.assetsDir = ZAVIK_SOURCE_DIR "/assets";
  options.lang = std::getenv("ZAVIK_SHOT_LANG") ? std::getenv("ZAVIK_SHOT_LANG") : "en";
  auto rt = engine::Runtime::Create(options);
  ASSERT_TRUE(rt);
  engine::Scene& scene = rt->scene();
  CoinRepository().SetCoin(120);
  UI::Screens screens;
  GameProgress* progress = nullptr;
  {
    engine::Scene::BuildScope scope(scene);
    engine::GameObject* gc = scene.CreateGameObject("GameController");
    gc->SetTag("GameController");
    progress = gc->AddComponent<GameProgress>();
    gc->AddComponent<GameManager>()->progress = progress;
    auto* pieces = gc->AddComponent<MapPieceManager>();
    CountryModel japan;
    japan.Country = Constants::Country::Japan;
    for (int i = 0; i < 47; ++i)
      japan.StateSettingList.push_back({Constants::Country::Japan, "R", i, ""});
    pieces->countrySettings = {japan};
    auto* collection = gc->AddComponent<MapPieceCollectionManager>();
    pieces->collectionManager = collection;
    gc->AddComponent<ScoreManager>();
    screens = UI::BuildScreens(scene);
    collection->_uiCollectionProgress = screens.collectionProgress;
  }
  engine::Button& start = *screens.startButton;
  engine::Button& rotate = *screens.rotateButton;
  const engine::RectTransform& score =
      engine::GetRectTransform(screens.uiResult->textCurrentScore->gameObject());
  const engine::Color card = UI::UiPalette::Card;
  auto shoot = [&](const std::string& name) {
    const std::string path = out + "/" + name + ".png";
    EXPECT_TRUE(rt->SaveScreenshot(path)) << path;
    std::shared_ptr<engine::Sprite> shot = engine::Sprite::Load(path);
    EXPECT_TRUE(shot && shot->width() == 1080 && shot->height() == 1920) << path;
    return shot;
  };

  rt->Run(2);
  if (auto* p = MapPieceManager::I()) p->SetCurrentCountry(Constants::Country::Japan);
  rt->Run(60);
  if (auto title = shoot("title")) {
    EXPECT_GT(ButtonShare(*title, start), 0.5f) << "the start button";
    EXPECT_LT(ButtonShare(*title, rotate), 0.05f) << "no rotate button before play";
    EXPECT_LT(Share(*title, score, card, card), 0.4f) << "no result card";
  }

  screens.uiTitle->view->Hide();
  screens.footerMenu->view->Hide();
  screens.uiInplay->Show();
  progress->CountScore().SetValue(12);
  rt->Run(30);
  MapPieceCollectionManager::OnIncrementCount::Instance(13, 47).PublishGlobal();
  rt->Run(40);
  if (auto inplay = shoot("inplay")) {
    EXPECT_GT(ButtonShare(*inplay, rotate), 0.5f) << "the rotate button";
    EXPECT_LT(ButtonShare(*inplay, start), 0.05f) << "the footer is away in play";
    EXPECT_LT(Share(*inplay, score, card, card), 0.4f) << "no result card";
  }

  screens.uiInplay->Hide();
  User::SetBestScore(Constants::Country::Japan, 15);
  engine::StartTask("result", [&]() -> engine::Task<void> {
    co_await screens.uiResult->ShowScore(12);
    co_await screens.uiResult->ShowCoin(12);
  });
  rt->Run(static_cast<int>(60 * 3.6));
  if (auto flight = shoot("result_flight")) {
    EXPECT_GT(Share(*flight, score, card, card), 0.6f) << "the result card, coins in flight";
  }
  rt->Run(60 * 2);
  if (auto result = shoot("result")) {
    EXPECT_GT(Share(*result, score, card, card), 0.6f) << "the result card";
    EXPECT_GT(ButtonShare(*result, start), 0.5f) << "the footer is back";
    EXPECT_LT(ButtonShare(*result, rotate), 0.05f) << "no rotate button after play";
  }
}

} // namespace

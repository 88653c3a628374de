/*
 * Builds one JSON object by hand from the live scene: the game manager and progress give the state
 * and count, PlayerPrefs the stored values, and the widgets and camera the positions. Nothing is
 * kept between calls, so two calls may differ as the game runs. A part that is absent is reported
 * as null, -1, 0, false or an empty string, so the keys and their order stay the same whatever has
 * been built.
 */
#include "app/PageProbe.h"

#include <cstdio>

#include "app/SceneAssembly.h"
#include "data/SaveDataKeys.h"
#include "engine/platform/Screen.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "game/GameManager.h"
#include "game/GameProgress.h"
#include "game/MapPiece.h"
#include "game/MapPieceManager.h"

namespace Zavik::App {
namespace {

std::string Point(float x, float y) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "[%.1f,%.1f]", x, y);
  return buf;
}

// A button that is unset or has no RectTransform gives the bare word null, which is valid JSON
// where a position would stand.
std::string CentreOf(const engine::Ref<engine::Button>& button) {
  auto* rt = button ? button->GetComponent<engine::RectTransform>() : nullptr;
  if (!rt) return "null";
  engine::Vec2 c = rt->ScreenRect().center();
  return Point(c.x, c.y);
}

/// `s` as a JSON string (the stored values are ASCII digits, commas and letters).
std::string Quoted(const std::string& s) {
  std::string out = "\"";
  for (char c : s) {
    // A quote or backslash gets a backslash in front, and characters below 0x20 are dropped, so
    // the result stays on one line.
    if (c == '"' || c == '\\') out += '\\';
    if (static_cast<unsigned char>(c) >= 0x20) out += c;
  }
  return out + "\"";
}

} // namespace

std::string DescribeForPage(GameScene& scene) {
  GameWorld& w = scene.world;
  std::string piece = "null";
  if (MapPiece* p = w.mapPieceManager ? w.mapPieceManager->CurrentPiece() : nullptr) {
    engine::Vec3 s = w.camera->WorldToScreenPoint(p->transform().position());
    piece = Point(s.x, s.y);
  }
  // A footer in any view state other than Shown counts as not shown.
  const bool footerShown = scene.screens.footerMenu &&
                           scene.screens.footerMenu->view->state() == engine::ViewState::Shown;
  std::string shownCount = scene.screens.uiResult && scene.screens.uiResult->textCurrentScore
                               ? scene.screens.uiResult->textCurrentScore->text()
                               : "";
  std::string out = "{";
  out += "\"state\":" + std::to_string(w.gameManager ? w.gameManager->CurrentStateId() : -1);
  out += ",\"count\":" + std::to_string(w.progress ? w.progress->CountScore().Value() : 0);
  out += ",\"shownCount\":" + Quoted(shownCount);
  out += ",\"coins\":" + std::to_string(engine::PlayerPrefs::GetInt(SaveDataKeys::KEY_COIN));
  // The key is fixed to the USA collection, whichever country is selected.
  out += ",\"collection\":" + Quoted(engine::PlayerPrefs::GetString(
                                  SaveDataKeys::GetCollectionKey(Constants::Country::USA)));
  out += ",\"footerShown\":" + std::string(footerShown ? "true" : "false");
  out += ",\"screen\":" + Point(float(engine::Screen::width()), float(engine::Screen::height()));
  out += ",\"start\":" + CentreOf(scene.screens.startButton);
  out += ",\"rotate\":" + CentreOf(scene.screens.rotateButton);
  out += ",\"piece\":" + piece;
  return out + "}";
}

} // namespace Zavik::App

/*
 * Builds a one-line JSON snapshot of the running game by appending key and value text to a string.
 * DescribeForPage reads the scene's world and screens, the stored preferences and engine-wide
 * state such as the visible dialogs, the renderer and the language. Small helpers turn points,
 * buttons and strings into JSON text, and DescribeDialogs gathers the dialogs into a plain struct
 * first. Nothing is cached between calls. A missing object becomes a fallback such as null, -1 or
 * an empty string, so a reader finds the same keys in each snapshot.
 */
#include "app/PageProbe.h"

#include <cstdio>

#include "app/SceneAssembly.h"
#include "collection/MapPieceCollectionPopup.h"
#include "data/SaveDataKeys.h"
#include "engine/core/Math.h"
#include "engine/l10n/Localization.h"
#include "engine/platform/Screen.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Camera.h"
#include "engine/render/ImGuiLayer.h"
#include "engine/render/Renderer.h"
#include "engine/ui/DebugPanel.h"
#include "engine/ui/Popup.h"
#include "engine/ui/PopupManager.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiSystem.h"
#include "feedback/SoundManager.h"
#include "game/GameManager.h"
#include "game/GameProgress.h"
#include "game/MapPiece.h"
#include "game/MapPieceManager.h"
#include "ui/dialogs/CountrySelectPopup.h"

namespace Zavik::App {
namespace {

// A two-element JSON array rounded to one decimal: (12.34, 5) becomes [12.3,5.0].
std::string Point(float x, float y) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "[%.1f,%.1f]", x, y);
  return buf;
}

// Yields the bare JSON word null, not a quoted string, when the button is unset or has no
// RectTransform, so a reader can tell an absent button from one at a real position.
std::string CentreOf(const engine::Ref<engine::Button>& button) {
  auto* rt = button ? button->GetComponent<engine::RectTransform>() : nullptr;
  if (!rt) return "null";
  engine::Vec2 c = rt->ScreenRect().center();
  return Point(c.x, c.y);
}

/// `s` as a JSON string (the stored values are ASCII digits, commas and letters).
std::string Quoted(const std::string& s) {
  // Quotes and backslashes get a backslash in front, so a"b is written as "a\"b".
  std::string out = "\"";
  for (char c : s) {
    if (c == '"' || c == '\\') out += '\\';
    // Control characters are dropped rather than escaped. The cast matters where char is signed:
    // the bytes of a UTF-8 letter would be negative there, compare below 0x20 and vanish from the
    // text.
    if (static_cast<unsigned char>(c) >= 0x20) out += c;
  }
  return out + "\"";
}

/// The top edge of a button on the screen (pixels), or -1.
float TopOf(const engine::Ref<engine::Button>& button) {
  auto* rt = button ? button->GetComponent<engine::RectTransform>() : nullptr;
  return rt ? rt->ScreenRect().y : -1.f;
}

/// What the open dialogs show: how many modal ones, and the map book's scroll offset (-1 when
/// the book is not open).
struct OpenDialogs {
  int modals = 0;
  float bookScroll = -1;
  int bookCells = -1;
  /// The country dialog's cells: [{"country":name,"at":[x,y],"waiting":bool},...]; "[]" closed.
  std::string countryCells = "[]";
};

// Writes the dialog's active cells in list order; null references and inactive cells leave no
// entry, so an index in the output need not match one in countrySelectCells.
std::string CountryCells(const CountrySelectPopup& dialog) {
  std::string out = "[";
  for (const auto& ref : dialog.countrySelectCells) {
    const CountrySelectCell* cell = ref.get();
    if (!cell || !cell->gameObject().activeSelf()) continue;
    auto* rt = cell->GetComponent<engine::RectTransform>();
    const engine::Vec2 c = rt ? rt->ScreenRect().center() : engine::Vec2{};
    // A length above 1 means an entry already follows the opening bracket. Testing the length
    // instead of the loop index keeps the commas right when the first cells are skipped.
    if (out.size() > 1) out += ",";
    out += "{\"country\":" + Quoted(std::string(EnumName(cell->Country()))) +
           ",\"at\":" + Point(c.x, c.y) + ",\"waiting\":" + (cell->Waiting() ? "true" : "false") +
           "}";
  }
  return out + "]";
}

// Walks the visible popups once. The book and the country dialog are recognised by a component on
// the popup's own object, and a field stays at its default when no popup carries that component.
OpenDialogs DescribeDialogs() {
  OpenDialogs out;
  for (engine::Popup* p : engine::PopupManager::VisiblePopups()) {
    if (p->modal) ++out.modals;
    // A book without a scroll view is treated like a closed one: both book values stay -1. An open
    // book with no cells reports 0 cells, which is different.
    if (auto* book = p->GetComponent<MapPieceCollectionPopup>(); book && book->scroll) {
      out.bookScroll = book->scroll->scrollOffset().y;
      out.bookCells = static_cast<int>(book->Cells().size());
    }
    if (auto* dialog = p->GetComponent<CountrySelectPopup>())
      out.countryCells = CountryCells(*dialog);
  }
  return out;
}

} // namespace

std::string DescribeForPage(GameScene& scene) {
  GameWorld& w = scene.world;
  std::string piece = "null";
  // The camera is used only when a piece is held; otherwise the position stays a bare null.
  if (MapPiece* p = w.mapPieceManager ? w.mapPieceManager->CurrentPiece() : nullptr) {
    engine::Vec3 s = w.camera->WorldToScreenPoint(p->transform().position());
    piece = Point(s.x, s.y);
  }
  // True only in the Shown state, so a footer in another view state counts as not shown.
  const bool footerShown = scene.screens.footerMenu &&
                           scene.screens.footerMenu->view->state() == engine::ViewState::Shown;
  // The text on the result label, kept apart from the progress object's own number below so that
  // the two can be compared.
  std::string shownCount = scene.screens.uiResult && scene.screens.uiResult->textCurrentScore
                               ? scene.screens.uiResult->textCurrentScore->text()
                               : "";
  std::string out = "{";
  out += "\"state\":" + std::to_string(w.gameManager ? w.gameManager->CurrentStateId() : -1);
  out += ",\"count\":" + std::to_string(w.progress ? w.progress->CountScore().Value() : 0);
  out += ",\"shownCount\":" + Quoted(shownCount);
  // Coins and collection come from the stored preferences, not from a live object. The collection
  // is that of the USA, whichever country is selected.
  out += ",\"coins\":" + std::to_string(engine::PlayerPrefs::GetInt(SaveDataKeys::KEY_COIN));
  out += ",\"collection\":" + Quoted(engine::PlayerPrefs::GetString(
                                  SaveDataKeys::GetCollectionKey(Constants::Country::USA)));
  out += ",\"footerShown\":" + std::string(footerShown ? "true" : "false");
  out += ",\"screen\":" + Point(float(engine::Screen::width()), float(engine::Screen::height()));
  out += ",\"start\":" + CentreOf(scene.screens.startButton);
  out += ",\"rotate\":" + CentreOf(scene.screens.rotateButton);
  out += ",\"piece\":" + piece;
  // The angle is also 0.00 when no piece is held, so it means something only if "piece" is not
  // null.
  float angle = 0;
  if (MapPiece* p = w.mapPieceManager ? w.mapPieceManager->CurrentPiece() : nullptr)
    angle = p->transform().eulerAngles().z;
  // One buffer serves several numbers in turn; each is copied into the output before the next
  // snprintf overwrites it.
  char num[32];
  std::snprintf(num, sizeof num, "%.2f", angle);
  out += ",\"pieceAngle\":" + std::string(num);
  out += ",\"setting\":" + CentreOf(scene.screens.settingButton);
  out += ",\"settingTop\":" + std::to_string(TopOf(scene.screens.settingButton));
  out += ",\"collectionButton\":" + CentreOf(scene.screens.collectionButton);
  out += ",\"countryButton\":" + CentreOf(scene.screens.countryButton);
  // This pair is the top and bottom inset, not an x and a y.
  out +=
      ",\"safeArea\":" + Point(engine::UiSystem::SafeAreaTop(), engine::UiSystem::SafeAreaBottom());
  const engine::Renderer* renderer = engine::Renderer::Current();
  std::snprintf(num, sizeof num, "%.3f", renderer ? renderer->stats().renderScale : 1.0f);
  out += ",\"renderScale\":" + std::string(num);
  const OpenDialogs dialogs = DescribeDialogs();
  out += ",\"modals\":" + std::to_string(dialogs.modals);
  std::snprintf(num, sizeof num, "%.1f", dialogs.bookScroll);
  out += ",\"bookScroll\":" + std::string(num);
  out += ",\"bookCells\":" + std::to_string(dialogs.bookCells);
  out += ",\"countryCells\":" + dialogs.countryCells;
  // The selected country, whether its shapes are in, and the held piece's country.
  const CountryModel* current =
      w.mapPieceManager ? w.mapPieceManager->CurrentCountrySetting().Value() : nullptr;
  out += ",\"country\":" + Quoted(current ? std::string(EnumName(current->Country)) : "");
  out +=
      ",\"startWaiting\":" +
      std::string(scene.screens.footerMenu && scene.screens.footerMenu->StartWaiting() ? "true"
                                                                                       : "false");
  const MapPiece* held = w.mapPieceManager ? w.mapPieceManager->CurrentPiece() : nullptr;
  out += ",\"pieceCountry\":" +
         Quoted(held ? std::string(EnumName(held->StateSetting().Country)) : "");
  out += ",\"lang\":" + Quoted(engine::Localization::Language());
  const SoundManager* sound = SoundManager::I();
  const bool music = sound && sound->_bgmSources && sound->_bgmSources->isPlaying();
  out += ",\"music\":" + std::string(music ? "true" : "false");
  // The font the atlas was built from: the page's first frame may use the Latin cut.
  std::string font = engine::ImGuiLayer::Current() ? engine::ImGuiLayer::Current()->fontPath() : "";
  // Keeps the file name only: "fonts/a.ttf" gives "a.ttf". Without a slash, find_last_of returns
  // npos, and npos + 1 wraps to 0, so the whole string is kept.
  out += ",\"font\":" + Quoted(font.substr(font.find_last_of('/') + 1));
  out += ",\"debugPanel\":" + std::string(engine::DebugPanel::IsVisible() ? "true" : "false");
  return out + "}";
}

} // namespace Zavik::App

/*
 * Turns a press of the share button into a PNG of a card showing the current stack. The press
 * starts a coroutine that opens the card's dialog, fills in flag, country, count and date, and
 * waits until the dialog is fully shown. It then renders the stack through the main camera into
 * the card's picture slot, captures the next screen frame and cuts the card's rectangle out of it.
 * The cut is written to disk, its path is shown and the file is passed to the platform's sharing.
 * The dialog's template must be registered before the first press.
 */
#include "ui/SharePicture.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/l10n/Localization.h"
#include "engine/platform/ShareFile.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/task/Awaitables.h"
#include "engine/ui/LocalizedText.h"
#include "engine/ui/PopupManager.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "game/DailyMap.h"
#include "game/Ground.h"
#include "game/GroundManager.h"
#include "game/MapPieceManager.h"
#include "game/ScoreManager.h"
#include "ui/dialogs/UiFactory.h"
#include "ui/dialogs/UiPalette.h"
#include "ui/dialogs/UiSprites.h"

namespace Zavik::UI {
namespace {

using F = UiFactory;
using P = UiPalette;
// In card units: the 800 tower slot leaves 50 on each side of the 900 wide card. Starting 170
// below the top it ends at 970, so 350 remain for the flag, texts and date.
constexpr float kCardW = 900, kCardH = 1320, kTowerSide = 800;

// The stack as it stands on its ground: the ground and every piece not fallen below its top.
engine::Bounds TowerBounds(GroundManager* grounds) {
  bool any = false;
  engine::Bounds b{};
  // The first box replaces `b` outright; growing the default box instead would pull the origin
  // into the frame.
  auto add = [&](const engine::Bounds& pb) {
    if (!any) b = pb, any = true;
    b.Encapsulate(pb.min());
    b.Encapsulate(pb.max());
  };
  // Low enough that without a ground each piece counts.
  float top = -1e9f;
  if (Ground* ground = grounds ? grounds->CurrentGround() : nullptr) {
    top = ground->transform().position().y;
    for (auto* r : ground->gameObject().GetComponentsInChildren<engine::MeshRenderer>())
      add(r->bounds());
  }
  if (MapPieceManager* pieces = MapPieceManager::I())
    for (const auto& piece : pieces->PieceList()) {
      if (!piece || !piece->meshRenderer) continue;
      const engine::Bounds pb = piece->meshRenderer->bounds();
      // Compares the piece's highest point with the height of the ground's transform. With `top`
      // at 0, a piece spanning -2 to 0.5 still counts, one spanning -3 to -0.1 has fallen.
      if (pb.max().y >= top) add(pb);
    }
  // With neither ground nor pieces, a box 6 wide and 2.5 high keeps the framing sizes above zero.
  if (!any) b = engine::Bounds::FromMinMax({-3, -0.5f, -0.5f}, {3, 2, 0.5f});
  return b;
}

// Renders the tower from the main camera's direction, framed to fit w x h with a margin; the
// camera is put back as it was.
bool RenderTower(GroundManager* grounds, int w, int h, std::vector<uint8_t>& px) {
  engine::Renderer* renderer = engine::Renderer::Current();
  engine::Camera* cam = engine::Camera::main();
  // Sizes below 1 are refused before `h` divides in the aspect.
  if (!renderer || !cam || w < 1 || h < 1) return false;
  const engine::Bounds b = TowerBounds(grounds);
  const float aspect = float(w) / float(h);
  // Extents are half sizes, so 1.12 adds 12 percent around the stack.
  const float halfH = b.extents.y * 1.12f, halfW = b.extents.x * 1.12f;
  engine::Transform& tr = cam->transform();
  const engine::Vec3 keepPos = tr.position();
  const float keepSize = cam->orthographicSize;
  const engine::Vec3 forward = tr.rotation() * engine::Vec3{0, 0, -1};
  float distance;
  if (cam->orthographic) {
    // The size is half the visible height, so the width is converted by the aspect. With halfH 3,
    // halfW 4 and aspect 1 the result is 4, and the width decides.
    cam->orthographicSize = std::max(halfH, halfW / aspect);
    distance = 30;
  } else {
    const float t = std::tan(cam->fieldOfView * 0.5f * 3.14159265f / 180.0f);
    // The fit is measured at the box's front, hence the added depth. A 60 degree view has t of
    // about 0.577; halfH 3 then needs about 5.2, plus extents.z.
    distance = std::max(halfH / t, halfW / (t * aspect)) + b.extents.z;
  }
  tr.SetPosition(b.center - forward * distance);
  // The result is kept rather than returned at once, so that the camera is restored after a failed
  // render too.
  const bool ok = renderer->RenderView(*cam, w, h, px);
  tr.SetPosition(keepPos);
  cam->orthographicSize = keepSize;
  return ok;
}

} // namespace

void ShareCard::Start() {
  if (buttonClose)
    closeListener = buttonClose->OnClickAsObservable().Subscribe([this](const engine::Unit&) {
      if (popup) popup->Hide();
    });
}

void ShareCard::OnDestroy() {
  // The listener captures `this`, so it must not outlive the component.
  if (closeListener) closeListener->Dispose();
}

void ShareCard::RegisterTemplate() {
  engine::PopupManager::RegisterTemplate(TEMPLATE, [](engine::Scene& scene,
                                                      engine::Transform* parent) {
    DialogParts d = F::Dialog(scene, parent, TEMPLATE, {kCardW, kCardH}, "Title");
    d.popup->closeOnBackdrop = true;
    auto* c = d.root->AddComponent<ShareCard>();
    c->popup = d.popup;
    c->buttonClose = d.close;
    c->card = &d.card->gameObject();
    // Placements hang from their anchors: the tower under the title, the flag and name at
    // the bottom left, the count in the middle, the date at the bottom right.
    c->tower = F::Picture(scene, d.card, "Tower", nullptr,
                          {{0.5f, 1}, {0, -170}, {kTowerSide, kTowerSide}});
    c->flag = F::Picture(scene, d.card, "Flag", nullptr, {{0, 0}, {60, 190}, {200, 120}});
    c->countryName =
        F::Label(scene, d.card, "Country", "", 48, P::Ink, {{0, 0}, {30, 100}, {260, 70}});
    c->countryName->minFontSize = 24;
    c->count =
        F::Label(scene, d.card, "Count", "0", 150, P::Ink, {{0.5f, 0}, {0, 150}, {300, 170}});
    F::Term(scene, d.card, "CountLabel", "Count", 40, P::InkSoft, {{0.5f, 0}, {0, 96}, {300, 56}});
    c->date = F::Label(scene, d.card, "Date", "", 44, P::InkSoft, {{1, 0}, {-40, 200}, {280, 64}});
    return d.root;
  });
}

void SharePicture::Start() {
  if (!shareButton) return;
  clickListener = shareButton->OnClickAsObservable().Subscribe([this](const engine::Unit&) {
    // Presses during a run are dropped, not queued.
    if (!busy)
      engine::Forget(MakeCard(), "SharePicture.MakeCard", engine::Ref<engine::Object>(this));
  });
}

void SharePicture::OnDestroy() {
  if (clickListener) clickListener->Dispose();
}

engine::Task<void> SharePicture::MakeCard() {
  // Busy from the press until the card is saved or given up, whichever step ends it.
  busy = true;
  co_await SaveCard();
  busy = false;
}

engine::Task<void> SharePicture::SaveCard() {
  MapPieceManager* pieces = MapPieceManager::I();
  const CountryModel* model = pieces ? pieces->CurrentCountrySetting().Value() : nullptr;
  engine::Popup* p = engine::PopupManager::Create(ShareCard::TEMPLATE);
  ShareCard* card = p ? p->GetComponent<ShareCard>() : nullptr;
  if (!card || !model) {
    co_return;
  }
  // The untranslated name serves both the translation key and the file name, so file names don't
  // change with the language.
  const std::string country(EnumName(model->Country));
  const int count = ScoreManager::I() ? ScoreManager::I()->GetCurrentScore() : 0;
  // A daily game keeps the day of its map, even when shared after midnight UTC.
  const int64_t day = pieces->Daily() ? pieces->Daily()->day : DailyMap::TodayUtc();
  const std::string date = DailyMap::DateText(day);
  card->flag->SetSprite(UiSprites::CountryIcon(*model));
  card->countryName->SetText(engine::Localization::Translate("Country/" + country));
  card->count->SetText(std::to_string(count));
  card->date->SetText(date);
  engine::Ref<engine::Popup> popup(p);
  popup->Show();
  // Measuring and capturing need the card at its final place and size. An empty `popup` also ends
  // the wait.
  co_await engine::WaitUntil(
      [popup] { return !popup || popup->state() == engine::ViewState::Shown; });
  if (!popup || !card) {
    co_return;
  }
  // The tower at the card's own pixels: as many as the picture covers on the screen.
  const engine::Rect at = engine::GetRectTransform(card->tower->gameObject()).ScreenRect();
  const int tw = int(std::lround(at.width)), th = int(std::lround(at.height));
  std::vector<uint8_t> px;
  // If the render fails, the card goes on without a tower picture.
  if (RenderTower(groundManager.get(), tw, th, px))
    card->tower->SetSprite(engine::Sprite::FromPixels(tw, th, std::move(px)));
  // Hidden so that it stays out of the captured picture; it comes back before any later exit.
  card->buttonClose->gameObject().SetActive(false);
  co_await engine::NextFrame();

  struct Shot {
    bool done = false;
    int w = 0, h = 0;
    std::vector<uint8_t> px;
  };
  // Shared by the coroutine and the capture callback, so the buffer lives until both are finished
  // with it.
  auto shot = std::make_shared<Shot>();
  if (engine::Renderer* r = engine::Renderer::Current())
    r->RequestCapture([shot](int w, int h, std::vector<uint8_t> px) {
      shot->w = w, shot->h = h, shot->px = std::move(px), shot->done = true;
    });
  else
    shot->done = true;
  co_await engine::WaitUntil([shot] { return shot->done; });
  if (card) card->buttonClose->gameObject().SetActive(true);
  if (!card || shot->w == 0) {
    co_return;
  }
  // The card's rectangle of the frame.
  const engine::Rect r = engine::GetRectTransform(*card->card).ScreenRect();
  // Limits the cut to the frame. A card from -20 to 880 in a 1080 wide frame gives x0 0, x1 880
  // and cw 880. Clamping x1 from x0 upwards keeps the width from going negative.
  const int x0 = std::clamp(int(std::lround(r.x)), 0, shot->w),
            y0 = std::clamp(int(std::lround(r.y)), 0, shot->h);
  const int x1 = std::clamp(int(std::lround(r.xMax())), x0, shot->w),
            y1 = std::clamp(int(std::lround(r.yMax())), y0, shot->h);
  const int cw = x1 - x0, ch = y1 - y0;
  std::vector<uint8_t> out(size_t(cw) * size_t(ch) * 4);
  // Copies row by row, four bytes a pixel, because the frame's rows are longer than the card's.
  // With a 1080 wide frame, x0 90 and frame row 300, reading starts at byte (300 * 1080 + 90) * 4
  // = 1296360.
  for (int y = 0; y < ch; ++y)
    std::copy_n(&shot->px[(size_t(y0 + y) * size_t(shot->w) + size_t(x0)) * 4], size_t(cw) * 4,
                &out[size_t(y) * size_t(cw) * 4]);
  // The same day, country and count give the same path again.
  const std::string path =
      folder + "/zavik-" + date + "-" + country + "-" + std::to_string(count) + ".png";
  if (!engine::WritePng(path, cw, ch, out)) {
    engine::Log::Warning("share: cannot write " + path);
    co_return;
  }
  // Set only after a successful write, so a failed one leaves the previous path in place.
  lastPicture = path;
  engine::Log::Info("share: picture written: " + path);
  if (textSaved) {
    textSaved->gameObject().SetActive(true);
    textSaved->SetText(
        engine::Localization::Fill(engine::Localization::Translate("ShareSaved"), {path}));
  }
  engine::ShareFile(path, engine::Localization::Translate("Title"));
}

} // namespace Zavik::UI

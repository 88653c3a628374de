/*
 * Puts a banner, a full-screen ad and a rating dialog on one canvas and keeps them in step with
 * the ad network and the review service. Build creates the objects once and stores references to
 * them; after that Refresh polls both services and switches the objects on or off. Buttons and
 * Back change nothing on screen themselves: they call Close or Answer, and a later Refresh picks
 * up the new state. The banner's height also eases into the top inset held by UiSystem, which is
 * shared with the other screens and set back to zero on destruction.
 */
#include "ui/AdScreens.h"

#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/services/AdNetwork.h"
#include "engine/services/ReviewService.h"
#include "engine/ui/Image.h"
#include "engine/ui/PopupManager.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "ui/UiScreenShape.h"
#include "ui/dialogs/UiFactory.h"
#include "ui/dialogs/UiPalette.h"
#include "ui/dialogs/UiSprites.h"

namespace Zavik::UI {

using engine::Color;
using engine::GameObject;
using engine::Transform;
using engine::Vec2;
using F = UiFactory;

namespace {

// A full-screen shade that takes every pointer hit, so nothing under a modal screen is touched.
GameObject* Shade(engine::Scene& scene, Transform* parent, const char* name, Color c) {
  GameObject* go = F::Fill(scene, parent, name, false);
  go->AddComponent<engine::Image>(c)->raycastTarget = true;
  return go;
}

engine::Button* LabelledButton(engine::Scene& scene, Transform* parent, const char* name,
                               const Placement& at, Color face, const std::string& text) {
  engine::Button* b = F::Button(scene, parent, name, at, face, 36);
  F::Label(scene, &b->transform(), "Label", text, 44, UiPalette::White,
           {{0.5f, 0.5f}, {0, 0}, at.size});
  return b;
}

// Our own test creative: a bright gradient card with the game's name and a drawn piece.
void BuildInterstitial(engine::Scene& scene, Transform* tr, AdScreens& out) {
  GameObject* root = Shade(scene, tr, "Interstitial", Color::Hex(0x101828));
  out.interstitial = root;
  Transform* r = &root->transform();
  GameObject* card = F::Box(scene, r, "Creative", {{0.5f, 0.5f}, {0, 0}, {900, 1300}});
  engine::Image* face = F::Card(*card, Color::Hex(0x39C6F4), 48);
  face->gradientBottom = Color::Hex(0xB45CF0);
  Transform* c = &card->transform();
  F::Label(scene, c, "Name", "Zavik", 160, UiPalette::White, {{0.5f, 1}, {0, -220}, {800, 200}});
  GameObject* piece = F::Box(scene, c, "Piece", {{0.5f, 0.5f}, {0, -40}, {360, 300}});
  engine::Image* p = F::Card(*piece, UiPalette::Gold, 60);
  p->depth = 24;
  F::Label(scene, c, "Tagline", "Stack the world!", 64, UiPalette::White,
           {{0.5f, 0}, {0, 200}, {800, 100}});
  // Centred over the creative, clear of the countdown and the close button in the corner.
  F::Term(scene, r, "Advertisement", "Advertisement", 40, UiPalette::White,
          {{0.5f, 1}, {0, -90}, {600, 60}});
  out.countdown =
      F::Label(scene, r, "Countdown", "3", 48, UiPalette::White, {{1, 1}, {-90, -90}, {100, 100}});
  // Shares its corner with the countdown, both centred on the same point. Refresh shows the number
  // while time is left and this button from zero on, so the two are not meant to be active
  // together.
  out.closeButton = LabelledButton(scene, r, "Close", {{1, 1}, {-90, -90}, {120, 120}},
                                   Color::Hex(0x333A48), "X");
  out.closeButton->gameObject().SetActive(false);
  // The handler captures nothing and asks for the presented ad at the moment of the click, so a
  // click after the ad has gone finds null and does nothing.
  out.closeButton->OnClickAsObservable().Subscribe([](const engine::Unit&) {
    if (auto net = engine::AdNetwork::Current())
      if (auto ad = net->Presented()) ad->Close();
  });
}

void BuildBanner(engine::Scene& scene, Transform* tr, AdScreens& out) {
  GameObject* strip = F::Box(scene, tr, "Banner", {{0.5f, 1}, {0, 0}, {960, 150}}, false);
  // With the pivot on the top edge, y = 0 puts the strip flush with the top of the screen, extra
  // height grows downwards, and a positive y lifts it out of view. The slide in Refresh relies on
  // this.
  engine::GetRectTransform(*strip).SetPivot({0.5f, 1});
  engine::Image* bg = strip->AddComponent<engine::Image>(Color::Hex(0xFFD84A));
  bg->gradientBottom = Color::Hex(0xFF9E3D);
  bg->raycastTarget = true;
  F::Label(scene, &strip->transform(), "Text", "Zavik - test ad", 52, UiPalette::Ink,
           {{0.5f, 0.5f}, {0, 0}, {900, 120}});
  out.banner = strip;
}

void BuildReview(engine::Scene& scene, Transform* tr, AdScreens& out) {
  GameObject* root = Shade(scene, tr, "ReviewDialog", Color(0, 0, 0, 0.55f));
  out.reviewDialog = root;
  GameObject* card = F::Box(scene, &root->transform(), "Card", {{0.5f, 0.5f}, {0, 0}, {900, 640}});
  F::Card(*card, UiPalette::Card, 48);
  Transform* c = &card->transform();
  F::Term(scene, c, "Title", "ReviewTitle", 56, UiPalette::Ink, {{0.5f, 1}, {0, -90}, {820, 100}});
  for (int i = 0; i < 5; ++i) {
    // A fresh constant per pass, copied into the click handler, so each star keeps its own rating.
    // For i = 0 the star sits at x = -320 and answers 1; for i = 4 it sits at x = 320 and answers
    // 5.
    const int n = i + 1;
    // A row of stars: the player taps the one of the rating.
    out.stars[i] =
        F::Button(scene, c, "Star" + std::to_string(n),
                  {{0.5f, 0.5f}, {(i - 2) * 160.f, 20}, {140, 140}}, UiPalette::CardTint, 70);
    F::Picture(scene, &out.stars[i]->transform(), "Star", UiSprites::Star(),
               {{0.5f, 0.5f}, {0, 4}, {112, 112}}, UiPalette::Gold);
    out.stars[i]->OnClickAsObservable().Subscribe([n](const engine::Unit&) {
      if (auto r = engine::ReviewService::Current()) r->Answer(n);
    });
  }
  out.notNowButton =
      F::Button(scene, c, "NotNow", {{0.5f, 0}, {0, 110}, {420, 120}}, UiPalette::Setting, 36);
  F::Term(scene, &out.notNowButton->transform(), "Label", "NotNow", 44, UiPalette::White,
          {{0.5f, 0.5f}, {0, 0}, {420, 120}});
  // An answer of 0 stands for no rating, since the stars send 1 to 5. HandleBack sends the same
  // value.
  out.notNowButton->OnClickAsObservable().Subscribe([](const engine::Unit&) {
    if (auto r = engine::ReviewService::Current()) r->Answer(0);
  });
}

} // namespace

AdScreens* AdScreens::Build(engine::Scene& scene) {
  engine::Scene::BuildScope scope(scene);
  GameObject* root = scene.CreateGameObject("AdScreens");
  auto* canvas = root->AddComponent<engine::Canvas>();
  root->AddComponent<UiScreenShape>()->canvas = canvas;
  canvas->sortingOrder = kSortingOrder;
  // This canvas draws the banner in the inset the others keep free.
  canvas->followsTopInset = false;
  engine::GetRectTransform(*root);
  auto* self = root->AddComponent<AdScreens>();
  self->canvas = canvas;
  Transform* tr = &root->transform();
  // Hierarchy order is drawing order: the modal screens cover the banner.
  BuildBanner(scene, tr, *self);
  BuildInterstitial(scene, tr, *self);
  BuildReview(scene, tr, *self);
  return self;
}

// Converts canvas units to pixels: a strip 150 units high at a scale factor of 0.5 gives 75. It
// reads the strip's current size and active flag, so Refresh has to update both before calling it.
float AdScreens::BannerHeightPx() const {
  if (!banner || !banner->activeSelf() || !canvas) return 0;
  return engine::GetRectTransform(*banner).sizeDelta().y * canvas->scaleFactor();
}

void AdScreens::Refresh() {
  auto net = engine::AdNetwork::Current();
  auto ad = net ? net->Presented() : nullptr;
  if (interstitial) interstitial->SetActive(ad != nullptr);
  if (ad) {
    const double left = ad->CountdownSeconds();
    if (countdown) {
      countdown->gameObject().SetActive(left > 0);
      // Rounded up, so 2.1 seconds left reads "3" and the last second reads "1" until the label is
      // hidden at zero.
      countdown->SetText(std::to_string(int(std::ceil(left))));
    }
    if (closeButton) closeButton->gameObject().SetActive(left <= 0);
  }
  const bool bannerShows = net && net->ShowingBanner() != nullptr;
  if (banner) {
    if (bannerShows && canvas) {
      // 320 x 50 dp on a 360 dp wide screen, in canvas units.
      const float w = canvas->size().x;
      // A canvas 1080 units wide gives a strip of 960 x 150. Recomputed on each refresh while the
      // banner shows, so it follows a change of canvas width.
      engine::GetRectTransform(*banner).SetSizeDelta({w * 320.f / 360.f, w * 50.f / 360.f});
    }
    banner->SetActive(bannerShows);
  }
  // The screens' top row moves below the banner while it shows. A banner arrives whenever its
  // ad has loaded, often over a screen already shown: it slides down from the top edge and the
  // row glides along, rather than the whole screen jumping by the banner's height.
  const float target = BannerHeightPx();
  // A frame with no elapsed time leaves the inset where it is.
  if (const float dt = engine::Time::deltaTime(); dt > 0) {
    // Closes a share of the remaining gap that depends on elapsed time, so the slide takes about
    // as long at any frame rate. At 60 frames a second the share is about 0.19: from 0 towards 150
    // the first step is about 28 pixels.
    inset_ += (target - inset_) * (1 - std::exp(-dt / kInsetSeconds));
    // The easing alone only creeps towards its target, so the last half pixel is snapped.
    if (std::fabs(target - inset_) < 0.5f) inset_ = target;
  }
  engine::UiSystem::SetTopInset(inset_);
  // The strip is offset by the part of the inset still to come, turned back into canvas units.
  // With a target of 150, an inset of 0 and a scale of 1 it starts 150 units up, just off screen,
  // and reaches 0 together with the row below it.
  if (banner && canvas && canvas->scaleFactor() > 0)
    engine::GetRectTransform(*banner).SetAnchoredPosition(
        {0, (target - inset_) / canvas->scaleFactor()});
  auto review = engine::ReviewService::Current();
  if (reviewDialog) reviewDialog->SetActive(review && review->DialogShowing());
}

// Asks the services rather than the objects' active flags, so the answer is right even before
// Refresh has caught up. A presented ad is dealt with first, and the rating dialog gets no Back
// until that ad is gone.
bool AdScreens::HandleBack() {
  if (auto net = engine::AdNetwork::Current())
    if (auto ad = net->Presented()) {
      if (ad->CountdownSeconds() <= 0) ad->Close();
      return true;
    }
  if (auto review = engine::ReviewService::Current(); review && review->DialogShowing()) {
    review->Answer(0);
    return true;
  }
  return false;
}

void AdScreens::Awake() {
  // The handler holds a bare pointer to this component, so the id is kept for OnDestroy to remove
  // it; otherwise a later Back would call into a destroyed object.
  backHandler_ = engine::PopupManager::AddBackHandler([this] { return HandleBack(); });
}

void AdScreens::Update() {
  Refresh();
}

void AdScreens::OnDestroy() {
  engine::PopupManager::RemoveBackHandler(backHandler_);
  // The inset outlives this component, so without the reset the other screens could stay pushed
  // down for a banner that no longer exists.
  engine::UiSystem::SetTopInset(0);
}

} // namespace Zavik::UI

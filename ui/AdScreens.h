#pragma once
// AdScreens: what the local ad network and review service show inside the
// game. The interstitial is a full-screen modal screen with our own test
// creative, an "Advertisement" label, the network's countdown and then a
// close button that ends it through the network's close path; the banner is a
// 320 x 50 dp strip at the top; the rating dialog is modal with five stars and
// "Not now", answering the review service. Each frame the screens follow the
// services' state, so nothing else has to open or close them. Back answers
// them as a phone's does: the ad closes once its close button shows (before
// that Back does nothing), the rating dialog takes it as "Not now"; either
// way it goes no further, to the dialogs beneath.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"

namespace Zavik::UI {

class AdScreens : public engine::Component {
public:
  /// Sorting order of the ad canvas: above every screen.
  static constexpr int kSortingOrder = 1000;

  /// Builds the ad canvas with its three screens (all hidden until a service asks for them).
  static AdScreens* Build(engine::Scene& scene);

  engine::Ref<engine::Canvas> canvas;
  engine::Ref<engine::GameObject> interstitial;
  engine::Ref<engine::Text> countdown;
  /// Shown once the countdown is over.
  engine::Ref<engine::Button> closeButton;
  engine::Ref<engine::GameObject> banner;
  engine::Ref<engine::GameObject> reviewDialog;
  /// Stars 1..5 at index 0..4.
  engine::Ref<engine::Button> stars[5];
  engine::Ref<engine::Button> notNowButton;

  /// The banner's height in screen pixels (0 while no banner shows); the top inset while it shows.
  float BannerHeightPx() const;
  /// Follows the services now (Update does it every frame).
  void Refresh();

  /// Back while one of the screens shows (true: taken).
  bool HandleBack();

protected:
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

private:
  /// Time constant of the banner's slide (most of it within three of these).
  static constexpr float kInsetSeconds = 0.08f;
  int backHandler_ = 0;
  /// The top inset now, in pixels: it follows the banner's height with the slide.
  float inset_ = 0;
};

} // namespace Zavik::UI

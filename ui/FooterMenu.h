#pragma once
// FooterMenu: the menu bar at the bottom with the start button, the
// collection progress button and the shop button. It comes up with the title and again with every
// result screen; the same start button starts the first game and each
// restart, and pressing it always hides the footer. While the selected
// country's shapes are still on their way the start button cannot be pressed
// and shows counting dots in place of its label.

#include "collection/CountryCollectionProgressModel.h"
#include "collection/UiCollectionProgress.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reactive/CompositeDisposable.h"
#include "engine/reactive/Disposable.h"
#include "engine/task/Task.h"
#include "engine/ui/Button.h"
#include "engine/ui/View.h"
#include "shop/ShopButton.h"

namespace Zavik {

class FooterMenu : public engine::Component {
public:
  /// The footer's view (set in the scene).
  engine::Ref<engine::View> view;
  /// The start button (set in the scene).
  engine::Ref<engine::Button> startButton;
  /// The collection progress button (set in the scene).
  engine::Ref<UiCollectionProgress> collectionProgress;
  /// The shop button with its badge (set in the scene).
  engine::Ref<ShopButton> shopButton;
  /// The start button's label, and the dots shown in its place while waiting (set in the scene).
  engine::Ref<engine::GameObject> startLabel;
  engine::Ref<engine::GameObject> startWaiting;

  /// The start button, to which the title and the result screen add their own listeners.
  engine::Button* StartButton() const { return startButton.get(); }
  /// Shows the footer; completes once its view's transparency has reached 1, or as soon as the
  /// footer goes away (its start button pressed during the slide).
  engine::Task<void> ShowAsync();
  /// Puts `model`'s collected count over its region total into the collection button.
  void ShowCollectionProgress(const CountryCollectionProgressModel& model);
  /// True while the start button waits for the selected country's shapes.
  bool StartWaiting() const { return waitingForShapes; }

protected:
  void Start() override;
  void OnDestroy() override;

private:
  /// The start button as the selected country allows: pressable once its shapes are in.
  void FollowCountryShapes();

  engine::DisposablePtr hideOnStart;
  engine::CompositeDisposable countryWatch;
  bool waitingForShapes = false;
};

} // namespace Zavik

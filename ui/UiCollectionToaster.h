#pragma once
// UiCollectionToaster: the notice inside the in-play display that slides in
// for a few seconds whenever a region has been collected for the first time,
// with the country's icon and its collected count over its total.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/reactive/Disposable.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"

namespace Zavik {

class UiCollectionToaster : public engine::Component {
public:
  /// The selected country's icon.
  engine::Ref<engine::Image> countryIcon;
  /// Shows "{0}/{1}".
  engine::Ref<engine::Text> textCount;
  /// The running slide, if any.
  engine::Sequence seq;
  /// The notice's resting place (its local position before its first frame).
  engine::Vec3 initialLocalPos{};
  /// Local x of the notice when shown.
  static constexpr float SHOW_X = -450;

  /// Sets the icon.
  void Init(engine::SpritePtr countrySprite);
  /// Stops the slide and puts the notice back at its resting place.
  void Hide();

protected:
  void Start() override;
  void OnDestroy() override;

private:
  void OnIncrementCount(int collectionCount, int totalCollectionCount);

  engine::DisposablePtr subscription;
};

} // namespace Zavik

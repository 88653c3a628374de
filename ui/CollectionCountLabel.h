#pragma once
// CollectionCountLabel: shows on a label the "{0}/{1}" text the collection
// progress button holds, so the footer's collection button reads the count
// whoever updated it.

#include "collection/UiCollectionProgress.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

namespace Zavik::UI {

class CollectionCountLabel : public engine::Component {
public:
  engine::Ref<UiCollectionProgress> progress;
  engine::Ref<engine::Text> label;

  void LateUpdate() override;
};

} // namespace Zavik::UI

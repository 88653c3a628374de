#pragma once
// MapPieceCollectionCell: one region in the collection book — its picture
// once collected, the question-mark picture until then, and its name always.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/StateSetting.h"

namespace Zavik {

class MapPieceCollectionCell : public engine::Component {
public:
  /// The region's picture (StateSetting::Sprite).
  engine::Ref<engine::Image> pieceImage;
  /// Shown for a region not yet collected.
  engine::Ref<engine::Image> questionImage;
  /// The region's display name.
  engine::Ref<engine::Text> textPieceName;

  /// Size of one cell in canvas units.
  static constexpr float WIDTH = 280, HEIGHT = 340;

  /// Shows the picture when `isCollected`, else the question mark; the name in every case.
  void Init(const Zavik::StateSetting& stateSetting, bool isCollected);
  /// The region shown since the last Init.
  const Zavik::StateSetting& StateSetting() const { return stateSetting; }

private:
  Zavik::StateSetting stateSetting;
};

} // namespace Zavik

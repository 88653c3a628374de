#include "collection/MapPieceCollectionCell.h"

#include "engine/core/GameObject.h"
#include "engine/ui/SpriteCache.h"
#include "game/MapPiece.h"

namespace Zavik {

void MapPieceCollectionCell::Init(const Zavik::StateSetting& setting, bool isCollected) {
  stateSetting = setting;
  if (pieceImage) {
    pieceImage->gameObject().SetActive(isCollected);
    if (isCollected) pieceImage->SetSprite(engine::SpriteCache::Get(setting.Sprite));
  }
  if (questionImage) questionImage->gameObject().SetActive(!isCollected);
  // Names of regions not found yet are shown too: only their picture is kept back.
  if (textPieceName)
    textPieceName->SetText(MapPiece::GetName(setting.Country, setting.StateNameKey()));
}

} // namespace Zavik

#include "collection/MapPieceCollectionCell.h"

#include "engine/core/GameObject.h"
#include "game/MapPiece.h"
#include "ui/dialogs/UiFactory.h"
#include "ui/dialogs/UiPalette.h"
#include "ui/dialogs/UiSprites.h"

namespace Zavik {

using UI::UiFactory;
using UI::UiPalette;

namespace {
// The question mark is a white picture: a soft ink keeps it visible on the pale cell.
constexpr engine::Color kQuestionTint{UiPalette::InkSoft.r, UiPalette::InkSoft.g,
                                      UiPalette::InkSoft.b, 0.55f};
} // namespace

void MapPieceCollectionCell::Init(const Zavik::StateSetting& setting, bool isCollected) {
  stateSetting = setting;
  if (pieceImage) {
    pieceImage->gameObject().SetActive(isCollected);
    if (isCollected) pieceImage->SetSprite(UI::UiSprites::Get(setting.Sprite));
  }
  if (questionImage) questionImage->gameObject().SetActive(!isCollected);
  // Names of regions not found yet are shown too: only their picture is kept back.
  if (textPieceName)
    textPieceName->SetText(MapPiece::GetName(setting.Country, setting.StateNameKey()));
}

MapPieceCollectionCell* MapPieceCollectionCell::Build(engine::Scene& scene,
                                                      engine::Transform* parent) {
  engine::GameObject* go =
      UiFactory::Box(scene, parent, "MapPieceCollectionCell", {{0.5f, 1}, {0, 0}, {WIDTH, HEIGHT}});
  UiFactory::Card(*go, UiPalette::CardTint, 32, false)->raycastTarget = false;
  engine::Transform* tr = &go->transform();
  const UI::Placement pictureAt{{0.5f, 1}, {0, -18}, {WIDTH - 50, 210}};
  auto* cell = go->AddComponent<MapPieceCollectionCell>();
  // The region pictures are white silhouettes: they take the book's colour.
  cell->pieceImage =
      UiFactory::Picture(scene, tr, "Piece", nullptr, pictureAt, UiPalette::Collection);
  cell->questionImage =
      UiFactory::Picture(scene, tr, "Question", UI::UiSprites::Get("images/question.png"),
                         {{0.5f, 1}, {0, -38}, {170, 170}}, kQuestionTint);
  engine::Text* name = UiFactory::Label(scene, tr, "Name", "", 34, UiPalette::Ink,
                                        {{0.5f, 0}, {0, 12}, {WIDTH - 24, 96}});
  // Long names (and two-word ones) take two lines before they shrink.
  name->wrap = true;
  name->minFontSize = 22;
  cell->textPieceName = name;
  return cell;
}

} // namespace Zavik

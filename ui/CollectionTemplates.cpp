#include "ui/CollectionTemplates.h"

#include "collection/MapPieceCollectionCell.h"
#include "collection/MapPieceCollectionPopup.h"
#include "engine/core/GameObject.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/PopupManager.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/SpriteCache.h"
#include "ui/dialogs/UiFactory.h"
#include "ui/dialogs/UiPalette.h"

namespace Zavik::UI {
namespace {

constexpr int kColumns = 3;
constexpr float kSpacingX = 20, kSpacingY = 24;
constexpr float kGridWidth = kColumns * MapPieceCollectionCell::WIDTH + (kColumns - 1) * kSpacingX;
// The card keeps this much of the screen around it on every shape, so the book grows with
// tall phones and still fits a tablet.
constexpr float kInsetSide = 40, kInsetTop = 150, kInsetBottom = 110;
// Title and count above the grid.
constexpr float kHeaderHeight = 270;

// The question mark is a white picture: a soft ink keeps it visible on the pale cell.
constexpr engine::Color kQuestionTint{UiPalette::InkSoft.r, UiPalette::InkSoft.g,
                                      UiPalette::InkSoft.b, 0.55f};

/// A cell of the book under `parent`: a card with the region's picture, the question mark and
/// the name.
MapPieceCollectionCell* BuildCell(engine::Scene& scene, engine::Transform* parent) {
  engine::GameObject* go = UiFactory::Box(
      scene, parent, "MapPieceCollectionCell",
      {{0.5f, 1}, {0, 0}, {MapPieceCollectionCell::WIDTH, MapPieceCollectionCell::HEIGHT}});
  UiFactory::Card(*go, UiPalette::CardTint, 32, false)->raycastTarget = false;
  engine::Transform* tr = &go->transform();
  const Placement pictureAt{{0.5f, 1}, {0, -18}, {MapPieceCollectionCell::WIDTH - 50, 210}};
  auto* cell = go->AddComponent<MapPieceCollectionCell>();
  // The region pictures are white silhouettes: they take the book's colour.
  cell->pieceImage =
      UiFactory::Picture(scene, tr, "Piece", nullptr, pictureAt, UiPalette::Collection);
  cell->questionImage =
      UiFactory::Picture(scene, tr, "Question", engine::SpriteCache::Get("images/question.png"),
                         {{0.5f, 1}, {0, -38}, {170, 170}}, kQuestionTint);
  engine::Text* name =
      UiFactory::Label(scene, tr, "Name", "", 34, UiPalette::Ink,
                       {{0.5f, 0}, {0, 12}, {MapPieceCollectionCell::WIDTH - 24, 96}});
  // Long names (and two-word ones) take two lines before they shrink.
  name->wrap = true;
  name->minFontSize = 22;
  cell->textPieceName = name;
  return cell;
}

} // namespace

void RegisterCollectionTemplates() {
  engine::PopupManager::RegisterTemplate(
      MapPieceCollectionPopup::TEMPLATE, [](engine::Scene& scene, engine::Transform* parent) {
        DialogParts d = UiFactory::Dialog(scene, parent, MapPieceCollectionPopup::TEMPLATE,
                                          {kGridWidth + 80, 1600}, "CollectionTitle");
        d.popup->closeOnBackdrop = true;
        engine::GetRectTransform(d.card->gameObject())
            .Stretch(kInsetSide, kInsetBottom, kInsetSide, kInsetTop);
        auto* book = d.root->AddComponent<MapPieceCollectionPopup>();
        book->popup = d.popup;
        book->buttonClose = d.close;

        engine::GameObject* header =
            UiFactory::Box(scene, d.card, "Header", {{0.5f, 1}, {0, -160}, {560, 90}});
        book->countryIcon = UiFactory::Picture(scene, &header->transform(), "Flag", nullptr,
                                               {{0, 0.5f}, {40, 0}, {130, 78}});
        engine::Text* count = UiFactory::Label(scene, &header->transform(), "Count", "", 64,
                                               UiPalette::Ink, {{1, 0.5f}, {-40, 2}, {340, 84}});
        count->alignment = engine::TextAnchor::MiddleRight;
        book->progressText = count;

        // The grid scrolls inside the card below the header; the mask keeps it there.
        engine::GameObject* viewport =
            UiFactory::Fill(scene, d.card, "Viewport", true, 20, 30, 20, kHeaderHeight);
        viewport->AddComponent<engine::RectMask>();
        auto* scroll = viewport->AddComponent<engine::ScrollRect>();
        scroll->movementType = engine::ScrollMovement::Elastic;
        // The scroll view hangs the grid from the viewport's top across its whole width; the
        // grid centres its columns in it.
        engine::GameObject* content =
            UiFactory::Box(scene, &viewport->transform(), "Grid", {{0.5f, 1}, {0, 0}, {0, 0}});
        auto* grid = content->AddComponent<engine::GridLayout>();
        grid->cellSize = {MapPieceCollectionCell::WIDTH, MapPieceCollectionCell::HEIGHT};
        grid->spacing = {kSpacingX, kSpacingY};
        grid->columns = kColumns;
        grid->paddingTop = 8;
        grid->paddingBottom = 24;
        scroll->content = &engine::GetRectTransform(*content);
        book->scroll = scroll;
        book->buildCell = BuildCell;
        book->sourceCell = BuildCell(scene, &content->transform());
        return d.root;
      });
}

} // namespace Zavik::UI

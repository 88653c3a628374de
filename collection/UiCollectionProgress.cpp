/*
 * Keeps the count text of the progress button and opens the book on a press. Show only displays
 * the numbers it is given. OpenBook instead reads the selected country and the records from the
 * two managers at the moment of the press.
 */
#include "collection/UiCollectionProgress.h"

#include "collection/MapPieceCollectionManager.h"
#include "collection/MapPieceCollectionPopup.h"
#include "engine/core/GameObject.h"
#include "engine/ui/PopupManager.h"
#include "game/MapPieceManager.h"

namespace Zavik {

void UiCollectionProgress::Show(int collectionCount, int totalCollectionCount) {
  gameObject().SetActive(true);
  // Stored even when there is no text object, so TextCount() still reports it: 3 and 47 give
  // "3/47".
  textCount = std::to_string(collectionCount) + "/" + std::to_string(totalCollectionCount);
  if (_textCount) _textCount->SetText(textCount);
}

void UiCollectionProgress::Hide() {
  gameObject().SetActive(false);
}

MapPieceCollectionPopup* UiCollectionProgress::OpenBook() {
  const MapPieceCollectionManager* collection = MapPieceCollectionManager::I();
  const MapPieceManager* pieces = MapPieceManager::I();
  const CountryModel* country = pieces ? pieces->CurrentCountrySetting().Value() : nullptr;
  // Checked before Create, so no popup is made that could not be filled.
  if (!collection || !country) return nullptr;
  engine::Popup* popup = engine::PopupManager::Create(MapPieceCollectionPopup::TEMPLATE);
  if (!popup) return nullptr;
  auto* book = popup->GetComponent<MapPieceCollectionPopup>();
  if (book) book->Init(collection->CollectionDict(), country->Country);
  popup->Show();
  return book;
}

void UiCollectionProgress::Awake() {
  if (!_button) return;
  clickListener = _button->OnClickAsObservable().Subscribe([](const engine::Unit&) { OpenBook(); });
}

void UiCollectionProgress::OnDestroy() {
  if (clickListener) clickListener->Dispose();
}

} // namespace Zavik

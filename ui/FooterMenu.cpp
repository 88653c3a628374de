#include "ui/FooterMenu.h"

#include "engine/task/Awaitables.h"
#include "engine/ui/CanvasGroup.h"
#include "game/MapPieceManager.h"

namespace Zavik {

void FooterMenu::Start() {
  if (!startButton) return;
  if (MapPieceManager* pieces = MapPieceManager::I()) {
    countryWatch.Add(pieces->CurrentCountrySetting().Subscribe(
        [this](const CountryModel*) { FollowCountryShapes(); }));
    countryWatch.Add(
        pieces->OnShapesArrived().Subscribe([this](Constants::Country) { FollowCountryShapes(); }));
  }
  hideOnStart = startButton->OnClickAsObservable().Subscribe([this](const engine::Unit&) {
    if (view) view->Hide();
  });
}

void FooterMenu::OnDestroy() {
  if (hideOnStart) hideOnStart->Dispose();
  countryWatch.Dispose();
}

void FooterMenu::FollowCountryShapes() {
  const MapPieceManager* pieces = MapPieceManager::I();
  waitingForShapes = pieces && !pieces->CurrentCountryReady();
  if (startButton) startButton->SetInteractable(!waitingForShapes);
  if (startLabel) startLabel->SetActive(!waitingForShapes);
  if (startWaiting) startWaiting->SetActive(waitingForShapes);
}

engine::Task<void> FooterMenu::ShowAsync() {
  engine::Ref<engine::View> shown = view;
  shown->Show();
  // Checked once per frame: a show animation that settles below full opacity keeps this waiting.
  // A press of the start button during the slide hides the footer before it is fully visible;
  // the wait ends then too, so the end of the game that showed it never waits for the next
  // game's footer.
  co_await engine::WaitWhile(
      [shown] { return shown && shown->IsVisible() && shown->canvasGroup().alpha() < 1; });
}

void FooterMenu::ShowCollectionProgress(const CountryCollectionProgressModel& model) {
  if (collectionProgress)
    collectionProgress->Show(model.CollectionCount(), model.StateTotalCount());
}

} // namespace Zavik

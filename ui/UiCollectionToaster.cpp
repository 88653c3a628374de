/*
 * Slides a notice in and out when a collection message arrives. Start records the resting position
 * and subscribes; a message rewrites the count and rebuilds the one slide held in seq, which Hide
 * and OnDestroy can stop early.
 */
#include "ui/UiCollectionToaster.h"

#include <string>

#include "collection/MapPieceCollectionManager.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"

namespace Zavik {

void UiCollectionToaster::Init(engine::SpritePtr countrySprite) {
  if (countryIcon) countryIcon->SetSprite(std::move(countrySprite));
}

void UiCollectionToaster::Hide() {
  // The slide is killed first, since a running one would move the notice away again after the
  // reset.
  seq.Kill();
  transform().SetLocalPosition(initialLocalPos);
}

void UiCollectionToaster::Start() {
  initialLocalPos = transform().localPosition();
  subscription = MapPieceCollectionManager::OnIncrementCount::ReceiveGlobal(
      [this](MapPieceCollectionManager::OnIncrementCount& m) {
        OnIncrementCount(m.CollectionCount(), m.TotalCollectionCount());
      });
}

void UiCollectionToaster::OnDestroy() {
  seq.Kill();
  if (subscription) subscription->Dispose();
}

void UiCollectionToaster::OnIncrementCount(int collectionCount, int totalCollectionCount) {
  if (textCount)
    textCount->SetText(std::to_string(collectionCount) + "/" +
                       std::to_string(totalCollectionCount));
  // A newer notice restarts the slide from the resting place; notices are not queued.
  if (seq.IsPlaying()) seq.Kill();
  transform().SetLocalPosition(initialLocalPos);
  engine::Ref<engine::Transform> tr(&transform());
  seq = engine::tween::Sequence();
  // In for 0.5 s, held for 3 s and out for 0.5 s: four seconds in all.
  seq.Append(engine::tween::LocalMoveX(tr, SHOW_X, 0.5f))
      .AppendInterval(3.0f)
      .Append(engine::tween::LocalMoveX(tr, 0, 0.5f));
}

} // namespace Zavik

#pragma once
// GameProgress: the count of pieces landed in the current game, which is the
// game's score and its coin reward.

#include "engine/core/Component.h"
#include "engine/reactive/CompositeDisposable.h"
#include "engine/reactive/ReactiveProperty.h"

namespace Zavik {

class GameProgress : public engine::Component {
public:
  /// The count of the current game: +1 per landing, 0 again at every restart.
  engine::ReactiveProperty<int>& CountScore() { return countScore; }
  const engine::ReactiveProperty<int>& CountScore() const { return countScore; }

protected:
  void Start() override;
  void OnDestroy() override;

private:
  void Reset();

  engine::ReactiveProperty<int> countScore{0};
  engine::CompositeDisposable subscriptions;
};

} // namespace Zavik

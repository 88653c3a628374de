#pragma once
// UiCoinCount: a label that always shows the stored coin balance and can count
// up to a higher value with an animation. The count-up changes only what is
// shown; the balance itself is credited by the end-of-game sequence, and its
// change then settles the label on the credited value.

#include <memory>

#include "data/GetCoinUseCase.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reactive/Disposable.h"
#include "engine/task/Task.h"
#include "engine/ui/Text.h"

namespace Zavik {

class UiCoinCount : public engine::Component {
public:
  UiCoinCount();

  /// The label showing the balance (set in the scene).
  engine::Ref<engine::Text> _coinText;

  /// Counts the label up from the settled balance by `rewardCoin` over 0.5 s; completes with the
  /// count-up.
  engine::Task<void> AddCoin(int rewardCoin);
  /// The balance last shown as settled (the start of the next count-up).
  int CurrentCoin() const { return _currentCoin; }

protected:
  void Start() override;
  void OnDestroy() override;

private:
  void UpdateCoinText(int val);

  int _currentCoin = 0;
  std::shared_ptr<IGetCoinUseCase> _getUserCoinUseCase;
  engine::DisposablePtr subscription;
};

} // namespace Zavik

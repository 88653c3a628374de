/*
 * Keeps a coin label equal to the stored balance and animates gains on top of it. Start writes the
 * balance and then follows its changes, while AddCoin moves only the label's digits and leaves the
 * stored balance alone. Both meet in _currentCoin, the value the next count-up starts from.
 */
#include "ui/UiCoinCount.h"

#include <cmath>
#include <string>

#include "data/CoinRepository.h"
#include "engine/task/Awaitables.h"
#include "engine/tween/Tweens.h"

namespace Zavik {

UiCoinCount::UiCoinCount()
    : _getUserCoinUseCase(std::make_shared<GetCoinUseCase>(std::make_shared<CoinRepository>())) {}

void UiCoinCount::Start() {
  const engine::IReadOnlyReactiveProperty<int>& coin = _getUserCoinUseCase->Execute(Unit{});
  UpdateCoinText(coin.Value());
  subscription = coin.Subscribe([this](const int& val) { UpdateCoinText(val); });
}

void UiCoinCount::OnDestroy() {
  if (subscription) subscription->Dispose();
}

void UiCoinCount::UpdateCoinText(int val) {
  _currentCoin = val;
  if (_coinText) _coinText->SetText(std::to_string(val));
}

engine::Task<void> UiCoinCount::AddCoin(int rewardCoin) {
  const float from = static_cast<float>(_currentCoin);
  // Getter and setter share this float, so the tween keeps its fractional position while the label
  // shows whole coins; from 120 with a reward of 15 it runs to 135.
  auto shown = std::make_shared<float>(from);
  engine::Ref<engine::Text> label = _coinText;
  engine::Tween tween =
      engine::tween::To(
          engine::Ref<engine::Object>(this), [shown] { return *shown; },
          [shown, label](float v) {
            *shown = v;
            // The integer part, truncated toward zero, as the count passes through it.
            if (label) label->SetText(std::to_string(static_cast<long long>(std::trunc(v))));
          },
          from + static_cast<float>(rewardCoin), 0.5f)
          .OnComplete([this] { _currentCoin = _getUserCoinUseCase->Execute(Unit{}).Value(); });
  co_await tween;
}

} // namespace Zavik

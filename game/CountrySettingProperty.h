#pragma once
// CountrySettingProperty: the selected country's catalogue entry as an
// observable value whose empty starting value (nullptr) is never handed to
// subscribers: they hear of the first real entry and of every change.

#include "engine/reactive/ReactiveProperty.h"
#include "game/CountryModel.h"

namespace Zavik {

class CountrySettingProperty final : public engine::IReadOnlyReactiveProperty<const CountryModel*> {
public:
  /// The entry, or nullptr before one is selected.
  const CountryModel* const& Value() const override { return value.Value(); }
  /// Calls `o` with the entry now (if one is set), then with every change.
  engine::DisposablePtr
  Subscribe(engine::Observable<const CountryModel*>::Observer o) const override {
    return AsObservable().Subscribe(std::move(o));
  }
  engine::Observable<const CountryModel*> AsObservable() const override {
    return value.AsObservable().Where([](const CountryModel* m) { return m != nullptr; });
  }
  /// Selects `entry`; subscribers hear of it only when it differs from the current one.
  void SetValue(const CountryModel* entry) { value.SetValue(entry); }

private:
  engine::ReactiveProperty<const CountryModel*> value{nullptr};
};

} // namespace Zavik

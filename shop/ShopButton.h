#pragma once
// ShopButton: the button that opens the shop, with a badge shown exactly
// while the balance covers some article not owned yet.

#include <memory>

#include "data/GetCoinUseCase.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/reactive/CompositeDisposable.h"
#include "engine/ui/Button.h"

namespace Zavik {

class ShopButton : public engine::Component {
public:
  /// Creates its use case over a new repository.
  ShopButton();

  engine::Ref<engine::Button> shopButton;
  engine::Ref<engine::GameObject> notificationIcon;

  /// The button itself.
  engine::Button* Button() const { return shopButton.get(); }
  /// Shows the badge exactly when some article can be bought now.
  void UpdateNotificationIcon();

protected:
  void Start() override;
  void OnDestroy() override;

private:
  std::shared_ptr<IGetCoinUseCase> _getUserCoinUseCase;
  engine::CompositeDisposable subscriptions;
};

} // namespace Zavik

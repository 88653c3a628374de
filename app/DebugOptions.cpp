#include "app/DebugOptions.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>

#include "ads/AdController.h"
#include "ads/InAppReviewHelper.h"
#include "app/SceneAssembly.h"
#include "collection/MapPieceCollectionManager.h"
#include "data/AddItemUseCase.h"
#include "data/BuyNoAdsUseCase.h"
#include "data/CoinRepository.h"
#include "data/DidBuyNoAdsUseCase.h"
#include "data/GetCoinUseCase.h"
#include "data/PurchaseRepsitory.h"
#include "data/RevertBuyNoAdsUseCase.h"
#include "data/SetCoinUseCase.h"
#include "data/UserRepository.h"
#include "engine/core/Ref.h"
#include "engine/core/Time.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/task/Task.h"
#include "engine/ui/DebugPanel.h"
#include "shop/ShopButton.h"
#include "shop/ShopDataManager.h"

namespace Zavik::App {
namespace {
// The ad options: the no-ads flag through its use cases (the purchase takes the banner away at
// once), an interstitial now, and a fresh 45 s wait.
void RegisterAdOptions() {
  using engine::DebugPanel;
  DebugPanel::AddToggle(
      "Ads/No-ads purchased",
      [] { return DidBuyNoAdsUseCase(std::make_shared<PurchaseRepsitory>()).Execute(Unit{}); },
      [](bool on) {
        auto repo = std::make_shared<PurchaseRepsitory>();
        if (on)
          BuyNoAdsUseCase(repo).Execute(Unit{});
        else
          RevertBuyNoAdsUseCase(repo).Execute(Unit{});
      });
  DebugPanel::AddButton("Ads/Show an interstitial now", [] {
    if (AdController* ads = AdController::I())
      engine::Forget(ads->ShowInterstatialAd(), "debug interstitial");
  });
  DebugPanel::AddButton("Ads/Reset the 45 s timer", [] {
    if (AdController* ads = AdController::I()) ads->ResetInterstitialTimer();
  });
}

void RegisterFrameReadout() {
  engine::DebugPanel::AddText("Frame/Time", [] {
    const float dt = engine::Time::deltaTime();
    const engine::PhysicsWorld* physics = engine::PhysicsWorld::Current();
    char line[96];
    std::snprintf(line, sizeof line, "%.0f fps, frame %.2f ms, physics %.2f ms",
                  dt > 0 ? 1.0f / dt : 0.0f, dt * 1000, physics ? physics->stats().stepMs : 0.0);
    return std::string(line);
  });
}

// Every ground of the catalogue owned at once, free; the shop's badge follows at once.
void RegisterShopOptions(GameScene& scene) {
  engine::Ref<ShopDataManager> shop(scene.screens.shopDataManager);
  engine::Ref<ShopButton> button(scene.screens.shop);
  engine::DebugPanel::AddButton("Shop/Own all grounds", [shop, button] {
    if (!shop) return;
    AddItemUseCase add(std::make_shared<UserRepository>());
    for (const ShopItemData& item : shop->ItemDataList()) add.Execute(item.Id);
    if (button) button->UpdateNotificationIcon();
  });
}
} // namespace

void RegisterDebugOptions(GameScene& scene) {
  using engine::DebugPanel;
  // The one flag the game over reads besides the stored answer (which the user repository
  // always gives as "asked"), as --review-ask sets it: the next game over from the third game
  // on asks.
  DebugPanel::AddButton("Review/Reset asked-review flag",
                        [] { InAppReviewHelper::SetAskAtNextGameOver(true); });
  engine::Ref<MapPieceCollectionManager> collection(scene.world.collectionManager);
  DebugPanel::AddButton("Collection/Reset", [collection] {
    if (collection) collection->DebugInitList();
  });
  DebugPanel::AddButton("Collection/Complete", [collection] {
    if (collection) collection->DebugCompleteList();
  });
  DebugPanel::AddInt(
      "Coins/Balance",
      [] { return GetCoinUseCase(std::make_shared<CoinRepository>()).Execute(Unit{}).Value(); },
      [](int v) {
        // The stored balance is 32-bit and never negative.
        SetCoinUseCase(std::make_shared<CoinRepository>()).Execute(std::max(0, v));
      });
  RegisterAdOptions();
  RegisterShopOptions(scene);
  RegisterFrameReadout();
}

} // namespace Zavik::App

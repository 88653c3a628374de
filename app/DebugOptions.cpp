#include "app/DebugOptions.h"

#include <memory>

#include "app/SceneAssembly.h"
#include "collection/MapPieceCollectionManager.h"
#include "common/MyLog.h"
#include "data/CoinRepository.h"
#include "data/GetCoinUseCase.h"
#include "data/SetAskReviewUseCase.h"
#include "data/SetCoinUseCase.h"
#include "data/UserRepository.h"
#include "engine/core/Ref.h"
#include "engine/ui/DebugPanel.h"

namespace Zavik::App {

void RegisterDebugOptions(GameScene& scene) {
  using engine::DebugPanel;
  DebugPanel::AddToggle(
      "Log/Tagged log output", [] { return Common::MyLog::IsLogEnabled(); },
      [](bool on) { Common::MyLog::SetLogEnabled(on); });
  DebugPanel::AddButton("Review/Reset asked-review flag", [] {
    SetAskReviewUseCase(std::make_shared<UserRepository>()).Execute(false);
  });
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
      [](int v) { SetCoinUseCase(std::make_shared<CoinRepository>()).Execute(v); });
}

} // namespace Zavik::App

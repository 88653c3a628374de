#pragma once
// TitleDemoStack: builds the title demo's scenery for the selected country —
// the equipped ground and the authored stack of its regions
// (assets/title/<Country>.json) as mesh-only instances — and builds it again,
// with a fresh drop, when the selected country changes; the ground alone is
// swapped when another one is equipped (in the shop, over the title).
//
// Layout of the demo object (made by Build):
//   TitleScreenDemo          the title object (hidden with the title)
//     Ground                 the equipped ground, standing still
//     Pieces                 TitleScreenDemo::root: one child per piece, top of the stack first,
//                            so the bottom piece drops first and the stack grows upwards

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/reactive/Disposable.h"
#include "game/Constants.h"
#include "game/GroundManager.h"
#include "game/TitleScreenDemo.h"

namespace Zavik {

class TitleDemoStack : public engine::Component {
public:
  /// One authored piece: its region's template and its resting pose (x, y; turn about z).
  struct Piece {
    std::string key;
    float x = 0, y = 0, angle = 0;
  };

  /// The authored stack of `country` under `assetsRoot`, bottom first; empty (logged) when the
  /// asset is missing or broken.
  static std::vector<Piece> LoadArrangement(const std::string& assetsRoot,
                                            Constants::Country country);
  /// Makes the demo object under `parent` with its animator and this builder.
  static TitleDemoStack* Build(engine::Scene& scene, engine::Transform* parent,
                               std::string assetsRoot, engine::Ref<GroundManager> grounds);

  /// Folder the arrangements are read from.
  std::string assetsRoot;
  /// Asked for the equipped ground.
  engine::Ref<GroundManager> groundManager;
  engine::Ref<TitleScreenDemo> demo;
  engine::Ref<engine::Transform> groundSlot;

  /// The country the scenery shows; nothing before the first build.
  std::optional<Constants::Country> BuiltCountry() const { return builtCountry; }

  /// Builds before the animator's first frame, after the piece manager has selected a country.
  int ExecutionOrder() const override { return engine::StartOrder::TitleDemoStack; }

protected:
  void Start() override;
  void OnEnable() override;
  void OnDestroy() override;

private:
  /// Builds `country`'s scenery (again with `force`); its pieces are left out while its
  /// shapes are on their way, and the scenery is built again when they arrive.
  void Rebuild(Constants::Country country, bool force = false);
  /// Puts the equipped ground into the ground slot, unless it is there already.
  void ShowEquippedGround();

  std::optional<Constants::Country> builtCountry;
  std::optional<Constants::Country> wanted;
  bool started = false;
  /// The scenery was built while its country's shapes were not in yet.
  bool builtWithoutShapes = false;
  engine::DisposablePtr subscription;
  engine::DisposablePtr arrivalSubscription;
  engine::DisposablePtr groundSubscription;
  /// Template name of the ground in the slot; empty before the first.
  std::string builtGround;
};

} // namespace Zavik

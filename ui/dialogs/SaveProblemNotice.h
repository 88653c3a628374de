#pragma once
// SaveProblemNotice: a small banner at the top of the screen that tells the
// player, once per session, that progress cannot be saved right now — shown
// the first time the preference store holds changes the disk refused, or
// reports a problem the player should hear of (the store held by another
// program at start, its data folder removed while the game ran). The
// game goes on as before (every value is kept in memory and written when the
// disk takes it again); the banner fades out by itself and never takes a touch.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"

namespace Zavik::UI {

class SaveProblemNotice : public engine::Component {
public:
  /// The translated line the banner shows.
  static constexpr const char* TERM = "ProgressNotSaved";
  /// How long the banner stays fully visible.
  static constexpr float SHOW_SECONDS = 4.0f;

  /// The banner's group (alpha 0 while hidden; never blocks the pointer).
  engine::Ref<engine::CanvasGroup> group;
  /// The translated line.
  engine::Ref<engine::Text> text;

  /// Builds the hidden banner at the top of `parent` (the screens' canvas).
  static SaveProblemNotice* Build(engine::Scene& scene, engine::Transform* parent);
  /// True once a banner has been shown in this process (until the process state is reset).
  static bool ShownThisSession();
  /// True while the banner is (partly) visible.
  bool Visible() const;

protected:
  void Update() override;
  void OnDestroy() override;

private:
  void Show();

  engine::Sequence seq;
};

} // namespace Zavik::UI

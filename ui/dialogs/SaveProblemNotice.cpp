/*
 * Polls the preference store each frame and fades a prebuilt banner in and out once trouble
 * appears. Build wires up the hidden banner, Update decides when to call Show, and Show runs the
 * fade as one tween sequence. The shown flag is shared by all banners in the process, so a rebuilt
 * one stays quiet until the process state is reset.
 */
#include "ui/dialogs/SaveProblemNotice.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/tween/Tweens.h"
#include "ui/dialogs/UiFactory.h"
#include "ui/dialogs/UiPalette.h"

namespace Zavik::UI {
namespace {

bool& Shown() {
  static bool shown = false;
  return shown;
}
const bool kRegistered =
    engine::ProcessState::Register("ui.SaveProblemNotice", [] { Shown() = false; });

} // namespace

SaveProblemNotice* SaveProblemNotice::Build(engine::Scene& scene, engine::Transform* parent) {
  engine::GameObject* go =
      UiFactory::Box(scene, parent, "SaveProblemNotice", {{0.5f, 1}, {0, -190}, {920, 120}});
  UiFactory::Card(*go, UiPalette::Ink, 40)->raycastTarget = false;
  auto* group = go->AddComponent<engine::CanvasGroup>();
  group->SetAlpha(0);
  group->blocksRaycasts = false;
  engine::Text* line = UiFactory::Term(scene, &go->transform(), "Text", TERM, 44, UiPalette::White,
                                       {{0.5f, 0.5f}, {0, 2}, {860, 90}});
  auto* notice = go->AddComponent<SaveProblemNotice>();
  notice->group = group;
  notice->text = line;
  return notice;
}

bool SaveProblemNotice::ShownThisSession() {
  return Shown();
}

bool SaveProblemNotice::Visible() const {
  return group && group->alpha() > 0;
}

void SaveProblemNotice::Update() {
  // The store answers from memory: asking every frame costs nothing.
  engine::IPreferenceStore& store = engine::PlayerPrefs::Store();
  // The flag is tested first, so the store is no longer asked once a banner has shown.
  if (!Shown() && (store.HasUnsavedChanges() || store.NoticesRaised() > 0)) Show();
}

void SaveProblemNotice::Show() {
  // Set before the group check: without a group, Update would otherwise call Show and log every
  // frame.
  Shown() = true;
  engine::Log::Info("Notice: progress cannot be saved right now");
  if (!group) return;
  // The lambdas hold this reference, not the notice, and test it on each use.
  engine::Ref<engine::CanvasGroup> g = group;
  auto fadeTo = [g](float alpha, float seconds) {
    return engine::tween::To(
        engine::Ref<engine::Object>(g.get()), [g] { return g ? g->alpha() : 0.0f; },
        [g](float a) {
          if (g) g->SetAlpha(a);
        },
        alpha, seconds);
  };
  // Runs 0.3 + 4 + 0.5 = 4.8 seconds in all.
  seq = engine::tween::Sequence();
  seq.Append(fadeTo(1, 0.3f)).AppendInterval(SHOW_SECONDS).Append(fadeTo(0, 0.5f));
}

void SaveProblemNotice::OnDestroy() {
  seq.Kill();
}

} // namespace Zavik::UI

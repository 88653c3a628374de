#pragma once
// Popup: a View made by PopupManager from a named template. Modal popups
// darken the screen behind them and swallow every press beneath, also while
// they hide. After its
// hide animation a popup reports closed and, unless told to stay, destroys
// itself; one told to stay can be shown again and behaves as new. Back goes to
// the topmost modal popup (PopupManager::HandleBack).

#include <functional>
#include <string>

#include "engine/core/Ref.h"
#include "engine/task/Task.h"
#include "engine/task/TaskCompletionSource.h"
#include "engine/ui/View.h"

namespace engine {

class Image;
class GameObject;

class Popup : public View {
public:
  explicit Popup(std::string name = {});

  bool modal = true;
  /// The dimmer's colour at full show.
  Color dimColor{0.05f, 0.06f, 0.12f, 0.55f};
  /// Destroys the popup once hidden; off for popups reused across shows (toasts).
  bool destroyOnHide = true;
  /// Hides by itself this many seconds after being shown (0: never).
  float autoHideSeconds = 0;
  /// A press on the dimmer outside the popup hides it.
  bool closeOnBackdrop = false;
  /// What Back (Escape, the phone's back button) does while this is the topmost modal popup;
  /// unset, Back hides it as a close button would.
  std::function<void()> onBack;

  /// Answers Back: runs `onBack`, else hides the popup.
  void Back();

  /// The template it was made from ("" for a popup built by hand).
  const std::string& templateName() const { return templateName_; }
  /// Once per finished hide (before a destroy-on-hide takes it away).
  Observable<Unit> OnClosedAsObservable() const { return closed_.AsObservable(); }
  /// Completes when the popup next finishes hiding (at once if hidden after a show); canceled
  /// when the popup is destroyed first.
  Task<> WaitClosedAsync();
  /// The object holding the dimmer and the popup (its own object when built by hand).
  GameObject& holder() const;

  void Update() override;
  void OnDestroy() override;

protected:
  void SetShownObjectActive(bool active) override;
  void OnTransitionEnd(ViewState reached) override;
  void OnProgress(float shownAmount) override;

private:
  friend class PopupManager;
  std::string templateName_;
  Ref<GameObject> holder_;
  Ref<Image> dimmer_;
  float shownFor_ = 0;
  Subject<Unit> closed_;
  TaskCompletionSource<> closedTcs_;
};

} // namespace engine

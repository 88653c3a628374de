#pragma once
// View: a named screen (or part of one) that shows and hides with its own
// animation and activates/deactivates its object. Fades run on the view's
// CanvasGroup alpha (so code can wait for it to reach 1); slides and scales
// are applied when drawing, never to the object's transform. A hiding view
// takes no input.
//
//   auto* v = root->AddComponent<engine::View>("Title");
//   v->showTransition = engine::ViewTransition::SlideUp;
//   engine::ViewManager::Show("Title");

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/reactive/Subject.h"
#include "engine/reactive/Unit.h"

namespace engine {

class CanvasGroup;

enum class ViewTransition {
  None,
  Fade,
  SlideUp,    ///< in from below, out downwards
  SlideDown,  ///< in from above, out upwards
  SlideLeft,  ///< in from the right, out to the right
  SlideRight, ///< in from the left, out to the left
  Scale,      ///< pops in from a smaller size (with a fade), shrinks out
};

enum class ViewState { Hidden, Showing, Shown, Hiding };

class View : public Component {
public:
  explicit View(std::string name = {});
  ~View() override;

  const std::string& viewName() const { return name_; }
  ViewTransition showTransition = ViewTransition::Fade;
  ViewTransition hideTransition = ViewTransition::Fade;
  float showDuration = 0.25f;
  float hideDuration = 0.2f;
  /// The alpha a shown view settles at.
  float shownAlpha = 1;

  /// Activates the object and plays the show animation (no-op when shown or showing).
  void Show();
  /// Plays the hide animation, then deactivates the object (no-op when hidden or hiding).
  void Hide();
  void ShowImmediately();
  void HideImmediately();
  ViewState state() const { return state_; }
  /// Shown or showing.
  bool IsVisible() const { return state_ == ViewState::Showing || state_ == ViewState::Shown; }
  bool IsAnimating() const { return state_ == ViewState::Showing || state_ == ViewState::Hiding; }
  /// The group whose alpha the fades drive (added with the view).
  CanvasGroup& canvasGroup() const;

  /// Once per finished show animation.
  Observable<Unit> OnShownAsObservable() const { return shown_.AsObservable(); }
  /// Once per hide, as it starts (Hide or HideImmediately on a visible view): what closing the
  /// view decides takes effect here, not when the animation ends.
  Observable<Unit> OnHideStartedAsObservable() const { return hideStarted_.AsObservable(); }
  /// Once per finished hide, after the object has been deactivated.
  Observable<Unit> OnHiddenAsObservable() const { return hidden_.AsObservable(); }

  /// Visual offset (canvas units) and scale of the transition now (the drawer reads them).
  Vec2 visualOffset() const { return offset_; }
  float visualScale() const { return scale_; }

  void Awake() override;
  void Update() override;

protected:
  /// Sets the state without animation or notification (a popup starts Hidden).
  void SetInitialState(ViewState s);
  /// Activates or deactivates what the view stands for (a popup also switches its holder).
  virtual void SetShownObjectActive(bool active);
  /// The show or hide animation has finished.
  virtual void OnTransitionEnd(ViewState reached);
  /// Called every animated frame with the transition's progress towards shown (0..1).
  virtual void OnProgress(float shownAmount) {}

private:
  void Apply(ViewTransition t, float shownAmount);
  void Finish();
  std::string name_;
  ViewState state_ = ViewState::Hidden;
  float elapsed_ = 0;
  Vec2 offset_{};
  float scale_ = 1;
  float amount_ = 0; // 0 hidden .. 1 shown
  bool stateKnown_ = false;
  Subject<Unit> shown_, hidden_, hideStarted_;
};

class ViewManager {
public:
  /// The live view with that name, or nullptr (views register themselves when made).
  static View* Find(std::string_view name);
  /// Shows / hides the named view; false when there is none.
  static bool Show(std::string_view name);
  static bool Hide(std::string_view name);
  static bool IsVisible(std::string_view name);
  static std::vector<View*> All();
};

} // namespace engine

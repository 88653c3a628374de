#pragma once
// The order of a frame, in one table. Every system that runs each frame hooks
// into one of these phases (FrameLoop::AddHook); the phases run top to bottom,
// hooks of one phase in the order they were added. The scene's own steps
// (starts, updates, late updates, the flush) are the loop's and sit between
// the phases where the table shows them. Nothing else in the tree orders the
// frame by number.
//
//   phase             what runs; why it runs there
//   PlatformEvents    the runtime polls the platform's events (pointer, keys, focus, quit);
//                     first, so everything after it sees this frame's input
//   Layout            the UI lays out its canvases; before Gestures, so a touch is tested
//                     against the layout it lands on
//   Gestures          pointer gestures are dispatched (down, drag, up, click); input
//                     reaches the game before the simulation and the updates
//   Simulation        fixed 1/60 s physics steps on the game clock (catch-up capped),
//                     contacts delivered after each step; before the updates, which read
//                     the bodies' new poses
//   (scene)           Starts (in StartOrder, below), then Updates
//   ServicePump       the local ad network and review service release what has fallen
//                     due; before MainThreadQueue, so it is delivered in this frame
//   MainThreadQueue   callbacks posted from other threads run; before Timers, so a
//                     delivered callback and the task it completes land in one frame
//   Timers            main-loop timers fire
//   Tasks             waiting tasks resume
//   Tweens            tweens advance by the frame's time
//   TweenWaiters      tasks awaiting a tween that has ended go on, in the frame it ended
//   (scene)           LateUpdates, after every update, timer, task and tween of the frame
//   Render            3D scene, UI, debug panel (skipped when headless)
//   EndOfFrameTasks   tasks waiting for the end of the frame resume
//   EndOfFrame        last hooks of the frame
//   (scene)           destroyed objects are flushed
//
// Who hooks in: nothing installs itself. The runtime's set-up (Runtime::Create)
// makes one explicit call per system: InstallMainLoopSchedulers for the services'
// pumps, the main-thread queue, timers, tasks and tweens (ServicePump through
// TweenWaiters and EndOfFrameTasks), then physics, the renderer, its own
// platform events, pointer input and the UI. A test's own loop names what it
// runs the same way (tests/support/LoopWith.h).

namespace engine {

/// The phases of one frame, in the order they run (see the table above).
enum class FramePhase {
  PlatformEvents,
  Layout,
  Gestures,
  Simulation,
  ServicePump,
  MainThreadQueue,
  Timers,
  Tasks,
  Tweens,
  TweenWaiters,
  Render,
  EndOfFrameTasks,
  EndOfFrame,
};

/// The start order: Awake and Start of components that go live in the same frame run by
/// Component::ExecutionOrder(), lower first, then in the order they were created. The game's
/// first frame depends on this sequence.
namespace StartOrder {
/// Any component that names no order.
inline constexpr int Default = 0;
/// Loads the saved record of the regions found and selects the stored country.
inline constexpr int MapPieceManager = Default;
/// Reads the record MapPieceManager loaded (progress button, book).
inline constexpr int MapPieceCollectionManager = 10;
/// Builds the title's scenery for the country MapPieceManager selected.
inline constexpr int TitleDemoStack = 20;
/// Animates the children TitleDemoStack built before the first frame.
inline constexpr int TitleScreenDemo = 30;
/// Enters Title once every other component has made its before-first-frame step.
inline constexpr int GameManager = 100;
} // namespace StartOrder

/// The order of the process-state reset (ProcessState::ResetAll), lower first; steps of one
/// order run as they registered, which follows the link order, so only these depend on it.
namespace ResetOrder {
/// Every state that does not depend on another's reset.
inline constexpr int Default = 0;
/// Pending main-loop timers are dropped first: none fires into what follows.
inline constexpr int Timers = 10;
/// Then the waiting tasks, before the tweens are killed: a killed tween's completion finds no
/// task of the old run to resume.
inline constexpr int Tasks = 20;
/// Then every tween is killed (its kill callbacks run on a scheduler already empty).
inline constexpr int Tweens = 30;
/// Last, the quit request and the frame-rate target of a fresh process.
inline constexpr int Application = 40;
} // namespace ResetOrder

} // namespace engine

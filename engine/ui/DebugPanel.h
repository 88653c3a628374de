#pragma once
// DebugPanel: an ImGui window of developer options, for developers only: it
// exists in a Debug build, or once shown on purpose (--debug-panel); then F1
// toggles it. A player's build started normally cannot open it. Options register from anywhere; a
// label "Group/Name" puts the option under a collapsible group.
//
//   engine::DebugPanel::AddToggle("Physics/Show colliders", [&] { return show; },
//                                 [&](bool v) { show = v; });
//   engine::DebugPanel::AddButton("Game/Add 100 coins", [] { ... });
//   engine::DebugPanel::AddInt("Game/Seed", [] { return seed; }, [](int v) { ... });

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Math.h"

namespace engine {

struct PlatformEvent;

class DebugPanel {
public:
  /// A checkbox bound to a bool. Returns an id for Remove.
  static int AddToggle(std::string label, std::function<bool()> get, std::function<void(bool)> set);
  /// A button running `action`.
  static int AddButton(std::string label, std::function<void()> action);
  /// An integer field with an Apply button; `apply` gets the typed value.
  static int AddInt(std::string label, std::function<int()> get, std::function<void(int)> apply);
  /// A read-only line, re-read every frame.
  static int AddText(std::string label, std::function<std::string()> text);
  static void Remove(int id);
  static int EntryCount();
  /// Uses the option labelled `label` ("Group/Name") as a click would: a button runs, a toggle
  /// is set to `value` != 0, an integer field applies `value`. False when there is no such
  /// option or it is a read-only line (tests and scripted tours).
  static bool Use(std::string_view label, int value = 0);
  /// The current text of a read-only line, or nothing when there is no such line.
  static std::optional<std::string> ReadText(std::string_view label);

  /// Showing also makes the panel available (F1) for the rest of the run.
  static void SetVisible(bool visible);
  /// True when F1 may open the panel (a Debug build, or shown once).
  static bool IsEnabled();
  static bool IsVisible();
  static void ToggleVisible();
  /// F1 toggles the panel; returns true when the event was used.
  static bool HandleEvent(const PlatformEvent& e);
  /// True when the window, as drawn last, covers the screen point (pixels): presses there are
  /// the panel's, not the game's.
  static bool Covers(Vec2 screenPx);
  /// Draws the window when visible; must run inside an ImGui frame (the renderer's debug hook).
  static void Draw();
  /// Drops every option and hides the panel (tests).
  static void Reset();
};

} // namespace engine

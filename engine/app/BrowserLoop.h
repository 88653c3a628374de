#pragma once
// BrowserLoop: the page build's frame loop. A page must not block, so instead
// of Runtime::Run the browser calls one frame per display frame
// (emscripten_set_main_loop) once main has returned. It also ties the page's
// life to the game's: a hidden page pauses the game and its sound and saves
// the store, as focus loss does in a window, and a closed page saves it.
//
// Everywhere else (native, the node headless build) frames come from
// Runtime::Run as usual and nothing here is used.

#include <functional>
#include <memory>
#include <string>

namespace engine {

class Runtime;

class BrowserLoop {
public:
  BrowserLoop() = delete;

  /// True in a browser page: frames must come from the browser.
  static bool InBrowser();
  /// Hands `runtime` to the browser, which runs a frame per display frame from now on;
  /// `keepAlive` (what the game built on it) lives as long. Returns at once.
  static void Start(std::unique_ptr<Runtime> runtime, std::shared_ptr<void> keepAlive);
  /// Marks the folders of the packages the page loads after its first frame as arriving
  /// (engine/platform/AssetFile.h), once; after Runtime::Create (which resets the marks) and
  /// before the scene loads its assets (Start does it too).
  static void MarkLaterAssets();
  /// What the page reads from `ZavikProbe()` (a line of JSON for the page's tests).
  static void SetProbe(std::function<std::string()> probe);
  /// Calls `frame` once per display frame until it answers false: a page that runs its own
  /// frames (a measuring page, which times each). Returns at once in a browser; elsewhere it
  /// calls `frame` back to back until it answers false.
  static void Drive(std::function<bool()> frame);
};

} // namespace engine

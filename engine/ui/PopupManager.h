#pragma once
// PopupManager: named popup templates and the popups made from them. Each
// Create builds a fresh instance, hidden and inactive, on the popup canvas
// (above every other canvas); the caller fills it and calls Show.
//
//   engine::PopupManager::RegisterTemplate("CommonPopup", [](engine::Scene& s, engine::Transform*
//   p) {
//     auto* root = s.CreateGameObject("CommonPopup", p);
//     root->AddComponent<engine::Popup>();   // plus the dialog's own components
//     ...
//     return root;
//   });
//   auto* popup = engine::PopupManager::Create("CommonPopup");
//   popup->GetComponent<CommonPopup>()->...; popup->Show();

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Scene.h"

namespace engine {

class Popup;
class GameObject;

class PopupManager {
public:
  /// The template builds the popup's tree under the given parent and returns its root, which
  /// must carry a Popup (or derived) component. A later registration replaces an earlier one.
  static void RegisterTemplate(std::string name, Scene::TemplateFactory factory);
  static bool HasTemplate(std::string_view name);
  /// A new, hidden popup from the template, or nullptr (logged) for an unknown name or a template
  /// without a Popup.
  static Popup* Create(std::string_view name);
  /// Popups shown or showing, bottom to top.
  static std::vector<Popup*> VisiblePopups();
  /// Popups on the screen in any way, hiding ones included, bottom to top: a hiding modal
  /// popup still takes every press until it is gone.
  static std::vector<Popup*> PopupsOnScreen();
  /// True while a modal popup is visible.
  static bool IsModalOpen();
  /// Delivers Back (Escape, the phone's back button): first to the screens drawn over the popups
  /// (the newest handler first; one answering true takes it), then to the topmost shown or
  /// showing modal popup; with none, to the fallback when it takes Back now; false, and nothing
  /// happens, otherwise.
  static bool HandleBack();
  /// A screen over the popups (a full-screen ad, a system dialog) that answers Back while it
  /// shows: `handler` returns true when it took Back. Returns an id for RemoveBackHandler.
  static int AddBackHandler(std::function<bool()> handler);
  static void RemoveBackHandler(int id);
  /// What Back does where no modal popup is open: `takes` tells whether the screen under the
  /// popups wants Back now, `act` does it (the game: during play Back opens the settings).
  /// Empty functions remove it.
  static void SetBackFallback(std::function<bool()> takes, std::function<void()> act);
  /// True when the fallback takes Back now (the page keeps a history entry for it).
  static bool BackFallbackTakes();
  /// The popup canvas's object (made on first use in the current scene).
  static GameObject& Root();
  /// sortingOrder of the popup canvas (default 1000).
  static void SetSortingOrder(int order);
  /// Forgets the templates and the root (tests).
  static void Reset();
};

} // namespace engine

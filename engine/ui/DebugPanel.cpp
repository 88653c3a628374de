#include "engine/ui/DebugPanel.h"

#include <imgui.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/ProcessState.h"
#include "engine/platform/PlatformEvent.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Rect.h"

namespace engine {
namespace {

enum class Kind { Toggle, Button, Int, Text };

struct Entry {
  int id;
  Kind kind;
  std::string group, label;
  std::function<bool()> getBool;
  std::function<void(bool)> setBool;
  std::function<void()> action;
  std::function<int()> getInt;
  std::function<void(int)> applyInt;
  std::function<std::string()> text;
  int editValue = 0;
  bool editing = false;
};

// A player's build has no way to open the panel: it exists in a Debug build, or once it has been
// shown on purpose (the runtime's --debug-panel).
#ifdef NDEBUG
constexpr bool kDebugBuild = false;
#else
constexpr bool kDebugBuild = true;
#endif

struct State {
  std::vector<Entry> entries;
  int nextId = 1;
  bool visible = false;
  bool enabled = kDebugBuild;
  /// The window's rectangle as last drawn, screen pixels (empty before the first draw).
  Rect drawn;
};

// Built on first use, so options can be registered from static initialisers in other files
// whatever order those run in.
State& S() {
  static State s;
  return s;
}
const bool kRegistered = ProcessState::Register("ui.DebugPanel", [] { DebugPanel::Reset(); });

// "Group/Name" → {"Group", "Name"}; a label without a group is under "General".
std::pair<std::string_view, std::string_view> SplitLabel(std::string_view label) {
  // Only the first slash splits: "A/B/C" becomes group "A" and name "B/C".
  auto slash = label.find('/');
  if (slash == std::string_view::npos) return {"General", label};
  return {label.substr(0, slash), label.substr(slash + 1)};
}

int Add(Entry e, const std::string& label) {
  // Both views point into `label`, so they are copied into strings before the entry is stored.
  auto [group, name] = SplitLabel(label);
  e.group = std::string(group);
  e.label = std::string(name);
  e.id = S().nextId++;
  S().entries.push_back(std::move(e));
  return S().entries.back().id;
}

// With duplicate labels the earliest registration wins, and a bare "X" also finds "General/X". The
// pointer goes into the vector, so it is good only until an entry is added or removed.
Entry* Find(std::string_view label) {
  auto [group, name] = SplitLabel(label);
  for (Entry& e : S().entries)
    if (e.group == group && e.label == name) return &e;
  return nullptr;
}

// A drag that starts on the window's body, on no widget, scrolls it as a finger scrolls a list.
void ScrollByDrag() {
  if (!ImGui::IsWindowFocused(ImGuiFocusedFlags_RootAndChildWindows) || ImGui::IsAnyItemActive())
    return;
  if (ImGui::IsMouseDragging(ImGuiMouseButton_Left))
    ImGui::SetScrollY(ImGui::GetScrollY() - ImGui::GetIO().MouseDelta.y);
}

void DrawEntry(Entry& e) {
  int id = e.id;
  // The id scope keeps entries apart in ImGui, which otherwise identifies widgets by label: every
  // integer field here is "##v" and every one has an "Apply" button.
  ImGui::PushID(id);
  switch (e.kind) {
  case Kind::Toggle: {
    bool v = e.getBool ? e.getBool() : false;
    if (ImGui::Checkbox(e.label.c_str(), &v) && e.setBool) {
      auto set = e.setBool;
      set(v);
    }
    break;
  }
  case Kind::Button:
    if (ImGui::Button(e.label.c_str()) && e.action) {
      auto action = e.action;
      action();
    }
    break;
  case Kind::Int: {
    // The field holds what is typed until Apply; otherwise it follows the live value.
    if (!e.editing && e.getInt) e.editValue = e.getInt();
    ImGui::SetNextItemWidth(ImGui::GetFontSize() * 7);
    if (ImGui::InputInt("##v", &e.editValue)) e.editing = true;
    ImGui::SameLine();
    if (ImGui::Button("Apply")) {
      e.editing = false;
      // Copies: the action may add options and move the entry.
      auto apply = e.applyInt;
      int v = e.editValue;
      if (apply) apply(v);
    }
    ImGui::SameLine();
    ImGui::TextUnformatted(e.label.c_str());
    break;
  }
  case Kind::Text: {
    std::string t = e.text ? e.text() : std::string();
    // The text is passed as an argument, so a percent sign in it is not read as a format.
    ImGui::Text("%s: %s", e.label.c_str(), t.c_str());
    break;
  }
  }
  ImGui::PopID();
}

} // namespace

// Works while the panel is hidden or disabled. True means a usable option was found, even if its
// callback is empty and nothing ran.
bool DebugPanel::Use(std::string_view label, int value) {
  Entry* e = Find(label);
  if (!e) return false;
  // Copies, as in DrawEntry: the option may add others and move the entry.
  switch (e->kind) {
  case Kind::Toggle:
    if (auto set = e->setBool) set(value != 0);
    return true;
  case Kind::Button:
    if (auto action = e->action) action();
    return true;
  case Kind::Int:
    if (auto apply = e->applyInt) apply(value);
    return true;
  case Kind::Text:
    return false;
  }
  return false;
}

std::optional<std::string> DebugPanel::ReadText(std::string_view label) {
  Entry* e = Find(label);
  if (!e || e->kind != Kind::Text) return std::nullopt;
  // A line without a callback reads as an empty string, which stays distinct from the nullopt of a
  // missing label or another kind of option.
  return e->text ? e->text() : std::string();
}

int DebugPanel::AddToggle(std::string label, std::function<bool()> get,
                          std::function<void(bool)> set) {
  Entry e{};
  e.kind = Kind::Toggle;
  e.getBool = std::move(get);
  e.setBool = std::move(set);
  return Add(std::move(e), label);
}

int DebugPanel::AddButton(std::string label, std::function<void()> action) {
  Entry e{};
  e.kind = Kind::Button;
  e.action = std::move(action);
  return Add(std::move(e), label);
}

int DebugPanel::AddInt(std::string label, std::function<int()> get,
                       std::function<void(int)> apply) {
  Entry e{};
  e.kind = Kind::Int;
  e.getInt = std::move(get);
  e.applyInt = std::move(apply);
  return Add(std::move(e), label);
}

int DebugPanel::AddText(std::string label, std::function<std::string()> text) {
  Entry e{};
  e.kind = Kind::Text;
  e.text = std::move(text);
  return Add(std::move(e), label);
}

void DebugPanel::Remove(int id) {
  auto& v = S().entries;
  // An unknown id removes nothing, so removing twice does no harm before a reset.
  std::erase_if(v, [id](const Entry& e) { return e.id == id; });
}

int DebugPanel::EntryCount() {
  return static_cast<int>(S().entries.size());
}
void DebugPanel::SetVisible(bool visible) {
  // Must come before the next line, which would otherwise refuse the first show in a release
  // build. Hiding leaves the flag raised.
  if (visible) S().enabled = true;
  S().visible = visible && S().enabled;
}
bool DebugPanel::IsEnabled() {
  return S().enabled;
}
bool DebugPanel::IsVisible() {
  return S().visible;
}
void DebugPanel::ToggleVisible() {
  S().visible = !S().visible && S().enabled;
}

bool DebugPanel::HandleEvent(const PlatformEvent& e) {
  if (!S().enabled) return false;
  // Key repeats are ignored, or holding F1 would make the panel flicker.
  if (e.type != PlatformEventType::KeyDown || e.key != Key::F1 || e.repeat) return false;
  ToggleVisible();
  return true;
}

void DebugPanel::Draw() {
  auto& s = S();
  if (!s.visible || !s.enabled) return;
  ImGui::SetNextWindowPos(ImVec2(12, 12), ImGuiCond_FirstUseEver);
  // Most of the screen wide whatever its density, so the options stay readable.
  ImGui::SetNextWindowSize(
      ImVec2(std::max(380.0f, Screen::width() * 0.6f), std::max(420.0f, Screen::height() * 0.35f)),
      ImGuiCond_FirstUseEver);
  ImGui::SetNextWindowBgAlpha(0.9f);
  // A drag on the body scrolls the options (a finger has no wheel); the title bar moves it.
  ImGui::GetIO().ConfigWindowsMoveFromTitleBarOnly = true;
  if (ImGui::Begin("Debug (F1)", &s.visible)) {
    ScrollByDrag();
    // Groups in first-registration order; entries within a group in registration order.
    std::vector<std::string> groups;
    for (auto& e : s.entries)
      if (std::find(groups.begin(), groups.end(), e.group) == groups.end())
        groups.push_back(e.group);
    for (auto& g : groups) {
      if (!ImGui::CollapsingHeader(g.c_str(), ImGuiTreeNodeFlags_DefaultOpen)) continue;
      // Index loop: an action may register or remove options.
      for (size_t i = 0; i < s.entries.size(); ++i)
        if (s.entries[i].group == g) DrawEntry(s.entries[i]);
    }
  }
  // ImGui may lay out in points while the screen is counted in pixels.
  const ImGuiIO& io = ImGui::GetIO();
  const float k = io.DisplaySize.x > 0 ? float(Screen::width()) / io.DisplaySize.x : 1;
  const ImVec2 pos = ImGui::GetWindowPos(), size = ImGui::GetWindowSize();
  s.drawn = Rect{pos.x * k, pos.y * k, size.x * k, size.y * k};
  ImGui::End();
  if (!s.visible) s.drawn = {};
}

bool DebugPanel::Covers(Vec2 p) {
  const auto& s = S();
  return s.visible && s.enabled && s.drawn.width > 0 && s.drawn.Contains(p);
}

void DebugPanel::Reset() {
  // Numbering restarts at 1 as well, so an id kept from before a reset may name a different option
  // afterwards.
  S() = State{};
}

} // namespace engine

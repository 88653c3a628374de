#include "engine/ui/PopupManager.h"

#include <unordered_map>

#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Ref.h"
#include "engine/input/PointerHandlers.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Popup.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

struct State {
  std::unordered_map<std::string, Scene::TemplateFactory> templates;
  Ref<GameObject> root;
  int sortingOrder = 1000;
  std::vector<std::pair<int, std::function<bool()>>> backHandlers;
  std::function<bool()> backTakes;
  std::function<void()> backAct;
};
// Never reset: an id handed out before a reset must not remove a handler added after it.
int g_nextBackHandler = 0;

// A function-local static is built on first use, so templates may be registered from other static
// initializers.
State& S() {
  static State s;
  return s;
}
const bool kRegistered = ProcessState::Register("ui.PopupManager", [] { PopupManager::Reset(); });

// The dimmer behind a popup: a press on it closes the popup when the popup allows that.
class PopupBackdrop final : public Component, public IPointerClickHandler {
public:
  Ref<Popup> popup;
  void OnPointerClick(const PointerEventData&) override {
    if (Popup* p = popup.get(); p && p->closeOnBackdrop) p->Hide();
  }
  // The popup lays out inside the screen's safe area; its shade covers the notch and the home
  // bar too, as it covers everything else beneath it.
  void Update() override {
    GameObject* root = S().root.get();
    auto* canvas = root ? root->GetComponent<Canvas>() : nullptr;
    const float k = canvas ? canvas->scaleFactor() : 1.f;
    const float top = Canvas::SafeTopPx() / k, bottom = Canvas::SafeBottomPx() / k;
    if (top == top_ && bottom == bottom_) return;
    top_ = top;
    bottom_ = bottom;
    GetRectTransform(gameObject()).Stretch(0, -bottom, 0, -top);
  }

private:
  float top_ = 0, bottom_ = 0;
};

} // namespace

void PopupManager::RegisterTemplate(std::string name, Scene::TemplateFactory factory) {
  S().templates[std::move(name)] = std::move(factory);
}

bool PopupManager::HasTemplate(std::string_view name) {
  return S().templates.count(std::string(name)) > 0;
}

GameObject& PopupManager::Root() {
  auto& s = S();
  // A root from another scene is not reused: a new canvas is made in the current scene, with the
  // remembered sorting order.
  if (GameObject* r = s.root.get(); r && &r->scene() == Scene::Current()) return *r;
  Scene* scene = Scene::Current();
  GameObject* r = scene->CreateGameObject("PopupCanvas");
  auto* canvas = r->AddComponent<Canvas>();
  canvas->sortingOrder = s.sortingOrder;
  GetRectTransform(*r);
  s.root = r;
  return *r;
}

// The order is stored even with no canvas yet, so that Root() can apply it when it makes one.
void PopupManager::SetSortingOrder(int order) {
  S().sortingOrder = order;
  if (GameObject* r = S().root.get())
    if (auto* c = r->GetComponent<Canvas>()) c->sortingOrder = order;
}

Popup* PopupManager::Create(std::string_view name) {
  auto& s = S();
  auto it = s.templates.find(std::string(name));
  if (it == s.templates.end()) {
    Log::Error("PopupManager: no popup template named \"" + std::string(name) + "\"");
    return nullptr;
  }
  // Reached only after the name is found, so an unknown name creates no canvas.
  GameObject& root = Root();
  Scene& scene = root.scene();
  // The holder starts inactive: the caller fills the popup before anything in it wakes up, and
  // nothing of it is drawn or hit before Show.
  GameObject* holder =
      scene.CreateGameObject("Popup:" + std::string(name), &root.transform(), false);
  GetRectTransform(*holder).Stretch();
  GameObject* dim = scene.CreateGameObject("Dimmer", &holder->transform());
  GetRectTransform(*dim).Stretch();
  auto* dimmer = dim->AddComponent<Image>(Color{0, 0, 0, 0});
  auto* backdrop = dim->AddComponent<PopupBackdrop>();

  GameObject* built = nullptr;
  {
    // The braces end the build scope before the result is inspected.
    Scene::BuildScope scope(scene);
    built = it->second(scene, &holder->transform());
  }
  // The Popup must sit on the object the factory returns; one on a child does not count.
  Popup* popup = built ? built->GetComponent<Popup>() : nullptr;
  if (!popup) {
    Log::Error("PopupManager: template \"" + std::string(name) + "\" built no Popup");
    Destroy(holder);
    return nullptr;
  }
  GetRectTransform(*built);
  popup->holder_ = holder;
  popup->dimmer_ = dimmer;
  popup->templateName_ = std::string(name);
  popup->SetInitialState(ViewState::Hidden);
  popup->OnProgress(0);
  backdrop->popup = popup;
  return popup;
}

std::vector<Popup*> PopupManager::VisiblePopups() {
  std::vector<Popup*> out;
  // Reads the stored root rather than calling Root(), so a query never creates a canvas.
  GameObject* r = S().root.get();
  if (!r) return out;
  for (Transform* h : r->transform().children())
    for (Transform* c : h->children())
      if (auto* p = c->gameObject().GetComponent<Popup>(); p && p->IsVisible()) out.push_back(p);
  return out;
}

std::vector<Popup*> PopupManager::PopupsOnScreen() {
  std::vector<Popup*> out;
  GameObject* r = S().root.get();
  if (!r) return out;
  for (Transform* h : r->transform().children())
    for (Transform* c : h->children())
      if (auto* p = c->gameObject().GetComponent<Popup>();
          p && !p->IsMarkedForDestroy() && (p->IsVisible() || p->state() == ViewState::Hiding))
        out.push_back(p);
  return out;
}

bool PopupManager::IsModalOpen() {
  for (Popup* p : VisiblePopups())
    if (p->modal) return true;
  return false;
}

int PopupManager::AddBackHandler(std::function<bool()> handler) {
  auto& s = S();
  s.backHandlers.emplace_back(++g_nextBackHandler, std::move(handler));
  return g_nextBackHandler;
}

void PopupManager::RemoveBackHandler(int id) {
  auto& h = S().backHandlers;
  std::erase_if(h, [id](const auto& e) { return e.first == id; });
}

bool PopupManager::HandleBack() {
  // Copied: a handler may add or remove handlers.
  auto handlers = S().backHandlers;
  for (auto it = handlers.rbegin(); it != handlers.rend(); ++it)
    if (it->second && it->second()) return true;
  std::vector<Popup*> visible = VisiblePopups();
  for (auto it = visible.rbegin(); it != visible.rend(); ++it) {
    if (!(*it)->modal) continue; // a toast lets Back through to what it floats over
    (*it)->Back();
    return true;
  }
  if (!BackFallbackTakes()) return false;
  // A copy: the act may replace the fallback (a screen it opens registers its own).
  std::function<void()> act = S().backAct;
  act();
  return true;
}

void PopupManager::SetBackFallback(std::function<bool()> takes, std::function<void()> act) {
  S().backTakes = std::move(takes);
  S().backAct = std::move(act);
}

bool PopupManager::BackFallbackTakes() {
  return S().backTakes && S().backAct && S().backTakes();
}

void PopupManager::Reset() {
  // Puts the sorting order back to 1000 too.
  S() = State{};
}

} // namespace engine

/*
 * Owns the game objects and takes their components through waking, enabling, starting, updating
 * and destruction. A component on an active object wakes at once, or when the outermost BuildScope
 * ends; once awake and enabled it is live and queued for RunStarts, after which the update passes
 * reach it. Destruction has two steps: MarkDestroy records an id, and FlushDestroyed later runs
 * the disable and destroy steps and deletes. components_ holds raw pointers while each GameObject
 * owns its components, so a pointer must leave components_ before its component is deleted.
 */
#include "engine/core/Scene.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace engine {
namespace {
// Follows the scenes' own lifetimes, so there is nothing for ProcessState to reset.
Scene* g_current = nullptr;

// Parents come before their children in the list, so the steps built on it run from the top down.
void CollectSubtree(GameObject& root, std::vector<GameObject*>& out) {
  out.push_back(&root);
  for (Transform* c : root.transform().children()) CollectSubtree(c->gameObject(), out);
}
} // namespace

Scene::Scene() : previous_(g_current) {
  g_current = this;
}

// Only roots are marked, because DestroyNow takes the whole subtree of each.
Scene::~Scene() {
  // Everything still here is destroyed with the scene: disable and destruction steps first.
  for (auto& o : objects_)
    if (!o->transform().parent()) MarkDestroy(o.get());
  FlushDestroyed();
  objects_.clear();
  // A scene created later and still alive stays current.
  if (g_current == this) g_current = previous_;
}

Scene* Scene::Current() {
  return g_current;
}

// No component steps run here: the transform is linked straight into the parent's children and is
// not entered in components_, the list the per-frame passes walk.
GameObject* Scene::CreateGameObject(std::string name, Transform* parent, bool active) {
  objects_.push_back(std::unique_ptr<GameObject>(new GameObject(*this, std::move(name))));
  GameObject* go = objects_.back().get();
  go->activeSelf_ = active;
  auto t = std::unique_ptr<Transform>(new Transform());
  go->transform_ = t.get();
  t->gameObject_ = go;
  t->creationSeq_ = nextSeq_++;
  t->awoken_ = true; // the transform has no steps of its own
  go->components_.push_back(std::move(t));
  if (parent) {
    go->transform_->parent_ = parent;
    parent->children_.push_back(go->transform_);
  }
  return go;
}

void Scene::OnComponentAttached(Component* c) {
  c->creationSeq_ = nextSeq_++;
  components_.push_back(c);
  if (!c->gameObject().activeInHierarchy()) return; // wakes when the object activates
  if (buildDepth_ > 0) {
    heldAwake_.push_back(c);
    return;
  }
  std::vector<Component*> one{c};
  Wake(one);
}

// Runs Awake and then OnEnable for one component before going on to the next, by execution order
// and then creation number: (order 10, number 3), (0, 7), (0, 5) run as numbers 5, 7, 3.
void Scene::Wake(std::vector<Component*>& comps) {
  std::stable_sort(comps.begin(), comps.end(), [](const Component* a, const Component* b) {
    int oa = a->ExecutionOrder(), ob = b->ExecutionOrder();
    return oa != ob ? oa < ob : a->creationSeq_ < b->creationSeq_;
  });
  std::vector<ObjectId> ids;
  ids.reserve(comps.size());
  for (Component* c : comps) ids.push_back(c->objectId());
  for (size_t i = 0; i < comps.size(); ++i) {
    Component* c = comps[i];
    if (!Object::IsAlive(ids[i]) || c->awoken_ || !c->gameObject().activeInHierarchy()) continue;
    // Set before the call, so that an activation from inside Awake does not wake the component
    // again.
    c->awoken_ = true;
    c->Awake();
    // Awake may have disabled the component, switched off its object, or already made it live
    // through Activate; the live_ test prevents a second OnEnable.
    if (Object::IsAlive(ids[i]) && c->enabled_ && !c->live_ && !c->IsMarkedForDestroy() &&
        c->gameObject().activeInHierarchy())
      EnableLive(c);
  }
}

void Scene::EnableLive(Component* c) {
  c->live_ = true;
  c->OnEnable();
  if (!c->started_) QueueStart(c);
}

void Scene::DisableLive(Component* c) {
  c->live_ = false;
  c->OnDisable();
}

void Scene::QueueStart(Component* c) {
  // A component disabled and enabled again before RunStarts still has its entry in the queue, so
  // it must not be added twice.
  if (c->startQueued_) return;
  c->startQueued_ = true;
  pendingStart_.push_back(c);
}

void Scene::Activate(GameObject& root) {
  std::vector<GameObject*> objs;
  CollectSubtree(root, objs);
  std::vector<Component*> toWake;
  for (GameObject* g : objs) {
    if (!g->activeInHierarchy()) continue;
    for (auto& c : g->components_) {
      if (!c->awoken_)
        toWake.push_back(c.get());
      else if (c->enabled_ && !c->live_ && !c->IsMarkedForDestroy())
        EnableLive(c.get());
    }
  }
  if (buildDepth_ > 0)
    heldAwake_.insert(heldAwake_.end(), toWake.begin(), toWake.end());
  else
    Wake(toWake);
}

void Scene::Deactivate(GameObject& root) {
  std::vector<GameObject*> objs;
  CollectSubtree(root, objs);
  for (GameObject* g : objs)
    for (auto& c : g->components_)
      if (c->live_) DisableLive(c.get());
}

Scene::BuildScope::BuildScope(Scene& s) : scene_(s) {
  ++scene_.buildDepth_;
}

// Inner scopes only count down: with one Instantiate inside another the depth goes from 2 to 1 and
// nothing wakes, then from 1 to 0 and everything held wakes in one sorted batch.
Scene::BuildScope::~BuildScope() {
  if (--scene_.buildDepth_ > 0) return;
  std::vector<Component*> held;
  // Emptied before waking, because an Awake may open a BuildScope of its own and fill heldAwake_
  // again.
  held.swap(scene_.heldAwake_);
  scene_.Wake(held);
}

void Scene::RegisterTemplate(std::string name, TemplateFactory factory) {
  templates_[std::move(name)] = std::move(factory);
}

bool Scene::HasTemplate(std::string_view name) const {
  return templates_.count(std::string(name)) > 0;
}

GameObject* Scene::Instantiate(std::string_view templateName, Transform* parent) {
  auto it = templates_.find(std::string(templateName));
  if (it == templates_.end()) {
    Log::Error("Unknown object template: " + std::string(templateName));
    return nullptr;
  }
  // The scope closes after the factory returns but before the caller gets the pointer, so an
  // Instantiate outside other scopes hands back an object whose active components are already
  // awake.
  BuildScope scope(*this);
  return it->second(*this, parent);
}

std::vector<GameObject*> Scene::FindGameObjectsWithTag(std::string_view tag) const {
  std::vector<GameObject*> out;
  for (auto& o : objects_)
    if (o->tag_ == tag && o->activeInHierarchy() && !o->IsMarkedForDestroy())
      out.push_back(o.get());
  return out;
}

GameObject* Scene::Find(std::string_view name) const {
  for (auto& o : objects_)
    if (o->name_ == name && o->activeInHierarchy()) return o.get();
  return nullptr;
}

void Scene::RunStarts() {
  // Starts may create components that need starting in the same pass. The batch lists are kept
  // between frames, so a frame that starts something allocates nothing for them.
  for (int pass = 0; pass < 16 && !pendingStart_.empty(); ++pass) {
    std::vector<Component*> batch;
    batch.swap(startBatch_);
    batch.clear();
    // pendingStart_ receives the empty buffer, so starts queued from inside Start go to the next
    // pass; what remains after 16 passes waits for the next call.
    batch.swap(pendingStart_);
    std::vector<ObjectId>& ids = startIds_;
    std::vector<size_t>& order = startOrder_;
    ids.clear();
    for (Component* c : batch) ids.push_back(c->objectId());
    order.resize(batch.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    // Creation numbers are unique, so this order is total and a plain sort (which needs no
    // buffer) gives it.
    std::sort(order.begin(), order.end(), [&](size_t a, size_t b) {
      int oa = batch[a]->ExecutionOrder(), ob = batch[b]->ExecutionOrder();
      return oa != ob ? oa < ob : batch[a]->creationSeq_ < batch[b]->creationSeq_;
    });
    for (size_t k = 0; k < order.size(); ++k) {
      const size_t i = order[k];
      if (!Object::IsAlive(ids[i])) continue;
      Component* c = batch[i];
      // Cleared before the live check, so that EnableLive can queue a skipped component again.
      c->startQueued_ = false;
      if (c->started_ || !c->live_) continue; // a disabled one is queued again when enabled
      c->started_ = true;
      c->Start();
    }
    batch.clear();
    startBatch_.swap(batch);
  }
}

void Scene::RunUpdates() {
  // The count is fixed and access is by index because Update may append to components_ and move
  // its storage; components added meanwhile wait for the next pass.
  size_t n = components_.size();
  for (size_t i = 0; i < n; ++i) {
    Component* c = components_[i];
    if (c && c->live_ && c->started_) c->Update();
  }
}

void Scene::RunLateUpdates() {
  size_t n = components_.size();
  for (size_t i = 0; i < n; ++i) {
    Component* c = components_[i];
    if (c && c->live_ && c->started_) c->LateUpdate();
  }
}

void Scene::BroadcastApplicationQuit() {
  size_t n = components_.size();
  for (size_t i = 0; i < n; ++i) {
    Component* c = components_[i];
    if (c && c->awoken_) c->OnApplicationQuit();
  }
}

void Scene::BroadcastApplicationPause(bool paused) {
  // By index: a pause step may add components, which then wait for the next broadcast.
  size_t n = components_.size();
  for (size_t i = 0; i < n; ++i) {
    Component* c = components_[i];
    if (c && c->awoken_) c->OnApplicationPause(paused);
  }
}

void Scene::MarkDestroy(GameObject* o) {
  if (o->markedForDestroy_) return;
  o->markedForDestroy_ = true;
  // An id is kept instead of a pointer: a marked child may already have been deleted with its
  // parent when its turn comes, and its id then matches nothing.
  destroyObjects_.push_back(o->objectId());
}

void Scene::MarkDestroy(Component* c) {
  if (c->markedForDestroy_ || dynamic_cast<Transform*>(c)) return;
  c->markedForDestroy_ = true;
  destroyComponents_.push_back(c->objectId());
}

// Each pass handles component requests before object requests; requests left after the eighth pass
// stay queued for the next flush.
void Scene::FlushDestroyed() {
  // Destruction steps may destroy more; repeat a bounded number of times.
  for (int pass = 0; pass < 8 && (!destroyObjects_.empty() || !destroyComponents_.empty());
       ++pass) {
    std::vector<ObjectId> comps, objs;
    comps.swap(destroyComponents_);
    objs.swap(destroyObjects_);
    std::vector<Component*> doomed;
    for (ObjectId id : comps) {
      for (Component* c : components_)
        if (c && c->objectId() == id) {
          if (c->live_) DisableLive(c);
          if (c->awoken_) c->OnDestroy();
          doomed.push_back(c);
          break;
        }
    }
    // Deletion waits until the whole batch has had its destroy steps, so these can still reach one
    // another's components.
    for (Component* c : doomed) {
      GameObject* owner = c->gameObject_;
      auto& list = owner->components_;
      // Must precede the erase, which deletes c; the null slots are compacted after the last pass.
      std::replace(components_.begin(), components_.end(), c, static_cast<Component*>(nullptr));
      list.erase(std::remove_if(list.begin(), list.end(), [c](auto& p) { return p.get() == c; }),
                 list.end());
      owner->lookup_.clear();
    }
    for (ObjectId id : objs) {
      for (auto& o : objects_)
        if (o && o->objectId() == id) {
          DestroyNow(o.get());
          break;
        }
    }
  }
  components_.erase(std::remove(components_.begin(), components_.end(), nullptr),
                    components_.end());
  objects_.erase(std::remove(objects_.begin(), objects_.end(), nullptr), objects_.end());
}

// Works through the whole subtree in stages (mark, run steps, unlink, delete), so each OnDestroy
// still finds the other objects of the subtree in memory.
void Scene::DestroyNow(GameObject* root) {
  std::vector<GameObject*> objs;
  CollectSubtree(*root, objs);
  // Marked first, so that a Destroy call on one of these objects from the steps below queues
  // nothing.
  for (GameObject* g : objs) g->markedForDestroy_ = true;
  for (GameObject* g : objs)
    for (auto& c : g->components_) {
      if (c->live_) DisableLive(c.get());
      if (c->awoken_ && !dynamic_cast<Transform*>(c.get())) c->OnDestroy();
    }
  // The surviving parent would otherwise keep a pointer to a deleted transform.
  if (Transform* p = root->transform().parent()) {
    auto& sib = p->children_;
    sib.erase(std::remove(sib.begin(), sib.end(), &root->transform()), sib.end());
  }
  for (GameObject* g : objs) {
    for (auto& c : g->components_)
      std::replace(components_.begin(), components_.end(), c.get(),
                   static_cast<Component*>(nullptr));
    for (auto& o : objects_)
      if (o.get() == g) o.reset();
  }
}

} // namespace engine

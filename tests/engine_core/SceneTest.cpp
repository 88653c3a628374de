/*
 * Checks when a scene wakes, starts, updates, disables and destroys its components, and how
 * lookups and handles behave meanwhile. Probe components append their name and callback to one
 * global list, which the tests compare with the expected sequence after running a fixed number of
 * frames. The fixture empties that list before each test, and some tests empty it again to leave
 * out the waking calls.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/FrameLoop.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"

using namespace engine;

namespace {
std::vector<std::string> g_calls;

// Records each callback as "name.Callback". The order passed in is what ExecutionOrder reports to
// the scene, and it stays fixed for the life of the component.
class Probe : public Component {
public:
  explicit Probe(std::string n, int order = 0) : name_(std::move(n)), order_(order) {}
  int ExecutionOrder() const override { return order_; }
  void Awake() override { g_calls.push_back(name_ + ".Awake"); }
  void OnEnable() override { g_calls.push_back(name_ + ".OnEnable"); }
  void Start() override { g_calls.push_back(name_ + ".Start"); }
  void Update() override { g_calls.push_back(name_ + ".Update"); }
  void OnDisable() override { g_calls.push_back(name_ + ".OnDisable"); }
  void OnDestroy() override { g_calls.push_back(name_ + ".OnDestroy"); }

private:
  std::string name_;
  int order_;
};

class SceneTest : public ::testing::Test {
protected:
  void SetUp() override { g_calls.clear(); }
  Scene scene;
  FrameLoop loop{scene};
};
} // namespace

TEST_F(SceneTest, LifecycleRunsInFrameOrder) {
  GameObject* go = scene.CreateGameObject("a");
  go->AddComponent<Probe>("p");
  // Outside a build scope, an active object's component wakes inside AddComponent, while Start
  // waits for the first frame and runs once.
  EXPECT_EQ(g_calls, (std::vector<std::string>{"p.Awake", "p.OnEnable"}));
  loop.RunFixedFrames(2);
  EXPECT_EQ(g_calls,
            (std::vector<std::string>{"p.Awake", "p.OnEnable", "p.Start", "p.Update", "p.Update"}));
}

TEST_F(SceneTest, BuildScopeHoldsAwakeAndOrdersByPriority) {
  {
    // Waking is held back until the scope closes, so the component added second can still wake
    // first through its lower order.
    Scene::BuildScope scope(scene);
    GameObject* go = scene.CreateGameObject("a");
    go->AddComponent<Probe>("late", 10);
    go->AddComponent<Probe>("early", -10);
    EXPECT_TRUE(g_calls.empty());
  }
  loop.RunFixedFrames(1);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"early.Awake", "early.OnEnable", "late.Awake",
                                               "late.OnEnable", "early.Start", "late.Start",
                                               "late.Update", "early.Update"}));
}

TEST_F(SceneTest, InactiveObjectWakesOnFirstActivation) {
  GameObject* parent = scene.CreateGameObject("parent", nullptr, false);
  // The child is not switched off itself; the inactive parent alone keeps it from waking.
  GameObject* child = scene.CreateGameObject("child", &parent->transform());
  child->AddComponent<Probe>("c");
  EXPECT_TRUE(g_calls.empty());
  EXPECT_FALSE(child->activeInHierarchy());
  parent->SetActive(true);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"c.Awake", "c.OnEnable"}));
  parent->SetActive(false);
  EXPECT_EQ(g_calls.back(), "c.OnDisable");
}

TEST_F(SceneTest, DestroyIsDeferredAndHandlesReadMissing) {
  GameObject* parent = scene.CreateGameObject("parent");
  GameObject* child = scene.CreateGameObject("child", &parent->transform());
  auto* p = child->AddComponent<Probe>("c");
  // The handles are taken before Destroy, because the raw pointers must not be used once the frame
  // has deleted the objects.
  Ref<GameObject> rp(parent);
  Ref<Probe> rc(p);
  Destroy(parent);
  Destroy(parent); // idempotent
  // Destroy only marks the object, so the handle stays valid until the frame ends.
  EXPECT_TRUE(rp);
  g_calls.clear();
  loop.RunFixedFrames(1);
  EXPECT_FALSE(rp);
  EXPECT_FALSE(rc);
  // The doomed child still gets its Start and Update in this frame and is then disabled and
  // destroyed along with its parent.
  EXPECT_EQ(g_calls,
            (std::vector<std::string>{"c.Start", "c.Update", "c.OnDisable", "c.OnDestroy"}));
  // The freed slot is reused; the old handle must still read as missing.
  GameObject* again = scene.CreateGameObject("again");
  EXPECT_FALSE(rp);
  EXPECT_TRUE(Ref<GameObject>(again));
}

TEST_F(SceneTest, DisabledComponentGetsNoUpdateAndStartsWhenEnabled) {
  GameObject* go = scene.CreateGameObject("a");
  auto* p = go->AddComponent<Probe>("p");
  // Switched off before its first frame, so Start is still owed.
  p->SetEnabled(false);
  loop.RunFixedFrames(1);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"p.Awake", "p.OnEnable", "p.OnDisable"}));
  p->SetEnabled(true);
  loop.RunFixedFrames(1);
  EXPECT_EQ(g_calls.back(), "p.Update");
  // Start runs in the first frame in which the component is enabled, directly before its first
  // Update.
  EXPECT_EQ(g_calls[g_calls.size() - 2], "p.Start");
}

TEST_F(SceneTest, FindByTagSeesOnlyActiveObjects) {
  GameObject* a = scene.CreateGameObject("a");
  GameObject* b = scene.CreateGameObject("b");
  a->SetTag("GameController");
  b->SetTag("GameController");
  b->SetActive(false);
  // Both objects carry the tag, so being active is the one thing that separates them.
  auto found = GameObject::FindGameObjectsWithTag("GameController");
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0], a);
}

TEST_F(SceneTest, TemplatesInstantiateUnderParent) {
  // The builder runs inside Instantiate, which holds back waking as a build scope does, so a
  // component can rely on its siblings in Awake.
  scene.RegisterTemplate("Thing", [](Scene& s, Transform* parent) {
    GameObject* go = s.CreateGameObject("Thing", parent);
    go->AddComponent<Probe>("first");
    go->AddComponent<Probe>("second");
    EXPECT_TRUE(g_calls.empty()); // nothing wakes before the tree is complete
    return go;
  });
  GameObject* root = scene.CreateGameObject("root");
  GameObject* t = scene.Instantiate("Thing", &root->transform());
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->transform().parent(), &root->transform());
  // Awake and OnEnable for each of the two components.
  EXPECT_EQ(g_calls.size(), 4u);
  EXPECT_EQ(scene.Instantiate("Nope"), nullptr);
}

TEST_F(SceneTest, GetComponentFollowsAddAndDestroy) {
  GameObject* go = scene.CreateGameObject("a");
  // The lookup before the add is deliberate: without it, no miss would have been remembered for
  // AddComponent to invalidate.
  EXPECT_EQ(go->GetComponent<Probe>(), nullptr); // a remembered miss must not outlive an add
  auto* p = go->AddComponent<Probe>("p");
  EXPECT_EQ(go->GetComponent<Probe>(), p);
  // Every object has a Transform, which is itself a Component and comes before any added one.
  EXPECT_EQ(go->GetComponent<Component>(), &go->transform()); // first match in order
  Destroy(p);
  EXPECT_EQ(go->GetComponent<Probe>(), p); // still there until the end of the frame
  loop.RunFixedFrames(1);
  EXPECT_EQ(go->GetComponent<Probe>(), nullptr);
}

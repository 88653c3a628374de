// Contact-begin and trigger-enter delivery, and the layer collision matrix.

#include <gtest/gtest.h>

#include "tests/engine_physics/PhysicsTestScene.h"

namespace engine::testing {
namespace {

// Drops, places and overlaps boxes that carry recorder components, then checks how many contact
// and trigger events arrived, on which objects and from whom. A contact or entry is reported once
// when it begins, to both objects and each enabled component on them. To get a second report, the
// tests teleport a body away so that it has to come back. The last test uses the layer matrix,
// which is process-wide, and resets it when done.
TEST(PhysicsContacts, ContactBeginsOncePerNewContactOnBothObjects) {
  PhysicsTestScene t;
  GameObject* ground = t.StaticBox("Ground", {0, -0.5f, 0}, {10, 1, 10});
  GameObject* box = t.DynamicBox("Box", {0, 2, 0}, {1, 1, 1});
  auto* g = ground->AddComponent<ContactRecorder>();
  auto* b = box->AddComponent<ContactRecorder>();
  auto* b2 = box->AddComponent<ContactRecorder>();
  t.RunSeconds(3); // lands, maybe bounces within the contact, rests, sleeps
  EXPECT_EQ(b->collisions, 1);
  EXPECT_EQ(b2->collisions, 1) << "every component of the object";
  ASSERT_EQ(g->collisions, 1);
  EXPECT_EQ(g->collidedWith[0], "Box");
  EXPECT_EQ(b->collidedWith[0], "Ground");
  EXPECT_EQ(b->last.rigidbody, nullptr) << "the ground is static";
  EXPECT_EQ(g->last.rigidbody, box->GetComponent<Rigidbody>());
  // The box falls 1.5 before it lands. With gravity near 9.81 that gives about 5.4 m/s,
  // comfortably above 4.
  EXPECT_GT(b->last.relativeVelocity.y, 4.0f) << "ground relative to the falling box: upwards";
  ASSERT_GT(b->last.contactCount, 0);
  EXPECT_NEAR(b->last.contacts[0].normal.y, 1.0f, 1e-3f) << "points from the ground to the box";
  EXPECT_NEAR(g->last.contacts[0].normal.y, -1.0f, 1e-3f);

  box->transform().SetPosition({0, 2, 0}); // lifted off: the contact ends, a new one begins
  t.RunSeconds(2);
  EXPECT_EQ(b->collisions, 2);
  EXPECT_EQ(g->collisions, 2);
}

// The zone spans y 1.5 to 2.5, and a box resting on the ground reaches only up to 1. It therefore
// leaves the zone completely, which is what makes the second drop a new entry.
TEST(PhysicsContacts, DisabledComponentsAndTriggersRaiseNoContactBegin) {
  PhysicsTestScene t;
  t.StaticBox("Ground", {0, -0.5f, 0}, {10, 1, 10});
  GameObject* zone = t.StaticBox("Zone", {0, 2, 0}, {4, 1, 4});
  zone->GetComponent<Collider>()->SetIsTrigger(true);
  GameObject* box = t.DynamicBox("Box", {0, 4, 0}, {1, 1, 1});
  auto* z = zone->AddComponent<ContactRecorder>();
  auto* b = box->AddComponent<ContactRecorder>();
  auto* off = box->AddComponent<ContactRecorder>();
  off->SetEnabled(false);
  t.RunSeconds(3);
  EXPECT_EQ(z->collisions, 0);
  EXPECT_EQ(z->triggers, 1) << "each entry reported once";
  EXPECT_EQ(b->triggers, 1) << "the entering body hears it too";
  EXPECT_EQ(b->triggeredBy[0], "Zone");
  EXPECT_EQ(b->collisions, 1) << "only the ground";
  EXPECT_EQ(off->collisions + off->triggers, 0);
  EXPECT_LT(box->transform().position().y, 0.6f) << "the trigger did not hold it";

  box->transform().SetPosition({0, 4, 0}); // a second pass is a second entry
  t.RunSeconds(2);
  EXPECT_EQ(z->triggers, 2);
}

TEST(PhysicsContacts, TriggerNeedsARealOverlapNotJustBoundingBoxes) {
  PhysicsTestScene t;
  // A diamond-shaped trigger whose bounding box the body crosses without touching the shape.
  GameObject* zone = t.scene.CreateGameObject("Diamond");
  // Turned by 45 degrees, the square reaches about 1.41 along each axis, and its upper right face
  // is the line x + y = 1.41. The small box's nearest corner is (1.15, 1.15): inside the bounding
  // box, but its sum of 2.3 is well outside the shape.
  zone->transform().SetRotation(Quat::Euler(0, 0, 45));
  zone->AddComponent<BoxCollider>()->SetSize({2, 2, 2});
  zone->GetComponent<Collider>()->SetIsTrigger(true);
  auto* z = zone->AddComponent<ContactRecorder>();
  GameObject* ball = t.DynamicBox("Box", {1.25f, 1.25f, 0}, {0.2f, 0.2f, 0.2f});
  // Without gravity the box stays exactly where the test puts it.
  ball->GetComponent<Rigidbody>()->SetUseGravity(false);
  t.Run(10);
  EXPECT_EQ(z->triggers, 0);
  ball->transform().SetPosition({0.2f, 0.2f, 0});
  t.Run(1);
  EXPECT_EQ(z->triggers, 1);
}

TEST(PhysicsContacts, HeldKinematicPieceReportsTouchingTheStackButNotTheGround) {
  PhysicsTestScene t;
  GameObject* ground = t.StaticBox("Ground", {0, -0.5f, 0}, {10, 1, 10});
  t.DynamicBox("Stacked", {0, 0.5f, 0}, {1, 1, 1});
  t.RunSeconds(4); // the stack sleeps
  GameObject* held = t.scene.CreateGameObject("Held");
  // Its underside is level with the ground's top, so the two touch from the start, while the
  // stacked box is 2 away.
  held->transform().SetPosition({3, 0.5f, 0});
  held->AddComponent<Rigidbody>()->SetIsKinematic(true);
  held->AddComponent<BoxCollider>()->SetSize({1, 1, 1});
  auto* h = held->AddComponent<ContactRecorder>();
  auto* g = ground->AddComponent<ContactRecorder>();
  t.Run(5);
  EXPECT_EQ(h->collisions, 0) << "kinematic against static stays silent";
  // The held box now spans x 0.4 to 1.4 and overlaps the stacked one, which ends at 0.5, by 0.1.
  // The contact has to be reported although the other body was asleep.
  held->transform().SetPosition({0.9f, 0.5f, 0}); // into the sleeping stacked box
  t.Run(2);
  ASSERT_EQ(h->collisions, 1);
  EXPECT_EQ(h->collidedWith[0], "Stacked");
  // Names are compared rather than a count, since the ground may rightly hear from the stacked
  // box.
  for (const std::string& name : g->collidedWith) EXPECT_NE(name, "Held");
}

// The surface lies between the box and the ground, which keeps its own layer at first. The box
// must pass the one and still land on the other.
TEST(PhysicsContacts, IgnoredLayersPassThroughEachOther) {
  PhysicsTestScene t;
  constexpr int kPiece = 8, kInput = 9;
  GameObject* ground = t.StaticBox("Ground", {0, -0.5f, 0}, {10, 1, 10});
  GameObject* surface = t.StaticBox("Surface", {0, 1.5f, 0}, {10, 0.2f, 10});
  surface->SetLayer(kInput);
  GameObject* box = t.DynamicBox("Box", {0, 3, 0}, {1, 1, 1});
  box->SetLayer(kPiece);
  auto* b = box->AddComponent<ContactRecorder>();
  Physics::IgnoreLayerCollision(kPiece, kInput);
  // Asked with the layers the other way round: ignoring a pair holds in both directions.
  EXPECT_TRUE(Physics::GetIgnoreLayerCollision(kInput, kPiece));
  t.RunSeconds(3);
  EXPECT_NEAR(box->transform().position().y, 0.5f, 0.01f) << "fell through the surface";
  ASSERT_EQ(b->collisions, 1);
  EXPECT_EQ(b->collidedWith[0], "Ground");

  ground->SetLayer(kInput); // a layer change applies at the next step
  // The box may have fallen asleep on the ground, and a sleeping body would not start to fall by
  // itself.
  box->GetComponent<Rigidbody>()->WakeUp();
  t.RunSeconds(1);
  EXPECT_LT(box->transform().position().y, -1.0f);
  // The matrix does not belong to this scene, so the ignored pair would otherwise carry over into
  // later tests.
  Physics::ResetLayerCollisions();
}

} // namespace
} // namespace engine::testing

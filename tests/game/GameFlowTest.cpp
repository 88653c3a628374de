// The play cycle through the real input path: launch, start, spawn wait,
// drag, tap, landing, camera climb, restart.

#include <cmath>

#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "game/GameInput.h"
#include "game/GameStateAdjustCamera.h"
#include "game/GameStateTitle.h"
#include "game/GroundManager.h"
#include "tests/game/GameFixture.h"

namespace Zavik::Test {

TEST_F(GameFixture, LaunchStaysInTitleWithNoPiece) {
  Launch();
  Frames(300);
  EXPECT_EQ(State(), int(States::Title));
  EXPECT_EQ(Current(), nullptr);
  EXPECT_TRUE(w.mapPieceManager->PieceList().empty());
  // A fresh install plays the USA.
  ASSERT_NE(w.mapPieceManager->CurrentCountrySetting().Value(), nullptr);
  EXPECT_EQ(w.mapPieceManager->CurrentCountrySetting().Value()->Country, Constants::Country::USA);
}

TEST_F(GameFixture, StartShowsGroundSpawnsOnTheLineAndWaitsHalfASecond) {
  Launch();
  engine::GameObject* logo = scene->CreateGameObject("Logo");
  engine::GameObject* hud = scene->CreateGameObject("Hud", nullptr, false);
  w.title->titleObjects.push_back(logo);
  w.title->inGameObjects.push_back(hud);
  PressStart();
  EXPECT_FALSE(logo->activeSelf());
  EXPECT_TRUE(hud->activeSelf());
  EXPECT_EQ(State(), int(States::Spawn));
  ASSERT_NE(w.groundManager->CurrentGround(), nullptr);
  EXPECT_EQ(w.groundManager->CurrentGround()->gameObject().name(), "Ground1");
  ASSERT_NE(Current(), nullptr);
  const engine::Vec3 p = Current()->transform().position();
  EXPECT_EQ(p.x, 0.0f);
  EXPECT_EQ(p.z, 0.0f);
  EXPECT_FLOAT_EQ(p.y, w.spawnPoint->position().y);
  Frames(28); // the tap below runs in the 29th frame, 0.483 s after the spawn
  Tap();
  EXPECT_EQ(State(), int(States::Spawn));
  Frames(1);
  EXPECT_EQ(State(), int(States::Input));
}

TEST_F(GameFixture, DragMovesOnlyXAndReleaseOffTheSurfaceStillDrops) {
  Launch();
  StartToInput();
  MapPiece* piece = Current();
  const engine::Vec3 before = piece->transform().position();
  // A drag from the centre towards the right edge of the screen.
  engine::PointerInput::Inject(engine::PointerPhase::Down, {540, 900});
  engine::PointerInput::Inject(engine::PointerPhase::Move, {700, 950});
  engine::PointerInput::Inject(engine::PointerPhase::Move, {900, 1000});
  Frames(1);
  const engine::Vec3 after = piece->transform().position();
  const engine::Ray ray = w.camera->ScreenPointToRay({900, 1000});
  const float t = -ray.origin.z / ray.direction.z; // the surface lies in the plane z = 0
  EXPECT_NEAR(after.x, ray.GetPoint(t).x, 0.01f);  // the surface is 0.02 thick
  EXPECT_GT(after.x, 1.0f);
  EXPECT_EQ(after.y, before.y);
  EXPECT_EQ(after.z, before.z);
  EXPECT_EQ(State(), int(States::Input));
  // Lifting the finger far outside the screen ends the drag: the piece is released.
  engine::PointerInput::Inject(engine::PointerPhase::Up, {5000, -3000});
  Frames(1);
  EXPECT_EQ(State(), int(States::Fall));
}

TEST_F(GameFixture, LandingCountsOnceAndSpawnsTheNextPiece) {
  Launch();
  StartToInput();
  int stops = 0;
  auto sub = MyEvents::MapPieceFallStopEvent::ReceiveGlobal(
      [&](MyEvents::MapPieceFallStopEvent&) { ++stops; });
  MapPiece* first = Current();
  DropAndLand();
  sub->Dispose();
  EXPECT_EQ(stops, 1);
  EXPECT_EQ(Count(), 1);
  EXPECT_NE(Current(), first);
  EXPECT_EQ(w.mapPieceManager->PieceList().size(), 2u);
  // The first piece rests on the ground (top at y = 0), well below the spawn zone.
  EXPECT_LT(first->transform().position().y, 2.0f);
  EXPECT_GT(first->transform().position().y, -0.5f);
}

TEST_F(GameFixture, TurnOnlyInInputAndNotWhileTurning) {
  Launch();
  PressStart();
  MapPiece* piece = Current();
  auto angleZ = [&] { return piece->transform().localEulerAngles().z; };
  w.gameManager->RotateCurrentPiece(); // during the spawn wait
  Frames(10);
  EXPECT_NEAR(angleZ(), 0.0f, 1e-3f);
  Frames(21);
  ASSERT_EQ(State(), int(States::Input));
  w.gameManager->RotateCurrentPiece();
  Frames(2);
  w.gameManager->RotateCurrentPiece(); // still turning: ignored
  Frames(6);
  EXPECT_NEAR(angleZ(), 330.0f, 0.05f);
  w.gameManager->RotateCurrentPiece();
  Frames(7);
  EXPECT_NEAR(angleZ(), 300.0f, 0.05f);
  Tap();
  ASSERT_EQ(State(), int(States::Fall));
  const float falling = angleZ();
  w.gameManager->RotateCurrentPiece();
  Frames(7);
  EXPECT_NE(piece->transform().localEulerAngles().z, falling - 30.0f);
  EXPECT_FALSE(piece->rigidBody->isKinematic());
}

TEST_F(GameFixture, CameraClimbsWhileAPieceReachesIntoTheSpawnZone) {
  Launch();
  StartToInput();
  const float rig0 = w.cameraGroup->position().y;
  // A landed piece below the zone: the state lasts one frame and the rig stays.
  Current()->Stop();
  Current()->transform().SetPosition({0, 0, 0});
  w.gameManager->ChangeState(States::AdjustCamera);
  Frames(1);
  EXPECT_EQ(State(), int(States::Spawn));
  EXPECT_EQ(w.cameraGroup->position().y, rig0);

  // The newly spawned piece, frozen so that its collider reaches 0.5 into the zone.
  MapPiece* piece = Current();
  piece->Stop();
  engine::TweenEngine::KillAll(); // skip the grow-in: full size now
  piece->transform().SetLocalScale(piece->InitialScale());
  const float zoneBottom = w.spawnZone->bounds().min().y;
  const float halfHeight = piece->GetComponent<engine::Collider>()->bounds().extents.y;
  piece->transform().SetPosition({0, zoneBottom - halfHeight + 0.5f, 0});
  w.gameManager->ChangeState(States::AdjustCamera);
  int frames = 0;
  while (State() == int(States::AdjustCamera) && frames < 200) {
    Frames(1);
    ++frames;
  }
  const float lift = w.cameraGroup->position().y - rig0;
  EXPECT_NEAR(lift, 0.5f, 0.1f);
  EXPECT_NEAR(frames, 0.5f / 0.025f, 4);
  EXPECT_GE(w.spawnZone->bounds().min().y, zoneBottom + 0.4f);
}

TEST_F(GameFixture, RestartClearsPiecesResetsCountAndCameraAndStartsOneGame) {
  Launch();
  StartToInput();
  DropAndLand();
  const engine::Vec3 rigStart = w.cameraGroup->position();
  w.cameraGroup->SetPosition(rigStart + engine::Vec3{0, 3, 0});
  MyEvents::GameOverEvent::Instance().PublishGlobal();
  ASSERT_EQ(State(), int(States::GameOver));
  std::vector<engine::Ref<MapPiece>> old = w.mapPieceManager->PieceList();

  int starts = 0;
  auto sub = MapPiece::OnSpawnEvent::ReceiveGlobal([&](MapPiece::OnSpawnEvent&) { ++starts; });
  UI::UiResult::OnClickRestartMessage::Instance().PublishGlobal();
  EXPECT_EQ(Count(), 0);
  EXPECT_TRUE(w.mapPieceManager->PieceList().empty());
  EXPECT_EQ(Current(), nullptr);
  Frames(10);
  // A second press within the delay must not start a second game.
  UI::UiResult::OnClickRestartMessage::Instance().PublishGlobal();
  for (auto& p : old) EXPECT_FALSE(p) << "pieces of the last game are destroyed";
  Frames(19);
  EXPECT_EQ(State(), int(States::GameOver));
  Frames(1);
  EXPECT_EQ(State(), int(States::Spawn)); // StartPlay went straight on to Spawn
  EXPECT_EQ(w.cameraGroup->position(), rigStart);
  Frames(120);
  sub->Dispose();
  EXPECT_EQ(starts, 1);
  EXPECT_EQ(w.mapPieceManager->PieceList().size(), 1u);
}

TEST_F(GameFixture, SpawnWaitEndingAfterGameOverDoesNotResumeInput) {
  Launch();
  PressStart();
  Frames(10);
  MyEvents::GameOverEvent::Instance().PublishGlobal();
  ASSERT_EQ(State(), int(States::GameOver));
  Frames(60);
  EXPECT_EQ(State(), int(States::GameOver));
  // And a stray wait message outside Spawn is ignored too.
  MyEvents::PieceSpawnWaitEndEvent::Instance().PublishGlobal();
  EXPECT_EQ(State(), int(States::GameOver));
}

TEST_F(GameFixture, InputOutsideTheInputStateDoesNothing) {
  Launch();
  // Title: a tap and a drag publish, but nothing listens.
  Tap();
  EXPECT_EQ(State(), int(States::Title));
  StartToInput();
  Tap();
  ASSERT_EQ(State(), int(States::Fall));
  MapPiece* piece = Current();
  const float x = piece->transform().position().x;
  GameInput::DragEvent::Instance(engine::Vec3{3, 0, 0}).PublishGlobal();
  GameInput::DragEnd::Instance().PublishGlobal();
  EXPECT_EQ(State(), int(States::Fall));
  EXPECT_EQ(piece->transform().position().x, x);
}

} // namespace Zavik::Test

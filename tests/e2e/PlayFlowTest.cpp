// One game's cycle through scripted touches on the assembled game: the title,
// the start, the spawn wait, drags, the drop, the landing and the turn button.

#include "engine/core/Math.h"
#include "engine/physics/Rigidbody.h"
#include "game/Ground.h"
#include "game/GroundManager.h"
#include "tests/e2e/GameRun.h"
#include "ui/UiInplay.h"

namespace Zavik::Test {

TEST_F(GameRun, TitleWaitsForTheStartButtonWhateverTheFieldGets) {
  Launch();
  Frames(180);
  TapField(0);
  Drag(-2, 2);
  Frames(120);
  EXPECT_EQ(State(), int(States::Title));
  EXPECT_EQ(Piece(), nullptr);
  EXPECT_TRUE(W().mapPieceManager->PieceList().empty());
  EXPECT_EQ(W().groundManager->CurrentGround(), nullptr);
}

TEST_F(GameRun, StartShowsTheGroundSpawnsAndHandsOverAfterHalfASecond) {
  Launch();
  WaitForFooter();
  TapButton(S().startButton);
  EXPECT_EQ(State(), int(States::Spawn));
  ASSERT_NE(W().groundManager->CurrentGround(), nullptr);
  EXPECT_TRUE(W().groundManager->CurrentGround()->gameObject().activeInHierarchy());
  MapPiece* piece = Piece();
  ASSERT_NE(piece, nullptr);
  const engine::Vec3 p = piece->transform().position();
  EXPECT_EQ(p.x, 0.0f);
  EXPECT_EQ(p.z, 0.0f);
  EXPECT_FLOAT_EQ(p.y, W().spawnPoint->position().y);
  // Touches during the wait move nothing and release nothing.
  Frames(10);
  Drag(0, 2);
  TapField(0);
  EXPECT_EQ(piece->transform().position().x, 0.0f);
  EXPECT_EQ(State(), int(States::Spawn)); // 17 frames after the spawn
  Frames(12);
  EXPECT_EQ(State(), int(States::Spawn)); // 29 frames: 0.483 s
  Frames(1);
  EXPECT_EQ(State(), int(States::Input)); // 30 frames: 0.5 s
  EXPECT_EQ(Piece(), piece);
}

TEST_F(GameRun, DragsMoveTheHeldPieceAlongXOnlyAndTheLiftDropsIt) {
  Launch();
  StartGame();
  engine::Transform& t = Piece()->transform();
  const engine::Vec3 p0 = t.position();
  const engine::Quat r0 = t.rotation();
  Touch(engine::PointerPhase::Down, 0);
  float from = 0;
  for (float x : {2.5f, -1.75f, 3.0f}) {
    SlideTo(from, x);
    from = x;
    EXPECT_NEAR(t.position().x, x, 0.02f);
    EXPECT_EQ(t.position().y, p0.y);
    EXPECT_EQ(t.position().z, p0.z);
    EXPECT_LT(engine::AngleBetween(t.rotation(), r0), 1e-3f);
    EXPECT_EQ(State(), int(States::Input));
  }
  Touch(engine::PointerPhase::Up, 3.0f);
  EXPECT_EQ(State(), int(States::Fall));
}

} // namespace Zavik::Test

namespace Zavik::Test {

TEST_F(GameRun, ATapDropsAndTheLandingCountsThenTheNextPieceSpawns) {
  Launch();
  StartGame();
  MapPiece* first = Piece();
  TapField(0);
  EXPECT_EQ(State(), int(States::Fall));
  EXPECT_FALSE(first->rigidBody->isKinematic());
  // The states the landing goes through, frame by frame.
  std::vector<int> seen;
  RunUntil([&] {
    if (seen.empty() || seen.back() != State()) seen.push_back(State());
    return State() == int(States::Input);
  });
  EXPECT_EQ(seen, (std::vector<int>{int(States::Fall), int(States::AdjustCamera),
                                    int(States::Spawn), int(States::Input)}));
  EXPECT_EQ(Count(), 1);
  EXPECT_EQ(S().uiInplay->scoreText->text(), "1");
  EXPECT_NE(Piece(), first);
  EXPECT_EQ(W().mapPieceManager->PieceList().size(), 2u);
  // The first piece rests on the ground, whose top is at y = 0.
  EXPECT_NEAR(first->transform().position().y, 0.5f, 0.7f);
}

TEST_F(GameRun, TheTurnButtonTurnsOnlyTheHeldPieceWhileTheGameWaitsForInput) {
  Launch();
  auto turned = [&] {
    return engine::AngleBetween(Piece()->transform().rotation(), engine::Quat::Identity());
  };
  WaitForFooter();
  TapButton(S().startButton);
  Frames(5);
  TapButton(S().rotateButton); // during the spawn wait
  Frames(10);
  EXPECT_LT(turned(), 1e-3f);
  ASSERT_GE(RunUntilState(States::Input), 0);
  TapButton(S().rotateButton);
  Frames(2);
  TapButton(S().rotateButton); // still turning: ignored
  Frames(8);
  EXPECT_NEAR(turned(), 30.0f, 0.05f);
  EXPECT_NEAR(Piece()->transform().eulerAngles().z, 330.0f, 0.05f);
  TapField(0);
  ASSERT_EQ(State(), int(States::Fall));
  // Falling freely it keeps its orientation, so any change would come from the button.
  const engine::Quat falling = Piece()->transform().rotation();
  TapButton(S().rotateButton);
  Frames(8);
  ASSERT_EQ(State(), int(States::Fall));
  EXPECT_FALSE(Piece()->IsCollided());
  EXPECT_LT(engine::AngleBetween(Piece()->transform().rotation(), falling), 1e-2f);
}

// Two fingers, as on a phone: one holds and slides the piece, the other taps Turn. The piece
// turns and stays held; it follows the holding finger and drops when that finger lifts.
TEST_F(GameRun, ASecondFingerTurnsThePieceTheFirstHolds) {
  Launch();
  StartGame();
  MapPiece* piece = Piece();
  ASSERT_TRUE(piece);
  auto finger = [&](engine::PointerPhase phase, engine::Vec2 p, int id) {
    engine::PointerInput::Inject(phase, p, id);
    Frames(1);
  };
  const engine::Vec2 turn = TestSupport::ScreenCenter(S().rotateButton->gameObject());
  finger(engine::PointerPhase::Down, FieldPoint(0), 1);
  for (int i = 1; i <= 4; ++i) finger(engine::PointerPhase::Move, FieldPoint(-0.25f * i), 1);
  finger(engine::PointerPhase::Down, turn, 2);
  finger(engine::PointerPhase::Up, turn, 2);
  Frames(12);
  ASSERT_EQ(State(), int(States::Input)) << "the second finger's tap let go of the piece";
  EXPECT_EQ(Piece(), piece);
  EXPECT_NEAR(piece->transform().eulerAngles().z, 330.0f, 0.05f);
  // Still held by the first finger: it follows it, and lifting it drops the piece.
  const float before = piece->transform().position().x;
  finger(engine::PointerPhase::Move, FieldPoint(-1.5f), 1);
  Frames(2);
  EXPECT_LT(piece->transform().position().x, before - 0.2f);
  finger(engine::PointerPhase::Up, FieldPoint(-1.5f), 1);
  EXPECT_EQ(State(), int(States::Fall));
}

} // namespace Zavik::Test

#include "app/AutoplayBot.h"

#include <algorithm>
#include <memory>

#include "ads/AdSdkController.h"
#include "common/StateMachine.h"
#include "data/CoinRepository.h"
#include "data/GetCoinUseCase.h"
#include "data/UserRepository.h"
#include "engine/core/Log.h"
#include "engine/input/PointerInput.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/AssetPaths.h"
#include "engine/render/Camera.h"
#include "engine/services/AdNetwork.h"
#include "engine/services/ReviewService.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/View.h"
#include "game/GameManager.h"
#include "game/GameProgress.h"
#include "game/MapPiece.h"
#include "game/MapPieceManager.h"
#include "game/PendingReward.h"
#include "shop/ShopDataManager.h"
#include "ui/AdScreens.h"

namespace Zavik::App {
namespace {
using engine::Vec2;
using engine::Vec3;
using States = GameManager::States;

constexpr int kTurnGapFrames = 7; // a turn takes 0.1 s (6 frames); presses meanwhile are lost
// The drag spans seven frames, 0 to 6: the press comes on frame 0, moves on 1 to 6, and the
// release on frame 6 as well.
constexpr int kDragFrames = 6;
// Where the vibration switch is stored.
constexpr const char* kVibrationKey = "VIB";
// A restart takes 0.5 s (30 frames) to leave the result screen.
constexpr int kRestartWaitFrames = 45;

int GetCoins() {
  GetCoinUseCase get(std::make_shared<CoinRepository>());
  return get.Execute(Unit{}).Value();
}
} // namespace

AutoplayBot::AutoplayBot(GameScene& scene, BotConfig config)
    : scene_(scene), config_(config), hand_(scene) {
  for (Constants::Country c : Constants::kAllCountries)
    if (auto a = LoadCountryAsset(
            engine::AssetPaths::Resolve("countries/" + std::string(EnumName(c)) + ".json")))
      shapes_[static_cast<size_t>(c)] = std::move(a->regions);
}

void AutoplayBot::Tap(Vec2 p) {
  engine::PointerInput::Inject(engine::PointerPhase::Down, p);
  engine::PointerInput::Inject(engine::PointerPhase::Up, p);
}

Vec2 AutoplayBot::ButtonCenter(const engine::Ref<engine::Button>& button) const {
  auto* rt = button ? button->GetComponent<engine::RectTransform>() : nullptr;
  // A missing button gives a point outside the screen, so callers need no null check of their own
  // before a hit test.
  return rt ? rt->ScreenRect().center() : Vec2{-1, -1};
}

Vec2 AutoplayBot::WorldToScreen(Vec3 p) const {
  Vec3 s = scene_.world.camera->WorldToScreenPoint(p);
  return {s.x, s.y};
}

bool AutoplayBot::StartButtonTakesPresses() const {
  if (!scene_.screens.footerMenu ||
      scene_.screens.footerMenu->view->state() != engine::ViewState::Shown)
    return false;
  // The UI hit test is dear, so it is asked only once the footer has arrived.
  engine::GameObject* hit = engine::UiSystem::Raycast(ButtonCenter(scene_.screens.startButton));
  // The topmost object under the point must belong to the button. A popup or overlay lying over it
  // makes this false, and a tap would go to that instead.
  return hit && hit->transform().IsChildOf(&scene_.screens.startButton->transform());
}

const RegionShape* AutoplayBot::CurrentShape() const {
  MapPiece* piece = scene_.world.mapPieceManager->CurrentPiece();
  if (!piece) return nullptr;
  const auto& list = shapes_[static_cast<int>(piece->StateSetting().Country)];
  int id = piece->StateSetting().StateID;
  return id >= 0 && id < static_cast<int>(list.size()) ? &list[size_t(id)] : nullptr;
}

// Builds the height profile that ChooseDrop works on. The larger scaled extent is used as the
// distance below the piece's centre, so the start height clears the piece whichever way it is
// turned: with the piece at y 10 and a reach of 2, the rays start at y 8. A column whose ray meets
// nothing is not raised and counts as having no support.
StackPlanner::HeightProfile AutoplayBot::MeasureStack(const MapPiece& piece,
                                                      const RegionShape& shape) const {
  // Rays cast down from just below the held piece, one per column.
  Vec3 pos = piece.transform().position();
  Vec3 scale = piece.transform().lossyScale();
  float reach = std::max(shape.extent.x * scale.x, shape.extent.y * scale.y);
  StackPlanner::HeightProfile top;
  uint32_t mask =
      engine::Layers::kAll & ~engine::Layers::Bit(engine::Layers::NameToLayer("InputHit"));
  engine::RaycastHit hits[8];
  for (int c = -top.halfColumns; c <= top.halfColumns; ++c) {
    engine::Ray ray{{top.X(c), pos.y - reach, 0}, {0, -1, 0}};
    int n = engine::Physics::RaycastNonAlloc(ray, hits, 8, 80.0f, mask,
                                             engine::QueryTriggerInteraction::Ignore);
    for (int i = 0; i < n; ++i) {
      // The held piece's own colliders must not count as ground, so their hits are passed over and
      // the first other hit sets the column.
      if (!hits[i].collider ||
          hits[i].collider->gameObject().transform().IsChildOf(&piece.transform()))
        continue;
      top.Raise(c, hits[i].point.y);
      break;
    }
  }
  return top;
}

void AutoplayBot::TraceProfile(const StackPlanner::HeightProfile& top) const {
  int supported = 0;
  float lo = 1e9f, hi = -1e9f, left = 1e9f, right = -1e9f;
  for (int c = -top.halfColumns; c <= top.halfColumns; ++c) {
    float t = top.Top(c);
    // Unsupported columns are left out, as their marker value would swamp the minimum. If no
    // column has support, the line reports 0 columns and the starting limits of plus and minus
    // 1e9.
    if (t == StackPlanner::NO_SUPPORT) continue;
    ++supported;
    lo = std::min(lo, t);
    hi = std::max(hi, t);
    left = std::min(left, top.X(c));
    right = std::max(right, top.X(c));
  }
  engine::Log::Info("Autoplay: profile " + std::to_string(supported) + " columns over x " +
                    std::to_string(left) + ".." + std::to_string(right) + ", top " +
                    std::to_string(lo) + ".." + std::to_string(hi));
}

// Plans where the current piece goes and how many turns it gets. Without a piece or a known
// outline the default plan is returned. Once carefulPieces have been dropped the sides alternate
// by parity: with a limit of 10, the piece after ten drops goes to x -7 and the one after eleven
// to x 7, both unturned.
StackPlanner::Drop AutoplayBot::ChoosePlan() {
  MapPiece* piece = scene_.world.mapPieceManager->CurrentPiece();
  const RegionShape* shape = CurrentShape();
  if (!piece || !shape) return {};
  if (piecesThisGame_ >= config_.carefulPieces) {
    // Careless from here on: over the edge, so the game ends soon.
    return {(piecesThisGame_ % 2 ? 1.0f : -1.0f) * 7.0f, 0};
  }
  const StackPlanner::HeightProfile top = MeasureStack(*piece, *shape);
  if (config_.trace) TraceProfile(top);
  const Vec3 scale = piece->transform().lossyScale();
  return StackPlanner::ChooseDrop(top, shape->rings, {scale.x, scale.y});
}

// Must run once per game, since it advances gamesPlayed_ and the totals PrintSummary reads.
// WaitResult delays it for the pending credit, so that the printed balance normally includes the
// reward.
void AutoplayBot::FinishGame() {
  int count = scene_.world.progress->CountScore().Value();
  int balance = GetCoins();
  ++gamesPlayed_;
  countSum_ += count;
  maxCount_ = std::max(maxCount_, count);
  const auto* model = scene_.world.mapPieceManager->CurrentCountrySetting().Value();
  std::string country = model ? std::string(EnumName(model->Country)) : "?";
  std::fprintf(config_.out, "game %d country=%s count=%d reward=%d balance=%d\n", gamesPlayed_,
               country.c_str(), count, count, balance);
  std::fflush(config_.out);
}

void AutoplayBot::Print(const std::string& line) const {
  std::fprintf(config_.out, "%s\n", line.c_str());
  std::fflush(config_.out);
}

void AutoplayBot::QueueBetweenGames() {
  const int i = gamesPlayed_;
  if (i % 3 == 0) {
    // The whole book, scrolled through to its last cell as a thumb does.
    hand_.OpenAndCloseBook(
        between_, "collection book", PlayerHand::ScrollBookToEnd([this](int seen, int total) {
          Print("book seen=" + std::to_string(seen) + "/" + std::to_string(total));
        }),
        60 * 60);
    between_.Then("tidy up", PlayerHand::DismissPopups());
  }
  if (i % 4 == 0) {
    const auto* model = scene_.world.mapPieceManager->CurrentCountrySetting().Value();
    const Constants::Country from = model ? model->Country : Constants::Country::USA;
    // every country in turn, in value order
    const Constants::Country to =
        Constants::kAllCountries[(static_cast<int>(from) + 1) % Constants::kCountryCount];
    hand_.ChooseCountry(between_, "country dialog", to);
    between_.Then("country dialog", [this, to] {
      const auto* now = scene_.world.mapPieceManager->CurrentCountrySetting().Value();
      // The choice takes effect once the dialog has gone away, which may be a frame or two
      // after it leaves the popup list; a dialog that never applies it times the part out.
      if (!now || now->Country != to) return TouchScript::Result::Wait;
      Print("country " + std::string(EnumName(to)));
      return TouchScript::Result::Done;
    });
    between_.Then("tidy up", PlayerHand::DismissPopups());
  }
  if (i % 5 == 0) flipVibrationNext_ = true;
  QueueShopping();
}

// Queues a purchase and, after every sixth game, a change of ground. The steps run long after this
// function has returned, so the chosen item lives in a shared pointer that each step captures, and
// an Id of 0 stands for no choice.
void AutoplayBot::QueueShopping() {
  const int i = gamesPlayed_;
  // What to buy is decided when the visit starts, from the balance then; nothing to buy leaves
  // the shop closed and prints nothing.
  auto target = std::make_shared<ShopItemData>();
  auto buying = [target] { return target->Id != 0; };
  between_.Then("shop", [target] {
    *target = {};
    ShopDataManager* shop = ShopDataManager::I();
    if (!shop) return TouchScript::Result::Skip;
    std::shared_ptr<User> user = UserRepository().GetUser();
    const int balance = GetCoins();
    // Picks the cheapest item that is affordable and not owned. With a balance of 50 and unowned
    // items at 40, 30 and 60, it first takes 40, then 30, and passes over 60. On equal prices the
    // earlier item stays.
    for (const ShopItemData& item : shop->ItemDataList())
      if (!(user && user->IsOwned(item)) && item.Price <= balance &&
          (target->Id == 0 || item.Price < target->Price))
        *target = item;
    return TouchScript::Result::Done;
  });
  hand_.OpenShop(between_, "shop", buying);
  PlayerHand::PressShopCell(
      between_, "shop", [target] { return target->Id; }, buying);
  PlayerHand::AnswerConfirmation(between_, "shop", true, nullptr, buying);
  PlayerHand::CloseShop(between_, "shop", buying);
  between_.Then("shop", [this, target] {
    if (target->Id == 0) return TouchScript::Result::Done;
    std::shared_ptr<User> user = UserRepository().GetUser();
    // Ownership is read back from the repository, so the line is printed for a purchase that
    // really went through and not merely for presses that were sent.
    if (!user || !user->IsOwned(*target)) return TouchScript::Result::Skip;
    Print("shop bought=" + std::to_string(target->Id) + " price=" + std::to_string(target->Price) +
          " balance=" + std::to_string(GetCoins()));
    return TouchScript::Result::Done;
  });
  between_.Then("tidy up", PlayerHand::DismissPopups());
  if (i % 6 != 0) return;

  auto equip = std::make_shared<ShopItemData>();
  auto equipping = [equip] { return equip->Id != 0; };
  // Takes the first owned item whose ground is not the current one. If there is none, Id stays 0
  // and the equipping condition is false for the steps that follow.
  between_.Then("shop equip", [equip] {
    *equip = {};
    ShopDataManager* shop = ShopDataManager::I();
    std::shared_ptr<User> user = UserRepository().GetUser();
    if (!shop || !user) return TouchScript::Result::Skip;
    for (const ShopItemData& item : shop->ItemDataList())
      if (user->IsOwned(item) && item.ToGroundId() != user->CurrentGroundId().Value()) {
        *equip = item;
        break;
      }
    return TouchScript::Result::Done;
  });
  hand_.OpenShop(between_, "shop equip", equipping);
  PlayerHand::PressShopCell(
      between_, "shop equip", [equip] { return equip->Id; }, equipping);
  PlayerHand::CloseShop(between_, "shop equip", equipping);
  between_.Then("shop equip", [this, equip] {
    if (equip->Id == 0) return TouchScript::Result::Done;
    std::shared_ptr<User> user = UserRepository().GetUser();
    if (!user || user->CurrentGroundId().Value() != equip->ToGroundId())
      return TouchScript::Result::Skip;
    Print("shop equipped=" + std::to_string(equip->ToGroundId()));
    return TouchScript::Result::Done;
  });
  between_.Then("tidy up", PlayerHand::DismissPopups());
}

// Reads the stored switch during the settings visit and again afterwards, and prints only if the
// value differs. An unset key reads as 1, which is on. The first reading is shared because both
// steps run after this function has ended.
void AutoplayBot::QueueVibrationFlip() {
  auto before = std::make_shared<int>(0);
  hand_.VisitSettings(between_, "settings", true, [before] {
    *before = engine::PlayerPrefs::GetInt(kVibrationKey, 1);
    return TouchScript::Result::Done;
  });
  between_.Then("settings", [this, before] {
    const int now = engine::PlayerPrefs::GetInt(kVibrationKey, 1);
    if (now == *before) return TouchScript::Result::Skip;
    Print(now ? "vibration on" : "vibration off");
    return TouchScript::Result::Done;
  });
  between_.Then("tidy up", PlayerHand::DismissPopups());
}

void AutoplayBot::PrintSummary() const {
  // Before any game has finished the mean is 0 instead of a division by zero. Counts of 10, 12 and
  // 17 give 13.00.
  double mean = gamesPlayed_ ? double(countSum_) / gamesPlayed_ : 0.0;
  std::fprintf(config_.out,
               "autoplay games=%d mean_count=%.2f max_count=%d balance=%d interstitials=%d\n",
               gamesPlayed_, mean, maxCount_, GetCoins(), AdSdkController::InterstitialsShown());
  std::fflush(config_.out);
}

// A full-screen ad holds the game: the player closes it with its close button once the
// countdown is over (unless the network closes it by itself).
bool AutoplayBot::HandleInterstitial() {
  auto net = engine::AdNetwork::Current();
  if (!net || !net->Presented()) return false;
  if (net->options().autoCloseSeconds <= 0) TapIfPressable(AdCloseButton());
  return true;
}

engine::GameObject* AutoplayBot::AdCloseButton() const {
  UI::AdScreens* ads = scene_.screens.adScreens.get();
  return ads && ads->closeButton ? &ads->closeButton->gameObject() : nullptr;
}

engine::GameObject* AutoplayBot::ReviewNotNowButton() const {
  UI::AdScreens* ads = scene_.screens.adScreens.get();
  return ads && ads->notNowButton ? &ads->notNowButton->gameObject() : nullptr;
}

// A touch on the widget's centre, as a finger would, once the widget is on top there.
void AutoplayBot::TapIfPressable(engine::GameObject* widget) {
  if (!widget || !widget->activeInHierarchy()) return;
  const engine::Vec2 p = engine::GetRectTransform(*widget).ScreenRect().center();
  engine::GameObject* hit = engine::UiSystem::Raycast(p);
  if (!hit || !hit->transform().IsChildOf(&widget->transform())) return;
  engine::PointerInput::Inject(engine::PointerPhase::Down, p);
  engine::PointerInput::Inject(engine::PointerPhase::Up, p);
}

// Call once per frame. The early returns come before the frame count, so time spent under ads, in
// the rating dialog, in waits or in the between-games script does not use up maxFramesPerGame.
void AutoplayBot::BeforeFrame() {
  if (finished_) return;
  if (HandleInterstitial()) return;
  // The rating dialog is answered with "Not now".
  if (auto review = engine::ReviewService::Current(); review && review->DialogShowing()) {
    TapIfPressable(ReviewNotNowButton());
    return;
  }
  if (wait_ > 0) {
    --wait_;
    return;
  }
  if (between_.Poll()) return;
  int state = scene_.world.gameManager->CurrentStateId();
  if (step_ != Step::Title && ++framesThisGame_ > config_.maxFramesPerGame) {
    engine::Log::Error("Autoplay: game " + std::to_string(gamesPlayed_ + 1) +
                       " did not end in time");
    // Both flags are set: finished_ stops all further input, and failed_ tells this ending from a
    // normal one.
    failed_ = finished_ = true;
    return;
  }
  switch (step_) {
  case Step::Title:
    // The footer slides in with the title: its start button takes presses once it is drawn
    // where it rests.
    if (state == int(States::Title) && StartButtonTakesPresses()) {
      Tap(ButtonCenter(scene_.screens.startButton));
      step_ = Step::WaitPiece;
      framesThisGame_ = 0;
      piecesThisGame_ = 0;
      wait_ = 10;
    }
    break;
  case Step::WaitPiece:
    if (restartTapped_ && state == int(States::GameOver)) {
      // Still the ended game's result screen: the restart did not take. Press again rather than
      // report the same game twice.
      if (StartButtonTakesPresses()) {
        engine::Log::Warning("Autoplay: the restart press did not take; pressing again");
        Tap(ButtonCenter(scene_.screens.startButton));
        wait_ = kRestartWaitFrames;
      }
      break;
    }
    // Once the result screen has been left, the restart has worked, and the next GameOver belongs
    // to a new game.
    if (state != int(States::GameOver)) restartTapped_ = false;
    if (state == int(States::GameOver)) {
      step_ = Step::WaitResult;
    } else if (state == int(States::Input) && scene_.world.mapPieceManager->CurrentPiece() &&
               scene_.world.mapPieceManager->CurrentPiece() != plannedPiece_) {
      // The flip comes before planning, and plannedPiece_ is left as it was, so this same piece is
      // still planned when the settings visit is over.
      if (flipVibrationNext_) {
        flipVibrationNext_ = false;
        QueueVibrationFlip();
        break;
      }
      // Remembering the piece keeps it from being planned twice and lets WaitLanding notice when
      // the next one has replaced it.
      plannedPiece_ = scene_.world.mapPieceManager->CurrentPiece();
      plan_ = ChoosePlan();
      if (config_.trace)
        engine::Log::Info("Autoplay: piece " + std::to_string(piecesThisGame_ + 1) + " x=" +
                          std::to_string(plan_.x) + " turns=" + std::to_string(plan_.turns));
      turnsDone_ = 0;
      step_ = Step::Turning;
    }
    break;
  case Step::Turning:
    if (state != int(States::Input)) {
      step_ = state == int(States::GameOver) ? Step::WaitResult : Step::WaitPiece;
    } else if (turnsDone_ < plan_.turns) {
      // Each pass sends one tap and then waits seven frames, so taps are eight frames apart. A
      // plan of 3 turns taps on frames 0, 8 and 16, and dragging is chosen on frame 24.
      Tap(ButtonCenter(scene_.screens.rotateButton));
      ++turnsDone_;
      wait_ = kTurnGapFrames;
    } else {
      step_ = Step::Dragging;
      dragFrame_ = 0;
    }
    break;
  case Step::Dragging: {
    MapPiece* piece = scene_.world.mapPieceManager->CurrentPiece();
    if (state != int(States::Input) || !piece) {
      // The game ended under the finger (a piece of the stack fell off): lift it, as a player
      // would. A finger left down takes the next press, and the restart tap would be lost.
      if (dragFrame_ > 0) engine::PointerInput::Inject(engine::PointerPhase::Up, dragLast_);
      step_ = state == int(States::GameOver) ? Step::WaitResult : Step::WaitPiece;
      break;
    }
    float y = piece->transform().position().y;
    // Press beside the target so that the move passes the drag threshold, then slide onto it.
    float startX = plan_.x + (plan_.x > 0 ? -1.5f : 1.5f);
    float t = float(dragFrame_) / kDragFrames;
    Vec2 p = WorldToScreen({startX + (plan_.x - startX) * t, y, 0});
    dragLast_ = p;
    if (dragFrame_ == 0)
      engine::PointerInput::Inject(engine::PointerPhase::Down, p);
    else
      engine::PointerInput::Inject(engine::PointerPhase::Move, p);
    // The release uses the same point as the last move, so the piece is let go exactly at the
    // planned x. It counts towards carefulPieces from here.
    if (dragFrame_ == kDragFrames) {
      engine::PointerInput::Inject(engine::PointerPhase::Up, p);
      ++piecesThisGame_;
      step_ = Step::WaitLanding;
    }
    ++dragFrame_;
    break;
  }
  case Step::WaitLanding:
    // Input alone does not show that the drop is over: the state must be Input and the current
    // piece a different one from plannedPiece_.
    if (state == int(States::GameOver))
      step_ = Step::WaitResult;
    else if (state == int(States::Input) &&
             scene_.world.mapPieceManager->CurrentPiece() != plannedPiece_)
      step_ = Step::WaitPiece;
    break;
  case Step::WaitResult: {
    // The restart button takes presses once the result sequence has shown the footer. The
    // game's line waits for the credit too, which comes after a review dialog the footer does
    // not wait for (a review operation is given up after 10 s, so 15 s always suffice).
    if (state != int(States::GameOver)) break;
    // The credit counter advances only while the button is pressable and a reward is still
    // pending. It is cleared afterwards so that the next game gets the full allowance.
    if (StartButtonTakesPresses() &&
        (PendingReward::Pending() == 0 || ++creditWait_ > kCreditWaitFrames)) {
      creditWait_ = 0;
      wait_ = 2;
      step_ = Step::Done;
    }
    break;
  }
  case Step::Done:
    // FinishGame comes first because the end check and QueueBetweenGames both use the new game
    // count. After the last game nothing more is queued.
    FinishGame();
    if (gamesPlayed_ >= config_.games) {
      finished_ = true;
      break;
    }
    if (config_.full) QueueBetweenGames();
    step_ = Step::Restart;
    break;
  case Step::Restart:
    // Reached only when the between-games script has run out, as Poll holds back the machine until
    // then. The button may still be covered by a closing popup, so the press waits for it.
    if (!StartButtonTakesPresses()) break;
    Tap(ButtonCenter(scene_.screens.startButton));
    restartTapped_ = true;
    // Forgetting the old piece makes the first piece of the new game count as new, even if it were
    // to get the same address.
    plannedPiece_ = nullptr;
    framesThisGame_ = 0;
    piecesThisGame_ = 0;
    step_ = Step::WaitPiece;
    wait_ = kRestartWaitFrames;
    break;
  }
}

} // namespace Zavik::App

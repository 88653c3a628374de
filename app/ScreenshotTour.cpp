#include "app/ScreenshotTour.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "app/AutoplayBot.h"
#include "app/PlayerHand.h"
#include "app/SceneAssembly.h"
#include "app/TouchScript.h"
#include "data/CoinRepository.h"
#include "data/EquipGroundUseCase.h"
#include "data/SetCoinUseCase.h"
#include "data/UserRepository.h"
#include "engine/app/Runtime.h"
#include "engine/core/Log.h"
#include "engine/services/AdNetwork.h"
#include "engine/services/ReviewService.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/View.h"
#include "game/GameManager.h"
#include "game/GameProgress.h"
#include "game/GroundManager.h"
#include "game/MapPieceManager.h"
#include "shop/ShopDataManager.h"
#include "ui/AdScreens.h"

namespace Zavik::App {
namespace {

using Result = TouchScript::Result;
using States = GameManager::States;

/// A balance that shows a few digits in the coin counters.
constexpr int kTourCoins = 1250;
/// What the balance leaves below the ground too dear for it, after the purchase.
constexpr int kShortOfDearGround = 20;
/// Frames at the title before its picture: the demo's last piece lands at 2.0 s.
constexpr int kTitleFrames = 150;

/// An interstitial handed over from the ad network's thread.
class AdSlot {
public:
  void Put(std::shared_ptr<engine::InterstitialAd> ad) {
    std::lock_guard lock(mutex_);
    ad_ = std::move(ad);
  }
  std::shared_ptr<engine::InterstitialAd> Take() {
    std::lock_guard lock(mutex_);
    return std::exchange(ad_, nullptr);
  }

private:
  std::mutex mutex_;
  std::shared_ptr<engine::InterstitialAd> ad_;
};

/// `step`, or at once Done while `active` says no.
TouchScript::Step When(std::function<bool()> active, TouchScript::Step step) {
  return [active = std::move(active), step = std::move(step)]() mutable {
    return active() ? step() : Result::Done;
  };
}

/// The grounds the shop's pictures press (0: none left to press) and the balance to start
/// from: `buy` bought, `ask` affordable after it, `tooDear` not.
struct ShopPlan {
  int buy = 0, ask = 0, tooDear = 0;
  int coins = kTourCoins;
};

/// Picks among the grounds not owned, cheapest first (ties: catalogue order): the cheapest is
/// bought, the next is asked about, the fourth (or the dearest, when fewer) is too dear.
ShopPlan PlanShop() {
  ShopPlan plan;
  ShopDataManager* shop = ShopDataManager::I();
  if (!shop) return plan;
  std::shared_ptr<User> user = UserRepository().GetUser();
  std::vector<ShopItemData> free;
  for (const ShopItemData& item : shop->ItemDataList())
    if (!(user && user->IsOwned(item))) free.push_back(item);
  std::stable_sort(free.begin(), free.end(),
                   [](const auto& a, const auto& b) { return a.Price < b.Price; });
  if (free.empty()) return plan;
  plan.buy = free[0].Id;
  int left = 0;
  if (free.size() >= 2) {
    plan.ask = free[1].Id;
    left = free[1].Price;
  }
  if (free.size() >= 3) {
    const ShopItemData& dear = free[std::min<size_t>(3, free.size() - 1)];
    plan.tooDear = dear.Id;
    left = std::max(left, dear.Price - kShortOfDearGround);
  }
  plan.coins = free[0].Price + left;
  return plan;
}

struct Tour {
  engine::Runtime& runtime;
  GameScene& scene;
  std::string dir;
  PlayerHand hand{scene};
  std::unique_ptr<AutoplayBot> bot;
  std::FILE* botOut = nullptr;
  bool writeFailed = false;

  int State() const { return scene.world.gameManager->CurrentStateId(); }
  bool FooterShown() const {
    return scene.screens.footerMenu &&
           scene.screens.footerMenu->view->state() == engine::ViewState::Shown;
  }

  UI::AdScreens* Ads() const { return scene.screens.adScreens.get(); }
  bool AdScreenUp() const { return Ads() && Ads()->interstitial->activeInHierarchy(); }
  bool BannerUp() const { return Ads() && Ads()->banner->activeInHierarchy(); }
  bool ReviewUp() const { return Ads() && Ads()->reviewDialog->activeInHierarchy(); }
  /// The interstitial's close button (once its countdown is over) or the dialog's "Not now".
  engine::GameObject* AdButton(bool interstitial) const {
    if (!Ads()) return nullptr;
    auto& b = interstitial ? Ads()->closeButton : Ads()->notNowButton;
    return b ? &b->gameObject() : nullptr;
  }

  /// Takes the picture a few frames after its screen has settled (a banner that arrived has
  /// finished sliding in, too).
  TouchScript::Step Shoot(const std::string& file) {
    return [this, file, settle = 3]() mutable {
      if (settle-- > 0) return Result::Wait;
      if (Ads() && std::fabs(engine::UiSystem::TopInset() - Ads()->BannerHeightPx()) > 0.5f)
        return Result::Wait;
      const std::string path = (std::filesystem::path(dir) / file).string();
      if (!runtime.SaveScreenshot(path)) {
        std::fprintf(stderr, "zavik: could not write %s\n", path.c_str());
        writeFailed = true;
      } else {
        std::printf("tour: wrote %s\n", path.c_str());
        std::fflush(stdout);
      }
      return Result::Done;
    };
  }
  /// Lets the bot play until `done` holds.
  TouchScript::Step Play(std::function<bool()> done) {
    return [this, done] {
      if (done()) return Result::Done;
      bot->BeforeFrame();
      return bot->finished() ? Result::Skip : Result::Wait;
    };
  }
};

/// One picture: how to reach its screen, then (with the picture taken) how to leave it. `visit`
/// gets the step that takes the picture and queues everything into the script under `part`.
struct Shot {
  const char* file;
  std::function<void(Tour&, TouchScript&, const std::string& part, TouchScript::Step shoot)> visit;
};

constexpr int kLongPlay = 60 * 60 * 20;

/// The ground id a template's name ends in ("Ground10" → 10); 0 when it ends in none.
int GroundIdOf(const std::string& name) {
  size_t i = name.size();
  while (i > 0 && name[i - 1] >= '0' && name[i - 1] <= '9') --i;
  return i < name.size() && name.size() - i < 6 ? std::stoi(name.substr(i)) : 0;
}

const std::vector<Shot>& Shots() {
  static const std::vector<Shot> shots = {
      {"title.png",
       [](Tour& t, TouchScript& s, const std::string& part, TouchScript::Step shoot) {
         s.Then(part, PlayerHand::WaitFrames(kTitleFrames)).Then(part, shoot);
       }},
      {"stack.png",
       [](Tour& t, TouchScript& s, const std::string& part, TouchScript::Step shoot) {
         // The new piece held above a stack of ten, before the bot moves it.
         auto held = std::make_shared<int>(0);
         s.Then(part, t.Play([&t, held] {
            *held = t.State() == int(States::Input) ? *held + 1 : 0;
            return t.scene.world.progress->CountScore().Value() >= 10 && *held == 2;
          }),
                kLongPlay)
             .Then(part, shoot);
       }},
      {"result.png",
       [](Tour& t, TouchScript& s, const std::string& part, TouchScript::Step shoot) {
         s.Then(part,
                t.Play([&t] { return t.State() == int(States::GameOver) && t.FooterShown(); }),
                kLongPlay)
             .Then(part, shoot);
       }},
      {"share.png",
       [](Tour& t, TouchScript& s, const std::string& part, TouchScript::Step) {
         // The picture card itself, as the Share button saves it.
         s.Then(part, PlayerHand::TapWhenPressable([&t]() -> engine::GameObject* {
                  return t.scene.screens.shareButton ? &t.scene.screens.shareButton->gameObject()
                                                     : nullptr;
                }))
             .Then(
                 part,
                 [&t, part] {
                   UI::SharePicture* share = t.scene.screens.sharePicture.get();
                   if (!share) return Result::Skip;
                   if (share->Busy() || share->LastPicture().empty()) return Result::Wait;
                   std::error_code ec;
                   const std::filesystem::path path = std::filesystem::path(t.dir) / part;
                   std::filesystem::copy_file(share->LastPicture(), path,
                                              std::filesystem::copy_options::overwrite_existing,
                                              ec);
                   if (ec) {
                     std::fprintf(stderr, "zavik: could not write %s\n", path.c_str());
                     t.writeFailed = true;
                   } else {
                     std::printf("tour: wrote %s\n", path.c_str());
                     std::fflush(stdout);
                   }
                   return Result::Done;
                 },
                 600);
       }},
      {"shop.png",
       [](Tour& t, TouchScript& s, const std::string& part, TouchScript::Step shoot) {
         // One ground bought, then the question of a second purchase, answered No, and the
         // message of one the balance does not cover. The grounds are picked among those the
         // data folder does not own yet when the shop opens, so a used folder gets the same
         // pictures (a fresh one: 10002 bought, leaving 100; 10003 asked; 10005 too dear).
         auto plan = std::make_shared<ShopPlan>();
         s.Then(part, [plan] {
           *plan = PlanShop();
           SetCoinUseCase(std::make_shared<CoinRepository>()).Execute(plan->coins);
           return Result::Done;
         });
         t.hand.OpenShop(s, part);
         auto buying = [plan] { return plan->buy != 0; };
         PlayerHand::PressShopCell(
             s, part, [plan] { return plan->buy; }, buying);
         PlayerHand::AnswerConfirmation(s, part, true, nullptr, buying);
         s.Then(part, PlayerHand::WaitFrames(20)).Then(part, shoot);
         auto asking = [plan] { return plan->ask != 0; };
         PlayerHand::PressShopCell(
             s, part, [plan] { return plan->ask; }, asking);
         PlayerHand::AnswerConfirmation(s, part, false, t.Shoot("confirm.png"), asking);
         auto dear = [plan] { return plan->tooDear != 0; };
         PlayerHand::PressShopCell(
             s, part, [plan] { return plan->tooDear; }, dear);
         s.Then(part, When(dear, PlayerHand::WaitFrames(20)))
             .Then(part, When(dear, t.Shoot("toaster.png")));
         PlayerHand::CloseShop(s, part);
       }},
      {"collection.png", [](Tour& t, TouchScript& s, const std::string& part,
                            TouchScript::Step shoot) { t.hand.OpenAndCloseBook(s, part, shoot); }},
      {"country.png",
       [](Tour& t, TouchScript& s, const std::string& part, TouchScript::Step shoot) {
         const auto* model = t.scene.world.mapPieceManager->CurrentCountrySetting().Value();
         t.hand.ChooseCountry(s, part, model ? model->Country : Constants::Country::USA, shoot);
       }},
      {"country_world.png",
       [](Tour& t, TouchScript& s, const std::string& part, TouchScript::Step shoot) {
         // The grid dragged down to the last country, marked.
         t.hand.ChooseCountry(s, part, Constants::kAllCountries[Constants::kCountryCount - 1],
                              nullptr, shoot);
       }},
      {"collection_world.png",
       [](Tour& t, TouchScript& s, const std::string& part, TouchScript::Step shoot) {
         // That country's book; then the grid dragged back up to the country played before.
         const auto* model = t.scene.world.mapPieceManager->CurrentCountrySetting().Value();
         const Constants::Country before = model ? model->Country : Constants::Country::USA;
         // The choice takes effect a frame or two after the dialog has gone.
         s.Then(part, [&t] {
           const auto* now = t.scene.world.mapPieceManager->CurrentCountrySetting().Value();
           return now && now->Country == Constants::kAllCountries[Constants::kCountryCount - 1]
                      ? Result::Done
                      : Result::Wait;
         });
         t.hand.OpenAndCloseBook(s, part, shoot);
         t.hand.ChooseCountry(s, part, before);
       }},
      {"settings.png",
       [](Tour& t, TouchScript& s, const std::string& part, TouchScript::Step shoot) {
         // The settings open from the game in play: the next game first.
         s.Then(part, PlayerHand::TapWhenPressable([&t]() -> engine::GameObject* {
                  return t.scene.screens.startButton ? &t.scene.screens.startButton->gameObject()
                                                     : nullptr;
                }))
             .Then(part,
                   [&t] { return t.State() == int(States::Input) ? Result::Done : Result::Wait; });
         t.hand.VisitSettings(s, part, false, shoot);
       }},
      {"interstitial.png",
       [](Tour& t, TouchScript& s, const std::string& part, TouchScript::Step shoot) {
         // A test ad loaded and shown by hand, pictured while it counts down, then closed with
         // its close button.
         auto ad = std::make_shared<AdSlot>();
         s.Then(part, [ad] {
           auto net = engine::AdNetwork::Current();
           if (!net) return Result::Skip;
           net->LoadInterstitial("tour", {}, [ad](auto loaded, auto) { ad->Put(loaded); });
           return Result::Done;
         });
         s.Then(part, [ad] {
           auto loaded = ad->Take();
           if (!loaded) return Result::Wait;
           loaded->Show();
           return Result::Done;
         });
         s.Then(part, [&t] { return t.AdScreenUp() ? Result::Done : Result::Wait; })
             .Then(part, shoot)
             .Then(part, PlayerHand::TapWhenPressable([&t] { return t.AdButton(true); }));
       }},
      {"banner.png",
       [](Tour& t, TouchScript& s, const std::string& part, TouchScript::Step shoot) {
         // The game in play with a banner at the top and the top row moved below it.
         auto banner = std::make_shared<std::shared_ptr<engine::BannerView>>();
         s.Then(part, [banner] {
           auto net = engine::AdNetwork::Current();
           if (!net) return Result::Skip;
           if (!net->ShowingBanner()) {
             *banner =
                 net->CreateBannerView("tour", engine::AdSize::Banner(), engine::AdPosition::Top);
             (*banner)->LoadAd({});
           }
           return Result::Done;
         });
         s.Then(part, [&t] { return t.BannerUp() ? Result::Done : Result::Wait; })
             .Then(part, shoot)
             .Then(part, [banner] {
               if (*banner) (*banner)->Destroy();
               return Result::Done;
             });
       }},
      {"ground-<id>.png",
       [](Tour& t, TouchScript& s, const std::string& part, TouchScript::Step) {
         // Each ground equipped in turn under the game in play, as the camera frames it.
         for (const std::string& name : t.scene.world.groundManager->groundPrefabs) {
           const int id = GroundIdOf(name);
           if (id <= 0) continue;
           s.Then(part,
                  [&t, id] {
                    EquipGroundUseCase(std::make_shared<UserRepository>()).Execute(id);
                    t.scene.world.groundManager->ShowGround();
                    return Result::Done;
                  })
               .Then(part, PlayerHand::WaitFrames(10))
               .Then(part, t.Shoot("ground-" + std::to_string(id) + ".png"));
         }
       }},
      {"review.png",
       [](Tour& t, TouchScript& s, const std::string& part, TouchScript::Step shoot) {
         // The rating dialog of a granted review flow, answered "Not now".
         auto manager = std::make_shared<std::shared_ptr<engine::ReviewManager>>();
         auto request = std::make_shared<std::shared_ptr<engine::ReviewOperation>>();
         s.Then(part, [manager, request] {
           auto service = engine::ReviewService::Current();
           if (!service) return Result::Skip;
           *manager = service->CreateManager();
           *request = (*manager)->RequestReviewFlow();
           return Result::Done;
         });
         s.Then(part, [manager, request] {
           if (!(*request)->IsDone()) return Result::Wait;
           if (!(*request)->Info()) return Result::Skip;
           (*manager)->LaunchReviewFlow(*(*request)->Info());
           return Result::Done;
         });
         s.Then(part, [&t] { return t.ReviewUp() ? Result::Done : Result::Wait; })
             .Then(part, shoot)
             .Then(part, PlayerHand::TapWhenPressable([&t] { return t.AdButton(false); }));
       }},
  };
  return shots;
}

} // namespace

int RunScreenshotTour(engine::Runtime& runtime, GameScene& scene, const std::string& dir) {
  SetCoinUseCase(std::make_shared<CoinRepository>()).Execute(kTourCoins);
  Tour tour{runtime, scene, dir};
  BotConfig bc;
  bc.games = 12;         // until one game has stacked ten
  bc.carefulPieces = 13; // then that game ends soon after the picture
  tour.botOut = std::tmpfile();
  bc.out = tour.botOut ? tour.botOut : stderr;
  tour.bot = std::make_unique<AutoplayBot>(scene, bc);

  TouchScript script;
  for (const Shot& shot : Shots()) {
    shot.visit(tour, script, shot.file, tour.Shoot(shot.file));
    script.Then("tidy up", PlayerHand::DismissPopups());
  }
  runtime.Run(std::nullopt, [&] { return script.Poll(); });
  if (tour.botOut) std::fclose(tour.botOut);
  for (const std::string& part : script.skipped())
    if (part != "tidy up") engine::Log::Warning("tour: no " + part);
  return tour.writeFailed ? 1 : 0;
}

} // namespace Zavik::App

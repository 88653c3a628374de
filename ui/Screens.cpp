#include "ui/Screens.h"

#include "collection/MapPieceCollectionPopup.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/AssetPaths.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/View.h"
#include "shop/ShopButton.h"
#include "shop/ShopDataManager.h"
#include "shop/ShopPopup.h"
#include "shop/Toaster.h"
#include "ui/CollectionTemplates.h"
#include "ui/SharePicture.h"
#include "ui/ShopTemplates.h"
#include "ui/UiCollectionToaster.h"
#include "ui/UiScreenShape.h"
#include "ui/dialogs/CommonPopup.h"
#include "ui/dialogs/CountrySelectButton.h"
#include "ui/dialogs/CountrySelectPopup.h"
#include "ui/dialogs/NoticePopup.h"
#include "ui/dialogs/SettingPopup.h"
#include "ui/dialogs/UiFactory.h"
#include "ui/dialogs/UiPalette.h"
#include "ui/dialogs/UiSprites.h"
#include "ui/dialogs/WaitingDots.h"

namespace Zavik::UI {
namespace {

using engine::GameObject;
using engine::Scene;
using engine::Transform;
using engine::Vec2;
using F = UiFactory;
using P = UiPalette;

/// The title hint's capsule: the ink, nearly opaque.
constexpr engine::Color kHintPill{P::Ink.r, P::Ink.g, P::Ink.b, 0.82f};

/// Big numbers and titles: white fill with a navy outline and a soft drop, readable on the sky.
void Outlined(engine::Text* t, float width = 6) {
  t->outlineColor = P::Ink;
  t->outlineWidth = width;
  t->shadowColor = P::TextShadow;
  t->shadowOffset = {0, -8};
}

/// A white label with a soft drop, for text on coloured buttons.
void OnButton(engine::Text* t) {
  t->shadowColor = engine::Color(0, 0, 0, 0.18f);
  t->shadowOffset = {0, -4};
}

engine::View* AddView(GameObject& go, const char* name, engine::ViewTransition show,
                      engine::ViewTransition hide) {
  auto* view = go.AddComponent<engine::View>(name);
  view->showTransition = show;
  view->hideTransition = hide;
  return view;
}

/// The coin balance pill at the top left: a white capsule with the coin and the count. Returns
/// the counter; `coinIcon` receives the coin picture's rectangle (the flying coins' target).
UiCoinCount* CoinPill(Scene& scene, Transform* parent, engine::RectTransform** coinIcon) {
  GameObject* pill = F::Box(scene, parent, "CoinCount", {{0, 1}, {36, -56}, {320, 104}});
  F::Card(*pill, P::Card, 52);
  engine::Image* coin = F::Picture(scene, &pill->transform(), "Coin", UiSprites::Coin(),
                                   {{0, 0.5f}, {8, 0}, {88, 88}});
  if (coinIcon) *coinIcon = &coin->rectTransform();
  engine::Text* count = F::Label(scene, &pill->transform(), "Count", "0", 60, P::Ink,
                                 {{1, 0.5f}, {-28, 2}, {200, 80}});
  count->alignment = engine::TextAnchor::MiddleRight;
  auto* counter = pill->AddComponent<UiCoinCount>();
  counter->_coinText = count;
  return counter;
}

UITitle* BuildTitle(Scene& scene, Transform* root, Screens& out) {
  GameObject* go = F::Fill(scene, root, "Title");
  AddView(*go, "Title", engine::ViewTransition::Fade, engine::ViewTransition::Fade);
  Transform* tr = &go->transform();

  out.titleCoinCount = CoinPill(scene, tr, nullptr);

  engine::Text* logo = F::Term(scene, tr, "Logo", "Title", Screens::LOGO_FONT_SIZE, P::White,
                               {{0.5f, 1}, {0, -420}, {980, 290}});
  Outlined(logo, 10);
  GameObject* badge = F::Box(scene, tr, "SubtitleBadge", {{0.5f, 1}, {0, -700}, {620, 110}});
  F::Card(*badge, P::Start, 55);
  engine::Text* subtitle = F::Term(scene, &badge->transform(), "Subtitle", "Subtitle", 58, P::White,
                                   {{0.5f, 0.5f}, {0, 2}, {560, 90}});
  OnButton(subtitle);
  // The hint floats over the demo stack, whose pieces are dark and light alike: white letters on
  // a dark capsule read over any of them, on every shape and in every language.
  GameObject* hintPill = F::Box(scene, tr, "HowToPlayPill", {{0.5f, 0}, {0, 470}, {880, 88}});
  F::Card(*hintPill, kHintPill, 44, false)->raycastTarget = false;
  engine::Text* hint = F::Term(scene, &hintPill->transform(), "HowToPlay", "HowToPlay", 46,
                               P::White, {{0.5f, 0.5f}, {0, 2}, {820, 70}});
  OnButton(hint);

  // The map of the day, under the subtitle.
  engine::Button* daily =
      F::Button(scene, tr, "Daily", {{0.5f, 1}, {0, -870}, {560, 130}}, P::Rotate, 65);
  OnButton(F::Term(scene, &daily->transform(), "Label", "DailyButton", 56, P::White,
                   {{0.5f, 0.5f}, {0, 4}, {520, 100}}));
  out.dailyButton = daily;

  auto* title = go->AddComponent<UITitle>();
  title->view = go->GetComponent<engine::View>();
  title->dailyButton = daily;
  return title;
}

FooterMenu* BuildFooter(Scene& scene, Transform* root, Screens& out) {
  GameObject* go = F::Box(scene, root, "Footer", {{0.5f, 0}, {0, 0}, {1080, 400}});
  engine::View* view =
      AddView(*go, "Footer", engine::ViewTransition::SlideUp, engine::ViewTransition::SlideUp);
  view->showDuration = 0.3f;
  Transform* tr = &go->transform();

  engine::Button* start =
      F::Button(scene, tr, "StartButton", {{0.5f, 0}, {0, 120}, {500, 180}}, P::Start, 90);
  start->GetComponent<engine::Image>()->gradientBottom = P::StartBottom;
  engine::Text* startLabel = F::Term(scene, &start->transform(), "Label", "Start", 88, P::White,
                                     {{0.5f, 0.5f}, {0, 4}, {440, 120}});
  OnButton(startLabel);
  // In the label's place while the selected country's shapes are on their way.
  engine::Text* startDots = F::Label(scene, &start->transform(), "Waiting", ".", 160, P::White,
                                     {{0.5f, 0.5f}, {0, 30}, {440, 160}});
  OnButton(startDots);
  auto* dots = startDots->gameObject().AddComponent<UI::WaitingDots>();
  dots->label = startDots;
  startDots->gameObject().SetActive(false);
  out.startButton = start;

  // Collection progress: its object is switched on by the first Show of the collection record.
  engine::Button* book = F::Button(scene, tr, "CollectionButton",
                                   {{0.5f, 0}, {-390, 130}, {230, 160}}, P::Collection, 44);
  OnButton(F::Term(scene, &book->transform(), "Label", "Collection", 42, P::White,
                   {{0.5f, 1}, {0, -22}, {200, 56}}));
  engine::Text* bookCount = F::Label(scene, &book->transform(), "Count", "", 54, P::White,
                                     {{0.5f, 0}, {0, 22}, {210, 66}});
  OnButton(bookCount);
  auto* progress = book->gameObject().AddComponent<UiCollectionProgress>();
  progress->_button = book;
  progress->_textCount = bookCount;
  out.collectionButton = book;
  out.collectionProgress = progress;

  engine::Button* shop =
      F::Button(scene, tr, "ShopButton", {{0.5f, 0}, {390, 130}, {230, 160}}, P::Shop, 44);
  OnButton(F::Term(scene, &shop->transform(), "Label", "Shop", 42, P::White,
                   {{0.5f, 1}, {0, -22}, {200, 56}}));
  F::Picture(scene, &shop->transform(), "Coin", UiSprites::Coin(), {{0.5f, 0}, {0, 20}, {70, 70}});
  // The badge: shown by ShopButton while something can be bought.
  GameObject* badge =
      F::Box(scene, &shop->transform(), "Notification", {{1, 1}, {18, 18}, {64, 64}});
  auto* dot = badge->AddComponent<engine::Image>(engine::Color::Hex(0xE8413C));
  dot->shape = engine::ImageShape::Circle;
  dot->outlineColor = P::White;
  dot->outlineWidth = 5;
  dot->raycastTarget = false;
  F::Label(scene, &badge->transform(), "Mark", "!", 46, P::White, {{0.5f, 0.5f}, {0, 2}, {64, 64}});
  auto* shopButton = shop->gameObject().AddComponent<ShopButton>();
  shopButton->shopButton = shop;
  shopButton->notificationIcon = badge;
  out.shopButton = shop;
  out.shop = shopButton;

  // The country button shows the selected country's flag and opens the country dialog; in the
  // footer it is there at the title and on the result screen.
  engine::Button* country =
      F::Button(scene, tr, "CountryButton", {{0.5f, 0}, {390, 312}, {200, 84}}, P::Card, 42);
  engine::Image* flag =
      F::Picture(scene, &country->transform(), "Flag", nullptr, {{0.5f, 0.5f}, {0, 0}, {112, 62}});
  out.countryButton = country;
  auto* select = country->gameObject().AddComponent<CountrySelectButton>();
  select->mainButton = country;
  select->countryImage = flag;

  auto* footer = go->AddComponent<FooterMenu>();
  footer->view = view;
  footer->startButton = start;
  footer->startLabel = &startLabel->gameObject();
  footer->startWaiting = &startDots->gameObject();
  footer->collectionProgress = progress;
  footer->shopButton = shopButton;
  return footer;
}

UiInplay* BuildInplay(Scene& scene, Transform* root, Screens& out) {
  // Built inactive: its before-first-frame step (the subscriptions) waits for the first spawn.
  GameObject* go = F::Fill(scene, root, "Inplay", false);
  engine::View* view =
      AddView(*go, "Inplay", engine::ViewTransition::Fade, engine::ViewTransition::Fade);
  Transform* tr = &go->transform();

  GameObject* scoreCard = F::Box(scene, tr, "ScoreCard", {{0.5f, 1}, {0, -56}, {300, 230}});
  F::Card(*scoreCard, engine::Color(1, 1, 1, 0.92f), 56);
  F::Term(scene, &scoreCard->transform(), "Label", "Count", 42, P::InkSoft,
          {{0.5f, 1}, {0, -22}, {260, 56}});
  engine::Text* score = F::Label(scene, &scoreCard->transform(), "Score", "0", 140, P::Ink,
                                 {{0.5f, 0}, {0, 14}, {280, 150}});

  engine::Button* setting =
      F::Button(scene, tr, "SettingButton", {{1, 1}, {-36, -56}, {124, 124}}, P::Setting, 62);
  F::Picture(scene, &setting->transform(), "Gear", UiSprites::Gear(),
             {{0.5f, 0.5f}, {0, 2}, {76, 76}});
  out.settingButton = setting;

  // Low in the corner, below the ground's right end (the ground's lowest edge is about 330
  // units above the bottom on every screen shape the camera frames).
  engine::Button* rotate =
      F::Button(scene, tr, "RotateButton", {{1, 0}, {-48, 48}, {230, 230}}, P::Rotate, 115);
  F::Picture(scene, &rotate->transform(), "Arrow", UiSprites::TurnArrow(),
             {{0.5f, 0.5f}, {0, 22}, {124, 124}});
  OnButton(F::Term(scene, &rotate->transform(), "Label", "Rotate", 40, P::White,
                   {{0.5f, 0}, {0, 18}, {200, 50}}));
  out.rotateButton = rotate;

  // The notice rests beyond the right edge (local x 0 in its slot) and slides in by 450,
  // below the count card with a clear gap (the card ends 286 units from the top). Its card
  // sits 40 units inside the moving object, so that the card's soft shadow stays off screen
  // while it rests, and ends 30 units short of the edge when shown.
  GameObject* slot = F::Box(scene, tr, "ToasterSlot", {{1, 1}, {0, -395}, {0, 0}});
  GameObject* toast =
      F::Box(scene, &slot->transform(), "CollectionToaster", {{0, 0.5f}, {0, 0}, {420, 150}});
  GameObject* toastCard =
      F::Box(scene, &toast->transform(), "Card", {{0, 0.5f}, {40, 0}, {380, 150}});
  F::Card(*toastCard, P::Card, 40);
  Transform* card = &toastCard->transform();
  engine::Image* toastFlag =
      F::Picture(scene, card, "Flag", nullptr, {{0, 0.5f}, {22, 0}, {100, 60}});
  F::Term(scene, card, "Label", "NewRegion", 34, P::Start, {{1, 1}, {-20, -18}, {226, 50}});
  engine::Text* toastCount =
      F::Label(scene, card, "Count", "", 58, P::Ink, {{1, 0}, {-20, 16}, {226, 70}});
  auto* toaster = toast->AddComponent<UiCollectionToaster>();
  toaster->countryIcon = toastFlag;
  toaster->textCount = toastCount;

  auto* inplay = go->AddComponent<UiInplay>();
  inplay->uIView = view;
  inplay->scoreText = score;
  inplay->btnRotate = rotate;
  inplay->btnSetting = setting;
  inplay->collectionToaster = toaster;
  return inplay;
}

/// A block of the result card that fades in on its own.
engine::CanvasGroup* Block(Scene& scene, Transform* card, const char* name, const Placement& at,
                           Transform** content) {
  GameObject* go = F::Box(scene, card, name, at);
  *content = &go->transform();
  return go->AddComponent<engine::CanvasGroup>();
}

UiResult* BuildResult(Scene& scene, Transform* root, const ScreensConfig& config,
                      FooterMenu* footer, Screens& out) {
  // Built inactive: its listener on the start button is registered at its first showing.
  GameObject* go = F::Fill(scene, root, "Result", false);
  engine::View* view =
      AddView(*go, "Result", engine::ViewTransition::Scale, engine::ViewTransition::Fade);
  view->showDuration = 0.3f;
  Transform* tr = &go->transform();
  auto* result = go->AddComponent<UiResult>();

  engine::RectTransform* coinTarget = nullptr;
  out.resultCoinCount = CoinPill(scene, tr, &coinTarget);

  GameObject* card = F::Box(scene, tr, "Card", {{0.5f, 0.5f}, {0, 170}, {840, 880}});
  F::Card(*card, P::Card, 64);
  Transform* c = &card->transform();

  // Header: the country's flag on a coloured ribbon with the result title.
  GameObject* ribbon = F::Box(scene, c, "Ribbon", {{0.5f, 1}, {0, 56}, {620, 130}});
  F::Card(*ribbon, P::Start, 65)->depth = 10;
  OnButton(F::Term(scene, &ribbon->transform(), "Label", "Result", 68, P::White,
                   {{0.5f, 0.5f}, {50, 4}, {400, 90}}));
  engine::Image* flag =
      F::Picture(scene, &ribbon->transform(), "Flag", nullptr, {{0, 0.5f}, {36, 0}, {120, 72}});

  Transform* scoreBlock = nullptr;
  engine::CanvasGroup* scoreGroup =
      Block(scene, c, "ScoreBlock", {{0.5f, 1}, {0, -110}, {700, 330}}, &scoreBlock);
  F::Term(scene, scoreBlock, "Label", "Count", 52, P::InkSoft, {{0.5f, 1}, {0, -10}, {600, 70}});
  engine::Text* currentScore =
      F::Label(scene, scoreBlock, "Score", "0", 210, P::Ink, {{0.5f, 0}, {0, 10}, {680, 230}});

  Transform* bestBlock = nullptr;
  engine::CanvasGroup* bestGroup =
      Block(scene, c, "BestBlock", {{0.5f, 1}, {0, -470}, {600, 120}}, &bestBlock);
  F::Card(bestBlock->gameObject(), P::CardTint, 60, false);
  engine::Text* bestLabel =
      F::Term(scene, bestBlock, "Label", "Best", 52, P::InkSoft, {{0, 0.5f}, {48, 0}, {260, 80}});
  bestLabel->alignment = engine::TextAnchor::MiddleLeft;
  engine::Text* bestScore =
      F::Label(scene, bestBlock, "Score", "0", 72, P::Ink, {{1, 0.5f}, {-48, 2}, {260, 90}});
  bestScore->alignment = engine::TextAnchor::MiddleRight;

  // "New best!" on a gold ribbon over the best row's right end; shown by the result screen.
  GameObject* badge = F::Box(scene, c, "NewBest", {{0.5f, 1}, {210, -418}, {330, 86}}, false);
  F::Card(*badge, P::Gold, 43);
  OnButton(F::Term(scene, &badge->transform(), "Label", "NewBest", 46, P::White,
                   {{0.5f, 0.5f}, {0, 2}, {310, 70}}));

  Transform* coinBlock = nullptr;
  engine::CanvasGroup* coinGroup =
      Block(scene, c, "CoinBlock", {{0.5f, 1}, {0, -640}, {600, 150}}, &coinBlock);
  GameObject* coinAt = F::Box(scene, coinBlock, "CoinAt", {{0.5f, 0.5f}, {-110, 0}, {0, 0}});
  F::Picture(scene, &coinAt->transform(), "Coin", UiSprites::Coin(),
             {{0.5f, 0.5f}, {0, 0}, {120, 120}});
  engine::Text* gain =
      F::Label(scene, coinBlock, "Gain", "+0", 104, P::Gold, {{0.5f, 0.5f}, {120, 4}, {300, 130}});
  gain->alignment = engine::TextAnchor::MiddleLeft;
  gain->outlineColor = P::White;
  gain->outlineWidth = 4;

  // The flying coins start on the gain's coin and are drawn above everything of the screen.
  GameObject* flyRoot =
      F::Box(scene, &coinAt->transform(), "FlyingCoins", {{0.5f, 0.5f}, {0, 0}, {0, 0}}, false);
  for (int i = 0; i < config.flyingCoinCount; ++i) {
    engine::Image* coin = F::Picture(scene, &flyRoot->transform(), "FlyingCoin", UiSprites::Coin(),
                                     {{0.5f, 0.5f}, {0, 0}, {84, 84}}, {1, 1, 1, 0});
    result->_flyingCoins.push_back(coin);
  }

  result->uiView = view;
  result->countryIcon = flag;
  result->textCurrentScore = currentScore;
  result->textBestScore = bestScore;
  result->_flyingTarget = coinTarget;
  result->_flyingCoinRoot = flyRoot;
  result->_uiCoinCount = out.resultCoinCount;
  result->_gainCoinText = gain;
  result->scoreCanvasGroup = scoreGroup;
  result->bestScoreCanvasGroup = bestGroup;
  result->coinCanvasGroup = coinGroup;
  result->newBestBadge = badge;
  engine::Text* daily =
      F::Label(scene, c, "Daily", "", 38, P::InkSoft, {{0.5f, 1}, {0, -790}, {780, 70}});
  daily->minFontSize = 24;
  daily->gameObject().SetActive(false);
  result->textDaily = daily;

  // Share: the picture card of the game just ended; where it went shows under the card.
  engine::Button* share =
      F::Button(scene, c, "Share", {{1, 1}, {-110, -70}, {190, 96}}, P::Rotate, 48);
  OnButton(F::Term(scene, &share->transform(), "Label", "Share", 44, P::White,
                   {{0.5f, 0.5f}, {0, 3}, {170, 80}}));
  engine::Text* saved =
      F::Label(scene, c, "Saved", "", 30, P::InkSoft, {{0.5f, 0}, {0, 30}, {800, 50}});
  saved->minFontSize = 16;
  saved->gameObject().SetActive(false);
  auto* sharer = go->AddComponent<SharePicture>();
  sharer->shareButton = share;
  sharer->textSaved = saved;
  out.sharePicture = sharer;
  out.shareButton = share;
  result->footerMenu = footer;
  return result;
}

} // namespace

Screens BuildScreens(Scene& scene, const ScreensConfig& config) {
  Screens out;
  Scene::BuildScope scope(scene);
  NoticePopup::RegisterTemplate();
  SettingPopup::RegisterTemplate();
  CommonPopup::RegisterTemplate();
  CountrySelectPopup::RegisterTemplate();
  ShareCard::RegisterTemplate();
  RegisterCollectionTemplates();
  RegisterShopTemplates();

  GameObject* root = scene.CreateGameObject("Screens");
  auto* canvas = root->AddComponent<engine::Canvas>();
  // The canvases match the screen's width or height by its shape (UiScreenShape).
  root->AddComponent<UiScreenShape>()->canvas = canvas;
  canvas->sortingOrder = config.sortingOrder;
  engine::GetRectTransform(*root);
  out.canvas = canvas;
  Transform* tr = &root->transform();

  // Hierarchy order is drawing order: the footer comes above the result screen.
  UITitle* title = BuildTitle(scene, tr, out);
  UiInplay* inplay = BuildInplay(scene, tr, out);
  FooterMenu* footer = nullptr;
  // The result screen references the footer, which must be drawn after it: build the footer's
  // object later in the hierarchy but create it first.
  GameObject* resultSlot = F::Fill(scene, tr, "ResultLayer");
  footer = BuildFooter(scene, tr, out);
  UiResult* result = BuildResult(scene, &resultSlot->transform(), config, footer, out);
  // Last, so that it draws over every screen.
  out.saveProblemNotice = SaveProblemNotice::Build(scene, tr);

  title->footerMenu = footer;
  out.uiTitle = title;
  out.footerMenu = footer;
  out.uiInplay = inplay;
  out.uiResult = result;

  // The shop's catalogue and purchases; the shop button and dialog reach it as
  // ShopDataManager::I().
  auto* shopData = scene.CreateGameObject("ShopDataManager", tr)->AddComponent<ShopDataManager>();
  shopData->shopDataBase = std::make_shared<const ShopDataBase>(ShopDataBase::Load(
      config.assetsRoot.empty() ? engine::AssetPaths::Root() : config.assetsRoot));
  out.shopDataManager = shopData;

  auto* manager = root->AddComponent<UiManager>();
  manager->uiTitle = title;
  manager->uiInplay = inplay;
  manager->uiResult = result;
  out.uiManager = manager;
  out.adScreens = AdScreens::Build(scene);
  return out;
}

} // namespace Zavik::UI

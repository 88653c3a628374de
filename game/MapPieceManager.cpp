#include "game/MapPieceManager.h"

#include <algorithm>

#include "data/SaveDataExtension.h"
#include "data/SaveDataKeys.h"
#include "data/UserRepository.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/platform/AssetFile.h"
#include "engine/platform/PageHint.h"
#include "engine/reactive/Lifetime.h"
#include "engine/render/TextMesh3D.h"
#include "game/CountryCatalogue.h"
#include "game/ScreenMessages.h"

namespace Zavik {

MapPieceManager::MapPieceManager()
    : getUserUseCase(std::make_shared<GetUserUseCase>(std::make_shared<UserRepository>())),
      selectCounrtyUseCase(
          std::make_shared<SelectCountryUseCase>(std::make_shared<UserRepository>())) {}

namespace {
// The page fetches the stored country's shapes before its first frame on the next visit.
void NoteStoredCountry(Constants::Country country) {
  engine::NotePageHint("country", std::string(EnumName(country)));
}
} // namespace

void MapPieceManager::Start() {
  if (auto user = getUserUseCase->Execute(Unit{})) {
    SetCurrentCountry(user->CurrentCountry().Value());
    NoteStoredCountry(user->CurrentCountry().Value());
  }
  SelectFallbackCountry();
  if (collectionManager) collectionManager->LoadProgress(countrySettings);

  // The manager lives as long as the scene; its subscriptions end with it.
  subscriptions.Add(ScreenMessages::OnClickRestartMessage::ReceiveGlobal(
      [this](ScreenMessages::OnClickRestartMessage&) {
        DeletePieces();
        // every game of the day's map draws its sequence from the start
        if (daily) dailyDraw = daily->Draws();
      }));
  subscriptions.Add(
      ScreenMessages::OnClosedMessage::ReceiveGlobal([this](ScreenMessages::OnClosedMessage& m) {
        // The dialog ends the map of the day: the country marked in it is the player's choice,
        // the day's own country too (then it is stored without a change of entry).
        const bool wasDaily = daily.has_value();
        daily.reset();
        dailyDraw.reset();
        dailyEntry = nullptr;
        const CountryModel* now = currentCountrySetting.Value();
        if (wasDaily && now && now->Country == m.SelectedCountry())
          selectCounrtyUseCase->Execute(now->Country);
        SetCurrentCountry(m.SelectedCountry());
      }));
  subscriptions.Add(currentCountrySetting.Subscribe([this](const CountryModel* entry) {
    // The stand-in for a stored country the catalogue does not know is not the player's choice,
    // nor is the day's map: the stored value stays until another country is selected.
    if (entry == fallbackEntry || (entry && entry == dailyEntry)) return;
    fallbackEntry = nullptr;
    selectCounrtyUseCase->Execute(entry->Country);
    NoteStoredCountry(entry->Country);
  }));
}

void MapPieceManager::Update() {
  if (awaitedShapes.empty() || engine::AssetArrivals() == seenArrivals) return;
  seenArrivals = engine::AssetArrivals();
  RegisterArrivedShapes();
}

void MapPieceManager::RegisterArrivedShapes() {
  for (size_t i = 0; i < awaitedShapes.size();) {
    const Constants::Country country = awaitedShapes[i];
    const CountryModel* model = nullptr;
    for (const CountryModel& m : countrySettings)
      if (m.Country == country) model = &m;
    if (!model || engine::AssetArriving(CountryCatalogue::AssetPath(assetsRoot, country))) {
      ++i;
      continue;
    }
    awaitedShapes.erase(awaitedShapes.begin() + static_cast<std::ptrdiff_t>(i));
    std::string error;
    auto asset = CountryCatalogue::LoadShapes(assetsRoot, *model, &error);
    if (!asset) {
      // Its pieces are never handed out: the country stays as it is shown while arriving.
      engine::Log::Error("country shapes: " + error);
      continue;
    }
    CountryCatalogue::RegisterRegionTemplates(gameObject().scene(), *asset);
    missingShapes.erase(std::remove(missingShapes.begin(), missingShapes.end(), country),
                        missingShapes.end());
    engine::Log::Info("Country shapes: " + std::string(EnumName(country)) + " arrived");
    shapesArrived.OnNext(country);
  }
}

bool MapPieceManager::HasShapes(Constants::Country country) const {
  return std::find(missingShapes.begin(), missingShapes.end(), country) == missingShapes.end();
}

bool MapPieceManager::CurrentCountryReady() const {
  const CountryModel* current = currentCountrySetting.Value();
  return current && HasShapes(current->Country);
}

void MapPieceManager::AwaitShapes(Constants::Country country) {
  if (!HasShapes(country)) return;
  missingShapes.push_back(country);
  awaitedShapes.push_back(country);
}

void MapPieceManager::SelectFallbackCountry() {
  if (currentCountrySetting.Value() || countrySettings.empty()) return;
  const CountryModel* fallback = &countrySettings.front();
  for (const CountryModel& model : countrySettings)
    if (model.Country == Constants::Country::USA) fallback = &model;
  const auto stored = SaveDataExtension::LoadInt(SaveDataKeys::KEY_COUNTRY, 0);
  engine::Log::Warning("stored country " + std::to_string(stored) +
                       " is not in the catalogue; playing " +
                       std::string(EnumName(fallback->Country)));
  fallbackEntry = fallback;
  currentCountrySetting.SetValue(fallback);
}

void MapPieceManager::OnDestroy() {
  subscriptions.Clear();
}

void MapPieceManager::SetCurrentCountry(Constants::Country country) {
  for (const CountryModel& model : countrySettings) {
    if (model.Country == country) {
      // The property holds a pointer into countrySettings, so the vector must not be resized or
      // reordered while a country is selected.
      currentCountrySetting.SetValue(&model);
      return;
    }
  }
}

float MapPieceManager::LabelMinCapHeight() const {
  const CameraFraming* framing = cameraFraming.get();
  const float width = framing ? framing->ViewWidthAtPieces() : 0;
  // Without a camera: the view of the default ground on a 9:16 screen.
  return MapPiece::LABEL_MIN_CAP_SCREEN_SHARE * (width > 0 ? width : 9.09f);
}

void MapPieceManager::StartDaily(const DailyMap& map) {
  for (const CountryModel& model : countrySettings) {
    if (model.Country != map.country) continue;
    daily = map;
    dailyDraw = map.Draws();
    dailyEntry = &model;
    currentCountrySetting.SetValue(&model);
    return;
  }
}

MapPiece* MapPieceManager::SpawnPiece(engine::Vec3 position) {
  MapPiece* piece = DrawPiece();
  if (!piece) return nullptr;
  // Listed before Spawn, so receivers of the spawn message already find the piece in PieceList.
  pieceList.emplace_back(piece);
  piece->Spawn(position);
  return piece;
}

MapPiece* MapPieceManager::DrawPiece() {
  const CountryModel* country = currentCountrySetting.Value();
  // The catalogue guarantees regions for every country; an empty one draws nothing rather
  // than reading outside the list.
  if (!country || country->StateSettingList.empty()) return nullptr;
  // A country whose shapes are still on their way has no templates yet: nothing is drawn, so
  // the day's sequence is not advanced either.
  if (!HasShapes(country->Country)) return nullptr;
  const int n = static_cast<int>(country->StateSettingList.size());
  const int index = dailyDraw ? dailyDraw->Next(n) : engine::Random::Range(0, n);
  MapPiece* piece =
      CreatePiece(country->StateSettingList[static_cast<size_t>(index)], country->TextPosZ);
  currentPiece = piece;
  return piece;
}

MapPiece* MapPieceManager::CreatePiece(const StateSetting& setting, float textPosZ) {
  engine::Scene& scene = gameObject().scene();
  engine::GameObject* pieceObject = scene.Instantiate(setting.Prefab, mapPieceRoot.get());
  if (!pieceObject) return nullptr;
  auto* piece = pieceObject->GetComponent<MapPiece>();
  engine::GameObject* label = scene.Instantiate(mapPieceTextPrefab, &pieceObject->transform());
  auto* text = label ? label->GetComponentInChildren<engine::TextMesh3D>(true) : nullptr;
  // Init must precede Spawn because it takes mass and scale from the full-size piece. A missing
  // label is passed as nullptr, which MapPiece accepts.
  if (piece) piece->Init(setting, text, textPosZ);
  return piece;
}

void MapPieceManager::DeletePieces() {
  for (auto& piece : pieceList)
    if (piece) engine::Destroy(&piece->gameObject());
  pieceList.clear();
  currentPiece.reset();
}

} // namespace Zavik

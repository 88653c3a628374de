#pragma once
// MapPieceManager: holds the country catalogue and the selected country,
// draws the next region at random, creates and spawns its piece, and removes
// every piece when a new game starts.

#include <memory>
#include <string>
#include <vector>

#include "common/InterfaceRef.h"
#include "common/Singleton.h"
#include "data/GetUserUseCase.h"
#include "data/SelectCountryUseCase.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/reactive/CompositeDisposable.h"
#include "engine/reactive/Subject.h"
#include "game/CameraFraming.h"
#include "game/CountryModel.h"
#include "game/CountrySettingProperty.h"
#include "game/DailyMap.h"
#include "game/IMapPieceCollection.h"
#include "game/MapPiece.h"

namespace Zavik {

class MapPieceManager : public Common::Singleton<MapPieceManager> {
public:
  MapPieceManager();

  /// The catalogue in authored order (set in the scene before the creation steps run).
  std::vector<CountryModel> countrySettings;
  /// Template name of the name label (a 3D text object).
  std::string mapPieceTextPrefab;
  /// Parent of every piece created.
  engine::Ref<engine::Transform> mapPieceRoot;
  /// The collection record, loaded at start-up and asked by every spawned piece.
  Common::InterfaceRef<IMapPieceCollection> collectionManager;
  /// The game camera's framing, which sets how large the labels' letters must be.
  engine::Ref<CameraFraming> cameraFraming;
  /// The assets folder the countries' files are read from when they arrive late.
  std::string assetsRoot;

  /// The selected country's entry: current one at once (if any), then every change.
  const CountrySettingProperty& CurrentCountrySetting() const { return currentCountrySetting; }
  /// The whole catalogue.
  const std::vector<CountryModel>& CountryModels() const { return countrySettings; }
  /// Every piece created since the last clear, in creation order.
  const std::vector<engine::Ref<MapPiece>>& PieceList() const { return pieceList; }
  /// The smallest cap height (world units at the pieces' plane) a label's letters may have: a
  /// fixed share of the screen's width as the camera frames it now.
  float LabelMinCapHeight() const;
  /// The piece drawn last; missing after a clear or once destroyed.
  MapPiece* CurrentPiece() const { return currentPiece.get(); }

  /// Draws, creates and spawns the next piece of the selected country at `position`'s height.
  /// Returns nullptr when no country with regions is selected.
  MapPiece* SpawnPiece(engine::Vec3 position);
  /// Selects the catalogue entry of `country`; nothing changes when it has none.
  void SetCurrentCountry(Constants::Country country);

  /// True when the pieces of `country` can be made: its shapes are in. A page brings most
  /// countries' shapes after its first frame; until then none of their pieces is handed out.
  bool HasShapes(Constants::Country country) const;
  /// True when a country is selected and its pieces can be made.
  bool CurrentCountryReady() const;
  /// Notes that `country`'s shapes are still on their way (its catalogue entry is in): its
  /// piece templates are made once its file has come in, looked for whenever a package
  /// arrives (engine::AssetArrivals).
  void AwaitShapes(Constants::Country country);
  /// The country whose shapes have just come in (its pieces can be made from now on).
  engine::Observable<Constants::Country> OnShapesArrived() const {
    return shapesArrived.AsObservable();
  }

  /// Plays the map of the day: its country (in memory: the player's stored choice stays) and
  /// its draw sequence, from the start at every game, until a country is chosen in the dialog.
  void StartDaily(const DailyMap& map);
  /// The map of the day being played, if any.
  const std::optional<DailyMap>& Daily() const { return daily; }

  /// Starts before the collection manager, which reads the record loaded here.
  int ExecutionOrder() const override { return engine::StartOrder::MapPieceManager; }

protected:
  void Start() override;
  /// Registers the templates of countries whose files have come in since the last frame.
  void Update() override;
  void OnDestroy() override;

private:
  MapPiece* DrawPiece();
  MapPiece* CreatePiece(const StateSetting& setting, float textPosZ);
  void DeletePieces();
  /// Reads the files of awaited countries that are there now and makes their templates.
  void RegisterArrivedShapes();
  /// With no catalogue entry for the stored country, plays USA (else the first entry) in memory.
  void SelectFallbackCountry();

  CountrySettingProperty currentCountrySetting;
  std::shared_ptr<IGetUserUseCase> getUserUseCase;
  std::shared_ptr<ISelectCountryUseCase> selectCounrtyUseCase;
  std::vector<engine::Ref<MapPiece>> pieceList;
  engine::Ref<MapPiece> currentPiece;
  /// The entry played in place of an unknown stored country, until another is selected.
  const CountryModel* fallbackEntry = nullptr;
  /// The entry of the map of the day, which is not stored as the player's choice either.
  const CountryModel* dailyEntry = nullptr;
  std::optional<DailyMap> daily;
  std::optional<DailyMap::Draw> dailyDraw;
  engine::CompositeDisposable subscriptions;
  /// Countries whose pieces cannot be made yet (their shapes are on their way), and those of
  /// them whose file is still looked for.
  std::vector<Constants::Country> missingShapes, awaitedShapes;
  int seenArrivals = 0;
  engine::Subject<Constants::Country> shapesArrived;
};

} // namespace Zavik

#pragma once
// A scene with only the shop's manager over a catalogue of the test's own, on
// an in-memory store (or one the test installs), with the profile and the
// balance loaded from it as the game manager does at start-up.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "data/CoinRepository.h"
#include "data/SaveDataExtension.h"
#include "data/SaveDataKeys.h"
#include "data/UserRepository.h"
#include "engine/core/Scene.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/prefs/PlayerPrefs.h"
#include "shop/ShopDataManager.h"
#include "tests/support/ProcessReset.h"

namespace shoptest {

using namespace Zavik;

/// Articles 10001.. at the given prices, in that order.
inline std::vector<ShopItemData> Articles(std::initializer_list<int> prices) {
  std::vector<ShopItemData> out;
  int id = 10001;
  for (int price : prices)
    out.push_back({.Id = id, .Price = price, .Name = "G" + std::to_string(id % 10000)}), ++id;
  return out;
}

class ShopTest : public ::testing::Test {
protected:
  /// Loads the profile and balance from the store in use, after storing `coins`, and gives the
  /// manager (made on the first call) the catalogue `items`.
  void Build(std::vector<ShopItemData> items, int coins) {
    engine::PlayerPrefs::SetInt(SaveDataKeys::KEY_COIN, coins);
    UserRepository().LoadUser();
    CoinRepository().LoadCoin();
    if (!manager) {
      engine::Scene::BuildScope scope(scene);
      manager = scene.CreateGameObject("Shop")->AddComponent<ShopDataManager>();
    }
    manager->shopDataBase = std::make_shared<const ShopDataBase>(std::move(items));
  }
  void SetUp() override {
    engine::PlayerPrefs::SetStore(std::make_shared<engine::MemoryPreferenceStore>());
  }
  void TearDown() override { engine::PlayerPrefs::SetStore(nullptr); }

  static int Balance() { return CoinRepository().GetCoin().Value(); }
  static std::vector<int32_t> Owned() {
    const auto& list = UserRepository().GetUser()->OwnedItemIds();
    return std::vector<int32_t>(list.begin(), list.end());
  }
  static std::vector<int32_t> StoredOwned() {
    const auto list = SaveDataExtension::LoadList(SaveDataKeys::KEY_OWNED_ITEMS);
    return std::vector<int32_t>(list.begin(), list.end());
  }
  static int StoredCoins() { return engine::PlayerPrefs::GetInt(SaveDataKeys::KEY_COIN, -1); }

  Zavik::TestSupport::ProcessStateScope processState;
  engine::Scene scene;
  ShopDataManager* manager = nullptr;
};

} // namespace shoptest

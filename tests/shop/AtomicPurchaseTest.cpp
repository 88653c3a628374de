// A purchase is one commit of the store: a child process buys article after
// article and reports each one once Buy has returned; the parent kills it at a
// random moment and reopens the store. Whatever moment the kill hit, every
// article owned was paid for and every coin missing bought an article: the
// stored balance is the starting balance minus the prices of exactly the
// articles in the stored owned list, and every reported purchase is there.

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <random>
#include <thread>

#include "ShopFixture.h"
#include "engine/prefs/PreferenceStore.h"
#include "tests/support/TempFolder.h"

namespace shoptest {
namespace {

constexpr int kStartCoins = 1'000'000;
constexpr int kArticles = 4000;

/// Article i (0 the free default) costs 1 + i % 7 coins.
std::vector<ShopItemData> Catalogue() {
  std::vector<ShopItemData> items;
  for (int i = 0; i < kArticles; ++i)
    items.push_back({.Id = 10001 + i, .Price = i == 0 ? 0 : 1 + i % 7});
  return items;
}

class AtomicPurchase : public ShopTest {
protected:
  [[noreturn]] void BuyerChild(const std::filesystem::path& file, int out) {
    engine::PlayerPrefs::SetStore(engine::PreferenceStore::Open(file));
    Build(Catalogue(), kStartCoins);
    const int ready = 0; // the start-up's writes are done: the parent's clock starts now
    if (write(out, &ready, sizeof ready) != sizeof ready) _exit(1);
    for (int i = 1; i < kArticles; ++i) {
      if (!manager->Buy(*manager->GetItemDataByIndex(i))) _exit(2);
      if (write(out, &i, sizeof i) != sizeof i) _exit(1);
    }
    // Bought out before the kill came: wait for it.
    for (;;) pause();
  }

  struct Outcome {
    int reported = 0;
    std::vector<int32_t> owned;
    int coins = -1;
  };

  Outcome KillOnce(const std::filesystem::path& file, std::chrono::microseconds after) {
    int fds[2];
    EXPECT_EQ(pipe(fds), 0);
    const pid_t child = fork();
    if (child == 0) {
      close(fds[0]);
      BuyerChild(file, fds[1]);
    }
    close(fds[1]);
    int32_t v = -1;
    EXPECT_EQ(read(fds[0], &v, sizeof v), ssize_t(sizeof v));
    EXPECT_EQ(v, 0) << "the child reports its start-up first";
    std::this_thread::sleep_for(after);
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    Outcome o;
    while (read(fds[0], &v, sizeof v) == sizeof v) o.reported = v;
    close(fds[0]);

    auto store = engine::PreferenceStore::Open(file);
    EXPECT_TRUE(store->movedAsidePath().empty());
    engine::PlayerPrefs::SetStore(std::move(store));
    o.owned = StoredOwned();
    o.coins = StoredCoins();
    engine::PlayerPrefs::SetStore(nullptr);
    return o;
  }
};

TEST_F(AtomicPurchase, AKilledPurchaseLeavesTheItemAndItsCoinsTogether) {
  std::mt19937 rng(20240917);
  const std::vector<ShopItemData> catalogue = Catalogue();
  int rounds = 0, purchases = 0; // rounds: kills judged
  for (int round = 0; round < 40; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    Zavik::TestSupport::TempFolder folder("shop-kill");
    const auto after = std::chrono::microseconds(200 + rng() % 15000);
    Outcome o = KillOnce(folder.path() / "prefs.db", after);
    ASSERT_GE(o.coins, 0) << "the start-up's balance was stored before the kill";
    ++rounds;
    // The owned list is the default followed by the articles bought, in catalogue order.
    const size_t bought = o.owned.empty() ? 0 : o.owned.size() - 1;
    int64_t paid = 0;
    for (size_t k = 0; k < o.owned.size(); ++k) {
      ASSERT_EQ(o.owned[k], 10001 + int(k));
      paid += catalogue[k].Price;
    }
    EXPECT_EQ(o.coins, kStartCoins - paid) << bought << " articles owned";
    EXPECT_GE(int(bought), o.reported) << "a purchase reported done was lost";
    purchases += int(bought);
  }
  std::printf("[atomic purchase] %d kills judged, %d purchases each whole\n", rounds, purchases);
  EXPECT_GT(purchases, 0);
}

} // namespace
} // namespace shoptest

// Stored values the game did not write, met by the whole game: text under every integer key it
// reads, and lists far larger than the catalogue can need.

#include <chrono>
#include <fstream>
#include <set>

#include "collection/MapPieceCollectionManager.h"
#include "data/SaveDataExtension.h"
#include "data/SaveDataKeys.h"
#include "data/UserRepository.h"
#include "engine/prefs/Base64.h"
#include "engine/prefs/PreferenceStore.h"
#include "tests/e2e/GameRun.h"

namespace Zavik::Test {
namespace {

namespace fs = std::filesystem;

/// Forwards to the game's store and notes every key read as an integer.
class IntReadRecorder final : public engine::IPreferenceStore {
public:
  // Both arguments are kept as references, so the wrapped store and the key set must outlive the
  // recorder.
  IntReadRecorder(engine::IPreferenceStore& inner, std::set<std::string>& keys)
      : inner_(inner), keys_(keys) {}
  bool HasKey(std::string_view k) override { return inner_.HasKey(k); }
  engine::PrefKind KindOf(std::string_view k) override { return inner_.KindOf(k); }
  // The key is noted before the call is forwarded, so a key that is absent and yields the default
  // `d` is recorded too. The set folds repeated reads into one entry.
  int32_t GetInt(std::string_view k, int32_t d) override {
    keys_.emplace(k);
    return inner_.GetInt(k, d);
  }
  void SetInt(std::string_view k, int32_t v) override { inner_.SetInt(k, v); }
  // String reads pass through unnoted: the test plants text, which is damage only where an integer
  // is expected.
  std::string GetString(std::string_view k, std::string_view d) override {
    return inner_.GetString(k, d);
  }
  void SetString(std::string_view k, std::string_view v) override { inner_.SetString(k, v); }
  void DeleteKey(std::string_view k) override { inner_.DeleteKey(k); }
  void Flush() override { inner_.Flush(); }
  void Transaction(const std::function<void()>& body) override { inner_.Transaction(body); }
  bool HasUnsavedChanges() override { return inner_.HasUnsavedChanges(); }
  void CopyValue(std::string_view from, std::string_view to) override {
    inner_.CopyValue(from, to);
  }
  bool SameValue(std::string_view a, std::string_view b) override { return inner_.SameValue(a, b); }
  int NoticesRaised() override { return inner_.NoticesRaised(); }

private:
  engine::IPreferenceStore& inner_;
  std::set<std::string>& keys_;
};

// A file that cannot be opened gives an empty string, so the searches for log lines then fail
// rather than pass.
std::string ReadText(const fs::path& p) {
  std::ifstream in(p);
  return {std::istreambuf_iterator<char>(in), {}};
}

/// Writes values into the store file of `folder` before the game starts.
void Seed(const fs::path& folder, const std::function<void()>& write) {
  auto store = std::shared_ptr<engine::PreferenceStore>(
      engine::PreferenceStore::Open(folder / engine::PreferenceStore::kDefaultFileName));
  engine::PlayerPrefs::SetStore(store);
  write();
  // The global store is detached before returning, so the launch that follows does not go on using
  // this instance.
  engine::PlayerPrefs::SetStore(nullptr);
}

} // namespace

struct StoredValuesRun : GameRun {
  /// Launch, with every integer read of the game noted into `keys`.
  void LaunchRecording(std::set<std::string>& keys) {
    engine::RuntimeOptions o;
    o.mode = engine::GraphicsMode::Headless;
    o.dataDir = dir.string();
    o.assetsDir = ZAVIK_SOURCE_DIR "/assets";
    o.lang = "en";
    o.seed = 1;
    rt = engine::Runtime::Create(o);
    ASSERT_TRUE(rt);
    // The recorder goes in after the runtime is created and before the scene is assembled, so
    // reads made while the game is being built are noted as well.
    engine::PlayerPrefs::SetStore(
        std::make_shared<IntReadRecorder>(engine::PlayerPrefs::Store(), keys));
    std::string error;
    game = App::AssembleScene(*rt, &error);
    ASSERT_TRUE(game) << error;
    Frames(1);
  }
  /// One bot game that also visits the book, the country dialog and the settings.
  void FullBotGame() {
    App::BotConfig bc;
    bc.games = 2;
    bc.carefulPieces = 3;
    bc.full = true;
    // The bot's lines go to an unnamed temporary file that vanishes when closed, which keeps them
    // out of the test's output. It must stay open until Run has returned.
    std::FILE* sink = std::tmpfile();
    bc.out = sink;
    App::AutoplayBot bot(*game, bc);
    // The limit of 60 * 60 * 10 is 36,000 frames. The callback ends the run sooner by returning
    // false once the bot has finished; a bot that never finishes uses up the limit and fails the
    // check below.
    rt->Run(60 * 60 * 10, [&] {
      bot.BeforeFrame();
      return !bot.finished();
    });
    std::fclose(sink);
    EXPECT_TRUE(bot.finished() && !bot.failed());
  }
};

// Works in two passes: the first collects the integer keys during a normal run, the second starts
// in a new folder with text under each of them and plays the same way. A newly added integer key
// is covered without editing a list, provided the bot's run reads it.
TEST_F(StoredValuesRun, TextUnderEveryIntegerKeyTheGameReadsIsKeptAside) {
  std::set<std::string> keys;
  LaunchRecording(keys);
  FullBotGame();
  Close();
  // The keys that exist for every player, whatever this run happened to do.
  for (std::string_view k :
       {SaveDataKeys::TOTAL_PLAY_COUNT, SaveDataKeys::KEY_VIBRATION, SaveDataKeys::KEY_MUSIC,
        SaveDataKeys::KEY_SOUND, SaveDataKeys::KEY_COIN, SaveDataKeys::KEY_CURRENT_GROUND,
        SaveDataKeys::KEY_COUNTRY, std::string_view("PendingReward")})
    EXPECT_TRUE(keys.contains(std::string(k))) << k << " was not read";
  std::string walked;
  for (const std::string& k : keys) walked += " " + k;
  std::printf("[stored values] integer keys the game reads:%s\n", walked.c_str());

  dir = NewFolder();
  Seed(dir, [&] {
    for (const std::string& k : keys) engine::PlayerPrefs::SetString(k, "garbage!");
  });
  Launch();
  FullBotGame();
  Close();
  const std::string log = ReadText(dir / "zavik.log");
  // Opened afresh after Close, so the checks see what reached the disk and not the game's memory.
  auto store = engine::PreferenceStore::Open(dir / engine::PreferenceStore::kDefaultFileName);
  for (const std::string& k : keys) {
    SCOPED_TRACE(k);
    EXPECT_EQ(store->GetString(k + ".damaged", "<none>"), "garbage!");
    EXPECT_FALSE(store->HasKey(k + ".damaged.2")) << "kept more than once";
    EXPECT_NE(log.find("Stored value '" + k + "' cannot be read (text that is not an integer)"),
              std::string::npos);
  }
}

TEST_F(StoredValuesRun, ListsFarLargerThanTheCatalogueNeedsAreKeptAsideWithoutAStall) {
  // 18,000,000 collection slots (96 MB of text) and 100 MB of owned items that is not Base64.
  Seed(dir, [] {
    // The record stream of an empty list, grown to 18,000,000 slots (and "_size" as many),
    // stored without the buffer's zero tail: 72 MB of stream, 96 MB of text.
    SaveDataExtension::SaveList("Zukan", {});
    auto stream = *engine::Base64::Decode(engine::PlayerPrefs::GetString("Zukan"));
    constexpr uint32_t kSlots = 18'000'000;
    stream.resize(204);
    // Writes the slot count at both offsets, lowest byte first: 18,000,000 is 0x0112A880, stored
    // as 80 A8 12 01.
    for (size_t at : {size_t(186), size_t(199)})
      for (int k = 0; k < 4; ++k) stream[at + size_t(k)] = uint8_t(kSlots >> (8 * k));
    // Four zero bytes per slot add 72,000,000 to the 204 kept, and the closing byte makes
    // 72,000,205.
    stream.resize(204 + 4 * size_t(kSlots), 0);
    stream.push_back(0x0B);
    engine::PlayerPrefs::SetString("Zukan", engine::Base64::Encode(stream));
    engine::PlayerPrefs::SetString(SaveDataKeys::KEY_OWNED_ITEMS, std::string(100'000'000, '!'));
  });
  Launch();
  double longest = 0;
  // The clock starts after Launch, so time spent loading the huge values there is not counted.
  auto last = std::chrono::steady_clock::now();
  App::BotConfig bc;
  bc.games = 1;
  bc.carefulPieces = 3;
  std::FILE* sink = std::tmpfile();
  bc.out = sink;
  App::AutoplayBot bot(*game, bc);
  rt->Run(60 * 60 * 5, [&] {
    const auto now = std::chrono::steady_clock::now();
    // Measures from the end of the previous callback to the start of this one, which leaves out
    // the bot's own BeforeFrame work.
    longest = std::max(longest, std::chrono::duration<double, std::milli>(now - last).count());
    bot.BeforeFrame();
    last = std::chrono::steady_clock::now();
    return !bot.finished();
  });
  std::fclose(sink);
  EXPECT_TRUE(bot.finished() && !bot.failed());
  std::printf("[stored values] longest frame after the first with huge lists stored: %.1f ms\n",
              longest);
  EXPECT_LT(longest, 100.0);

  auto& prefs = engine::PlayerPrefs::Store();
  EXPECT_LE(prefs.GetString("Zukan").size(), SaveDataExtension::MaxListText(4 * 50));
  // Base64 turns each started group of 3 bytes into 4 characters: 72,000,205 bytes make 24,000,069
  // groups, hence 96,000,276 characters. The equal size shows the copy was not cut short.
  EXPECT_EQ(prefs.GetString("Zukan.damaged").size(), 96'000'276u);
  EXPECT_EQ(prefs.GetString("OwnItm.damaged").size(), 100'000'000u);
  const auto owned = SaveDataExtension::LoadList(SaveDataKeys::KEY_OWNED_ITEMS,
                                                 UserRepository::MAX_OWNED_ITEM_SLOTS);
  // Stops here on a wrong count, since the next line indexes the first element.
  ASSERT_EQ(owned.Count(), 1);
  EXPECT_EQ(owned[0], User::DEFAULT_OWNED_GROUND_SHOP_ITEM_ID);
  // The game is still open here, so these checks need the log lines to be in the file already.
  const std::string log = ReadText(dir / "zavik.log");
  EXPECT_NE(log.find("Stored value 'Zukan' cannot be read (96000276 characters, more than a list "
                     "the game needs can take"),
            std::string::npos);
  EXPECT_NE(log.find("Stored value 'OwnItm' cannot be read (100000000 characters"),
            std::string::npos);
}

} // namespace Zavik::Test

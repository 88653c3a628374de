// The bot's shopping in a full run, as a script starts it: what it prints, and
// that the store agrees — every coin missing bought a ground, each ground
// bought once and in order, the last ground bought or equipped under the stack.

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <regex>
#include <string>

#include "data/SaveDataExtension.h"
#include "tests/e2e/GameRun.h"

namespace Zavik::Test {
namespace {

// Finds the game binary from the test's own path, one folder above the folder that holds the test
// executable. Standard error is dropped, a failed start returns an empty string, and an exit
// status other than 0 fails the test while the text is still returned.
std::string RunZavik(const std::string& args) {
  const auto exe =
      std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path() / "zavik";
  std::string out;
  std::FILE* p = ::popen((exe.string() + " " + args + " 2>/dev/null").c_str(), "r");
  if (!p) return out;
  std::array<char, 4096> buf{};
  for (size_t n; (n = std::fread(buf.data(), 1, buf.size(), p)) > 0;) out.append(buf.data(), n);
  EXPECT_EQ(::pclose(p), 0);
  return out;
}

TEST_F(GameRun, AFullRunBuysEachAffordableGroundOnceAndPaysForIt) {
  const std::string out =
      RunZavik("--headless --autoplay 7 --full --seed 4 --data-dir " + dir.string());
  // The balance starts at -1, so a purchase printed before the first game fails the check against
  // it.
  int rewards = 0, prices = 0, games = 0, lastGround = 1, balance = -1;
  // Seeded with the default article so that it can equal the stored list of owned items, order
  // included.
  std::vector<int32_t> bought{User::DEFAULT_OWNED_GROUND_SHOP_ITEM_ID};
  std::vector<std::string> shopLines;
  std::istringstream in(out);
  const std::regex game(R"(game (\d+) .* reward=(\d+) balance=(\d+))");
  const std::regex buy(R"(shop bought=(\d+) price=(\d+) balance=(\d+))");
  const std::regex equip(R"(shop equipped=(\d+))");
  for (std::string line; std::getline(in, line);) {
    std::smatch m;
    // A line must match a pattern from end to end; lines that fit none of the three are passed
    // over.
    if (std::regex_match(line, m, game)) {
      ++games;
      rewards += std::stoi(m[2]);
      balance = std::stoi(m[3]);
    } else if (std::regex_match(line, m, buy)) {
      shopLines.push_back(line + " after game " + std::to_string(games));
      bought.push_back(std::stoi(m[1]));
      prices += std::stoi(m[2]);
      EXPECT_LE(std::stoi(m[2]), balance) << "bought what the balance did not cover";
      balance -= std::stoi(m[2]);
      EXPECT_EQ(std::stoi(m[3]), balance);
      // A purchase names the article, an equip line the ground: 10003 % 10000 gives ground 3.
      lastGround = std::stoi(m[1]) % 10000;
    } else if (std::regex_match(line, m, equip)) {
      shopLines.push_back(line + " after game " + std::to_string(games));
      EXPECT_EQ(games % 6, 0);
      lastGround = std::stoi(m[1]);
    }
  }
  ASSERT_EQ(games, 7) << out;
  EXPECT_GE(bought.size(), 2u) << "nothing bought in seven games: " << out;
  EXPECT_NE(std::find(shopLines.begin(), shopLines.end(), "shop equipped=1 after game 6"),
            shopLines.end())
      << out;
  // The child process has ended by now, so this launch reads what it left in the same folder.
  Launch(1, dir);
  EXPECT_EQ(Coins(), rewards - prices);
  auto owned = SaveDataExtension::LoadList(SaveDataKeys::KEY_OWNED_ITEMS);
  EXPECT_EQ(std::vector<int32_t>(owned.begin(), owned.end()), bought);
  EXPECT_EQ(Stored(SaveDataKeys::KEY_CURRENT_GROUND), lastGround);
}

} // namespace
} // namespace Zavik::Test

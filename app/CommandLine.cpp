/*
 * Turns the argument strings into one CommandLine, or into a refusal with a reason.
 * ParseCommandLine walks the list once, letting small strict parsers check each value before its
 * option is accepted, and afterwards tests the combinations of options that depend on each other.
 * The first problem ends the parse, so a caller gets either a complete result or nothing. The
 * accepted names and the usage text are separate lists, so a new option has to be added to both.
 */
#include "app/CommandLine.h"

#include <charconv>

#include "data/Country.h"
#include "game/DailyMap.h"

namespace Zavik::App {
namespace {
// The whole string must be the number: from_chars skips no blanks and takes no plus sign, and the
// end pointer check refuses trailing text such as "12x". A value too large for T fails as out of
// range, and a minus sign fails for unsigned types. On failure `out` may be unset or hold a
// partial result, so callers test the return value first.
template <class T> bool ParseNumber(const std::string& s, T& out) {
  auto r = std::from_chars(s.data(), s.data() + s.size(), out);
  return r.ec == std::errc() && r.ptr == s.data() + s.size();
}

// Splits at the first 'x', so "1080x1920" gives 1080 and 1920, while "640x480x2" fails because
// "480x2" is not a number. Both sides must lie in 64 to 8192. The outputs may already be changed
// when this returns false.
bool ParseSize(const std::string& s, int& w, int& h) {
  auto x = s.find('x');
  if (x == std::string::npos) return false;
  return ParseNumber(s.substr(0, x), w) && ParseNumber(s.substr(x + 1), h) && w >= 64 && h >= 64 &&
         w <= 8192 && h <= 8192;
}

bool IsCountry(const std::string& c) {
  return CountryFromName(c).has_value();
}

// "local" (the defaults) or "fill=0|1,latency=MS,failload=0|1,failshow=0|1,autoclose=SECONDS":
// each key at most once, no negative values.
bool ParseAds(const std::string& s, engine::AdNetworkOptions& out) {
  if (s == "local") return true;
  std::vector<std::string> seen;
  size_t start = 0;
  // The `<=` makes a trailing comma an error. For "fill=1" (size 6) the end counts as a comma at
  // 6, start becomes 7 and the loop stops. For "fill=1," (size 7) start is also 7, so one more
  // pass sees an empty item, which has no '=' and is refused.
  while (start <= s.size()) {
    size_t comma = s.find(',', start);
    if (comma == std::string::npos) comma = s.size();
    const std::string item = s.substr(start, comma - start);
    start = comma + 1;
    const size_t eq = item.find('=');
    if (eq == std::string::npos) return false;
    const std::string key = item.substr(0, eq), val = item.substr(eq + 1);
    for (const std::string& k : seen)
      if (k == key) return false;
    seen.push_back(key);
    int n = 0;
    if (!ParseNumber(val, n) || n < 0) return false;
    // An on/off key with any other number, such as fill=2, matches no branch below and ends in the
    // final else, just like an unknown key.
    const bool flag = n == 0 || n == 1;
    if (key == "fill" && flag) {
      out.fill = n == 1;
    } else if (key == "latency") {
      out.latencyMs = n;
    } else if (key == "failload" && flag) {
      out.failLoad = n == 1;
    } else if (key == "failshow" && flag) {
      out.failShow = n == 1;
    } else if (key == "autoclose") {
      out.autoCloseSeconds = n;
    } else {
      return false;
    }
  }
  return true;
}

// Keeps the first reason (a missing value) over the generic one.
std::nullopt_t Fail(std::string& error, const char* reason) {
  if (error.empty()) error = reason;
  return std::nullopt;
}
} // namespace

std::string UsageText() {
  return "Usage: zavik [options]\n"
         "  --help                 show this text and exit\n"
         "  --headless             run without a window or rendering, unthrottled on a fixed "
         "clock\n"
         "  --offscreen            render as the window would, into an offscreen surface\n"
         "  --frames N             stop after N frames\n"
         "  --data-dir DIR         keep every file the game writes under DIR\n"
         "  --assets DIR           load assets from DIR\n"
         "  --size WxH             screen size (headless and offscreen default 1080x1920)\n"
         "  --screenshot PATH      write a PNG of the last frame to PATH\n"
         "  --country NAME         select a country at start (stored): USA, Japan,\n"
         "                         China, Germany, Canada, Brazil, Mexico, Australia,\n"
         "                         SouthKorea, Argentina, Poland or Austria\n"
         "  --daily YYYY-MM-DD     play that day's map (its country and every piece drawn);\n"
         "                         prints the day's country and first 30 regions\n"
         "  --seed N               make region draws and physics reproducible\n"
         "  --autoplay N           a bot plays N complete games through the touch input\n"
         "  --full                 with --autoplay: the bot also opens the book, changes the\n"
         "                         country and flips the vibration switch between games\n"
         "  --tour DIR             with --offscreen: write title, stack, result, collection,\n"
         "                         settings, country and ground-<id> pictures (PNG) into\n"
         "                         DIR and exit\n"
         "  --lang en|ja|zh        language (default: the system's)\n"
         "  --debug-panel          open the debug panel (F1 toggles it)\n"
         "  --list-regions NAME    print the regions of a country and exit\n"
         "  --ads local|KNOBS      use the development stand-ins, the local ad network and\n"
         "                         review service (without: no ads, no review); KNOBS:\n"
         "                         fill=0|1,latency=MS,failload=0|1,failshow=0|1,\n"
         "                         autoclose=SECONDS (local: fill=1,latency=300)\n"
         "  --review ok|refuse|quota  use the local review service, with this answer\n"
         "                         (with --ads: default ok)\n"
         "  --review-ask           this run asks for a review at the first game over from the\n"
         "                         third game on (not stored)\n";
}

// Asking for ads brings the review service along, even without an answer chosen; the code that
// installs it then falls back to Ok.
bool UsesLocalReview(const CommandLine& cl) {
  return cl.ads.has_value() || cl.review.has_value();
}

std::optional<CommandLine> ParseCommandLine(const std::vector<std::string>& args,
                                            std::string& error) {
  CommandLine cl;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Takes the next argument whatever it looks like, even one starting with dashes, and moves `i`
    // past it so the loop does not read it as an option. `a` was bound before the move, so
    // messages still name the option itself.
    auto value = [&](std::string& out) {
      if (i + 1 >= args.size()) {
        error = a + " needs a value";
        return false;
      }
      out = args[++i];
      return true;
    };
    // A path option's value: an empty one would mean "the default" to the code below, which
    // for --data-dir is the player's real profile, so it is refused like any other bad value.
    auto path = [&](std::string& out) {
      // Either way of failing has already set `error`, which is why the callers of this helper
      // return directly instead of going through Fail.
      if (!value(out)) return false;
      if (out.empty()) error = a + " needs a non-empty value";
      return !out.empty();
    };
    std::string v;
    if (a == "--help" || a == "-h") {
      // Parsing goes on after this, so a bad option later on the line still makes the whole parse
      // fail.
      cl.help = true;
    } else if (a == "--headless") {
      // The mode is a single field: when --headless and --offscreen are both given, the later one
      // wins.
      cl.mode = RunMode::Headless;
    } else if (a == "--offscreen") {
      cl.mode = RunMode::Offscreen;
    } else if (a == "--debug-panel") {
      cl.debugPanel = true;
    } else if (a == "--frames") {
      int64_t n;
      // The order of the tests matters: `n` has no initial value and is read only once ParseNumber
      // has succeeded. Zero frames is accepted.
      if (!value(v) || !ParseNumber(v, n) || n < 0) return Fail(error, "bad --frames");
      cl.frames = n;
    } else if (a == "--data-dir") {
      if (!path(cl.dataDir)) return std::nullopt;
    } else if (a == "--assets") {
      if (!path(cl.assetsDir)) return std::nullopt;
    } else if (a == "--screenshot") {
      if (!path(cl.screenshot)) return std::nullopt;
    } else if (a == "--size") {
      if (!value(v) || !ParseSize(v, cl.width, cl.height))
        return Fail(error, "bad --size (use WxH)");
    } else if (a == "--country") {
      if (!value(cl.country) || !IsCountry(cl.country))
        return Fail(error, "bad --country (see --list-regions for the names)");
    } else if (a == "--daily") {
      std::string date;
      // The assignment's result is tested for holding a value, not for being nonzero, so day 0
      // (1970-01-01) would still count as a date.
      if (!value(date) || !(cl.dailyDay = DailyMap::ParseDate(date)))
        return Fail(error, "bad --daily (use YYYY-MM-DD)");
    } else if (a == "--list-regions") {
      if (!value(cl.listRegions) || !IsCountry(cl.listRegions))
        return Fail(error, "bad --list-regions (see --help for the names)");
    } else if (a == "--seed") {
      uint64_t s;
      if (!value(v) || !ParseNumber(v, s)) return Fail(error, "bad --seed");
      cl.seed = s;
    } else if (a == "--autoplay") {
      int n;
      // Zero is refused because autoplayGames == 0 stands for "no bot" in the checks after the
      // loop and in the code that runs the game.
      if (!value(v) || !ParseNumber(v, n) || n < 1) return Fail(error, "bad --autoplay");
      cl.autoplayGames = n;
    } else if (a == "--ads") {
      // emplace starts from default options each time, so a second --ads replaces the first
      // completely rather than adding to its knobs.
      if (!value(v) || !ParseAds(v, cl.ads.emplace()))
        return Fail(error, "bad --ads (fill=0|1,latency=MS,failload=0|1,failshow=0|1,"
                           "autoclose=SECONDS)");
    } else if (a == "--review") {
      if (!value(v)) return std::nullopt;
      if (v == "ok")
        cl.review = engine::ReviewMode::Ok;
      else if (v == "refuse")
        cl.review = engine::ReviewMode::Refuse;
      else if (v == "quota")
        cl.review = engine::ReviewMode::Quota;
      else
        return Fail(error, "bad --review (ok, refuse or quota)");
    } else if (a == "--review-ask") {
      cl.reviewAsk = true;
    } else if (a == "--full") {
      cl.full = true;
    } else if (a == "--tour") {
      // An empty folder name would read as "no tour" everywhere else, so it is refused here.
      if (!value(cl.tourDir) || cl.tourDir.empty()) return Fail(error, "bad --tour (a folder)");
    } else if (a == "--lang") {
      if (!value(cl.lang) || (cl.lang != "en" && cl.lang != "ja" && cl.lang != "zh"))
        return Fail(error, "bad --lang (en, ja or zh)");
    } else {
      error = "unknown option " + a;
      return std::nullopt;
    }
  }
  // These checks wait until every argument is read, so the options may come in any order: "--full
  // --autoplay 3" is as good as the reverse. Fail keeps text already in `error`, so the caller
  // must pass it in empty for these reasons to appear.
  if (cl.reviewAsk && !UsesLocalReview(cl))
    return Fail(error, "--review-ask needs a review service (--ads or --review)");
  if (cl.full && cl.autoplayGames == 0) return Fail(error, "--full needs --autoplay N");
  if (!cl.tourDir.empty() && cl.mode != RunMode::Offscreen)
    return Fail(error, "--tour needs --offscreen");
  if (!cl.tourDir.empty() && cl.autoplayGames > 0)
    return Fail(error, "--tour plays by itself: leave out --autoplay");
  return cl;
}

} // namespace Zavik::App

#pragma once
// LanguageSetting: the player's choice of language. Until the player chooses,
// the game follows the system's language; the choice is stored under "LANG"
// and applies from the next start on. A language given on the command line
// wins for that run and is not stored.

#include <string>
#include <string_view>
#include <vector>

namespace Zavik {

class LanguageSetting {
public:
  /// The stored key: "en", "ja" or "zh" once the player has chosen.
  static constexpr std::string_view KEY = "LANG";

  /// The languages offered, in the order the settings list them.
  static const std::vector<std::string>& Languages();
  /// A language's own name ("English", "日本語", "中文"), the same in every language.
  static std::string NativeName(std::string_view lang);
  /// Switches to the stored choice, if there is a valid one; returns whether it did.
  static bool ApplyStored();
  /// Switches every screen to `lang` at once and stores it as the player's choice.
  static void Choose(std::string_view lang);
};

} // namespace Zavik

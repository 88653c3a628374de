// Translation tables (engine::Localization::LoadFromString) from any text,
// checked against the game's other JSON reader (engine::JsonDocument): both
// must agree on whether the text is a JSON object, and the table must then
// hold exactly its members whose values are strings (the last of a repeated
// name), each translating to its text, while any other term shows as itself.

#include "FuzzCheck.h"
#include "engine/assets/JsonDocument.h"
#include "engine/l10n/Localization.h"

using engine::Localization;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::QuietLog();
  Localization::Reset();
  const std::string_view text = fuzz::Text(data, size);
  const bool loaded = Localization::LoadFromString("ja", text);
  const engine::JsonDocument doc = engine::JsonDocument::Parse(text);
  FUZZ_CHECK(loaded == (doc.ok() && doc.root().isObject()));
  FUZZ_CHECK(Localization::SetLanguage("ja") == "ja");
  if (!loaded) return 0;
  const engine::JsonValue root = doc.root();
  for (size_t i = 0; i < root.size(); ++i) {
    const std::string_view term = root.key(i);
    const engine::JsonValue last = root[term];
    FUZZ_CHECK(Localization::Has(term) == last.isString());
    if (last.isString())
      FUZZ_CHECK(Localization::Translate(term) == last.asString());
    else
      FUZZ_CHECK(Localization::Translate(term) == term);
  }
  // A term that is no member (a member's name with a character added) shows as itself.
  const std::string absent = std::string(root.size() ? root.key(0) : "") + "\x7f";
  if (!root.contains(absent)) {
    FUZZ_CHECK(!Localization::Has(absent));
    FUZZ_CHECK(Localization::Translate(absent) == absent);
  }
  Localization::Reset();
  return 0;
}

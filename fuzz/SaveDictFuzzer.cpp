// Stored integer dictionaries (SaveDataExtension::LoadDict / SaveDict) from any
// text, tried as the stored text and as the bytes it decodes to. Promises
// checked: an unreadable value reads as empty with its text kept under
// "<key>.damaged"; a readable one saves and reads back as the same map.

#include <memory>

#include "FuzzCheck.h"
#include "data/SaveDataExtension.h"
#include "engine/prefs/Base64.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/prefs/PlayerPrefs.h"

namespace {

using engine::PlayerPrefs;

void Check(std::string_view key, std::string_view stored) {
  PlayerPrefs::SetString(key, stored);
  const std::string damaged = std::string(key) + ".damaged";
  const std::map<int32_t, int32_t> dict = SaveDataExtension::LoadDict(key);
  FUZZ_CHECK(PlayerPrefs::GetString(key) == stored);
  if (PlayerPrefs::HasKey(damaged)) {
    FUZZ_CHECK(dict.empty());
    FUZZ_CHECK(PlayerPrefs::GetString(damaged) == stored);
    SaveDataExtension::SaveDict(key, {});
    FUZZ_CHECK(PlayerPrefs::GetString(damaged) == stored);
    return;
  }
  const std::string copy = std::string(key) + ".copy";
  SaveDataExtension::SaveDict(copy, dict);
  FUZZ_CHECK(SaveDataExtension::LoadDict(copy) == dict);
  FUZZ_CHECK(!PlayerPrefs::HasKey(copy + ".damaged"));
  // The format has exactly one text per map: a readable value is that text.
  FUZZ_CHECK(PlayerPrefs::GetString(copy) == stored);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::QuietLog();
  PlayerPrefs::SetStore(std::make_shared<engine::MemoryPreferenceStore>());
  Check("text", fuzz::Text(data, size));
  Check("bytes", engine::Base64::Encode({data, size}));
  PlayerPrefs::SetStore(nullptr);
  return 0;
}

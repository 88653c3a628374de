// Stored integer lists (SaveDataExtension::LoadList / SaveList) from any text.
//
// The input is tried twice: as the stored text itself, which mostly exercises
// the Base64 layer, and as the bytes that text decodes to, which reaches the
// record stream behind it. Promises checked: an unreadable value reads as an
// empty list with its text kept under "<key>.damaged"; a readable one is kept
// as it is, and saving the list it gave reads back the same items.

#include <memory>

#include "FuzzCheck.h"
#include "data/SaveDataExtension.h"
#include "engine/prefs/Base64.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/prefs/PlayerPrefs.h"

namespace {

using engine::PlayerPrefs;
using Zavik::Common::List;

bool SameItems(const List<int32_t>& a, const List<int32_t>& b) {
  if (a.Count() != b.Count()) return false;
  for (int32_t i = 0; i < a.Count(); ++i)
    if (a[i] != b[i]) return false;
  return true;
}

void Check(std::string_view key, std::string_view stored) {
  PlayerPrefs::SetString(key, stored);
  const std::string damaged = std::string(key) + ".damaged";
  const List<int32_t> list = SaveDataExtension::LoadList(key);
  FUZZ_CHECK(PlayerPrefs::GetString(key) == stored); // reading never rewrites
  if (PlayerPrefs::HasKey(damaged)) {
    FUZZ_CHECK(list.Count() == 0);
    FUZZ_CHECK(PlayerPrefs::GetString(damaged) == stored);
    // Overwriting keeps the damaged copy as it was.
    SaveDataExtension::SaveList(key, List<int32_t>());
    FUZZ_CHECK(PlayerPrefs::GetString(damaged) == stored);
    return;
  }
  FUZZ_CHECK(list.Count() <= list.Capacity());
  const std::string copy = std::string(key) + ".copy";
  SaveDataExtension::SaveList(copy, list);
  FUZZ_CHECK(SameItems(SaveDataExtension::LoadList(copy), list));
  FUZZ_CHECK(!PlayerPrefs::HasKey(copy + ".damaged"));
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

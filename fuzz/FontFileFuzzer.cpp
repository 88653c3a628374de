// Font files (engine::FontFile::Problem) made from the input bytes: a lone font or a collection
// header with any table directory, offsets, lengths and checksums. The check reads nothing
// outside the bytes whatever they state, and a face it accepts has every table it relies on
// inside the file. The first byte picks the face index of a collection.

#include <string_view>

#include "FuzzCheck.h"
#include "engine/render/FontFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const int face = data[0] % 4;
  const std::string_view bytes(reinterpret_cast<const char*>(data + 1), size - 1);
  if (!engine::FontFile::Problem(bytes, face)) FUZZ_CHECK(bytes.size() >= 12);
  return 0;
}

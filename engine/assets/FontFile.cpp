/*
 * Loads a font's bytes and answers glyph and atlas-fit questions through stb_truetype. Load checks
 * that face 0 can be initialised and keeps only the bytes and the face's offset. Each query then
 * parses or packs afresh from those, so queries share no other state.
 */
#include "engine/assets/FontFile.h"

#include <stb/stb_truetype.h>

#include <utility>

#include "engine/platform/AssetFile.h"

namespace engine {
namespace {
const unsigned char* Bytes(const std::string& s) {
  return reinterpret_cast<const unsigned char*>(s.data());
}
} // namespace

std::optional<FontFile> FontFile::Load(const std::string& path) {
  std::optional<std::string> bytes = ReadAssetFile(path);
  if (!bytes) return std::nullopt;
  FontFile f;
  f.bytes_ = std::move(*bytes);
  // stb_truetype is given no buffer length, so a very short file must be turned away before its
  // header is read.
  if (f.bytes_.size() < 12) return std::nullopt;
  f.offset_ = stbtt_GetFontOffsetForIndex(Bytes(f.bytes_), 0);
  stbtt_fontinfo info;
  if (f.offset_ < 0 || !stbtt_InitFont(&info, Bytes(f.bytes_), f.offset_)) return std::nullopt;
  return f;
}

bool FontFile::HasGlyph(char32_t codepoint) const {
  // Rebuilt per call because it points into bytes_, which may move with the object.
  stbtt_fontinfo info;
  if (!stbtt_InitFont(&info, Bytes(bytes_), offset_)) return false;
  // Index 0 is the missing-glyph entry.
  return stbtt_FindGlyphIndex(&info, static_cast<int>(codepoint)) != 0;
}

bool FontFile::PacksInto(const std::vector<char32_t>& codepoints, int side, float pixelSize) const {
  // Scratch atlas, one byte per pixel, discarded after the trial pack.
  std::vector<unsigned char> pixels(static_cast<size_t>(side) * side);
  stbtt_pack_context pc;
  if (!stbtt_PackBegin(&pc, pixels.data(), side, side, 0, 1, nullptr)) return false;
  std::vector<int> cps(codepoints.begin(), codepoints.end());
  std::vector<stbtt_packedchar> packed(cps.size());
  stbtt_pack_range range{};
  range.font_size = pixelSize;
  range.array_of_unicode_codepoints = cps.data();
  range.num_chars = static_cast<int>(cps.size());
  range.chardata_for_range = packed.data();
  const bool ok = stbtt_PackFontRanges(&pc, Bytes(bytes_), 0, &range, 1) != 0;
  stbtt_PackEnd(&pc);
  return ok;
}

} // namespace engine

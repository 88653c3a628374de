#pragma once
// A font file's glyph table, for checks over content: which characters a font
// holds and whether a set of them fits one texture atlas. Drawing text is the
// renderer's business; this only reads the file.

#include <optional>
#include <string>
#include <vector>

namespace engine {

class FontFile {
public:
  /// The font at `path` (face 0); nullopt when the file is missing or not a font.
  static std::optional<FontFile> Load(const std::string& path);

  /// True when the font has a glyph for `codepoint`.
  bool HasGlyph(char32_t codepoint) const;
  /// True when all of `codepoints` at `pixelSize` pack into one `side` x `side` atlas.
  bool PacksInto(const std::vector<char32_t>& codepoints, int side, float pixelSize) const;

private:
  std::string bytes_;
  int offset_ = 0;
};

} // namespace engine

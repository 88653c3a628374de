/*
 * Decides whether one face of a font file is sound enough to parse, and returns the first fault as
 * text or nothing when all checks pass. Problem finds the face, walks its table directory, then
 * checks individual fields and ends with the character map in CheckCmap. The order matters: later
 * steps read fields at offsets that earlier steps have already shown to lie inside the file. All
 * reads go through Reader, which assembles big-endian numbers from a view of the caller's bytes.
 */
#include "engine/render/FontFile.h"

#include <cstdint>
#include <cstring>

namespace engine {

namespace {

// `found` tells an absent table from one that is present with length 0.
struct Table {
  uint32_t offset = 0, length = 0;
  bool found = false;
};

class Reader {
public:
  explicit Reader(std::string_view bytes) : b_(bytes) {}
  // Subtracting instead of adding `at + n` means huge values cannot wrap round: with 100 bytes, at
  // 96 and n 8 gives 8 <= 4, so false.
  bool Has(uint64_t at, uint64_t n) const { return at <= b_.size() && n <= b_.size() - at; }
  uint16_t U16(uint64_t at) const { return static_cast<uint16_t>(Byte(at) << 8 | Byte(at + 1)); }
  uint32_t U32(uint64_t at) const {
    return uint32_t(Byte(at)) << 24 | uint32_t(Byte(at + 1)) << 16 | uint32_t(Byte(at + 2)) << 8 |
           Byte(at + 3);
  }
  // Bytes past the end read as zero: a table's checksum pads its last word with zeros.
  uint8_t Byte(uint64_t at) const { return at < b_.size() ? static_cast<uint8_t>(b_[at]) : 0; }
  uint64_t size() const { return b_.size(); }

private:
  std::string_view b_;
};

// The sum of the table's big-endian words; `skip` (a byte offset in the table, or -1) is a word
// counted as zero (head's checkSumAdjustment).
uint32_t Checksum(const Reader& r, const Table& t, int64_t skip) {
  // The sum wraps modulo 2^32, as the stored checksums do.
  uint32_t sum = 0;
  for (uint64_t i = 0; i < t.length; i += 4)
    if (static_cast<int64_t>(i) != skip) sum += r.U32(t.offset + i);
  return sum;
}

std::optional<std::string> CheckCmap(const Reader& r, const Table& cmap) {
  if (cmap.length < 4) return "cmap table too short";
  const uint16_t n = r.U16(cmap.offset + 2);
  // The records must fit both the file and the table itself: 3 records need 4 + 3 * 8 = 28 bytes.
  if (!r.Has(cmap.offset + 4, uint64_t(n) * 8) || 4 + uint64_t(n) * 8 > cmap.length)
    return "cmap encoding records out of bounds";
  bool unicode = false;
  for (uint16_t i = 0; i < n; ++i) {
    const uint64_t rec = cmap.offset + 4 + uint64_t(i) * 8;
    const uint16_t platform = r.U16(rec), encoding = r.U16(rec + 2);
    const uint32_t sub = r.U32(rec + 4);
    // Subtable offsets count from the start of cmap, not of the file. Four bytes must remain to
    // read the format and a 16-bit length.
    if (uint64_t(sub) + 4 > cmap.length) return "cmap subtable out of bounds";
    const uint16_t format = r.U16(cmap.offset + sub);
    // Formats 4 (16-bit length) and 12 (32-bit length) are the ones the rasteriser walks.
    const uint64_t len =
        format == 12 || format == 13 ? r.U32(cmap.offset + sub + 4) : r.U16(cmap.offset + sub + 2);
    if (uint64_t(sub) + len > cmap.length) return "cmap subtable longer than its table";
    // One Unicode record is enough, but the loop goes on so that the bounds of the remaining
    // subtables are checked too.
    unicode |= platform == 0 || (platform == 3 && (encoding == 1 || encoding == 10));
  }
  if (!unicode) return "no Unicode character map";
  return std::nullopt;
}

} // namespace

std::optional<std::string> FontFile::Problem(std::string_view bytes, int faceIndex) {
  const Reader r(bytes);
  // The length check comes first because the memcmp below reads four bytes directly, without
  // Reader's guard.
  if (r.size() < 12) return "file too short (" + std::to_string(r.size()) + " bytes)";
  uint64_t face = 0;
  if (std::memcmp(bytes.data(), "ttcf", 4) == 0) {
    const uint32_t faces = r.U32(8);
    if (faceIndex < 0 || uint32_t(faceIndex) >= faces || !r.Has(12, uint64_t(faces) * 4))
      return "collection has no face " + std::to_string(faceIndex);
    // Face offsets are 4 bytes each from byte 12, so face 2 has its offset at byte 20.
    face = r.U32(12 + uint64_t(faceIndex) * 4);
  } else if (faceIndex != 0) {
    return "not a collection; no face " + std::to_string(faceIndex);
  }
  if (!r.Has(face, 12)) return "face header out of bounds";
  const uint32_t version = r.U32(face);
  if (version != 0x00010000 && version != 0x4F54544F /* OTTO */ && version != 0x74727565 /* true */)
    return "not a TrueType or OpenType font";
  const uint16_t numTables = r.U16(face + 4);
  if (numTables == 0 || !r.Has(face + 12, uint64_t(numTables) * 16))
    return "table directory out of bounds";

  Table head, hhea, hmtx, maxp, cmap, loca, glyf, cff;
  struct Wanted {
    const char* tag;
    Table* table;
  } wanted[] = {{"head", &head}, {"hhea", &hhea}, {"hmtx", &hmtx}, {"maxp", &maxp},
                {"cmap", &cmap}, {"loca", &loca}, {"glyf", &glyf}, {"CFF ", &cff}};
  // Every listed table is checked, even one not in `wanted`. Table offsets count from the start of
  // the file, also within a collection, so `face` is not added. If a wanted tag occurs twice, the
  // later record wins.
  for (uint16_t i = 0; i < numTables; ++i) {
    const uint64_t rec = face + 12 + uint64_t(i) * 16;
    const std::string tag(bytes.substr(rec, 4));
    Table t{r.U32(rec + 8), r.U32(rec + 12), true};
    if (!r.Has(t.offset, t.length)) return "table '" + tag + "' out of bounds (file truncated?)";
    const int64_t skip = tag == "head" ? 8 : -1;
    if (Checksum(r, t, skip) != r.U32(rec + 4)) return "table '" + tag + "' fails its checksum";
    for (Wanted& w : wanted)
      if (tag == w.tag) *w.table = t;
  }
  // strcmp is nonzero for a different tag, so the three outline tables are exempt here; the next
  // check accepts either CFF or the loca and glyf pair.
  for (const Wanted& w : wanted)
    if (!w.table->found && std::strcmp(w.tag, "CFF ") && std::strcmp(w.tag, "loca") &&
        std::strcmp(w.tag, "glyf"))
      return std::string("table '") + w.tag + "' missing";
  if (!cff.found && !(loca.found && glyf.found)) return "no glyph outlines (glyf/loca or CFF)";

  // The length test keeps the read of the loca format at byte 50 inside the table.
  if (head.length < 54 || r.U32(head.offset + 12) != 0x5F0F3CF5) return "head table damaged";
  const uint16_t locFormat = r.U16(head.offset + 50);
  if (hhea.length < 36 || maxp.length < 6) return "hhea or maxp table too short";
  const uint16_t glyphs = r.U16(maxp.offset + 4);
  if (glyphs == 0) return "font has no glyphs";
  const uint16_t metrics = r.U16(hhea.offset + 34);
  if (metrics == 0 || metrics > glyphs || uint64_t(metrics) * 4 > hmtx.length)
    return "hmtx table shorter than its metrics";
  if (!cff.found) {
    if (locFormat > 1) return "head table damaged";
    // loca holds one more entry than there are glyphs, so that the last glyph has an end: 100
    // glyphs need 202 bytes in the short format, 404 in the long.
    if ((uint64_t(glyphs) + 1) * (locFormat ? 4 : 2) > loca.length) return "loca table too short";
  }
  return CheckCmap(r, cmap);
}

} // namespace engine

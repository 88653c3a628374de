/*
 * Checks the base64 codec in both directions. Known pairs must encode to the exact text and decode
 * back to the same bytes, and a second test feeds Decode text it has to refuse. Decode's result is
 * tested as a truth value before it is dereferenced, so a refusal stops the test there.
 */
#include <gtest/gtest.h>

#include "engine/prefs/Base64.h"

namespace {
std::vector<uint8_t> Bytes(std::string_view s) {
  return {s.begin(), s.end()};
}
} // namespace

TEST(Base64, Rfc4648VectorsBothWays) {
  const std::pair<const char*, const char*> vectors[] = {{"", ""},
                                                         {"f", "Zg=="},
                                                         {"fo", "Zm8="},
                                                         {"foo", "Zm9v"},
                                                         {"foob", "Zm9vYg=="},
                                                         {"fooba", "Zm9vYmE="},
                                                         {"foobar", "Zm9vYmFy"}};
  for (auto [plain, text] : vectors) {
    EXPECT_EQ(engine::Base64::Encode(Bytes(plain)), text);
    auto back = engine::Base64::Decode(text);
    ASSERT_TRUE(back) << text;
    EXPECT_EQ(*back, Bytes(plain));
  }
  // The first three bytes split into the 6-bit values 0, 15, 47, 63, giving "APv/", so a digit
  // from the end of the alphabet is covered.
  const std::vector<uint8_t> all = {0x00, 0xfb, 0xff, 0x3e, 0x3f};
  EXPECT_EQ(engine::Base64::Encode(all), "APv/Pj8=");
}

TEST(Base64, RejectsAnythingNotCanonical) {
  // "Zh==" and "Zm9=" have the right length and padding but leave nonzero bits behind the last
  // byte: h is 33 (100001), and its low four bits should be zero.
  for (const char* bad : {"Zg", "Zg=", "Z===", "Zm9v\n", "Zm 9", "Zm9$", "=Zm9",
                          "Zg==Zg==", "Zh==", "Zm9=", "Zm8=Zm9v"}) {
    EXPECT_FALSE(engine::Base64::Decode(bad)) << bad;
  }
}

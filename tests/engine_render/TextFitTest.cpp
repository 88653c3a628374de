// TextFit against the real font atlas (built on the CPU, headless): the size
// chosen, where a name wraps, and when it is shortened.

#include "engine/render/TextFit.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/AssetPaths.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/ImGuiLayer.h"
#include "engine/render/TextMesh3D.h"

namespace {

using engine::TextFit;
using engine::TextMesh3D;
using engine::Vec2;

class TextFitTest : public ::testing::Test {
protected:
  void SetUp() override { engine::AssetPaths::Init(ZAVIK_SOURCE_DIR "/assets"); }
  std::unique_ptr<engine::GraphicsDevice> dev =
      engine::GraphicsDevice::Create(engine::GraphicsMode::Headless);
  engine::ImGuiLayer ui{*dev};
};

/// A box of `w` x `h` label units.
TextFit::Fits Box(float w, float h) {
  return [=](Vec2 s) { return s.x <= w && s.y <= h; };
}

TEST_F(TextFitTest, ChoosesTheLargestSizeOneLineOrTwo) {
  struct Case {
    const char* what;
    std::string text;
    float boxW, boxH;
    bool wrapped;
    std::string expected; ///< the text shown ("" = as given)
  };
  const float oneLine14 = TextMesh3D::Measure("New Hampshire", 14).x;
  const std::vector<Case> cases = {
      {"room to spare", "Ohio", 1000, 1000, false, ""},
      // Too narrow for one line at 14, tall enough for two: it wraps at the space.
      {"wraps at a space", "New Hampshire", oneLine14 * 0.7f, 30, true, "New\nHampshire"},
  };
  for (const Case& c : cases) {
    const TextFit::Result r = TextFit::Fit(c.text, 6.5f, 14, Box(c.boxW, c.boxH));
    EXPECT_FLOAT_EQ(r.fontSize, 14) << c.what;
    EXPECT_EQ(r.wrapped, c.wrapped) << c.what;
    EXPECT_FALSE(r.shortened) << c.what;
    EXPECT_EQ(r.text, c.expected.empty() ? c.text : c.expected) << c.what;
    const Vec2 s = TextMesh3D::Measure(r.text, r.fontSize);
    EXPECT_TRUE(s.x <= c.boxW && s.y <= c.boxH) << c.what;
  }
}

TEST_F(TextFitTest, ShrinksBeforeItShortens) {
  // One line of "Massachusetts" at 9 fits; at 9.5 it does not, and the word cannot wrap.
  const float w = TextMesh3D::Measure("Massachusetts", 9).x + 0.01f;
  const TextFit::Result r = TextFit::Fit("Massachusetts", 6.5f, 14, Box(w, 100));
  EXPECT_FLOAT_EQ(r.fontSize, 9);
  EXPECT_EQ(r.text, "Massachusetts");
  EXPECT_FALSE(r.shortened);
}

TEST_F(TextFitTest, ShortensWithAnEllipsisOnlyBelowTheSmallestSize) {
  const float w = TextMesh3D::Measure("Massach…", 6.5f).x + 0.01f;
  const TextFit::Result r = TextFit::Fit("Massachusetts", 6.5f, 14, Box(w, 100));
  EXPECT_FLOAT_EQ(r.fontSize, 6.5f);
  EXPECT_TRUE(r.shortened);
  EXPECT_EQ(r.text, "Massach…");
  // Never fewer than three characters kept.
  EXPECT_EQ(
      TextFit::Fit("Massachusetts", 6.5f, 14, Box(TextMesh3D::Measure("Ma…", 6.5f).x, 100)).text,
      "Massachusetts");

  // A looser shape, when given, keeps the whole name at the smallest size.
  const TextFit::Result whole =
      TextFit::Fit("Massachusetts", 6.5f, 14, Box(w, 100), Box(1000, 100));
  EXPECT_EQ(whole.text, "Massachusetts");
  EXPECT_FLOAT_EQ(whole.fontSize, 6.5f);

  // Nothing fits at all: the text as it is, at the smallest size.
  const TextFit::Result none = TextFit::Fit("Iowa", 6.5f, 14, Box(0.1f, 0.1f));
  EXPECT_EQ(none.text, "Iowa");
  EXPECT_FLOAT_EQ(none.fontSize, 6.5f);
}

TEST_F(TextFitTest, LayoutsPutTheMostBalancedSplitFirst) {
  const std::vector<std::string> l = TextFit::Layouts("Rhode Island and Providence", 10);
  ASSERT_EQ(l.size(), 4u);
  EXPECT_EQ(l[0], "Rhode Island and Providence");
  EXPECT_EQ(l[1], "Rhode Island\nand Providence");
  EXPECT_EQ(TextFit::Layouts("Texas", 10).size(), 1u);
  EXPECT_EQ(TextFit::Layouts("Baden-Baden", 10).at(1), "Baden-\nBaden");
  // A CJK name is one word: it shrinks, it never breaks inside (山 / 形県).
  for (const char* cjk : {"山形県", "新疆维吾尔自治区", "広西チワン族自治区"})
    EXPECT_EQ(TextFit::Layouts(cjk, 10).size(), 1u) << cjk;
  const float narrow = TextMesh3D::Measure("新疆维吾", 14).x + 0.5f;
  const TextFit::Result r = TextFit::Fit("新疆维吾尔自治区", 6.5f, 14, Box(narrow, 30));
  EXPECT_FALSE(r.wrapped);
  EXPECT_LT(r.fontSize, 14);
  EXPECT_FALSE(TextFit::Largest("山形県", 6.5f, 14, Box(1, 30)).has_value());
}

} // namespace

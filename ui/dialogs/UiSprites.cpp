#include "ui/dialogs/UiSprites.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/SpriteCache.h"

namespace Zavik::UI {
namespace {

/// Builds a white sprite whose coverage at each pixel centre is `inside(x, y)`, with x and y in
/// -1..1 (y up). Coverage is supersampled 4x4 so the edges are smooth at any scale.
template <class F> engine::SpritePtr Draw(int size, F inside) {
  std::vector<uint8_t> px(static_cast<size_t>(size) * size * 4, 255);
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      int hits = 0;
      for (int sy = 0; sy < 4; ++sy)
        for (int sx = 0; sx < 4; ++sx) {
          float u = ((x + (sx + 0.5f) / 4) / size) * 2 - 1;
          float v = 1 - ((y + (sy + 0.5f) / 4) / size) * 2;
          hits += inside(u, v) ? 1 : 0;
        }
      px[(static_cast<size_t>(y) * size + x) * 4 + 3] = static_cast<uint8_t>(hits * 255 / 16);
    }
  }
  return engine::Sprite::FromPixels(size, size, std::move(px));
}

bool InTriangle(float u, float v, engine::Vec2 a, engine::Vec2 b, engine::Vec2 c) {
  auto side = [](engine::Vec2 p, engine::Vec2 q, float x, float y) {
    return (q.x - p.x) * (y - p.y) - (q.y - p.y) * (x - p.x);
  };
  float d1 = side(a, b, u, v), d2 = side(b, c, u, v), d3 = side(c, a, u, v);
  bool neg = d1 < 0 || d2 < 0 || d3<0, pos = d1> 0 || d2 > 0 || d3 > 0;
  return !(neg && pos);
}

} // namespace

engine::SpritePtr UiSprites::CountryIcon(const CountryModel& model) {
  return engine::SpriteCache::Get(model.IconPath());
}

engine::SpritePtr UiSprites::Coin() {
  return engine::SpriteCache::Get("images/coin.png");
}

engine::SpritePtr UiSprites::Gear() {
  return engine::SpriteCache::GetOrMake("@gear", [] {
    return Draw(128, [](float u, float v) {
      float r = std::sqrt(u * u + v * v);
      float a = std::atan2(v, u);
      // Eight teeth around a ring with a round hole.
      float outer = std::cos(a * 8) > 0.1f ? 0.95f : 0.72f;
      return r < outer && r > 0.30f;
    });
  });
}

engine::SpritePtr UiSprites::TurnArrow() {
  return engine::SpriteCache::GetOrMake("@turn", [] {
    return Draw(128, [](float u, float v) {
      float r = std::sqrt(u * u + v * v);
      float a = std::atan2(v, u); // -pi..pi, 0 on +x
      // The ring leaves a gap at the upper right; its end at the gap carries the arrow head,
      // pointing down: the way a clockwise turn goes on the right-hand side.
      bool ring = r > 0.50f && r < 0.78f && !(a > 0.12f && a < 1.35f);
      bool head = InTriangle(u, v, {0.34f, 0.10f}, {0.96f, 0.10f}, {0.65f, -0.26f});
      return ring || head;
    });
  });
}

} // namespace Zavik::UI

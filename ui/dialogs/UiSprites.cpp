#include "ui/dialogs/UiSprites.h"

#include <algorithm>
#include <cmath>
#include <numbers>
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
      // The ring leaves a gap at the upper right. Its top end carries the arrow head, pointing
      // right into the gap: read from the tail round the left and the bottom, the ring turns
      // clockwise, as the turn button turns the piece.
      bool ring = r > 0.50f && r < 0.78f && !(a > 0.05f && a < 1.40f);
      bool head = InTriangle(u, v, {0.10f, 0.30f}, {0.10f, 0.98f}, {0.50f, 0.64f});
      return ring || head;
    });
  });
}

engine::SpritePtr UiSprites::Star() {
  return engine::SpriteCache::GetOrMake("@star", [] {
    return Draw(128, [](float u, float v) {
      // Inside when the point is within the star's radius at its angle: ten corners alternating
      // between the outer and the inner radius, the first straight up.
      const float r = std::sqrt(u * u + v * v);
      const float k = 2 * std::numbers::pi_v<float> / 10;
      float a = std::atan2(u, v); // 0 straight up
      if (a < 0) a += 2 * std::numbers::pi_v<float>;
      const int i = int(a / k);
      constexpr float kOuter = 0.95f, kInner = 0.40f;
      const float from = i % 2 == 0 ? kOuter : kInner, to = i % 2 == 0 ? kInner : kOuter;
      // The edge between two corners, as a radius at this angle (a straight line, not an arc).
      const float a0 = float(i) * k, a1 = a0 + k;
      const engine::Vec2 p0{from * std::sin(a0), from * std::cos(a0)};
      const engine::Vec2 p1{to * std::sin(a1), to * std::cos(a1)};
      const engine::Vec2 dir{std::sin(a), std::cos(a)};
      // Ray from the centre along dir meets the segment p0-p1 at distance d.
      const engine::Vec2 e{p1.x - p0.x, p1.y - p0.y};
      const float den = dir.x * e.y - dir.y * e.x;
      const float d = den != 0 ? (p0.x * e.y - p0.y * e.x) / den : from;
      return r <= d;
    });
  });
}

} // namespace Zavik::UI

#pragma once
// Sprite: a picture for Image, decoded to RGBA pixels on the CPU (from a PNG
// file or made at run time) and uploaded to the GPU the first time it is drawn,
// so sprites can be made and tested without a window.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Sprite {
public:
  /// Decodes a PNG (or any format stb_image reads); nullptr (logged) when it cannot.
  static std::shared_ptr<Sprite> Load(const std::string& path);
  /// A sprite from `width * height` RGBA8 pixels, rows top to bottom; nullptr on a size mismatch.
  static std::shared_ptr<Sprite> FromPixels(int width, int height, std::vector<uint8_t> rgba);
  ~Sprite();
  Sprite(const Sprite&) = delete;
  Sprite& operator=(const Sprite&) = delete;

  int width() const { return width_; }
  int height() const { return height_; }
  const std::vector<uint8_t>& pixels() const { return pixels_; }
  /// Replaces the pixels (same size); the GPU copy is refreshed on the next draw.
  void SetPixels(std::vector<uint8_t> rgba);
  /// Rises whenever the pixels change; the GPU copy is refreshed when it holds another.
  uint64_t version() const { return version_; }

  /// Engine-internal: the GPU copy (internal/SpriteTexture.h), made on first use.
  struct Gpu;
  Gpu& gpu();

private:
  Sprite();
  int width_ = 0, height_ = 0;
  std::vector<uint8_t> pixels_;
  uint64_t version_ = 1;
  std::unique_ptr<Gpu> gpu_;
};

using SpritePtr = std::shared_ptr<Sprite>;

} // namespace engine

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
  /// The GPU texture name, uploading it first; needs a current GL context. 0 on failure.
  uint32_t TextureId();

private:
  Sprite() = default;
  int width_ = 0, height_ = 0;
  std::vector<uint8_t> pixels_;
  uint32_t texture_ = 0;
  uint64_t generation_ = 0; // the ImGui layer (and so GL context) the texture was made in
  bool dirty_ = true;
};

using SpritePtr = std::shared_ptr<Sprite>;

} // namespace engine

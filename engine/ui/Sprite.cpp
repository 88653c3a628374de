/*
 * Turns image files or raw bytes into RGBA pixels held on the CPU, and copies them to an OpenGL
 * texture on demand. Load decodes a file and hands the result to FromPixels, which checks the size
 * and builds the object. SpriteTexture compares two numbers kept with the texture against the
 * current ones: the graphics generation, which tells whether the texture name still means
 * anything, and the pixel version, which tells whether its contents are current. SetPixels only
 * raises the version, so the upload waits for the next SpriteTexture call.
 */
#include "engine/ui/Sprite.h"

#include <GLES3/gl3.h>
#include <stb/stb_image.h>

#include <optional>
#include <string>

#include "engine/core/Log.h"
#include "engine/platform/AssetFile.h"
#include "engine/render/ImGuiLayer.h"
#include "engine/render/internal/ImGuiFonts.h"
#include "engine/ui/internal/SpriteTexture.h"

namespace engine {
namespace {
// GL exists exactly when the ImGui layer has uploaded its font atlas; headless it has not.
bool HasGL() {
  ImGuiLayer* layer = ImGuiLayer::Current();
  return layer && detail::ImGuiFonts::AtlasTexture(*layer) != 0;
}
} // namespace

Sprite::Sprite() = default;

std::shared_ptr<Sprite> Sprite::Load(const std::string& path) {
  std::optional<std::string> file = ReadAssetFile(path);
  if (!file) {
    Log::Error("Sprite: cannot load " + path + ": cannot open file");
    return nullptr;
  }
  int w = 0, h = 0, n = 0;
  // The final 4 makes stb_image return four channels whatever the file holds; n receives the
  // file's own count and is not used.
  stbi_uc* data = stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(file->data()),
                                        static_cast<int>(file->size()), &w, &h, &n, 4);
  if (!data) {
    Log::Error("Sprite: cannot load " + path + ": " + stbi_failure_reason());
    return nullptr;
  }
  std::vector<uint8_t> px(data, data + static_cast<size_t>(w) * h * 4);
  stbi_image_free(data);
  return FromPixels(w, h, std::move(px));
}

std::shared_ptr<Sprite> Sprite::FromPixels(int width, int height, std::vector<uint8_t> rgba) {
  // Widening to size_t before multiplying keeps the byte count out of int arithmetic; a 2x3
  // picture needs exactly 24 bytes.
  if (width <= 0 || height <= 0 || rgba.size() != static_cast<size_t>(width) * height * 4) {
    Log::Error("Sprite: pixel buffer does not match " + std::to_string(width) + "x" +
               std::to_string(height));
    return nullptr;
  }
  std::shared_ptr<Sprite> s(new Sprite());
  s->width_ = width;
  s->height_ = height;
  s->pixels_ = std::move(rgba);
  return s;
}

Sprite::~Sprite() {
  // A texture of an earlier context went with that context.
  if (gpu_ && gpu_->texture && HasGL() && gpu_->generation == ImGuiLayer::Generation())
    glDeleteTextures(1, &gpu_->texture);
}

Sprite::Gpu& Sprite::gpu() {
  if (!gpu_) gpu_ = std::make_unique<Gpu>();
  return *gpu_;
}

void Sprite::SetPixels(std::vector<uint8_t> rgba) {
  // Only the byte count is compared, since width_ and height_ stay as they are and the upload
  // reads that many bytes.
  if (rgba.size() != pixels_.size()) {
    Log::Error("Sprite: SetPixels with a different size ignored");
    return;
  }
  pixels_ = std::move(rgba);
  ++version_;
}

namespace detail {

uint32_t SpriteTexture(Sprite& sprite) {
  Sprite::Gpu& g = sprite.gpu();
  // A sprite kept across graphics devices (a cache outliving a runtime) uploads itself again.
  if (g.generation != ImGuiLayer::Generation()) g = {};
  if (g.version == sprite.version()) return g.texture;
  // Without GL the version is not recorded, so a later call with a context still uploads.
  if (!HasGL()) return 0;
  g.generation = ImGuiLayer::Generation();
  if (!g.texture) glGenTextures(1, &g.texture);
  glBindTexture(GL_TEXTURE_2D, g.texture);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, sprite.width(), sprite.height(), 0, GL_RGBA,
               GL_UNSIGNED_BYTE, sprite.pixels().data());
  // Icons are drawn well below their file size on small screens: mipmaps keep them smooth.
  glGenerateMipmap(GL_TEXTURE_2D);
  g.version = sprite.version();
  return g.texture;
}

} // namespace detail
} // namespace engine

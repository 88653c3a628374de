#include "engine/platform/AssetFile.h"

#include <SDL.h>

namespace engine {
namespace {
constexpr Sint64 kLargestReserve = Sint64{1} << 28; // no shipped file comes near 256 MB
} // namespace

std::optional<std::string> ReadAssetFile(const std::string& path) {
  SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
  if (!rw) return std::nullopt;
  std::string out;
  // The size is a hint only: a stream may not know it (-1), a file may change under us, and a
  // folder opened as a file reports an absurd size (its reads then fail).
  const Sint64 size = SDL_RWsize(rw);
  if (size > 0 && size <= kLargestReserve) out.reserve(static_cast<size_t>(size));
  char chunk[64 * 1024];
  bool failed = false;
  for (;;) {
    // SDL_RWread answers 0 both at the end and on an error; only an error leaves a message.
    SDL_ClearError();
    const size_t n = SDL_RWread(rw, chunk, 1, sizeof chunk);
    if (n == 0) {
      failed = SDL_GetError()[0] != '\0';
      break;
    }
    out.append(chunk, n);
  }
  SDL_RWclose(rw);
  if (failed) return std::nullopt;
  return out;
}

} // namespace engine

#include "engine/platform/AssetFile.h"

#include <SDL.h>

#include <algorithm>
#include <vector>

#include "engine/core/ProcessState.h"

namespace engine {
namespace {
std::vector<std::string>& Arriving() {
  static std::vector<std::string> folders;
  return folders;
}
int& Arrivals() {
  static int arrivals = 0;
  return arrivals;
}
const bool kRegistered = ProcessState::Register("platform.AssetFile.arriving", [] {
  Arriving().clear();
  Arrivals() = 0;
});

constexpr Sint64 kLargestReserve = Sint64{1} << 28; // no shipped file comes near 256 MB

// Reads up to `size` bytes into `buffer`: the count, or -1 on an error. SDL_RWread answers 0
// both at the end and on an error; only an error leaves a message.
long long ReadChunk(SDL_RWops* rw, char* buffer, size_t size) {
  SDL_ClearError();
  const size_t n = SDL_RWread(rw, buffer, 1, size);
  if (n == 0 && SDL_GetError()[0] != '\0') return -1;
  return static_cast<long long>(n);
}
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
  long long n = 0;
  while ((n = ReadChunk(rw, chunk, sizeof chunk)) > 0) out.append(chunk, static_cast<size_t>(n));
  SDL_RWclose(rw);
  if (n < 0) return std::nullopt;
  return out;
}

bool AssetFileExists(const std::string& path) {
  SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
  if (!rw) return false;
  // A folder opens as a file on some systems; only its first read tells.
  char first = 0;
  const bool readable = ReadChunk(rw, &first, 1) >= 0;
  SDL_RWclose(rw);
  return readable;
}

void SetAssetsArriving(const std::string& prefix, bool arriving) {
  std::string folder = prefix;
  while (!folder.empty() && folder.back() == '/') folder.pop_back();
  auto& all = Arriving();
  all.erase(std::remove(all.begin(), all.end(), folder), all.end());
  if (arriving && !folder.empty()) all.push_back(folder);
}

bool AssetArriving(const std::string& path) {
  for (const std::string& folder : Arriving())
    if (path.size() > folder.size() && path.compare(0, folder.size(), folder) == 0 &&
        path[folder.size()] == '/')
      return !AssetFileExists(path);
  return false;
}

int AssetArrivals() {
  return Arrivals();
}

void NoteAssetsArrived() {
  ++Arrivals();
}

} // namespace engine

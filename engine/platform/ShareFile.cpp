#include "engine/platform/ShareFile.h"

#ifdef __EMSCRIPTEN__
extern "C" void zavik_share_png(const char* path, const char* title);
#endif

namespace engine {

bool ShareFile(const std::string& path, const std::string& title) {
#ifdef __EMSCRIPTEN__
  zavik_share_png(path.c_str(), title.c_str());
  return true;
#else
  (void)path;
  (void)title;
  return false;
#endif
}

} // namespace engine

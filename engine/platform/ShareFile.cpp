#include "engine/platform/ShareFile.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

// The Web Share API with the PNG where the browser can share files, otherwise a download of it.
// Defined here rather than in a JS library so that every web target links it.
// clang-format off
EM_JS(void, zavik_share_png, (const char* pathPtr, const char* titlePtr), {
  var path = UTF8ToString(pathPtr), title = UTF8ToString(titlePtr);
  var name = path.split('/').pop();
  var blob = new Blob([FS.readFile(path)], {type: 'image/png'});
  var download = function() {
    var a = document.createElement('a');
    a.href = URL.createObjectURL(blob);
    a.download = name;
    document.body.appendChild(a);
    a.click();
    setTimeout(function() { URL.revokeObjectURL(a.href); a.remove(); }, 1000);
  };
  try {
    var file = new File([blob], name, {type: 'image/png'});
    if (navigator.canShare && navigator.canShare({files: [file]})) {
      navigator.share({files: [file], title: title}).catch(function(e) {
        if (!e || e.name !== 'AbortError') download();
      });
      return;
    }
  } catch (e) {
  }
  download();
});
// clang-format on
#endif

namespace engine {

bool ShareFile(const std::string& path, const std::string& title) {
#ifdef __EMSCRIPTEN__
  if (path.empty()) return false;
  zavik_share_png(path.c_str(), title.c_str());
  return true;
#else
  (void)path;
  (void)title;
  return false;
#endif
}

} // namespace engine

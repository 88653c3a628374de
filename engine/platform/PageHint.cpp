#include "engine/platform/PageHint.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

// clang-format off
EM_JS(void, zavik_note_page_hint, (const char* name, const char* value), {
  if (typeof window === 'undefined') return;
  try {
    window.localStorage.setItem('zavik.' + UTF8ToString(name), UTF8ToString(value));
  } catch (e) {
    // no local storage: the page fetches its defaults first next time
  }
});
// clang-format on
#endif

namespace engine {

void NotePageHint(const std::string& name, const std::string& value) {
#ifdef __EMSCRIPTEN__
  zavik_note_page_hint(name.c_str(), value.c_str());
#else
  (void)name;
  (void)value;
#endif
}

} // namespace engine

#pragma once
// PageHint: a small note the web page reads before the game starts on its next
// visit (the page fetches what the game will show first, e.g. one country's
// shapes, before its first frame). The store cannot serve: it is read only
// once the game runs. A note is a hint; the game never relies on it.

#include <string>

namespace engine {

/// Keeps `value` under `name` for the page's next visit (the browser's local storage, as
/// "zavik.<name>"); does nothing outside a browser page or without local storage.
void NotePageHint(const std::string& name, const std::string& value);

} // namespace engine

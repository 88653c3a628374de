#pragma once
// ShareFile: hands a picture the game wrote to the platform's sharing. In the
// browser the page's hook offers the PNG to the Web Share API where the browser
// can share files, and downloads it otherwise; natively the file stays where it
// was written (the game tells the player where).

#include <string>

namespace engine {

/// Offers the PNG at `path` to the platform's sharing; false where there is none (natively).
bool ShareFile(const std::string& path, const std::string& title);

} // namespace engine

/*
 * Builds the tagged line and passes it to the engine log. Information lines first have their
 * numbered placeholders filled; warnings and errors go out as given, so braces in them stay.
 */
#include "common/MyLog.h"

#include <charconv>

#include "engine/core/Log.h"

namespace Zavik::Common {
namespace {

std::string Line(std::string_view tag, std::string_view text) {
  std::string line;
  line.reserve(tag.size() + text.size() + 3);
  line += '#';
  line += tag;
  line += "# ";
  line += text;
  return line;
}

} // namespace

void MyLog::WriteInfo(std::string_view tag, std::string_view format,
                      const std::vector<std::string>& args) {
  // The whole line is the format, so a "{n}" in the tag is filled too, as a format would be.
  const std::string pattern = Line(tag, format);
  std::string out;
  for (size_t i = 0; i < pattern.size(); ++i) {
    if (pattern[i] == '{') {
      size_t close = pattern.find('}', i);
      // Only digits may stand between the braces, so "{}" and "{x}" are copied as plain text. So
      // is "{5}" with two arguments, or a number too large for size_t.
      if (close != std::string::npos && close > i + 1 &&
          pattern.find_first_not_of("0123456789", i + 1) == close) {
        size_t n = 0;
        auto [end, ec] = std::from_chars(pattern.data() + i + 1, pattern.data() + close, n);
        if (ec == std::errc() && n < args.size()) {
          // Goes to the output, not back into the pattern, so an argument reading "{1}" is not
          // filled again.
          out += args[n];
          i = close;
          continue;
        }
      }
    }
    out += pattern[i];
  }
  engine::Log::Info(out);
}

void MyLog::LogWarning(std::string_view tag, std::string_view message) {
  engine::Log::Warning(Line(tag, message));
}

void MyLog::LogError(std::string_view tag, std::string_view message) {
  engine::Log::Error(Line(tag, message));
}

} // namespace Zavik::Common

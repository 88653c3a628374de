#pragma once
// MyLog: tagged lines "#<tag># <text>" for the engine log, meant for
// development builds only. Call it through the macros below: unless
// YOUR_PROJECT_NAME_NEVER_DEFINED_SYMBOL is defined, a macro call vanishes
// together with the evaluation of its arguments, so shipped builds contain
// no call and pay nothing for the text they would have built.
//
//   MYLOG_LOG("Piece", "spawned {0} at {1}", name, pos);
//   MYLOG_WARNING("Piece", "no body");   // inside the common library
//   MYLOG_ERROR("Piece", "no mesh");     // inside the common library

#include <atomic>
#include <string>
#include <string_view>
#include <vector>

#include "common/TextOf.h"

namespace Zavik::Common {

class MyLog {
public:
  MyLog() = delete;

  /// Writes "#tag# " + format, with {0}.. filled from `args`, as an information line, while
  /// the log-output switch is on.
  template <class... Args>
  static void Log(std::string_view tag, std::string_view format, const Args&... args) {
    if (!IsLogEnabled()) return;
    WriteInfo(tag, format, {TextOf(args)...});
  }
  /// Writes "#tag# message" as a warning line, whatever the switch.
  static void LogWarning(std::string_view tag, std::string_view message);
  /// Writes "#tag# message" as an error line, whatever the switch.
  static void LogError(std::string_view tag, std::string_view message);

  /// The process-wide log-output switch of the debug options; on at start-up.
  static bool IsLogEnabled() { return logEnabled.load(std::memory_order_relaxed); }
  static void SetLogEnabled(bool on) { logEnabled.store(on, std::memory_order_relaxed); }

private:
  static void WriteInfo(std::string_view tag, std::string_view format,
                        const std::vector<std::string>& args);
  static inline std::atomic<bool> logEnabled{true};
};

} // namespace Zavik::Common

#ifdef YOUR_PROJECT_NAME_NEVER_DEFINED_SYMBOL
#define MYLOG_LOG(tag, ...) ::Zavik::Common::MyLog::Log(tag, __VA_ARGS__)
#define MYLOG_WARNING(tag, message) ::Zavik::Common::MyLog::LogWarning(tag, message)
#define MYLOG_ERROR(tag, message) ::Zavik::Common::MyLog::LogError(tag, message)
#else
#define MYLOG_LOG(...) static_cast<void>(0)
#define MYLOG_WARNING(...) static_cast<void>(0)
#define MYLOG_ERROR(...) static_cast<void>(0)
#endif

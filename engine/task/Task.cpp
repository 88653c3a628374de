#include "engine/task/Task.h"

#include "engine/core/Log.h"

namespace engine::detail {

void ReportUnobservedFailure(const PromiseBase& p) {
  const std::string who = p.name.empty() ? std::string("unnamed task") : "task '" + p.name + "'";
  try {
    std::rethrow_exception(p.error);
  } catch (const TaskCanceledError&) {
    // The owner went away: ending quietly is what binding asked for.
  } catch (const std::exception& e) {
    Log::Error("Failure in " + who + ": " + e.what());
  } catch (...) {
    Log::Error("Failure in " + who + ": unknown exception");
  }
}

} // namespace engine::detail

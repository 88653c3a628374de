#include "engine/task/TaskScheduler.h"

namespace engine {
void TaskScheduler::Tick() {}
void TaskScheduler::TickEndOfFrame() {}
} // namespace engine

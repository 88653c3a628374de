#include "engine/log/LogFile.h"
#include <string>

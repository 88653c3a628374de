#include <string>
#include "engine/log/LogFile.h"

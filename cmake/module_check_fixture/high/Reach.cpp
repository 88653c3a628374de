#include "engine/lib/internal/SdlWindow.h"

#include "engine/lib/internal/SdlWindow.h"
#include <SDL.h>

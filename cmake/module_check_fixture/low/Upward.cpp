#include "high/Thing.h"
#include <SDL2/SDL.h>

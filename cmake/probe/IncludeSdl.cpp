// Compiled only by the ModuleBoundaries.GameFlagsCannotIncludeSDL test, which
// expects this include to fail with the game library's flags.
#include <SDL.h>

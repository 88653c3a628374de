// Compiled only by the ModuleBoundaries.CompilerRefuses* tests, as a file of the game module
// (linked into its include root as game/WrongIncludeAngle.cpp): the game does not depend on ui,
// so this include must not be found.
#include <ui/Screens.h>

// Three spellings of an include of ui, which game does not use: each must be reported.
#include "game/../ui/Screens.h"
#include "../ui/Screens.h"
#include <ui/Screens.h>
#include "Board.h"

#pragma once
#include "game/Board.h"

#pragma once
#include "low/Base.h"
#include "engine/lib/Window.h"

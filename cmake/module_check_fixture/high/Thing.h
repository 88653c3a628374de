#pragma once
#include "engine/lib/Window.h"
#include "low/Base.h"

#pragma once
#include <SDL2/SDL.h>
#include <board/TGem.h>
#include <core/TGame.h>
#include <vector>
#include "../board/TGem.h"
#include "../core/TGame.h"
#include "../../outside/TGame.h"

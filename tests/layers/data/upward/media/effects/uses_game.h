#pragma once
#include "../../game/TGameScreen.h"
#include "../game/TGameScreen.h"
#include "../../media/TSprite.h"

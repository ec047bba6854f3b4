#pragma once
#include "platform/render/draw.h"
#include "../render/image.h"
#include "platform/system/files.h"
#include "platform/window/input.h"

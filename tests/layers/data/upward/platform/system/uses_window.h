#pragma once
#include "platform/system/files.h"
#include "platform/window/graphics.h"

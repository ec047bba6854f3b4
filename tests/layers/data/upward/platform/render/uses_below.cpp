#include "platform/render/draw.h"
#include "platform/system/files.h"
#include "../system/text.h"
#include <platform/window/graphics.h>

#include "../render/draw.h"
#include "platform/audio/audio.h"
#include "platform/system/files.h"

#include "engine/camera.h"

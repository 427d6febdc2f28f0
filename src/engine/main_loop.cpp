#include "engine/main_loop.h"

#include "hud/flights.h"

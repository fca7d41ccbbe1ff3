#include "core/utils/clock_timer.h"

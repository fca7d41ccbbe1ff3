#pragma once

#include "core/utils/logger.h"

namespace brelmx {

// The ads manager's log, shared by the files of its watch flow.
const Logger& adProviderLog();

}  // namespace brelmx

#pragma once

#include <functional>

#include "core/utils/json_reader.h"

namespace brelmx::testing {

// True when `parse` builds its record; false when a field's JSON type made it unreadable.
inline bool readsWithoutTypeError(const std::function<void()>& parse) {
  try {
    parse();
    return true;
  } catch (const JsonTypeError&) {
    return false;
  }
}

}  // namespace brelmx::testing

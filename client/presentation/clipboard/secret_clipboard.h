#pragma once

#include <QString>
#include <chrono>

#include "core/utils/clock.h"

namespace brelmx {

// Puts a secret on the clipboard marked as one (clipboard managers that honour the hint keep
// no history of it) and takes it off again after a minute, unless something else was copied
// meanwhile, or when the program ends.
class SecretClipboard {
 public:
  static constexpr std::chrono::seconds kClearAfter{60};

  SecretClipboard() = delete;

  static void copy(const QString& secret, Clock& clock = Clock::current());
};

}  // namespace brelmx

#pragma once

#include <QLatin1String>
#include <QString>
#include <string_view>

namespace brelmx {

// A word of the service's socket protocol (ASCII, from brelmipc) as Qt takes it.
inline QString protocolWord(std::string_view word) {
  return QLatin1String(word.data(), static_cast<qsizetype>(word.size()));
}

}  // namespace brelmx

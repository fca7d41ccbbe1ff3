#pragma once

#include <QString>
#include <optional>

namespace brelmx {

// What a Smart DNS action that the screen reports came to: success, or why it failed.
struct DnsActionResult {
  bool success = true;
  std::optional<QString> message;

  static DnsActionResult succeeded() { return {}; }
  static DnsActionResult failure(QString message) { return {false, std::move(message)}; }
};

}  // namespace brelmx

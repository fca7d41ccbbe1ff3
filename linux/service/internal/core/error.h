#pragma once

#include <string>
#include <string_view>

namespace brelmvpn::core {

// A failure as a value: the text names the failed step, then ": " and the cause.
class Error {
 public:
  Error() = default;
  explicit Error(std::string message) : m_message(std::move(message)) {}

  const std::string& message() const { return m_message; }

  // "step: cause" — the caller names its own step around a cause it got back.
  Error wrap(std::string_view step) const;

 private:
  std::string m_message;
};

}  // namespace brelmvpn::core

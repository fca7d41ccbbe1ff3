#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <variant>

namespace brelmvless {

// A failure as text: each step that passes one on puts its own prefix and a colon before it.
class Error {
 public:
  explicit Error(std::string message) : m_message(std::move(message)) {}
  const std::string& message() const { return m_message; }
  Error wrapped(std::string_view step) const { return Error(std::string(step) + ": " + m_message); }

 private:
  std::string m_message;
};

template <class T>
class [[nodiscard]] Result {
 public:
  Result(T value) : m_value(std::move(value)) {}  // NOLINT(google-explicit-constructor)
  Result(Error error) : m_value(std::move(error)) {}  // NOLINT(google-explicit-constructor)

  bool ok() const { return m_value.index() == 0; }
  explicit operator bool() const { return ok(); }
  T& value() { return std::get<0>(m_value); }
  const T& value() const { return std::get<0>(m_value); }
  const Error& error() const { return std::get<1>(m_value); }

 private:
  std::variant<T, Error> m_value;
};

// The result of an operation that gives nothing but can fail.
struct Done {};
using Status = Result<Done>;
inline Status success() { return Done{}; }

}  // namespace brelmvless

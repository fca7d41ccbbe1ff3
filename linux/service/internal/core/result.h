/*
 * Carries either a result or the reason for its absence, so failures travel as return values.
 * Callers test ok() or the bool conversion first, then read the value or the error.
 */
#pragma once

#include <optional>
#include <utility>
#include <variant>

#include "internal/core/error.h"

namespace brelmvpn::core {

// A value or an Error. Result<void> carries only the error.
template <typename T>
class Result {
 public:
  // Implicit, so that a function can return a plain value or an Error directly.
  Result(T value) : m_state(std::move(value)) {}  // NOLINT(google-explicit-constructor)
  Result(Error error) : m_state(std::move(error)) {}  // NOLINT(google-explicit-constructor)

  bool ok() const { return std::holds_alternative<T>(m_state); }
  // Tells success, not the value: a Result<bool> holding false still converts to true.
  explicit operator bool() const { return ok(); }

  // Throws std::bad_variant_access when an error is held.
  T& value() & { return std::get<T>(m_state); }
  const T& value() const& { return std::get<T>(m_state); }
  T&& value() && { return std::get<T>(std::move(m_state)); }
  T* operator->() { return &value(); }
  const T* operator->() const { return &value(); }
  T& operator*() & { return value(); }
  const T& operator*() const& { return value(); }

  const Error& error() const { return std::get<Error>(m_state); }

 private:
  std::variant<T, Error> m_state;
};

template <>
class Result<void> {
 public:
  Result() = default;
  Result(Error error) : m_error(std::move(error)) {}  // NOLINT(google-explicit-constructor)

  bool ok() const { return !m_error; }
  explicit operator bool() const { return ok(); }
  // Only valid after a failure: on success the optional is empty and must not be dereferenced.
  const Error& error() const { return *m_error; }

 private:
  std::optional<Error> m_error;
};

}  // namespace brelmvpn::core

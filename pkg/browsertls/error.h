#pragma once

#include <boost/system/error_code.hpp>

namespace browsertls {

enum class Errc {
  TlsFailure = 1,  // the engine's error() holds the reason
  NotConnected,
};

const boost::system::error_category& errorCategory();

inline boost::system::error_code make_error_code(Errc e) {
  return {static_cast<int>(e), errorCategory()};
}

}  // namespace browsertls

template <>
struct boost::system::is_error_code_enum<browsertls::Errc> : std::true_type {};

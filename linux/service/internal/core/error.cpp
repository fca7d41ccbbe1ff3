/*
 * Builds a longer error text around an existing one, leaving the original untouched.
 */
#include "internal/core/error.h"

namespace brelmvpn::core {

Error Error::wrap(std::string_view step) const {
  std::string text(step);
  text += ": ";
  text += m_message;
  return Error(std::move(text));
}

}  // namespace brelmvpn::core

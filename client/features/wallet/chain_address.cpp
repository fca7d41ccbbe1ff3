/*
 * Trims and parses address text for chain calls, throwing std::invalid_argument with the caller's
 * label when it does not parse.
 */
#include "features/wallet/chain_address.h"

#include <stdexcept>
#include <string>

namespace brelmx {

wallet::EthAddress addressOrThrow(const QString& text, const char* what) {
  const auto address = wallet::EthAddress::parse(text.trimmed().toStdString());
  if (!address) throw std::invalid_argument(std::string(what) + " is not a valid address");
  return *address;
}

}  // namespace brelmx

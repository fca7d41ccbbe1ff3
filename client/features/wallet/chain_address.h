#pragma once

#include <QString>

#include "features/wallet/crypto/eth_address.h"

namespace brelmx {

// `text` as an address for a chain call; `what` names it in the failure ("the recipient").
wallet::EthAddress addressOrThrow(const QString& text, const char* what);

}  // namespace brelmx

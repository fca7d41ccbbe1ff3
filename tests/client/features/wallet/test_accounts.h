#pragma once
// The accounts the wallet's chain tests fund on ganache.
#include <QString>

namespace brelmx::testing {

// Deploys the test contracts and holds the token supply.
inline const char* const holderKey = "0x4c0883a69102937d6231471b5dbb6204fe5129617082792ae468d01a3f362318";
// The standard BIP-39 vector's phrase and the key it derives at m/44'/60'/0'/0/0.
inline const QString abandonPhrase = QStringLiteral(
    "abandon abandon abandon abandon abandon abandon abandon abandon abandon abandon abandon about");
inline const char* const abandonKey = "0x1ab42cc412b618bdea3a599e3c9bae199ebf030895b039e9db1e30dafb12b727";

}  // namespace brelmx::testing

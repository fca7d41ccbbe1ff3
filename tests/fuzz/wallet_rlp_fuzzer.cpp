// Arbitrary bytes to the RLP reader and the signed-transaction reader: a canonical reader must give
// back exactly the bytes it accepted when the item is encoded again, and never read out of bounds.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "features/wallet/crypto/legacy_transaction.h"
#include "features/wallet/crypto/rlp.h"

namespace {

using brelmx::wallet::Bytes;
using brelmx::wallet::RlpItem;

Bytes encodeAgain(const RlpItem& item) {
  if (!item.isList()) return brelmx::wallet::rlpEncodeBytes(item.bytes());
  std::vector<Bytes> parts;
  for (const auto& child : item.list()) parts.push_back(encodeAgain(child));
  return brelmx::wallet::rlpEncodeList(parts);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const brelmx::wallet::ByteView input(data, size);
  if (const auto item = brelmx::wallet::rlpDecode(input)) {
    if (encodeAgain(*item) != Bytes(data, data + size)) std::abort();
  }
  if (const auto tx = brelmx::wallet::decodeSignedLegacyTransaction(input)) {
    if (tx->transaction.to.bytes().size() != 20) std::abort();
  }
  return 0;
}

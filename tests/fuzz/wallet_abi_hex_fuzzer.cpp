// Arbitrary text to the decoders of node answers: hexadecimal bytes and quantities, ABI return
// words and revert reasons, addresses. Whatever they accept must write back to the same value.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "features/wallet/crypto/abi_codec.h"
#include "features/wallet/crypto/eth_address.h"
#include "features/wallet/crypto/hex_codec.h"
#include "features/wallet/crypto/uint256.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace brelmx::wallet;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  if (const auto bytes = fromHex(text)) {
    if (bytes->size() * 2 + (text.starts_with("0x") ? 2 : 0) != size) std::abort();
    (void)abiDecodeUint256(*bytes);
    (void)abiDecodeBool(*bytes);
    if (const auto reason = abiDecodeRevertReason(*bytes); reason && reason->size() > bytes->size()) std::abort();
  }
  if (const auto quantity = Uint256::fromQuantity(text)) {
    if (Uint256::fromQuantity(quantity->toQuantity()) != quantity) std::abort();
  }
  if (const auto amount = Uint256::parseUnits(text)) {
    if (Uint256::parseUnits(amount->formatUnits()) != amount) std::abort();
  }
  if (const auto address = EthAddress::parse(text)) {
    if (EthAddress::classify(address->checksummed()) != EthAddress::Form::Checksummed &&
        EthAddress::classify(address->checksummed()) != EthAddress::Form::SingleCase)
      std::abort();
  }
  (void)abiDecodeRevertReason(ByteView(data, size));
  return 0;
}

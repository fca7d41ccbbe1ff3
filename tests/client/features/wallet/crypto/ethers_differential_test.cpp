// 1000 random keys, recipients, amounts and transactions: our address, transfer call data and
// signed transaction must equal what ethers makes of the same case, and ethers must read our
// signed transaction back with the same sender and chain id.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>
#include <unistd.h>

#include "child_process.h"
#include "features/wallet/crypto/abi_codec.h"
#include "features/wallet/crypto/hex_codec.h"
#include "features/wallet/crypto/legacy_transaction.h"

namespace brelmx::wallet {
namespace BRELM_TEST_FILE {

// Used both to make the cases and to read the answers, so the two loops cover the same number.
constexpr int caseCount = 1000;

TEST(EthersDifferential, ThousandRandomCasesAgree) {
    // Each run draws new cases. The seed is printed with a mismatch, and putting that number here
    // draws the same cases again.
    const auto seed = std::random_device{}();
    std::mt19937_64 random(seed);
    auto randomBytes = [&](std::size_t n) {
        Bytes out(n);
        for (auto& b : out) b = static_cast<std::uint8_t>(random());
        return out;
    };
    const auto token = *EthAddress::parse("0x1111111111111111111111111111111111111111");
    nlohmann::json cases = nlohmann::json::array();
    std::vector<nlohmann::json> ours;
    // Counts the cases kept, not the draws: bytes that are no valid private key, such as zero or a
    // value beyond the curve's order, are skipped.
    while (static_cast<int>(cases.size()) < caseCount) {
        const auto key = Secp256k1Key::fromPrivateKey(randomBytes(32));
        if (!key) continue;
        std::array<std::uint8_t, 20> toBytes{};
        const Bytes to = randomBytes(20);
        std::copy(to.begin(), to.end(), toBytes.begin());
        const EthAddress recipient = EthAddress::fromBytes(toBytes);
        // The length varies from 1 to 32 bytes, so short amounts and full 256-bit ones both occur.
        const Uint256 amount = *Uint256::fromBigEndian(randomBytes(1 + random() % 32));
        // From 0 to 8 bytes. About one case in nine has no bytes at all, which covers a price of
        // zero.
        const Uint256 gasPrice = *Uint256::fromBigEndian(randomBytes(random() % 9));
        const Uint256 nonce(random() % 100000);
        const Uint256 gasLimit(21000 + random() % 200000);
        // The chain id goes into the signature's v value as 2 * id + 35 or 36, so 8453 gives 16941
        // or 16942.
        const Uint256 chainId = random() % 2 ? Uint256(8453) : Uint256(1337);
        const Bytes data = abiEncodeCall("transfer(address,uint256)", {recipient, amount});
        // The transaction goes to the token contract with no ETH; the recipient appears only
        // inside the call data. Raw bytes can be compared because both sides must derive the
        // signature's nonce from the key and the message, not from chance.
        const Bytes raw = LegacyTransaction{nonce, gasPrice, gasLimit, token, Uint256(), data, chainId}.sign(*key);
        // Numbers travel as decimal text, because a JavaScript number is exact only up to 2^53.
        cases.push_back({{"key", toHex(key->privateKey())},
                         {"to", random() % 2 ? recipient.checksummed() : recipient.lowerHex()},
                         {"amount", amount.toDecimal()},
                         {"nonce", nonce.toDecimal()},
                         {"gasPrice", gasPrice.toDecimal()},
                         {"gasLimit", gasLimit.toDecimal()},
                         {"chainId", chainId.toDecimal()},
                         {"token", token.lowerHex()},
                         {"ourRaw", toHex(raw)}});
        // Whole objects are compared later, so these names must match the script's output exactly.
        // parsedTo is the token, not the recipient.
        ours.push_back({{"address", key->address().checksummed()}, {"data", toHex(data)}, {"raw", toHex(raw)},
                        {"parsedFrom", key->address().checksummed()}, {"parsedChainId", chainId.toDecimal()},
                        {"parsedNonce", nonce.toDecimal()}, {"parsedTo", token.checksummed()}, {"parsedData", toHex(data)}});
    }
    // mkstemp writes the final name over the X's, so this has to be a writable array.
    char path[] = "/tmp/wallet-ethers-cases-XXXXXX";
    const int fd = mkstemp(path);
    ASSERT_GE(fd, 0);
    close(fd);
    // The temporary stream is flushed and closed at the end of this statement, before node opens
    // the file.
    std::ofstream(path) << cases.dump();
    const auto [status, output] = brelmvpn::testing::ChildProcess::run({"node", WALLET_ETHERS_ORACLE, path});
    // Removed before the status check, whose failure would leave the function and the file behind.
    std::remove(path);
    ASSERT_EQ(status, 0) << "node or ethers missing? run scripts/install-deps.sh\n" << output.substr(0, 2000);
    std::istringstream lines(output);
    int mismatches = 0;
    // Answers are paired with cases by position, one line of JSON for each. Too few lines end the
    // test at once.
    for (int i = 0; i < caseCount; ++i) {
        std::string line;
        ASSERT_TRUE(std::getline(lines, line)) << "ethers answered only " << i << " cases";
        const auto theirs = nlohmann::json::parse(line);
        if (theirs != ours[static_cast<std::size_t>(i)]) {
            // Only the first three mismatches are printed in full; the total is checked after the
            // loop.
            if (++mismatches <= 3) ADD_FAILURE() << "case " << i << " (seed " << seed << ")\nours:   " << ours[static_cast<std::size_t>(i)].dump()
                                                 << "\nethers: " << theirs.dump();
        }
    }
    EXPECT_EQ(mismatches, 0) << "seed " << seed;
}

}  // namespace BRELM_TEST_FILE
} // namespace brelmx::wallet

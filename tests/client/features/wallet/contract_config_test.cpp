// Where the wallet's chain is: the owner settings in staging and production, the development
// overrides (the demo's chain) in development and staging only.
#include <gtest/gtest.h>

#include "core/config/owner_settings.h"
#include "features/wallet/brelm_contract_service.h"

namespace brelmx {
namespace BRELM_TEST_FILE {

// The order is shared with the constructor's values and with m_before: index 0 is the node, 1 the
// token and 2 the distributor.
const char* const kVariables[] = {"BRELMX_CHAIN_RPC_URL", "BRELMX_BRELM_TOKEN_ADDRESS", "BRELMX_REWARDS_DISTRIBUTOR_ADDRESS"};

// Sets the three variables (nullptr: unset) for the test's length and puts them back after.
class ChainVariables {
 public:
  // Each old value is saved before it is overwritten. A variable that was set but empty is kept
  // apart from one that was not set, so that the destructor can restore either state exactly.
  explicit ChainVariables(std::array<const char*, 3> values) {
    for (std::size_t i = 0; i < values.size(); ++i) {
      m_before[i] = qEnvironmentVariableIsSet(kVariables[i]) ? std::optional(qgetenv(kVariables[i])) : std::nullopt;
      if (values[i]) qputenv(kVariables[i], values[i]);
      else qunsetenv(kVariables[i]);
    }
  }
  // The environment belongs to the whole process, so a value left behind would reach later tests.
  // As a destructor this also runs when a test returns early.
  ~ChainVariables() {
    for (std::size_t i = 0; i < m_before.size(); ++i) {
      if (m_before[i]) qputenv(kVariables[i], *m_before[i]);
      else qunsetenv(kVariables[i]);
    }
  }

 private:
  std::array<std::optional<QByteArray>, 3> m_before;
};

const QString kToken = QStringLiteral("0x1111111111111111111111111111111111111111");
const QString kDistributor = QStringLiteral("0x2222222222222222222222222222222222222222");

// Lays the three settings over the built-in ones, as an owner's file would. Any complaint about
// the text fails the calling test, so a misspelt name is not mistaken for a default. These
// addresses are made of 1s and 2s and the overrides of 3s and 4s, which shows at once where a
// result came from.
OwnerSettings deployment() {
  QStringList problems;
  const OwnerSettings settings = OwnerSettings::builtIn().overlaid(
      QStringLiteral("chain_rpc_origin = https://rpc.example.net\nbrelm_token_address = %1\nrewards_distributor_address = %2\n")
          .arg(kToken, kDistributor),
      &problems);
  EXPECT_TRUE(problems.isEmpty()) << problems.join("; ").toStdString();
  return settings;
}

TEST(BrelmContractConfig, TheDemoChainReachesOnlyBuildsOutsideProduction) {
  // The object needs a name: an unnamed temporary would restore the variables at the end of this
  // statement, before forDeployment reads them.
  const ChainVariables demo({"http://127.0.0.1:8545", "0x3333333333333333333333333333333333333333",
                             "0x4444444444444444444444444444444444444444"});
  for (const Environment environment : {Environment::development, Environment::staging}) {
    const auto config = BrelmContractConfig::forDeployment(environment, deployment());
    EXPECT_EQ(config.rpcUrl, QUrl(QStringLiteral("http://127.0.0.1:8545")));
    EXPECT_EQ(config.tokenAddress, QStringLiteral("0x3333333333333333333333333333333333333333"));
    EXPECT_EQ(config.rewardsDistributorAddress, QStringLiteral("0x4444444444444444444444444444444444444444"));
  }
  // The overrides are still set at this point, and production must ignore them.
  const auto release = BrelmContractConfig::forDeployment(Environment::production, deployment());
  EXPECT_EQ(release.rpcUrl, QUrl(QStringLiteral("https://rpc.example.net")));
  EXPECT_EQ(release.tokenAddress, kToken);
  EXPECT_EQ(release.rewardsDistributorAddress, kDistributor);
}

TEST(BrelmContractConfig, WithoutOverridesTheSettingsHoldAndDevelopmentAsksALocalNode) {
  // Clears the variables in case the shell running the tests has them set.
  const ChainVariables none({nullptr, nullptr, nullptr});
  const auto development = BrelmContractConfig::forDeployment(Environment::development, deployment());
  // Only the node's address differs in development, where the configured origin gives way to a
  // local one. The token address still comes from the settings.
  EXPECT_EQ(development.rpcUrl, QUrl(QStringLiteral("http://127.0.0.1:8545")));
  EXPECT_EQ(development.tokenAddress, kToken);
  const auto staging = BrelmContractConfig::forDeployment(Environment::staging, deployment());
  EXPECT_EQ(staging.rpcUrl, QUrl(QStringLiteral("https://rpc.example.net")));
  EXPECT_EQ(staging.rewardsDistributorAddress, kDistributor);
  // The built-in deployment: the public Base endpoint, no contracts named.
  const auto builtIn = BrelmContractConfig::forDeployment(Environment::production, OwnerSettings::builtIn());
  EXPECT_EQ(builtIn.rpcUrl, QUrl(QStringLiteral("https://mainnet.base.org")));
  EXPECT_TRUE(builtIn.tokenAddress.isEmpty());
}

}  // namespace BRELM_TEST_FILE
}  // namespace brelmx

#include <gtest/gtest.h>

#include "core/smart_connect/connection_result.h"
#include "core/smart_connect/smart_connect_messages.h"
#include "qstring_printer.h"

namespace BRELM_TEST_FILE {

using namespace brelmx;
using namespace std::chrono_literals;

namespace {

// Shows which key and arguments were asked for; "scProtected" is missing, as in a language without it.
class KeyEcho final : public MessageLookup {
 public:
  std::optional<QString> message(const QString& key, const QStringList& args) const override {
    if (key == "scProtected") return std::nullopt;
    return args.isEmpty() ? key : key + "(" + args.join(",") + ")";
  }
  QString formatNumberForLocale(const QString&, const QString& digits) const override { return digits; }
};

}  // namespace

TEST(SmartConnectMessagesTest, LocalizesTheKnownLines) {
  const std::pair<const char*, const char*> rows[] = {
      {"Preparing connection...", "scPreparing"},
      {"Unable to establish connection", "scUnable"},
      {"Connecting...", "scConnecting"},
      {"Finding the best route...", "scFindingBestRoute"},
      {"Establishing secure tunnel...", "scEstablishingTunnel"},
      {"Optimizing connection...", "scOptimizing"},
      {"Trying a faster route...", "scFasterRoute"},
      {"Switching to enhanced mode...", "scEnhancedMode"},
      {"Finding optimal path...", "scOptimalPath"},
      {"Using enhanced routing...", "scEnhancedRouting"},
      {"Establishing multi-hop tunnel...", "scMultiHop"},
      {"Routing through secure gateway...", "scSecureGateway"},
      {"You're protected!", "You're protected!"},
      {"Finding the best route to Germany...", "scFindingBestRouteToCountry(Germany)"},
      {"Finding the best route to Germany", "Finding the best route to Germany"},
      {"Connected to Hong Kong", "connectedToServer(Hong Kong)"},
      {"connecting...", "connecting..."},
      {"Something else", "Something else"},
  };
  const KeyEcho lookup;
  for (const auto& [message, shown] : rows) EXPECT_EQ(localizeSmartConnectMessage(message, lookup), shown) << message;
}

TEST(SmartConnectMessagesTest, FailuresAreClassifiedByTheirText) {
  const std::pair<const char*, ConnectionResultType> rows[] = {
      {"Socket closed by peer", ConnectionResultType::networkError},
      {"HTTP 401 from control plane", ConnectionResultType::authError},
      {"Authentication token is empty", ConnectionResultType::authError},
      {"Bridge session not created - no session_id returned", ConnectionResultType::unknownError},
      {"network down while auth pending", ConnectionResultType::networkError},
      {"Connection refused", ConnectionResultType::networkError},
  };
  for (const auto& [text, type] : rows) {
    const ConnectionResult result = ConnectionResult::fromFailure(text, 7ms);
    EXPECT_EQ(result.type, type) << text;
    EXPECT_EQ(result.errorMessage, text);
    EXPECT_EQ(result.duration, 7ms);
  }
}

}  // namespace BRELM_TEST_FILE

#pragma once

#include <QStringList>
#include <optional>

#include "fake_passkey_authenticator.h"
#include "features/profile/screens/profile_screen_controller.h"
#include "features/profile/statistics/statistics_screen_controller.h"
#include "features/usage/addon_provider.h"
#include "features/usage/credit_provider.h"
#include "presentation/providers/language_provider.h"
#include "presentation/providers/security_provider.h"
#include "profile_devserver.h"

namespace brelmx::testing {

// The statistics screen's outside services: the devserver's answers and tiles.
inline StatisticsEndpoints statisticsEndpoints(std::uint16_t port) {
  const QString origin = QStringLiteral("http://127.0.0.1:%1").arg(port);
  return {origin + QStringLiteral("/geo-ip"), origin + QStringLiteral("/ip-echo"), origin + QStringLiteral("/ip-echo"),
          origin + QStringLiteral("/tiles")};
}

// The screen over the real provider against a devserver of its own, signed in as the demo
// account whose profile was filled in through the provider; the outside actions are recorded.
struct ProfileScreenRig {
  ProfileScreenRig() {
    // The devserver dates its demo data by the wall clock: the screen's clock reads the same.
    dev.clock.advance(std::chrono::milliseconds(dev.clock.now().msecsTo(QDateTime::currentDateTimeUtc())));
    dev.signIn();
    dev.reportLiveConnections();
    ProfileUpdate fill;
    fill.firstName = QStringLiteral("Dana");
    fill.lastName = QStringLiteral("Brelm");
    fill.phone = QStringLiteral("+49 1701234567");
    fill.telegramUsername = QStringLiteral("dana_brelm");
    fill.country = QStringLiteral("DE");
    fill.city = QStringLiteral("Berlin");
    fill.postalCode = QStringLiteral("10115");
    account = finish(dev.provider.updateProfile(fill));
    // Member for a little over a year.
    account->createdAt = dev.clock.now().addDays(-400);
  }
  ProfileDevserver dev;
  std::optional<User> account;
  QStringList calls;
  LanguageProvider languages;
  FakePasskeyAuthenticator* authenticator = new FakePasskeyAuthenticator;
  SecurityProvider security{dev.stack.client, dev.stack.keyring,
                            std::unique_ptr<PlatformPasskeyAuthenticator>(authenticator)};
  AddonProvider addons{dev.stack.client, dev.clock};
  CreditProvider credits{dev.stack.client, dev.clock};
  ProfileScreenController controller{
      dev.provider, dev.clock,
      ProfileScreenController::Actions{[this] { return account; }, [this] { calls << QStringLiteral("refreshUser"); },
                                       [this] {
                                         calls << QStringLiteral("loadPlanBandwidth");
                                         addons.loadBandwidthStatus();
                                       },
                                       [this] {
                                         calls << QStringLiteral("loadSecurityStatus");
                                         security.loadSecurityStatus();
                                       },
                                       [this](const QString& route) { calls << QStringLiteral("push ") + route; },
                                       [this] { calls << QStringLiteral("back"); },
                                       [this] { calls << QStringLiteral("logout"); }, &languages, &security, &addons,
                                       &credits},
      0};
  // The statistics screen over a connection the test sets.
  StatisticsScreenController::Connection connection;
  StatisticsScreenController statistics{dev.clock,
                                        statisticsEndpoints(dev.stack.server.port()),
                                        {[this] { return connection; }, [this] { calls << QStringLiteral("back"); }}};
  // Connected over VLESS to a server in Ashburn for about an hour.
  void connectToAshburn() {
    BrelmXServer server;
    server.ipAddress = QStringLiteral("198.51.100.20");
    server.countryCode = QStringLiteral("US");
    server.location = QStringLiteral("Ashburn");
    server.latencyMs = 142;
    connection.server = server;
    connection.connected = true;
    connection.protocol = VPNProtocol::vless;
    connection.transports.vless = VlessTransport::websocket;
    connection.disguise = MimicryProtocol::teams;
    connection.killSwitch = true;
    connection.connectedAt = dev.clock.now().addSecs(-3725);
    connection.bytesSent = 52LL * 1024 * 1024;
    connection.bytesReceived = 310LL * 1024 * 1024;
    statistics.connectionChanged();
  }
  // Two samples a second apart give the speeds.
  void sampleTheSpeeds() {
    dev.clock.advance(std::chrono::seconds(1));
    connection.bytesSent += 300 * 1024;
    connection.bytesReceived += 3 * 1024 * 1024;
    dev.clock.advance(std::chrono::seconds(1));
  }
};

}  // namespace brelmx::testing

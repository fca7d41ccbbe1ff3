#pragma once

#include <QStringList>

#include "devserver_sign_in_stack.h"
#include "features/scanner/api/scanner_repository.h"
#include "features/scanner/scanner_provider.h"
#include "features/scanner/screens/scanner_screen_controller.h"
#include "host/channel_registry.h"
#include "host/scanner/scanner_channel_host.h"
#include "host/scanner_channel_names.h"
#include "manual_clock.h"
#include "recording_scanner_host.h"
#include "task_runner.h"

namespace brelmx::testing {

// The scanner's screen controller over the real provider, the real channel handler with a
// recording host on a home network, and the demo account on a devserver of its own.
struct ScannerScreenRig {
  DevserverSignInStack stack;
  ScannerRepository repository{stack.client};
  ChannelRegistry registry;
  std::shared_ptr<RecordingScannerHost> host = std::make_shared<RecordingScannerHost>();
  ManualClock clock;
  std::unique_ptr<ScannerProvider> provider;
  QStringList messages;
  QStringList copied;
  QStringList opened;
  QStringList devicesOpened;
  std::unique_ptr<ScannerScreenController> controller;

  ScannerScreenRig() {
    finish(stack.repository.login(QStringLiteral("demo@brelm.test"), QStringLiteral("demo-password")));
    host->network = {{"localIp", "192.168.1.20"},
                     {"gateway", "192.168.1.1"},
                     {"netmask", "255.255.255.0"},
                     {"networkCidr", "192.168.1.0/24"},
                     {"ssid", ""},
                     {"macAddress", "02:42:AC:11:00:02"},
                     {"linkSpeed", 1000}};
    auto& stream = registry.eventStream(QString::fromLatin1(scanner_channels::kState));
    registry.setMethodHandler(QString::fromLatin1(scanner_channels::kMethods),
                              std::make_shared<ScannerChannelHost>(host, stream, &ScanRange::parse));
    build();
  }
  ~ScannerScreenRig() {
    controller.reset();
    provider.reset();
  }
  // The provider and controller anew, as on a new start: they read what the store holds now.
  void reopen() {
    controller.reset();
    provider.reset();
    build();
  }
  void build() {
    provider = std::make_unique<ScannerProvider>(
        repository, registry, clock, PreferencesStore::instance(),
        &ScanRange::check);
    controller = std::make_unique<ScannerScreenController>(
        *provider, clock,
        ScannerScreenController::Actions{
            [] {}, [this](const QString& m, const QString& kind, int) { messages << kind + ": " + m; },
            [this](const QString& text) { copied << text; },
            [this](const QUrl& url) {
              opened << url.toString();
              return true;
            },
            [this](const DiscoveredDevice& d) { devicesOpened << d.ipAddress; }});
  }

  // A score kept from an earlier start with five findings, over the one device it rated; read
  // by a new provider.
  void storeScoreWithFiveFindings() {
    DiscoveredDevice printer;
    printer.id = printer.ipAddress = QStringLiteral("192.168.1.90");
    printer.deviceName = QStringLiteral("office-printer");
    SecurityScore score;
    score.score = 62;
    score.grade = QStringLiteral("D");
    score.vulnerableDevices = 2;
    score.lastUpdated = clock.now();
    const auto finding = [](const char* severity, const char* title, const char* description, QStringList affected) {
      SecurityRecommendation r;
      r.severity = QString::fromLatin1(severity);
      r.title = QString::fromLatin1(title);
      r.description = QString::fromLatin1(description);
      r.affectedDevices = std::move(affected);
      return r;
    };
    score.recommendations = {
        finding("CRITICAL", "Telnet Detected", "Telnet sends passwords in the clear.", {"office-printer"}),
        finding("HIGH", "FTP Detected", "", {"nas", "camera"}),
        finding("MEDIUM", "Weak Wi-Fi Encryption", "Use WPA2 or better.", {}),
        finding("LOW", "Guest Network Open", "", {}), finding("critical", "Old Firmware", "", {"router"})};
    auto& store = PreferencesStore::instance();
    store.setString(QString::fromLatin1(ScannerProvider::kLastDevicesKey),
                    QString::fromStdString(nlohmann::ordered_json::array({printer.toJson()}).dump()));
    store.setString(QString::fromLatin1(ScannerProvider::kSecurityScoreKey),
                    QString::fromStdString(score.toJson().dump()));
    reopen();
  }

  // A finished scan of the home network: a router, a printer with Telnet, a computer with
  // many ports and a phone that went offline.
  void finishScan() {
    host->scanning = false;
    QVariantList ports;
    for (const int p : {22, 80, 443, 3389, 5900, 8080}) ports << QVariantMap{{"port", p}, {"protocol", "tcp"}};
    host->events.complete({QVariantMap{{"ipAddress", "192.168.1.1"},
                                       {"deviceType", "ROUTER"},
                                       {"hostname", "router.lan"},
                                       {"manufacturer", "Netgear"},
                                       {"macAddress", "A0:04:60:11:22:33"},
                                       {"responseTimeMs", 2},
                                       {"openPorts", QVariantList{QVariantMap{{"port", 80}, {"service", "http"}}}}},
                           QVariantMap{{"ipAddress", "192.168.1.23"},
                                       {"deviceType", "PRINTER"},
                                       {"deviceName", "Office printer"},
                                       {"openPorts", QVariantList{QVariantMap{{"port", 23}, {"service", "telnet"}}}},
                                       {"responseTimeMs", 9}},
                           QVariantMap{{"ipAddress", "192.168.1.40"},
                                       {"deviceType", "COMPUTER"},
                                       {"hostname", "studio-pc"},
                                       {"openPorts", ports},
                                       {"responseTimeMs", 4}},
                           QVariantMap{{"ipAddress", "192.168.1.105"}, {"deviceType", "PHONE"}, {"isOnline", false}}});
  }
};

}  // namespace brelmx::testing

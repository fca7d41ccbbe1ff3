#include <QtTest>

#include "features/static_ip/screens/port_forward_sheet_controller.h"
#include "features/static_ip/screens/static_ip_screen_controller.h"
#include "features/static_ip/static_ip_provider.h"
#include "signed_in_devserver.h"

using brelmx::PortForwardSheetController;
using brelmx::StaticIpProvider;
using brelmx::StaticIpRepository;
using brelmx::StaticIpScreenController;
using brelmx::testing::finish;

namespace {

struct Said {
  QStringList lines;
  int closes = 0;
};

struct Rig {
  brelmx::testing::SignedInDevserver dev;
  StaticIpRepository repository{dev.stack.client};
  StaticIpProvider provider{repository};
  Said said;

  Rig() { finish(provider.loadDashboard()); }

  qint64 activeId() const { return provider.allocations().front().id; }
  std::unique_ptr<PortForwardSheetController> sheet() {
    return std::make_unique<PortForwardSheetController>(
        provider, activeId(),
        PortForwardSheetController::Actions{[this] { ++said.closes; },
                                            [this](const QString& m, bool isError) {
                                              said.lines << (isError ? QStringLiteral("error: ") : QString()) + m;
                                            }});
  }
  StaticIpScreenController screen() {
    return StaticIpScreenController(provider, {[] {}, [](qint64) {},
                                               [this](const QString& m, const QString& kind) { said.lines << kind + ": " + m; },
                                               [](const QString&) {}});
  }
};

}  // namespace

class StaticIpScreenLogicTest : public QObject {
  Q_OBJECT

 private slots:
  void flagsFromUpperCaseCodesOnly() {
    QCOMPARE(StaticIpScreenController::countryFlag(QStringLiteral("DE")), QStringLiteral("🇩🇪"));
    const QString lower = StaticIpScreenController::countryFlag(QStringLiteral("de"));
    QVERIFY(lower != QStringLiteral("🇩🇪"));
    QCOMPARE(int(lower.toUcs4().size()), 2);
    for (const char* code : {"DEU", "", "D"}) {
      QCOMPARE(StaticIpScreenController::countryFlag(QString::fromLatin1(code)), QStringLiteral("🌐"));
    }
  }

  void dashboardCardsFromTheSeededAccount() {
    Rig rig;
    auto screen = rig.screen();
    QCOMPARE(screen.body(), QStringLiteral("content"));
    QCOMPARE(screen.subscription().value("price").toString(), QStringLiteral("$9.50"));
    QCOMPARE(screen.subscription().value("plan").toString(), QStringLiteral("Multi-Region"));
    QVERIFY(screen.showRegionSelector());
    // Held (Frankfurt), once held and released (Los Angeles) and full (London) are not offered.
    QStringList offered;
    for (const QVariant& tile : screen.regions()) offered << tile.toMap().value("region").toString();
    QCOMPARE(offered, (QStringList{"us-east", "asia-east", "ca-central"}));
    QCOMPARE(screen.regions().front().toMap().value("subtitle").toString(), QStringLiteral("9 IPs available - 92ms"));
    QCOMPARE(screen.regions()[1].toMap().value("subtitle").toString(), QStringLiteral("4 IPs available"));
    const QVariantMap first = screen.allocations().front().toMap();
    QCOMPARE(first.value("flag").toString(), QStringLiteral("🇩🇪"));
    QCOMPARE(first.value("badge").toMap().value("text").toString(), QStringLiteral("Active"));
    const QVariantList chips = first.value("chips").toList();
    QCOMPARE(int(chips.size()), 3);
    QCOMPARE(chips[0].toMap().value("text").toString(), QStringLiteral("2 ports"));
    QCOMPARE(chips[1].toMap().value("text").toString(), QStringLiteral("3 available"));
    QCOMPARE(chips[2].toMap().value("text").toString(), QStringLiteral("28ms"));
    screen.setLanguage(QStringLiteral("fa"));
    QCOMPARE(screen.subscription().value("price").toString().left(2), QStringLiteral("$۹"));
  }

  void portChecksOnSubmit() {
    struct Case {
      const char* external;
      const char* error;
    };
    const Case cases[] = {{"", "Required"},
                          {"22", "Port 22 is reserved"},
                          {"0", "Invalid port (1-65535)"},
                          {"65536", "Invalid port (1-65535)"},
                          {"abc", "Invalid port (1-65535)"},
                          {"+80", "Invalid port (1-65535)"},
                          {" 8080", "Invalid port (1-65535)"},
                          {"٨٠٨٠", "Invalid port (1-65535)"}};
    Rig rig;
    for (const Case& c : cases) {
      auto sheet = rig.sheet();
      sheet->setExternalPort(QString::fromUtf8(c.external));
      finish(sheet->submitNow());
      QCOMPARE(sheet->externalError(), QString::fromLatin1(c.error));
    }
    QCOMPARE(rig.said.closes, 0);
    auto internal = rig.sheet();
    internal->setExternalPort(QStringLiteral("2222"));
    internal->setUseSamePort(false);
    QCOMPARE(internal->internalPort(), QStringLiteral("2222"));
    internal->setInternalPort(QStringLiteral("70000"));
    finish(internal->submitNow());
    QCOMPARE(internal->internalError(), QStringLiteral("Invalid port (1-65535)"));
    QVERIFY(internal->externalError().isEmpty());
    QCOMPARE(PortForwardSheetController::parsePort(QStringLiteral("1")), 1);
    QCOMPARE(PortForwardSheetController::parsePort(QStringLiteral("65535")), 65535);
  }

  void submitClosesThenCreatesWithTheExactBody() {
    Rig rig;
    const qint64 id = rig.activeId();
    const std::string path = "/staticip/allocations/" + std::to_string(id) + "/port-forwarding";
    auto sheet = rig.sheet();
    sheet->selectDevice(QVariantMap{{"ipAddress", "192.168.1.20"},
                                    {"displayName", "Camera"},
                                    {"openPorts", QVariantList{QVariantMap{{"port", 554}, {"protocol", "tcp"}},
                                                               QVariantMap{{"port", 8443}, {"service", "https"}}}}});
    QCOMPARE(sheet->externalPort(), QStringLiteral("554"));
    QCOMPARE(sheet->description(), QStringLiteral("Camera"));
    QCOMPARE(sheet->quickPorts()[0].toMap().value("selected").toBool(), true);
    QCOMPARE(sheet->quickPorts()[0].toMap().value("caption").toString(), QStringLiteral("TCP"));
    QCOMPARE(sheet->quickPorts()[1].toMap().value("caption").toString(), QStringLiteral("https"));
    sheet->clearDevice();
    QCOMPARE(sheet->description(), QStringLiteral("Camera"));
    // The hidden internal field is never what is sent while the same port is used.
    sheet->setUseSamePort(false);
    sheet->setInternalPort(QStringLiteral("9999"));
    sheet->setUseSamePort(true);
    sheet->setExternalPort(QStringLiteral("7070"));
    sheet->setProtocol(1);
    sheet->setDescription(QStringLiteral("  "));
    finish(sheet->submitNow());
    QCOMPARE(rig.said.closes, 1);
    QCOMPARE(rig.said.lines, QStringList{QStringLiteral("Port forward created")});
    QCOMPARE(rig.dev.rawBodies(path),
             (std::vector<std::string>{R"({"external_port":7070,"internal_port":7070,"protocol":"UDP","description":"  "})"}));
    const auto rules = rig.provider.getAllocationById(id)->portForwardRules;
    QCOMPARE(rules.back().externalPort, 7070);

    // A refusal shows the backend's message as an error.
    auto again = rig.sheet();
    again->setExternalPort(QStringLiteral("7070"));
    finish(again->submitNow());
    QCOMPARE(rig.said.lines.last(), QStringLiteral("error: Port 7070 is already forwarded"));
  }

  // An allocation changed after the sheet was made is the one the rule goes to.
  void aChangedAllocationTakesTheRule() {
    Rig rig;
    auto sheet = rig.sheet();
    const qint64 other = rig.activeId() + 1000;
    sheet->setAllocationId(other);
    QCOMPARE(sheet->allocationId(), other);
    sheet->setExternalPort(QStringLiteral("7071"));
    finish(sheet->submitNow());
    QCOMPARE(rig.dev.rawBodies("/staticip/allocations/" + std::to_string(other) + "/port-forwarding").size(), 1u);
    QVERIFY(rig.dev.rawBodies("/staticip/allocations/" + std::to_string(rig.activeId()) + "/port-forwarding").empty());
  }

  void allocationSaysTheOutcome() {
    Rig rig;
    auto screen = rig.screen();
    finish(screen.allocateNow(QStringLiteral("asia-east")));
    QCOMPARE(rig.said.lines.last(), QStringLiteral("success: Static IP allocated in Tokyo"));
    QCOMPARE(int(screen.allocations().size()), 3);
    rig.dev.failNext("POST", "/staticip/allocations", 200, R"({"success":false})");
    finish(screen.allocateNow(QStringLiteral("ca-central")));
    QCOMPARE(rig.said.lines.last(), QStringLiteral("error: Error"));
  }
};

QTEST_GUILESS_MAIN(StaticIpScreenLogicTest)
#include "static_ip_screen_logic_test.moc"

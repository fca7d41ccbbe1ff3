/*
 * Drives a server list controller over a scripted backend, with the user's actions recorded, and
 * checks what it offers a screen: latency wording, place names, flags, filter chips, the list
 * state and the result of choosing a card. Tests that need a list build a new rig, script an
 * answer and load it through the provider; the controller picks up the result from there. The
 * preferences store is shared by the whole process, so it is replaced and cleared before each
 * test. The text helpers are static and are tested without a rig.
 */
#include "presentation/screens/servers/server_list_controller.h"

#include <QAbstractItemModelTester>
#include <QTemporaryDir>
#include <QtTest>

#include "app_localizations.h"
#include "core/services/preferences_store.h"
#include "presentation/providers/connection_settings_provider.h"
#include "presentation/screens/servers/server_list_actions.h"
#include "recording_server_list_actions.h"
#include "server_rig.h"
#include "qttest_batch.h"

namespace BRELM_TEST_FILE {

using brelmx::BrelmXServer;
using brelmx::ServerListController;
using brelmx::testing::answer;
using brelmx::testing::RecordingActions;

namespace {

// The function-local static is built on first use and lives until the program ends, so the
// returned reference stays valid in every test.
const brelmx::l10n::AppLocalizations& en() {
  static const brelmx::l10n::AppLocalizationsEn value;
  return value;
}


}  // namespace

class ServerListControllerTest : public QObject {
  Q_OBJECT

  struct Rig {
    Rig() : settings(servers.analyzer), controller(servers.provider, settings, actions) {}
    // Takes a bare JSON array and wraps it in the answer's envelope. The load waits for the fetch
    // and then for the latency pass, so the cards already carry measured values on return.
    void show(const QByteArray& list) {
      servers.http.script("/servers", {answer(200, "{\"servers\": " + list + "}")});
      servers.load();
    }
    // Order matters: members are built from top to bottom, and the controller is given the three
    // above it. They are destroyed in reverse, so the controller goes before what it works on.
    brelmx::testing::ServerRig servers;
    brelmx::ConnectionSettingsProvider settings;
    RecordingActions actions;
    ServerListController controller;
  };

  QTemporaryDir m_dir;

 private slots:
  void init() {
    brelmx::PreferencesStore::setInstance(
        std::make_unique<brelmx::PreferencesStore>(m_dir.filePath(QStringLiteral("prefs.json"))));
    // The directory belongs to the test class, so prefs.json can outlive a single test; clearing
    // drops what an earlier one stored.
    brelmx::PreferencesStore::instance().clear();
  }

  void latencyWordsAndSignals_data() {
    QTest::addColumn<int>("ms");  // -1: not measured
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("signal");
    QTest::newRow("unmeasured") << -1 << "--" << "measuring" << "dim";
    QTest::newRow("49") << 49 << "49ms" << "latencyNearest" << "accent";
    // 49 and 50 stand on either side of a boundary: the distance word changes while the signal
    // stays accent.
    QTest::newRow("50") << 50 << "50ms" << "latencyClose" << "accent";
    QTest::newRow("100") << 100 << "100ms" << "latencyFar" << "neutral";
    QTest::newRow("200") << 200 << "200ms" << "latencyFarthest" << "warning";
    // 9999 is the value an unreachable server gets from the latency pass. It is worded like any
    // other number and falls in the same band as 200.
    QTest::newRow("failed") << 9999 << "9999ms" << "latencyFarthest" << "warning";
  }
  void latencyWordsAndSignals() {
    QFETCH(int, ms);
    QFETCH(QString, text);
    QFETCH(QString, key);
    QFETCH(QString, signal);
    const std::optional<int> latency = ms < 0 ? std::nullopt : std::optional(ms);
    // The unit in the table is swapped for the localized one, so the test doesn't depend on its
    // spelling. "--" contains no "ms" and passes through unchanged.
    QCOMPARE(ServerListController::latencyText(latency, QStringLiteral("en"), en()), text.replace("ms", en().msAbbrev()));
    QCOMPARE(ServerListController::distanceKey(latency), key);
    QCOMPARE(ServerListController::signalRole(latency), signal);
    const brelmx::l10n::AppLocalizationsFa fa;
    // Persian writes the unit as a word, apart from the number.
    if (ms == 49) QCOMPARE(ServerListController::latencyText(latency, QStringLiteral("fa"), fa), QString::fromUtf8("۴۹ میلی‌ثانیه"));
  }

  void locationText() {
    const auto read = [](const char* json) { return BrelmXServer::fromJson(nlohmann::ordered_json::parse(json)); };
    // A cloud region is turned into the city it stands for: westeurope reads as Amsterdam.
    QCOMPARE(ServerListController::locationText(read(R"({"region": "westeurope", "country_code": "NL"})"), en()),
             en().cityAmsterdam());
    QCOMPARE(ServerListController::locationText(read(R"({"location": "Frankfurt", "country": "Germany"})"), en()),
             en().cityFrankfurt());
    QCOMPARE(ServerListController::locationText(read(R"({"location": "Germany", "country": "Germany"})"), en()),
             en().cityFrankfurt());  // the country's default city
    // With no known region or city, the backend's own name is shown as it came; the next case has
    // an empty name too and ends at a fixed word.
    QCOMPARE(ServerListController::locationText(read(R"({"name": "us-east-7", "country_code": "US"})"), en()),
             QStringLiteral("us-east-7"));
    QCOMPARE(ServerListController::locationText(read(R"({"name": "", "country_code": "US"})"), en()),
             QStringLiteral("Server"));
  }

  void listStatesAndChips() {
    Rig rig;
    QCOMPARE(rig.controller.listState(), QStringLiteral("empty"));
    // Attached before the first load, so the zero count further down covers the load and its
    // latency pass as well.
    QSignalSpy chipsChanged(&rig.controller, &ServerListController::chipsChanged);
    rig.show(R"([{"id": 1, "country_code": "uk", "deployment_type": "partner"}, {"id": 2, "country_code": "USA"},
                  {"id": 3, "country": "Netherlands, edited by a proxy"}])");
    QCOMPARE(rig.controller.listState(), QStringLiteral("list"));
    const QList<brelmx::ServerCard> cards = rig.controller.cards()->cards();
    QCOMPARE(cards.size(), 3);
    // "uk" is accepted for GB despite its case and spelling. The two code points are the regional
    // indicators G and B, which together form the flag.
    QCOMPARE(cards[0].flag, QString::fromUtf8("\U0001F1EC\U0001F1E7"));
    QCOMPARE(cards[0].country, en().countryGB());
    // A code or a name that names no country: the backend's name under a plain white flag.
    const QString whiteFlag = QString::fromUtf8("\U0001F3F3");
    QCOMPARE(cards[1].flag, whiteFlag);
    QCOMPARE(cards[2].flag, whiteFlag);
    QCOMPARE(cards[2].country, QStringLiteral("Netherlands, edited by a proxy"));
    QCOMPARE(cards[1].distance, en().latencyFarthest());  // 9999: unreachable

    // Collects the label of every selected chip, so a comparison with a single label fails both
    // when none is selected and when two are.
    const auto chosenChip = [&rig] {
      QStringList chosen;
      for (const QVariant& chip : rig.controller.chips()) {
        if (chip.toMap()[QStringLiteral("selected")].toBool()) chosen << chip.toMap()[QStringLiteral("label")].toString();
      }
      return chosen;
    };
    QCOMPARE(rig.controller.chips().size(), 4);
    QCOMPARE(chosenChip(), QStringList{en().all()});
    QCOMPARE(chipsChanged.size(), 0);  // loads and latencies leave the chips' delegates alone
    // Server 1 is a partner and the other two state no kind. The empty result shows that a missing
    // kind isn't counted as community.
    rig.controller.chooseFilter(static_cast<int>(brelmx::DeploymentType::community));
    QCOMPARE(rig.controller.listState(), QStringLiteral("empty"));
    QCOMPARE(chosenChip(), QStringList{en().community()});
    QCOMPARE(chipsChanged.size(), 1);
    rig.controller.chooseFilter(static_cast<int>(brelmx::DeploymentType::partnerDc));
    QCOMPARE(rig.controller.cards()->rowCount(), 1);
    rig.controller.chooseFilter(ServerListController::kAllKinds);
    QCOMPARE(rig.controller.cards()->rowCount(), 3);
    QCOMPARE(rig.servers.http.requests().size(), 1);  // chips never reload
  }

  // A reload and its latency pass change the cards row by row: the rows stand, so do their
  // delegates.
  void aReloadKeepsTheRows() {
    Rig rig;
    const QByteArray list = R"([{"id": 1, "country_code": "de"}, {"id": 2, "country_code": "nl"}, {"id": 3, "country_code": "ca"}])";
    // The first load happens before the spies exist, so they see just the reload of the same three
    // servers.
    rig.show(list);
    brelmx::ServerCardModel* cards = rig.controller.cards();
    QAbstractItemModelTester tester(cards, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QSignalSpy dataChanged(cards, &QAbstractItemModel::dataChanged);
    QSignalSpy rowsInserted(cards, &QAbstractItemModel::rowsInserted);
    QSignalSpy rowsRemoved(cards, &QAbstractItemModel::rowsRemoved);
    QSignalSpy reset(cards, &QAbstractItemModel::modelReset);
    rig.show(list);
    QCOMPARE(cards->rowCount(), 3);
    // Counts can't be negative, so a zero sum means that each of the three is zero.
    QCOMPARE(rowsInserted.size() + rowsRemoved.size() + reset.size(), 0);
    for (const QList<QVariant>& signal : dataChanged) {
      // The first two arguments of dataChanged are the top left and bottom right index; equal rows
      // mean that the signal covers one row.
      QCOMPARE(signal.at(0).toModelIndex().row(), signal.at(1).toModelIndex().row());
    }
  }

  void loadingShowsTheSpinner() {
    Rig rig;
    auto hanging = answer(200, "{}");
    // The request stays unanswered, which holds the controller in the middle of its load.
    // rig.show() can't be used here, because it waits for the load to end.
    hanging.hang = true;
    rig.servers.http.script("/servers", {hanging});
    rig.controller.screenShown();
    QCOMPARE(rig.controller.listState(), QStringLiteral("loading"));
  }

  void tapWithoutSignInOnlyWarns() {
    Rig rig;
    rig.show(R"([{"id": 1}])");
    // Signs the user out after the list is there, so the tap has a card to hit and fails on the
    // missing token alone.
    rig.actions.token.reset();
    rig.controller.selectCard(0);
    QCOMPARE(rig.actions.calls, QStringList{"error Authentication required"});
    QVERIFY(!rig.servers.provider.selectedServer().has_value());
  }

  void tapConnectsByTheStoredProtocol() {
    Rig rig;
    rig.show(R"([{"id": 1}, {"id": 2}])");
    // Smart Connect gets the stealth settings too.
    rig.settings.setTlsFragmentMode(brelmx::TlsFragmentMode::moderate);
    rig.controller.selectCard(1);
    // Index 1 is the second card, whose server id is 2. Going home is recorded ahead of the
    // connect, and the comparison holds that order.
    QCOMPARE(rig.actions.calls, (QStringList{"home", "smart 2 none u-1"}));
    QCOMPARE(rig.servers.provider.selectedServer()->id, QStringLiteral("2"));
    QCOMPARE(rig.actions.lastFragment->fragmentMode, brelmx::TlsFragmentMode::moderate);

    // Without this the next comparison would still contain the calls of the first tap.
    rig.actions.calls.clear();
    rig.settings.setVpnProtocol(brelmx::VPNProtocol::wireguard);
    rig.settings.setWireguardTransport(brelmx::WireGuardTransport::cdnFronting);
    rig.settings.setTlsFragmentMode(brelmx::TlsFragmentMode::light);
    rig.controller.selectCard(0);
    QCOMPARE(rig.actions.calls, (QStringList{"home", "connect 1"}));
    QCOMPARE(rig.actions.last->wireguardTransport, brelmx::WireGuardTransport::cdnFronting);
    // Under CDN fronting the expected config is taken from the settings themselves; the direct
    // transport below is checked against the stored light mode by name.
    QCOMPARE(rig.actions.last->fragmentConfig, rig.settings.effectiveFragmentConfig());
    rig.settings.setWireguardTransport(brelmx::WireGuardTransport::direct);
    rig.controller.selectCard(0);
    QCOMPARE(rig.actions.last->fragmentConfig.fragmentMode, brelmx::TlsFragmentMode::light);
  }
};

BRELM_QTEST_GUILESS_MAIN(ServerListControllerTest)

#include "server_list_controller_test.moc"

}  // namespace BRELM_TEST_FILE

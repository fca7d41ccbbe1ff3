/*
 * Puts recorded errors, a package reader and a network reader together into one diagnostics
 * snapshot and checks the snapshot's values and its text form. The collector tests pass lambdas
 * for the package and network facts, so what those two report is decided by the test and not by
 * the machine. The clock and the caught console lines belong to the test object: the lines are
 * emptied before each test, while the clock keeps whatever time an earlier test moved it to, so
 * times are compared relative to now.
 */
#include <QSysInfo>
#include <QtTest>
#include <stdexcept>

#include "core/services/diagnostics_service.h"
#include "core/utils/console.h"
#include "features/support/diagnostics/diagnostics_collector.h"
#include "manual_clock.h"
#include "task_runner.h"
#include "qttest_batch.h"

namespace BRELM_TEST_FILE {

using namespace brelmx;
using brelmx::testing::runToEnd;
using Kinds = QList<ConnectivityResult>;

class DiagnosticsCollectorTest : public QObject {
  Q_OBJECT

  testing::ManualClock m_clock{QDateTime(QDate(2026, 12, 1), QTime(9, 0), Qt::UTC)};
  // Filled by the sink that init installs, so a test can compare the exact lines a failing reader
  // leaves behind.
  QStringList m_console;

 private slots:
  void init() {
    m_console.clear();
    // The sink captures this object, so cleanup has to replace it with an empty one before the
    // object goes away.
    setConsoleSink([this](const QString& line) { m_console << line; });
  }
  void cleanup() { setConsoleSink({}); }

  // Eleven errors keep ten; a snapshot carries the five newest, newest first, and does not
  // change with later errors.
  void keepsTheNewestErrors() {
    DiagnosticsService errors(m_clock);
    DiagnosticsCollector collector(errors, [] { return DiagnosticsCollector::Package{"1", "2"}; }, [] { return Kinds{}; });
    // With nothing recorded, both error fields are written as JSON null and not as empty text.
    const VPNDiagnostics none = collector.collectSync();
    QVERIFY(none.toJson().at("last_error").is_null());
    QVERIFY(none.toJson().at("last_error_time").is_null());
    QVERIFY(none.recentErrors.isEmpty());
    for (int i = 1; i <= 11; ++i) {
      errors.recordError(QStringLiteral("error %1").arg(i));
      // The step after each record puts the errors one second apart. When the loop ends, error 11
      // lies exactly one second behind now, which is what the lastErrorTime check below relies on.
      m_clock.advance(std::chrono::seconds(1));
    }
    QCOMPARE(errors.recentErrors().size(), std::size_t(10));
    // The list runs newest first: of eleven errors the first is dropped, so the back is error 2.
    QCOMPARE(errors.recentErrors().back().message, QStringLiteral("error 2"));
    const VPNDiagnostics snapshot = collector.collectSync();
    QCOMPARE(snapshot.recentErrors, QStringList({"error 11", "error 10", "error 9", "error 8", "error 7"}));
    QCOMPARE(snapshot.lastError, std::optional<QString>(QStringLiteral("error 11")));
    QCOMPARE(snapshot.lastErrorTime, std::optional<QDateTime>(m_clock.now().addSecs(-1)));
    errors.recordError(QStringLiteral("error 12"));
    QCOMPARE(snapshot.recentErrors.first(), QStringLiteral("error 11"));
  }

  // Before any initialize the fall-backs show; collect initializes and reads the network.
  void fillsTheFactsOnCollect() {
    DiagnosticsService errors(m_clock);
    DiagnosticsCollector collector(errors, [] { return DiagnosticsCollector::Package{"0.4.1", "17"}; },
                                   [] { return Kinds{ConnectivityResult::wifi, ConnectivityResult::ethernet}; });
    const VPNDiagnostics early = collector.collectSync();
    QCOMPARE(early.platform, QStringLiteral("linux"));
    QCOMPARE(early.appVersion, QStringLiteral("unknown"));
    QCOMPARE(early.deviceModel, QStringLiteral("Unknown"));
    // The OS version is there before any initialize, unlike the app version and device model,
    // which show their fall-back words.
    QCOMPARE(early.osVersion, QSysInfo::productVersion());
    QCOMPARE(early.networkType, QStringLiteral("unknown"));
    QCOMPARE(early.connectionStatus, QStringLiteral("disconnected"));
    const VPNDiagnostics collected = runToEnd(collector.collect());
    // Version and build are joined with a plus: "0.4.1" and "17" give "0.4.1+17".
    QCOMPARE(collected.appVersion, QStringLiteral("0.4.1+17"));
    // Of two reported kinds the first one decides, so wifi hides ethernet.
    QCOMPARE(collected.networkType, QStringLiteral("wifi"));
    // The facts read by collect stay in the collector, so the synchronous snapshot now has them
    // too.
    QCOMPARE(collector.collectSync().appVersion, QStringLiteral("0.4.1+17"));
  }

  // A failed package read leaves the facts unset, with a line, and the next collect tries again.
  void retriesAFailedStart() {
    DiagnosticsService errors(m_clock);
    int reads = 0;
    DiagnosticsCollector collector(
        errors,
        [&reads]() -> DiagnosticsCollector::Package {
          // Only the first read throws; the count, captured by reference, tells afterwards how
          // often the collector asked.
          if (++reads == 1) throw std::runtime_error("no package file");
          return {"2.0.0", "1"};
        },
        []() -> Kinds { throw std::runtime_error("netlink closed"); });
    // The reader's exception ends inside initialize and turns into the console line; the call
    // itself completes.
    runToEnd(collector.initialize());
    QCOMPARE(m_console, QStringList({QStringLiteral("DiagnosticsService: Error initializing: no package file")}));
    QCOMPARE(collector.collectSync().appVersion, QStringLiteral("unknown"));
    const VPNDiagnostics collected = runToEnd(collector.collect());
    QCOMPARE(collected.appVersion, QStringLiteral("2.0.0+1"));
    // A throwing network reader gives "unknown" and does not fail the collect. An empty list would
    // give "none" instead.
    QCOMPARE(collected.networkType, QStringLiteral("unknown"));
    // One read came from initialize and one from collect; the collectSync between them read
    // nothing.
    QCOMPARE(reads, 2);
  }

  void namesTheNetworkKind_data() {
    QTest::addColumn<Kinds>("kinds");
    QTest::addColumn<QString>("word");
    QTest::newRow("nothing") << Kinds{} << "none";
    QTest::newRow("none") << Kinds{ConnectivityResult::none} << "none";
    QTest::newRow("mobile") << Kinds{ConnectivityResult::mobile} << "mobile";
    QTest::newRow("vpn first") << Kinds{ConnectivityResult::vpn, ConnectivityResult::wifi} << "vpn";
    QTest::newRow("other") << Kinds{ConnectivityResult::other} << "other";
  }
  void namesTheNetworkKind() {
    QFETCH(Kinds, kinds);
    QFETCH(QString, word);
    DiagnosticsService errors(m_clock);
    DiagnosticsCollector collector(errors, [] { return DiagnosticsCollector::Package{}; }, [kinds] { return kinds; });
    QCOMPARE(collector.networkType(), word);
  }

  void writesTheSupportText() {
    // The server and mimicry are left unset on purpose: the expected text writes "None" for both.
    VPNDiagnostics snapshot;
    snapshot.connectionStatus = QStringLiteral("disconnected");
    snapshot.protocol = QStringLiteral("wireguard");
    snapshot.lastError = QStringLiteral("handshake timed out");
    snapshot.platform = QStringLiteral("linux");
    snapshot.osVersion = QStringLiteral("12");
    snapshot.appVersion = QStringLiteral("1.0.0+3");
    snapshot.deviceModel = QStringLiteral("Unknown");
    snapshot.networkType = QStringLiteral("ethernet");
    QCOMPARE(DiagnosticsCollector::diagnosticsText(snapshot),
             QStringLiteral("BrelmVPN Support Request\n----------------------\nConnection: disconnected\nServer: None\n"
                            "Protocol: wireguard\nMimicry: None\nLast Error: handshake timed out\nPlatform: linux\n"
                            "OS: 12\nApp: 1.0.0+3\nDevice: Unknown\nNetwork: ethernet\n"));
  }
};

BRELM_QTEST_GUILESS_MAIN(DiagnosticsCollectorTest)

#include "diagnostics_collector_test.moc"

}  // namespace BRELM_TEST_FILE

/*
 * Tests the debug log sheet from logged events to report text, masking, upload and clearing. Each
 * test with a sheet builds a rig: a signed-in development server, a log on a manual clock, and a
 * sheet whose host callbacks read and write the rig's own fields. Events are logged first, open()
 * then fetches the tunnel's log through the host, and the report and labels are read from the
 * sheet. The same log can feed a second sheet in the support layout, which orders, rounds and
 * closes differently. Preferences are shared by the process, so they are replaced and cleared
 * before each test.
 */
#include <QTemporaryDir>
#include <QtTest>

#include "../../accounts/devserver_sign_in_stack.h"
#include "app_localizations.h"
#include "core/services/debug_log_service.h"
#include "core/services/preferences_store.h"
#include "features/settings/screens/debug_log_report.h"
#include "features/settings/screens/debug_log_sheet_controller.h"
#include "manual_clock.h"
#include "presentation/localization/screen_language.h"
#include "task_runner.h"
#include "qttest_batch.h"

namespace BRELM_TEST_FILE {

using brelmx::DebugLogReport;
using brelmx::DebugLogService;
using brelmx::DebugLogSheetController;
using brelmx::PreferencesStore;
using brelmx::testing::runToEnd;

namespace {

const QString kVlessUser = QStringLiteral("123e4567-e89b-12d3-a456-426614174000");

}  // namespace

// Tests share the temporary directory and the preferences store, but not a rig, so events and
// server requests of one test do not reach the next.
class DebugLogSheetTest : public QObject {
  Q_OBJECT

  QTemporaryDir m_dir;

  // The devserver, signed in, and a debug log over its REST client on the manual clock.
  struct Rig {
    // The body runs after the members below are built, so the server is up by then. The upload
    // tests need the session this login opens.
    Rig() { runToEnd(stack.repository.login(QStringLiteral("demo@brelm.test"), QStringLiteral("demo-password"))); }
    // The order of the members matters: the log uses this stack's client and the clock, and the
    // sheet uses the log, the clock and the host's fields.
    brelmx::testing::DevserverSignInStack stack{brelmvpn::devtest::DevserverProcess::Options{false, {}, {}}};
    // The first event carries this time, so 09:05:07 is where the times in the expected reports
    // start.
    brelmx::testing::ManualClock clock{QDateTime(QDate(2026, 3, 1), QTime(9, 5, 7), Qt::UTC)};
    DebugLogService log{stack.client, nullptr, clock};
    QString vless;
    // Counts the calls to the host's clear callback, which leaves the tunnel text itself alone.
    int clears = 0;
    QString clipboard;
    // host() runs while the rig is still being built. That works because its callbacks only keep
    // the pointer and touch the fields when they are called.
    DebugLogSheetController sheet{log, host(), clock};
    QStringList snackbars;

    // The callbacks read the tunnel's log, clear it and take copied text, in that order. They hold
    // a pointer to this rig, so it must stay where it was built. A coroutine lambda keeps its
    // captures in the closure, not in its frame, so the closure has to live until the call has
    // ended.
    DebugLogSheetController::Host host() {
      // A copy: QCoro moves from what it returns, and each sheet reads the same log.
      return {[this]() -> QCoro::Task<QString> { co_return QString(vless); },
              [this]() -> QCoro::Task<void> {
                ++clears;
                co_return;
              },
              [this](const QString& text) { clipboard = text; }};
    }
    // Three attempts, two successes and one failure, a second apart.
    void sixEvents() {
      // Attempts fall at 0, 2 and 4 s, outcomes at 1, 3 and 5 s. The clock ends at 6 s, one second
      // after the failure.
      for (int i = 0; i < 3; ++i) {
        log.logConnectionAttempt(false, QStringLiteral("DE"), std::nullopt, QStringLiteral("wireguard"),
                                 QStringLiteral("s1"), QStringLiteral("Frankfurt"));
        // Moved after each entry, so no two events share a time and their order in the report is
        // plain.
        clock.advance(std::chrono::seconds(1));
        if (i < 2) {
          log.logConnectionSuccess(false, QStringLiteral("DE"), std::nullopt, std::nullopt, QStringLiteral("wireguard"),
                                   QStringLiteral("s1"), QStringLiteral("Frankfurt"));
        } else {
          log.logConnectionFailure(QStringLiteral("DE"), QStringLiteral("handshake timed out"),
                                   QStringLiteral("wireguard"), QStringLiteral("s1"), QStringLiteral("Frankfurt"));
        }
        clock.advance(std::chrono::seconds(1));
      }
    }
  };

 private slots:
  void initTestCase() {
    // The report writes times in local time.
    qputenv("TZ", "UTC");
    // Makes the C library take up the new zone; setting the variable alone need not change one it
    // has already read.
    tzset();
  }
  void init() {
    PreferencesStore::setInstance(std::make_unique<PreferencesStore>(m_dir.filePath(QStringLiteral("prefs.json"))));
    // The file stays in the directory from test to test, so what an earlier test stored must go.
    PreferencesStore::instance().clear();
  }

  // The report rounds the rate to one decimal, the card truncates it; both name the events newest first,
  // servers and addresses masked.
  void reportAndCardsOfAMixedLog() {
    Rig rig;
    rig.sixEvents();
    // Set before open(), which is when the sheet fetches the tunnel's text.
    rig.vless = QStringLiteral("dial tcp 10.0.0.1:443 ok");
    runToEnd(brelmx::testing::asBool(rig.sheet.open()));
    // Two successes in three attempts are 66.67 percent, written as 66.7. The failure comes 5 s
    // after the first attempt, at 09:05:12, and stands on top. Server names keep their first
    // letter, and the address keeps its first number and its port.
    QCOMPARE(rig.sheet.reportText(), QStringLiteral("=== CONNECTION LOG SUMMARY ===\n"
                                                    "Total logs: 6\n"
                                                    "Connection attempts: 3\n"
                                                    "Successes: 2\n"
                                                    "Failures: 1\n"
                                                    "Success rate: 66.7%\n"
                                                    "\n"
                                                    "=== CONNECTION EVENTS ===\n"
                                                    "[09:05:12] Failed to connect via wireguard: handshake timed out\n"
                                                    "[09:05:11] Attempting wireguard connection to F***\n"
                                                    "[09:05:10] Connected via wireguard to F***\n"
                                                    "[09:05:09] Attempting wireguard connection to F***\n"
                                                    "[09:05:08] Connected via wireguard to F***\n"
                                                    "[09:05:07] Attempting wireguard connection to F***\n"
                                                    "\n"
                                                    "=== VLESS TUNNEL LOGS ===\n"
                                                    "dial tcp 10.*.*.*:443 ok\n"));
    // The same 66.67 percent, cut to a whole number.
    QCOMPARE(rig.sheet.rateText(), QStringLiteral("66%"));
    QCOMPARE(rig.sheet.totalText(), QStringLiteral("6"));
    QCOMPARE(rig.sheet.sendLabel(), QStringLiteral("Send 6 Logs to Support"));
    QVERIFY(rig.sheet.canSend());
    QVERIFY(!rig.sheet.showPlaceholder());
    // The cards take the digits of the interface language; the report does not.
    rig.sheet.setLanguage(QStringLiteral("fa"));
    QCOMPARE(rig.sheet.rateText(), QString::fromUtf8("۶۶%"));
    QVERIFY(rig.sheet.reportText().contains(QStringLiteral("Success rate: 66.7%")));
  }

  // At most the 50 newest events are listed; the totals count all of them.
  void fiftyEventLinesAtMost() {
    Rig rig;
    // The messages run from "error 0" to "error 119", so the 50 newest are 70 to 119.
    for (int i = 0; i < 120; ++i) {
      rig.log.logConnectionFailure(std::nullopt, QStringLiteral("error %1").arg(i), QStringLiteral("vless"),
                                   std::nullopt, std::nullopt);
      rig.clock.advance(std::chrono::seconds(1));
    }
    const QStringList lines = rig.sheet.reportText().split(QLatin1Char('\n'));
    // Event lines are told from the rest of the report by their leading time in brackets.
    QCOMPARE(lines.filter(QRegularExpression(QStringLiteral("^\\[\\d\\d:\\d\\d:\\d\\d\\] "))).size(), 50);
    QVERIFY(lines.contains(QStringLiteral("Total logs: 120")));
    QVERIFY(lines.contains(QStringLiteral("Connection attempts: 0")));
    // Without an attempt there is nothing to divide by: the report leaves the rate out and the
    // card shows two dashes.
    QVERIFY(!rig.sheet.reportText().contains(QStringLiteral("Success rate")));
    QVERIFY(rig.sheet.reportText().contains(QStringLiteral("error 119\n")));
    // The newest event left out. The line break in the pattern ties it to the whole number.
    QVERIFY(!rig.sheet.reportText().contains(QStringLiteral("error 69\n")));
    QCOMPARE(rig.sheet.rateText(), QStringLiteral("--"));
    QCOMPARE(rig.sheet.totalText(), QStringLiteral("120"));
  }

  // An empty log shows the placeholder unless the tunnel has its own log; nothing can be sent.
  void emptyLog() {
    Rig rig;
    // Checked before open(), while the sheet has no tunnel text yet.
    QVERIFY(rig.sheet.showPlaceholder());
    QCOMPARE(rig.sheet.rateText(), QStringLiteral("--"));
    QCOMPARE(rig.sheet.sendLabel(), QStringLiteral("No Logs to Send"));
    QVERIFY(!rig.sheet.canSend());
    QVERIFY(rig.sheet.reportText().startsWith(QStringLiteral("=== CONNECTION LOG SUMMARY ===\nTotal logs: 0\n")));
    rig.vless = QStringLiteral("No logs available");
    runToEnd(brelmx::testing::asBool(rig.sheet.open()));
    // Any tunnel text ends the placeholder, even one that says there are no logs.
    QVERIFY(!rig.sheet.showPlaceholder());
    QVERIFY(rig.sheet.reportText().endsWith(QStringLiteral("=== VLESS TUNNEL LOGS ===\nNo logs available\n")));
  }

  // What both forms show and copy names no server, address, token or user id in the clear: not in
  // the tunnel's own lines, not in the events' servers and errors.
  void sharedTextIsMasked() {
    Rig rig;
    // Two different names go in, one for the exit and one for the server, and neither may show up
    // in the report.
    rig.log.logConnectionSuccess(false, QStringLiteral("NL"), QStringLiteral("Exit Rotterdam"), std::nullopt,
                                 QStringLiteral("vless"), QStringLiteral("s7"), QStringLiteral("Amsterdam Premium"));
    rig.log.logConnectionFailure(QStringLiteral("NL"), QStringLiteral("refused by 198.51.100.23 (ams1.edge.brelm.net)"),
                                 QStringLiteral("vless"), QStringLiteral("s7"), QStringLiteral("Amsterdam Premium"));
    // These two lines mix a user id, a bearer token, an IPv6 address, a mail address, a numeric
    // id, a short token and the exit's name, so several masking rules meet in one text.
    rig.vless = QStringLiteral("user %1 auth Authorization: Bearer eyJhbGciOi.abc-123 ok").arg(kVlessUser) +
                QStringLiteral("\ndial [2001:db8::7]:443 for ana@mail.example.io user_id=4711 token=tk-55 via Exit Rotterdam");
    // Mostly fragments, not whole values, so a partly masked value is caught as well.
    const QStringList secrets{kVlessUser,       QStringLiteral("eyJhbGciOi"), QStringLiteral("Amsterdam"),
                              QStringLiteral("Rotterdam"), QStringLiteral("198.51.100.23"), QStringLiteral("ams1.edge"),
                              QStringLiteral("2001:db8::7"), QStringLiteral("ana@"),   QStringLiteral("4711"),
                              QStringLiteral("tk-55")};
    // Built on the same log and host as the rig's sheet, so both layouts are given the same input.
    DebugLogSheetController support(rig.log, rig.host(), rig.clock, nullptr, DebugLogSheetController::Layout::Support);
    for (DebugLogSheetController* sheet : {&rig.sheet, &support}) {
      runToEnd(brelmx::testing::asBool(sheet->open()));
      const QString text = sheet->reportText();
      for (const QString& secret : secrets) QVERIFY2(!text.contains(secret), qPrintable(secret + QStringLiteral(" in\n") + text));
      // Masking keeps the shape readable: the first group of the user id stays, and the words
      // around the token are left alone.
      QVERIFY2(text.contains(QStringLiteral("user 123e4567-****-****-****-************ auth Authorization: Bearer *** ok")),
               qPrintable(text));
      // The IPv4 address keeps its first number, and the host name keeps only its last label.
      QVERIFY2(text.contains(QStringLiteral("refused by 198.*.*.* (***.net)")), qPrintable(text));
      QVERIFY2(text.contains(QStringLiteral("to A***")), qPrintable(text));
      sheet->copyLogs();
      // What is copied must be the masked text on show, not the raw log.
      QCOMPARE(rig.clipboard, text);
    }
    QVERIFY(support.reportText().contains(QStringLiteral("  Server: A***\n")));
  }

  // Send posts every entry to "/diagnostic/batch", closes the sheet and reports what the backend processed.
  void sendUploadsToTheBackend() {
    Rig rig;
    rig.sixEvents();
    // Both listeners are in place before send(), since a signal raised while it runs would
    // otherwise be missed.
    QSignalSpy closed(&rig.sheet, &DebugLogSheetController::closeSheet);
    QObject::connect(&rig.sheet, &DebugLogSheetController::snackbar,
                     [&rig](const QString& message, const QString& type, int) {
                       rig.snackbars << type + QLatin1Char(' ') + message;
                     });
    runToEnd(brelmx::testing::asBool(rig.sheet.send()));
    QCOMPARE(closed.count(), 1);
    QCOMPARE(rig.snackbars, QStringList{"success Logs sent successfully (6 events)"});
    // After a successful send the sheet stays in its sending state. It has asked to be closed, so
    // the same entries cannot be sent twice from it.
    QVERIFY(!rig.sheet.canSend());
    QCOMPARE(rig.sheet.sendLabel(), QStringLiteral("Sending..."));
    // Read from the requests the server received: one batch with all six entries, not six
    // requests.
    const auto batches = rig.stack.bodies("/diagnostic/batch");
    QCOMPARE(batches.size(), size_t(1));
    QCOMPARE(batches.front().at("reports").size(), size_t(6));
    // The next sheet knows when it was sent.
    DebugLogSheetController next(rig.log, {}, rig.clock);
    runToEnd(brelmx::testing::asBool(next.open()));
    QCOMPARE(next.lastSentText(), QStringLiteral("Last sent: Just now"));
    rig.clock.advance(std::chrono::minutes(90));
    // The age is worked out at each read, so the open sheet follows the clock. 90 minutes are cut
    // to one whole hour.
    QCOMPARE(next.lastSentText(), QStringLiteral("Last sent: 1h ago"));
  }

  void clearEmptiesBothLogs() {
    Rig rig;
    rig.sixEvents();
    rig.vless = QStringLiteral("line");
    runToEnd(brelmx::testing::asBool(rig.sheet.open()));
    QSignalSpy closed(&rig.sheet, &DebugLogSheetController::closeSheet);
    // One call empties the event log, asks the host once to clear the tunnel's log and closes the
    // sheet.
    runToEnd(brelmx::testing::asBool(rig.sheet.clear()));
    QCOMPARE(rig.clears, 1);
    QCOMPARE(rig.log.logCount(), size_t(0));
    QCOMPARE(closed.count(), 1);
    // The rig still holds "line", so this shows that the sheet dropped its own copy of the tunnel
    // text.
    QVERIFY(rig.sheet.showPlaceholder());
  }

  // The support form: every entry in full, oldest first and the 50 oldest at most, counts in plain
  // digits and a rounded rate; it stays open after a clear and a send, and names a failed send.
  void supportFormListsEntriesInFull() {
    Rig rig;
    DebugLogSheetController support(rig.log, rig.host(), rig.clock, nullptr, DebugLogSheetController::Layout::Support);
    // Unlike the other layout, the support form shows no placeholder for an empty log; it only has
    // nothing to clear.
    QVERIFY(!support.showPlaceholder());
    QVERIFY(!support.canClear());
    rig.sixEvents();
    rig.vless = QStringLiteral("dial ok");
    runToEnd(brelmx::testing::asBool(support.open()));
    const QString text = support.reportText();
    // Entries carry the full date and milliseconds, and the attempt stands before the success that
    // followed it. Names are masked here too.
    QVERIFY2(text.contains(QStringLiteral("=== CONNECTION LOGS ===\n"
                                          "[2026-03-01T09:05:07.000] connection_attempt: Attempting wireguard connection to F***\n"
                                          "  Protocol: wireguard\n"
                                          "  Server: F***\n"
                                          "\n"
                                          "[2026-03-01T09:05:08.000] connection_success: Connected via wireguard to F***\n")),
             qPrintable(text));
    QVERIFY(text.contains(QStringLiteral("  Error: handshake timed out\n")));
    QVERIFY(text.endsWith(QStringLiteral("=== VLESS NATIVE LOGS ===\ndial ok\n")));
    // 66.67 percent is rounded up here, where the other layout cuts it to 66.
    QCOMPARE(support.rateText(), QStringLiteral("67%"));
    support.setLanguage(QStringLiteral("fa"));
    // In Persian the total keeps its plain digits, while the rate below takes the Persian ones.
    QCOMPARE(support.totalText(), QStringLiteral("6"));
    QCOMPARE(support.rateText(), QString::fromUtf8("۶۷%"));

    // Makes 126 entries in all. The 50 oldest are the six events and the first 44 of these
    // failures. The clock stands still here, so these failures share one time.
    for (int i = 0; i < 120; ++i) {
      rig.log.logConnectionFailure(std::nullopt, QStringLiteral("error"), QStringLiteral("vless"), std::nullopt,
                                   std::nullopt);
    }
    // A listed entry has one protocol line, so counting those lines counts the entries.
    QCOMPARE(support.reportText().count(QStringLiteral("  Protocol: ")), 50);
    QVERIFY2(support.reportText().contains(QStringLiteral("connection_attempt: Attempting")), "the oldest stay listed");

    QSignalSpy closed(&support, &DebugLogSheetController::closeSheet);
    QStringList snackbars;
    QObject::connect(&support, &DebugLogSheetController::snackbar,
                     [&snackbars](const QString& message, const QString& type, int) { snackbars << type + ' ' + message; });
    // Makes the server refuse the upload, so that send() takes its failure path.
    rig.stack.script("POST", "/diagnostic/batch", 500, R"({"error":"storage down"})");
    runToEnd(brelmx::testing::asBool(support.send()));
    // A failed upload ends the sending state, unlike the successful send tested above.
    QVERIFY(!support.uploading());
    QCOMPARE(snackbars.size(), 1);
    // The sheet is in Persian here: the failure says so in Persian, the upload's words after it.
    QVERIFY2(snackbars.at(0).startsWith(QString::fromUtf8("error ارسال گزارش‌ها ناموفق بود: ")),
             qPrintable(snackbars.at(0)));
    runToEnd(brelmx::testing::asBool(support.clear()));
    // Covers the failed send and the clear together: neither closed the form.
    QCOMPARE(closed.count(), 0);
    QCOMPARE(rig.log.logCount(), size_t(0));
  }

  // The rows sit at the edges between units, where a wrong comparison or rounding would show.
  void uploadAge_data() {
    QTest::addColumn<qint64>("secondsAgo");
    QTest::addColumn<QString>("text");
    QTest::newRow("59 s") << qint64(59) << "Just now";
    // A negative age is an upload stamped 300 s ahead of now, as after a clock change; it counts
    // as just sent.
    QTest::newRow("future") << qint64(-300) << "Just now";
    QTest::newRow("59 min") << qint64(59 * 60) << "59m ago";
    QTest::newRow("60 min") << qint64(60 * 60) << "1h ago";
    // 86340 s are 23.98 hours, cut to 23 and still short of a day.
    QTest::newRow("23 h 59 min") << qint64(23 * 3600 + 59 * 60) << "23h ago";
    QTest::newRow("48 h") << qint64(48 * 3600) << "2d ago";
  }
  void uploadAge() {
    QFETCH(qint64, secondsAgo);
    QFETCH(QString, text);
    brelmx::ScreenLanguage language;
    const QDateTime now(QDate(2026, 3, 1), QTime(12, 0), Qt::UTC);
    // Subtracting the age gives the upload time, so the row with -300 lands five minutes after
    // now.
    QCOMPARE(DebugLogReport::uploadAge(language.texts(), now, now.addSecs(-secondsAgo)), text);
  }
};

BRELM_QTEST_GUILESS_MAIN(DebugLogSheetTest)

#include "debug_log_sheet_test.moc"

}  // namespace BRELM_TEST_FILE

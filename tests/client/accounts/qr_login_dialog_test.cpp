/*
 * Drives the sheet's controller with a hand-advanced clock while its requests go to a real
 * devserver over real time. Countdown and polling move only when a test advances the clock,
 * whereas answers need the event loop, hence the QTRY macros and waits. Scripted answers with a
 * delay hold a poll open so that a second poll, a new code or a close can overtake it. Results are
 * read from the closeRequested signal, the clock's active timers and the server's request log.
 */
#include <QSignalSpy>
#include <QtTest>

#include "devserver_process.h"
#include "qr_device.h"
#include "manual_clock.h"
#include "presentation/screens/auth/qr_login_dialog_controller.h"
#include "task_runner.h"
#include "qttest_batch.h"

namespace BRELM_TEST_FILE {

using brelmvpn::devtest::DevserverProcess;
using brelmx::QrLoginDialogController;
using Json = nlohmann::json;

namespace {

using Device = brelmx::testing::QrDevice;

}  // namespace

// The sheet's decisions over the real devserver: countdown, polling, the late and the
// replaced confirmations, and the Scan tab's outcomes.
class QrLoginDialogTest : public QObject {
  Q_OBJECT

  std::unique_ptr<DevserverProcess> m_server;
  std::unique_ptr<brelmx::testing::ManualClock> m_clock;
  std::unique_ptr<Device> m_device;
  std::unique_ptr<QrLoginDialogController> m_sheet;
  // The first argument of each recorded signal tells whether the sheet closed with a sign-in
  // (true) or without one (false).
  std::unique_ptr<QSignalSpy> m_closed;

  // Despite the endpoint's name, this plans a successful answer: the next `count` requests to the
  // path get this body with status 200, each held back by `delayMs`. The body travels as a string
  // inside the outer JSON, so it is dumped twice. The path is given without /api/v1.
  void script(const std::string& path, const Json& body, int count = 1, int delayMs = 0) {
    m_server->request("POST", "/__dev/fail",
                      Json{{"path", "/api/v1" + path}, {"status", 200}, {"body", body.dump()}, {"count", count},
                           {"delay_ms", delayMs}}
                          .dump());
  }
  // Counts by prefix: rfind with position 0 can match only at the start, and each comparison adds
  // 0 or 1. Paths that continue after the prefix count as well.
  int requestsTo(const std::string& prefix) const {
    int n = 0;
    for (const Json& entry : m_server->requests()) n += entry.at("path").get<std::string>().rfind("/api/v1" + prefix, 0) == 0;
    return n;
  }
  // A confirmed status answer carrying a real session's tokens.
  Json confirmedAnswer() {
    // Logs in by a plain request rather than through the provider, so the device itself stays
    // signed out while the tokens are ones that /users/me accepts.
    const Json login = m_server->request("POST", "/api/v1/auth/login",
                                         Json{{"email", "demo@brelm.test"}, {"password", "demo-password"}}.dump(),
                                         {{"Content-Type", "application/json"}})
                           .json();
    Json answer = login;
    answer["data"]["confirmed"] = true;
    return answer;
  }
  // Loading ends on a failed request too, so returning from here does not prove that a code
  // arrived.
  void openSheet() {
    m_sheet->opened();
    QTRY_VERIFY(!m_sheet->isLoading());
  }

 private slots:
  void init() {
    m_server = std::make_unique<DevserverProcess>(DevserverProcess::Options{});
    // Starts at the present because expiry times issued by the devserver follow real time, not
    // this clock.
    m_clock = std::make_unique<brelmx::testing::ManualClock>(QDateTime::currentDateTimeUtc());
    m_device = std::make_unique<Device>(m_server->port());
    // The empty scanner factory leaves the sheet without a camera; the scan test hands its texts
    // to onQrCodeScanned directly.
    m_sheet = std::make_unique<QrLoginDialogController>(m_device->provider, QrLoginDialogController::ScannerFactory{},
                                                        *m_clock);
    // A spy records only what is emitted after its creation, so it has to exist before a test
    // opens the sheet.
    m_closed = std::make_unique<QSignalSpy>(m_sheet.get(), &QrLoginDialogController::closeRequested);
  }
  // Reverse order of creation: the spy watches the sheet, and the sheet works on the device's
  // provider and the clock.
  void cleanup() {
    m_closed.reset();
    m_sheet.reset();
    m_device.reset();
    m_clock.reset();
    m_server.reset();
  }

  // 61 s: 01:01 in the ordinary colour; 59 s turns it to the warning; 0 expires the code while
  // polling goes on.
  void countdownAndExpiry() {
    // The extra half second keeps every reading away from a whole-second boundary: 61.5 s left
    // reads as 61, then 60.5 as 60 and 59.5 as 59. After 61 s in total, 0.5 s is left and the code
    // counts as expired.
    const QString expires = m_clock->now().addSecs(61).addMSecs(500).toString(Qt::ISODateWithMs);
    // The fields stand at the top level here, without a "data" object, and both spellings of the
    // session id are present with different values: sessionId wins over session_id.
    script("/qr-login/generate", Json{{"sessionId", "s-61"}, {"session_id", "other"}, {"qr_data", "qr-61"},
                                      {"expiresAt", expires.toStdString()}});
    openSheet();
    QCOMPARE(*m_sheet->sessionId(), QStringLiteral("s-61"));
    QCOMPARE(m_sheet->qrData(), QStringLiteral("qr-61"));
    QCOMPARE(m_sheet->countdownText(), QStringLiteral("01:01"));
    QVERIFY(!m_sheet->countdownWarning());
    m_clock->advance(std::chrono::seconds(1));
    // Exactly 60 s is still the ordinary colour; the warning begins below it.
    QCOMPARE(m_sheet->secondsRemaining(), 60);
    QVERIFY(!m_sheet->countdownWarning());
    m_clock->advance(std::chrono::seconds(1));
    QCOMPARE(m_sheet->countdownText(), QStringLiteral("00:59"));
    QVERIFY(m_sheet->countdownWarning());
    m_clock->advance(std::chrono::seconds(59));
    QVERIFY(m_sheet->expired());
    // Time past the expiry must hold the countdown at 0 and not run it negative.
    m_clock->advance(std::chrono::seconds(5));
    QCOMPARE(m_sheet->secondsRemaining(), 0);
    QVERIFY(m_sheet->isPolling());
    // The text is formatted anew on a language change, with Persian digits, without waiting for a
    // clock tick.
    m_sheet->setLanguage(QStringLiteral("fa"));
    QCOMPARE(m_sheet->countdownText(), QStringLiteral("۰۰:۰۰"));
  }

  // Without an expiry the code shows as expired at once; a failed request shows its error and
  // Try Again asks again.
  void noExpiryAndFailures() {
    // The other answer shape: fields under "data", and the code's text taken from deepLinkUrl when
    // there is no qr_data.
    script("/qr-login/generate", Json{{"data", {{"session_id", "s-0"}, {"deepLinkUrl", "link-0"}}}});
    openSheet();
    QVERIFY(m_sheet->expired());
    QCOMPARE(m_sheet->qrData(), QStringLiteral("link-0"));
    QVERIFY(m_sheet->isPolling());

    m_server->request("POST", "/__dev/fail", Json{{"path", "/api/v1/qr-login/generate"}, {"status", 503}}.dump());
    m_sheet->tryAgain();
    QTRY_VERIFY(!m_sheet->isLoading());
    QCOMPARE(m_sheet->errorText(), QStringLiteral("Server is temporarily unavailable. Please try again in a moment."));
    // The planned 503 served one request, so this one reaches the real handler. A session id
    // longer than 10 characters tells its answer from the scripted "s-0".
    m_sheet->tryAgain();
    QTRY_VERIFY(!m_sheet->isLoading());
    QCOMPARE(m_sheet->errorText(), QString());
    QVERIFY(m_sheet->sessionId()->size() > 10);
  }

  // Two polls out at once both answered confirmed: one sign-in, one close.
  void aLateConfirmationCompletesOnce() {
    openSheet();
    const std::string path = "/qr-login/status/" + m_sheet->sessionId()->toStdString();
    // The two advances below run without a real pause, so the second poll leaves while the first
    // answer is still held for 300 ms. Both then receive the same confirmed answer.
    script(path, confirmedAnswer(), 2, 300);
    m_clock->advance(QrLoginDialogController::kPollInterval);
    m_clock->advance(QrLoginDialogController::kPollInterval);
    QTRY_COMPARE(m_closed->size(), 1);
    // Outlasts the 300 ms delay, so that a second close from the other answer would have shown up.
    QTest::qWait(400);
    QCOMPARE(m_closed->size(), 1);
    QCOMPARE(m_closed->at(0).at(0).toBool(), true);
    // Signing in asks /users/me once, which makes this the count of sign-ins attempted.
    QCOMPARE(requestsTo("/users/me"), 1);
    QVERIFY(m_device->provider.isAuthenticated());
    QCOMPARE(m_clock->activeTimers(), 0);
  }

  // An answer about the code that was replaced while it was out does not sign in.
  void aReplacedCodeIsNotCompleted() {
    openSheet();
    const QString first = *m_sheet->sessionId();
    // The old code's confirmation is held for 500 ms, long enough for generateNewCode to replace
    // the session first. The 700 ms wait below covers its arrival.
    script("/qr-login/status/" + first.toStdString(), confirmedAnswer(), 1, 500);
    m_clock->advance(QrLoginDialogController::kPollInterval);
    m_sheet->generateNewCode();
    QTRY_VERIFY(*m_sheet->sessionId() != first);
    QTest::qWait(700);
    QCOMPARE(requestsTo("/users/me"), 0);
    QVERIFY(m_closed->isEmpty());
    QVERIFY(!m_device->provider.isAuthenticated());
    QVERIFY(m_sheet->isPolling());
  }

  // Closing during a request leaves no timer and changes nothing when the answer comes.
  void closingMidRequest() {
    openSheet();
    script("/qr-login/status/" + m_sheet->sessionId()->toStdString(), confirmedAnswer(), 1, 300);
    m_clock->advance(QrLoginDialogController::kPollInterval);
    m_sheet->sheetClosed();
    // Checked before any waiting: the timers must be gone as soon as the sheet closes, not when
    // the outstanding answer arrives.
    QCOMPARE(m_clock->activeTimers(), 0);
    QTest::qWait(500);
    QVERIFY(m_closed->isEmpty());
    QCOMPARE(requestsTo("/users/me"), 0);
  }

  // The Scan tab: a code that cannot sign in, then one whose token is refused, then a direct one.
  void scanOutcomes() {
    openSheet();
    m_sheet->setTabIndex(1);
    // A display code needs a signed-in device to confirm it, so it is refused on the spot and
    // processing never starts.
    m_sheet->onQrCodeScanned(QStringLiteral("brelmvpn://qr?id=a&secret=b"));
    QCOMPARE(m_sheet->scanErrorText(),
             QStringLiteral("This QR code cannot be used for login. Please scan a login QR from Settings → QR Login"));
    QVERIFY(!m_sheet->isProcessing());

    // A token link has to be checked by the server, so processing stays on until the event loop
    // delivers the refusal. The next scan falls inside that time, and the zero count of
    // validate-direct requests shows it was dropped, not queued.
    m_sheet->onQrCodeScanned(QStringLiteral("brelmvpn://login?token=forged&refreshToken=x"));
    QVERIFY(m_sheet->isProcessing());
    m_sheet->onQrCodeScanned(QStringLiteral("brelmvpn://qr/direct?id=ignored"));  // ignored while one runs
    QTRY_VERIFY(!m_sheet->isProcessing());
    QVERIFY(!m_sheet->scanErrorText().isEmpty());
    QCOMPARE(requestsTo("/qr-login/validate-direct"), 0);

    const Json issued = m_server->request("POST", "/__dev/qr-direct", Json{{"email", "demo@brelm.test"}}.dump()).json();
    m_sheet->onQrCodeScanned(QString::fromStdString(issued.at("qr_data").get<std::string>()));
    QTRY_COMPARE(m_closed->size(), 1);
    QCOMPARE(m_closed->at(0).at(0).toBool(), true);
    QVERIFY(m_device->provider.isAuthenticated());
    QCOMPARE(m_clock->activeTimers(), 0);
  }

  // The close is signalled within the call itself, so no waiting is needed before the count is
  // read.
  void closeButtonAnswersFalse() {
    openSheet();
    m_sheet->closeButton();
    QCOMPARE(m_closed->size(), 1);
    QCOMPARE(m_closed->at(0).at(0).toBool(), false);
    QCOMPARE(m_clock->activeTimers(), 0);
  }
};

BRELM_QTEST_GUILESS_MAIN(QrLoginDialogTest)

#include "qr_login_dialog_test.moc"

}  // namespace BRELM_TEST_FILE

/*
 * Drives the QR sign-in calls of AuthProvider through two complete clients that share one
 * devserver process. The signed-out client asks for a code or receives a scanned one, the
 * signed-in client confirms, and tokens reach the signed-out client through a status answer, a
 * direct session or a link. Each test checks both ends: the provider's state and stored secrets on
 * the client, and the request log on the server. Calls run to completion one after another, so the
 * last log entry belongs to the call just made.
 */
#include <QtTest>

#include "data/models/qr_login_payload.h"
#include "devserver_process.h"
#include "qr_device.h"
#include "task_runner.h"
#include "qttest_batch.h"

namespace BRELM_TEST_FILE {

using brelmvpn::devtest::DevserverProcess;
using brelmx::QrLoginPayload;
using Status = brelmx::AuthProvider::AuthStatus;
using Json = nlohmann::json;
using OrderedJson = nlohmann::ordered_json;

namespace {

using Device = brelmx::testing::QrDevice;

// Both lookups use at(), so a missing key throws instead of yielding an empty string that a later
// check might accept.
QString text(const OrderedJson& object, const char* key) {
  return QString::fromStdString(object.at("data").at(key).get<std::string>());
}

}  // namespace

// The three QR flows between two clients over the real devserver.
class QrLoginDevserverTest : public QObject {
  Q_OBJECT

  std::unique_ptr<DevserverProcess> m_server;
  std::unique_ptr<Device> m_shown;    // not signed in, shows or scans a code
  std::unique_ptr<Device> m_phone;    // signed in, confirms

  // Matches the path exactly and keeps the log's order, so back() is the latest body sent there.
  // The log holds each body as a string, hence the second parse. Callers use back() only after a
  // request to that path, because it is undefined on an empty vector.
  std::vector<Json> bodies(const std::string& path) const {
    std::vector<Json> found;
    for (const Json& entry : m_server->requests()) {
      if (entry.at("path") == "/api/v1" + path) found.push_back(Json::parse(entry.at("body").get<std::string>()));
    }
    return found;
  }

 private slots:
  // Qt Test runs this before each test function, so request logs, sessions and stored secrets
  // never carry over. The server comes first because both devices need its port.
  void init() {
    m_server = std::make_unique<DevserverProcess>(DevserverProcess::Options{});
    m_shown = std::make_unique<Device>(m_server->port());
    m_phone = std::make_unique<Device>(m_server->port());
    QVERIFY(m_phone->run(m_phone->provider.login(QStringLiteral("demo@brelm.test"), QStringLiteral("demo-password"))));
  }
  // The clients go before the server they talk to. This also runs after a failed test, so the next
  // one starts from nothing.
  void cleanup() {
    m_shown.reset();
    m_phone.reset();
    m_server.reset();
  }

  // A session id from a scanned code is one path segment: it never reaches another endpoint,
  // and ids that cannot be a segment send nothing.
  void aHostileSessionIdStaysInTheStatusPath() {
    // Each id is paired with the raw path the log must show. Unescaped, "id?x#y" would ask for
    // status/id, with x taken as the query and y dropped as the fragment.
    const std::pair<QString, std::string> rows[] = {
        {QStringLiteral("../../users/me"), "/api/v1/qr-login/status/..%2F..%2Fusers%2Fme"},
        {QStringLiteral("id?x#y"), "/api/v1/qr-login/status/id%3Fx%23y"},
    };
    for (const auto& [id, path] : rows) {
      QVERIFY(!m_shown->run(m_shown->provider.checkQrLoginStatus(id)));
      QCOMPARE(m_server->requests().back().at("path").get<std::string>(), path);
    }
    // Escaping cannot help here: dots are unreserved in URLs, and a ".." segment means the parent
    // path. The unchanged log size shows that the id was refused before a request went out.
    const std::size_t sent = m_server->requests().size();
    QVERIFY(!m_shown->run(m_shown->provider.checkQrLoginStatus(QStringLiteral(".."))));
    QCOMPARE(m_server->requests().size(), sent);
  }

  // Display, confirm on the phone, then the next status answer signs the shown device in once.
  void displayConfirmAndComplete() {
    const std::optional<OrderedJson> code = m_shown->run(m_shown->provider.generateQrCode());
    QVERIFY(code);
    const QString sessionId = text(*code, "session_id");
    const QString qr = text(*code, "qr_data");
    QVERIFY(QDateTime::fromString(text(*code, "expires_at"), Qt::ISODate).isValid());

    // A poll before the confirmation still gets an answer, only with confirmed false, so callers
    // must read the flag and not just test for a result.
    const std::optional<OrderedJson> waiting = m_shown->run(m_shown->provider.checkQrLoginStatus(sessionId));
    QCOMPARE(waiting->at("data").at("confirmed"), false);

    QCOMPARE(QrLoginPayload::confirmValue(qr), qr);  // sent whole, secret and all
    QVERIFY(m_phone->run(m_phone->provider.confirmQrLogin(QrLoginPayload::confirmValue(qr))));
    // Compares the whole body, so an extra field beside qr_code would fail too.
    QCOMPARE(bodies("/qr-login/confirm").back(), (Json{{"qr_code", qr.toStdString()}}));

    // This one answer carries the tokens, and completeQrLogin takes them from it. It has to be
    // kept, because asking again returns nothing.
    const std::optional<OrderedJson> confirmed = m_shown->run(m_shown->provider.checkQrLoginStatus(sessionId));
    QCOMPARE(confirmed->at("data").at("confirmed"), true);
    QVERIFY(m_shown->run(m_shown->provider.completeQrLogin(*confirmed)));
    QCOMPARE(m_shown->provider.status(), Status::authenticated);
    QCOMPARE(m_shown->provider.userEmail(), QStringLiteral("demo@brelm.test"));
    // The token in the secret store and the one the repository serves must agree, or the sign-in
    // would differ after a reload from the store.
    QCOMPARE(m_shown->stored("auth_token"), m_shown->repository.getCachedToken());
    QCOMPARE(m_shown->stored("last_logged_in_email"), QStringLiteral("demo@brelm.test"));

    // The tokens went out once.
    QVERIFY(!m_shown->run(m_shown->provider.checkQrLoginStatus(sessionId)));
    // Polling a session that is already used up fails quietly: no result, but no error text for
    // the user either.
    QCOMPARE(m_shown->provider.errorText(), QString());
  }

  // A forged secret, a used code and a device that is not signed in are all refused.
  void confirmRefusals() {
    const std::optional<OrderedJson> code = m_shown->run(m_shown->provider.generateQrCode());
    const QString qr = text(*code, "qr_data");
    // Swaps the last character for one that surely differs, keeping the length: a code ending in
    // "A" ends in "B" afterwards, and one ending in "7" ends in "A".
    QString forged = qr;
    forged.chop(1);
    forged += qr.endsWith(QLatin1Char('A')) ? QLatin1Char('B') : QLatin1Char('A');
    QVERIFY(!m_phone->run(m_phone->provider.confirmQrLogin(forged)));
    QVERIFY(!m_phone->provider.errorText().isEmpty());
    QVERIFY(!m_shown->run(m_shown->provider.confirmQrLogin(qr)));
    QVERIFY(!m_shown->provider.errorText().isEmpty());
    // The real confirmation comes after both refusals, which shows that a refused attempt does not
    // use up the code. The repeat below then fails because this one did.
    QVERIFY(m_phone->run(m_phone->provider.confirmQrLogin(qr)));
    QVERIFY(!m_phone->run(m_phone->provider.confirmQrLogin(qr)));
  }

  // A direct session signs in once.
  void directSession() {
    // The dev endpoint issues the code without a displaying device. Its qr_data sits at the top
    // level of the answer, so text(), which looks under "data", does not fit.
    const Json issued = m_server->request("POST", "/__dev/qr-direct", Json{{"email", "demo@brelm.test"}}.dump()).json();
    const QrLoginPayload::SignIn scanned =
        QrLoginPayload::signIn(QString::fromStdString(issued.at("qr_data").get<std::string>()));
    QCOMPARE(scanned.kind, QrLoginPayload::Kind::directSession);
    QVERIFY(m_shown->run(m_shown->provider.validateDirectQrLogin(scanned.sessionId)));
    QCOMPARE(m_shown->provider.status(), Status::authenticated);
    QCOMPARE(bodies("/qr-login/validate-direct").back().at("session_id"), scanned.sessionId.toStdString());

    // The session was spent by the first validation. The phone is used for the second try because
    // it has a sign-in that a failure could wrongly clear.
    QVERIFY(!m_phone->run(m_phone->provider.validateDirectQrLogin(scanned.sessionId)));
    QCOMPARE(m_phone->provider.status(), Status::authenticated);  // the phone's own session stays
  }

  // Tokens from a scanned code replace nothing until GET /users/me has accepted them.
  void scannedTokensAreCheckedFirst() {
    // Copies taken before the attempt. Provider status, cached token and stored secrets are
    // compared separately below, since any one of them could be overwritten alone.
    const QString phoneToken = *m_phone->repository.getCachedToken();
    const QString phoneRefresh = *m_phone->stored("refresh_token");
    QVERIFY(!m_phone->run(m_phone->provider.completeScannedTokenLogin(QStringLiteral("forged.token.value"),
                                                                     QStringLiteral("forged-refresh"))));
    QCOMPARE(m_phone->provider.status(), Status::authenticated);
    QCOMPARE(m_phone->repository.getCachedToken(), phoneToken);
    QCOMPARE(m_phone->stored("auth_token"), phoneToken);
    QCOMPARE(m_phone->stored("refresh_token"), phoneRefresh);
    QVERIFY(!m_phone->provider.errorText().isEmpty());

    // The two-argument arg() fills both places in one pass, so a percent sign inside the first
    // token is not taken for a placeholder.
    const QString link = QStringLiteral("brelmvpn://login?token=%1&refreshToken=%2").arg(phoneToken, phoneRefresh);
    const QrLoginPayload::SignIn scanned = QrLoginPayload::signIn(link);
    QCOMPARE(scanned.kind, QrLoginPayload::Kind::tokens);
    QVERIFY(m_shown->run(m_shown->provider.completeScannedTokenLogin(scanned.token, scanned.refreshToken)));
    QCOMPARE(m_shown->provider.userEmail(), QStringLiteral("demo@brelm.test"));
    // The stored refresh token is the one from the link, so this sign-in did not exchange it for
    // another.
    QCOMPARE(m_shown->stored("refresh_token"), phoneRefresh);
  }

  // A confirmed answer without an access token fails and stores nothing.
  void confirmedAnswersWithoutToken() {
    // The answer is built by hand and passed straight in, with no QR request before it. The status
    // must stay at initial, not merely differ from authenticated.
    QVERIFY(!m_shown->run(m_shown->provider.completeQrLogin(OrderedJson::parse(R"({"data":{"confirmed":true}})"))));
    QCOMPARE(m_shown->provider.status(), Status::initial);
    QVERIFY(!m_shown->provider.errorText().isEmpty());
    QVERIFY(m_shown->stored("auth_token") == std::nullopt);
  }
};

BRELM_QTEST_GUILESS_MAIN(QrLoginDevserverTest)

#include "qr_login_devserver_test.moc"

}  // namespace BRELM_TEST_FILE

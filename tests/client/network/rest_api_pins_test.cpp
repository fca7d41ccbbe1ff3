/*
 * Starts one TLS devserver and sends a single GET /health per fetch, comparing the client's error
 * text and the server's request log. No slot clears that log, so counts add up over the object's
 * life. The untrusted case has to run first, before the devserver's CA is trusted.
 */
#include <QtTest>

#include "core/error/api_exception.h"
#include "core/security/spki_pin.h"
#include "data/api/rest/rest_api_client.h"
#include "devserver_tls.h"
#include "fake_failover.h"
#include "memory_secret_store.h"

using brelmvpn::devtest::DevserverProcess;
using brelmx::RestApiClient;

// The REST client over TLS to the real devserver: SPKI pins are checked on top of the
// certificate validation and never replace it.
class RestApiPinsTest : public QObject {
  Q_OBJECT

  DevserverProcess m_server{DevserverProcess::Options{true, {}, {}}};

  QString origin() const { return QStringLiteral("https://localhost:%1").arg(m_server.tlsPort()); }

  QString serverPin() const {
    const auto certs = QSslCertificate::fromPath(QString::fromStdString((m_server.stateDir() / "tls" / "server.pem").string()));
    return brelmx::SpkiPin::spkiSha256Base64(certs.value(0)).value_or("<none>");
  }

  // Sends GET /users/me with a stored token; the error text, empty on success.
  QString fetch(const QSet<QString>& pins) {
    brelmx::testing::FakeFailover failover(QStringLiteral("localhost:%1").arg(m_server.tlsPort()));
    brelmx::testing::MemorySecretStore secrets;
    secrets.values.insert("auth_token", "token-that-must-not-leak");
    RestApiClient client(failover, secrets, origin());
    client.setSpkiPins(pins);
    QString error = "<unfinished>";
    // Needs no captures: the closure is gone after this statement, whereas the parameters live on
    // in the coroutine frame.
    auto task = [](RestApiClient& c, QString& e) -> QCoro::Task<void> {
      try {
        co_await c.get("/health");
        e.clear();
      } catch (const brelmx::ApiException& ex) {
        e = ex.message();
      }
    }(client, error);
    if (!QTest::qWaitFor([&] { return error != "<unfinished>"; }, 20000)) qWarning("the request did not finish");
    return error;
  }

  int healthRequests() const {
    int n = 0;
    for (const auto& entry : m_server.requests()) n += entry["path"] == "/api/v1/health";
    return n;
  }

 private slots:
  void anUntrustedCertificateFailsEvenWithAMatchingPin() {
    QCOMPARE(fetch({serverPin()}), QString("An unexpected error occurred"));
    // Zero entries show that the connection was dropped before any request went out.
    QCOMPARE(healthRequests(), 0);
  }

  void aTrustedCertificatePassesOnlyWithAMatchingPin() {
    brelmx::testing::trustDevserverCa(m_server);
    QCOMPARE(fetch({}), QString());
    QCOMPARE(fetch({serverPin(), "AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA="}), QString());
    // One request per successful fetch: the run without pins and the run with a matching one make
    // 2, and the refused fetch below must not add a third.
    QCOMPARE(healthRequests(), 2);
    QCOMPARE(fetch({"AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA="}), QString("An unexpected error occurred"));
    QCOMPARE(healthRequests(), 2);  // refused before the request was sent
  }
};

QTEST_GUILESS_MAIN(RestApiPinsTest)
#include "rest_api_pins_test.moc"

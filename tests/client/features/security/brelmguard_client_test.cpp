/*
 * Sends requests through BrelmGuardClient and checks what a caller gets when they fail: which
 * exception of the family, and with what text. Most tests run against a SecurityDevserver over
 * HTTPS, where a scripted answer has to be set before the request that should receive it.
 * failureOf turns a throw into a value the tests can compare. To look at what was sent, a test
 * takes lastSeq first and then asks requestsTo for the entries after that mark.
 */
#include <QSslConfiguration>
#include <QTcpServer>
#include <QtTest>

#include <functional>

#include "features/security/brelmguard_exception.h"
#include "security_devserver.h"
#include "qttest_batch.h"

namespace BRELM_TEST_FILE {

using brelmx::BrelmGuardClient;
using brelmx::testing::SecurityDevserver;
using Json = nlohmann::ordered_json;

namespace {

// Kind::base stands for an exception that is none of the three narrower types, such as the one for
// a 403 or a 429.
enum class Kind { base, auth, notFound, server };

struct Failure {
  Kind kind = Kind::base;
  QString message;
};

// What a request threw, as its kind in the family and its message.
std::optional<Failure> failureOf(QCoro::Task<Json> task) {
  // Stays empty when the task ends without throwing, so a test has to check it before reading kind
  // or message.
  std::optional<Failure> failure;
  // The closure is a named local on purpose: the coroutine reaches its captures through it, so it
  // must still exist whenever the coroutine resumes.
  auto run = [&]() -> QCoro::Task<void> {
    try {
      co_await std::move(task);
    } catch (const brelmx::BrelmGuardAuthException& e) {
      failure = Failure{Kind::auth, e.message()};
    } catch (const brelmx::BrelmGuardNotFoundException& e) {
      failure = Failure{Kind::notFound, e.message()};
    } catch (const brelmx::BrelmGuardServerException& e) {
      failure = Failure{Kind::server, e.message()};
    } catch (const brelmx::BrelmGuardException& e) {
      // Handlers are tried in order, so the base type stays last; placed first it would take the
      // narrower exceptions too and report them as Kind::base.
      failure = Failure{Kind::base, e.message()};
    }
  };
  brelmx::testing::finish(run(), 20000);
  return failure;
}

}  // namespace

class BrelmGuardClientTest : public QObject {
  Q_OBJECT

 private slots:
  // The service's failure answers, each mapped to its kind and the text the user may see.
  void failedAnswersMapToTheFamily() {
    SecurityDevserver guard;
    guard.signIn();
    struct Case {
      const char* name;
      unsigned status;
      std::string body;
      Kind kind;
      QString message;
    };
    // The status picks the kind and the body picks the text: a string "error" first, then
    // "message", else the fixed sentence. In the 404 row "error" is null, so "No such indicator"
    // from "message" is used; in the 429 row "detail" is not consulted. A body that is plain text
    // or a list also ends in the fixed sentence.
    const std::vector<Case> cases = {
        {"401 error text", 401, R"({"error":"x"})", Kind::auth, QStringLiteral("x")},
        {"404 null error falls to message", 404, R"({"error":null,"message":"No such indicator"})", Kind::notFound,
         QStringLiteral("No such indicator")},
        {"403 body message", 403, R"({"message":"Forbidden here"})", Kind::base, QStringLiteral("Forbidden here")},
        {"429 without texts", 429, R"({"detail":"slow down"})", Kind::base, QStringLiteral("BrelmGuard request failed")},
        {"502 plain text", 502, "Bad gateway", Kind::server, QStringLiteral("BrelmGuard request failed")},
        {"500 list body", 500, "[1,2]", Kind::server, QStringLiteral("BrelmGuard request failed")},
    };
    for (const Case& c : cases) {
      // The rule serves one request, so each row uses up its own answer and leaves nothing behind
      // for the next.
      guard.script("GET", "/stats", c.status, c.body);
      const std::optional<Failure> failure = failureOf(guard.client.get(QStringLiteral("/stats")));
      QVERIFY2(failure, c.name);
      QVERIFY2(failure->kind == c.kind, c.name);
      QCOMPARE(failure->message, c.message);
    }
  }

  // The stored token goes out as the bearer, read anew for each request; without one, none.
  void authorizationOnlyWithAStoredToken() {
    SecurityDevserver guard;
    std::uint64_t since = guard.lastSeq();
    const std::optional<Failure> anonymous = failureOf(guard.client.get(QStringLiteral("/stats")));
    QVERIFY(anonymous);
    QVERIFY(anonymous->kind == Kind::auth);
    QCOMPARE(anonymous->message, QStringLiteral("Not authenticated"));
    auto sent = guard.requestsTo("/stats", since);
    QCOMPARE(sent.size(), 1u);
    // headerOf returns an empty string for a header that is not in the entry, which is how a
    // request without a bearer reads here.
    QCOMPARE(brelmx::testing::headerOf(sent[0], "authorization"), std::string());
    QCOMPARE(brelmx::testing::headerOf(sent[0], "user-agent"), std::string("BrelmVPN-Mobile-App/BrelmGuard"));

    brelmx::testing::finish(guard.stack.keyring.write(QStringLiteral("auth_token"), QString()));
    since = guard.lastSeq();
    QVERIFY(failureOf(guard.client.get(QStringLiteral("/stats"))));
    QCOMPARE(brelmx::testing::headerOf(guard.requestsTo("/stats", since).at(0), "authorization"), std::string());

    guard.signIn();
    // Read back after the sign-in, so the expected header is built from the token that was really
    // stored and not from a fixed text.
    const QString token = *brelmx::testing::finish(guard.stack.keyring.read(QStringLiteral("auth_token")));
    since = guard.lastSeq();
    const Json stats = brelmx::testing::finish(guard.client.get(QStringLiteral("/stats")));
    QCOMPARE(stats.at("total_indicators").get<int>(), 62);
    QCOMPARE(brelmx::testing::headerOf(guard.requestsTo("/stats", since).at(0), "authorization"),
             "Bearer " + token.toStdString());
  }

  void transportFailures() {
    // A port where nothing listens.
    QTcpServer closed;
    // With no port given Qt picks a free one. Closing the server again leaves the number known but
    // unserved, so the connection is refused at once.
    QVERIFY(closed.listen(QHostAddress::LocalHost));
    const quint16 port = closed.serverPort();
    closed.close();
    brelmx::testing::MemorySecretStore keyring;
    BrelmGuardClient refused(keyring, QStringLiteral("https://127.0.0.1:%1").arg(port));
    const auto refusal = failureOf(refused.get(QStringLiteral("/stats")));
    QVERIFY(refusal);
    QCOMPARE(refusal->message, QStringLiteral("Cannot connect to BrelmGuard services."));

    SecurityDevserver guard;
    guard.signIn();
    guard.client.setTimeouts({std::chrono::milliseconds(2000), std::chrono::milliseconds(2000),
                              std::chrono::milliseconds(300)});
    // The answer is held for 3000 ms, longer than each of the limits just set (2000, 2000 and 300
    // ms), so the client gives up before it arrives. The count of 1 is written out because the
    // delay follows it in the parameter list.
    guard.script("GET", "/stats", 200, "{}", 1, 3000);
    const auto silent = failureOf(guard.client.get(QStringLiteral("/stats")));
    QVERIFY(silent);
    QVERIFY(silent->kind == Kind::base);
    QCOMPARE(silent->message, QStringLiteral("Connection timeout. BrelmGuard service may be unavailable."));

    // Without the devserver's CA its certificate is refused.
    const QSslConfiguration trusting = QSslConfiguration::defaultConfiguration();
    QSslConfiguration systemOnly = trusting;
    // Replacing the whole CA list drops the one that SecurityDevserver added in its constructor;
    // the other settings stay as they were.
    systemOnly.setCaCertificates(QSslConfiguration::systemCaCertificates());
    QSslConfiguration::setDefaultConfiguration(systemOnly);
    BrelmGuardClient untrusting(guard.stack.keyring, guard.origin());
    const auto certificate = failureOf(untrusting.get(QStringLiteral("/stats")));
    // Put back before the checks, because a failing QVERIFY leaves the function at once and the
    // process-wide default would then lack the devserver's CA for whatever runs next.
    QSslConfiguration::setDefaultConfiguration(trusting);
    QVERIFY(certificate);
    QCOMPARE(certificate->message, QStringLiteral("An unexpected error occurred"));
  }

  // The second argument is the development flag. It opens plain http and nothing else: ftp and an
  // origin without a scheme are refused even when it is true.
  void onlyHttpsOutsideDevelopment() {
    QVERIFY(BrelmGuardClient::acceptsOrigin(QStringLiteral("https://guard.example"), false));
    QVERIFY(!BrelmGuardClient::acceptsOrigin(QStringLiteral("http://guard.example"), false));
    QVERIFY(BrelmGuardClient::acceptsOrigin(QStringLiteral("http://127.0.0.1:8080/brelmguard"), true));
    QVERIFY(!BrelmGuardClient::acceptsOrigin(QStringLiteral("ftp://guard.example"), true));
    QVERIFY(!BrelmGuardClient::acceptsOrigin(QStringLiteral("guard.example"), true));
  }
};

BRELM_QTEST_GUILESS_MAIN(BrelmGuardClientTest)

#include "brelmguard_client_test.moc"

}  // namespace BRELM_TEST_FILE

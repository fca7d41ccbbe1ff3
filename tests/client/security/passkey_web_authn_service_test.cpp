/*
 * Checks how WebAuthn options are turned into the request an authenticator receives, and how a
 * ceremony's answer or failure comes back. The two request tests call the static builders with
 * table rows and compare the JSON text. The ceremony tests give the service a fake authenticator,
 * run its coroutines to the end, then read the fake's counter and last request. A service built
 * without an authenticator and the setting for the default relying party are covered last.
 */
#include <QtTest>

#include "core/security/passkey_web_authn_service.h"
#include "core/utils/json_reader.h"
#include "fake_passkey_authenticator.h"
#include "task_runner.h"
#include "qttest_batch.h"

namespace BRELM_TEST_FILE {

using brelmx::PasskeyWebAuthnService;
using Json = PasskeyWebAuthnService::Json;

}  // namespace BRELM_TEST_FILE
// addColumn and QFETCH carry values through Qt's meta-type system, so Json has to be declared to
// it before the class uses it. The macro specialises a Qt template and must stand at global scope,
// which is why the namespace is closed above and opened again below.
Q_DECLARE_METATYPE(BRELM_TEST_FILE::Json)
namespace BRELM_TEST_FILE {

namespace {

// Malformed text throws here, so a typing error in a row cannot pass as an empty value.
Json parsed(const char* text) { return Json::parse(text); }

}  // namespace

class PasskeyWebAuthnServiceTest : public QObject {
  Q_OBJECT

 private slots:
  void registerRequest_data() {
    QTest::addColumn<Json>("options");
    QTest::addColumn<Json>("request");
    // With no rp at all, the id comes from the second argument of buildRegisterRequest and the
    // name is a fixed default. Missing user names become empty strings, not missing keys. An
    // absent exclude list is still sent as [], while absent pubKeyCredParams stay absent.
    QTest::newRow("no rp: default name and domain; user without names") << parsed(R"({"challenge":"c1","user":{"id":"u1"}})")
        << parsed(R"({"challenge":"c1","rp":{"name":"BrelmNet VPN","id":"rp.test"},
                     "user":{"id":"u1","name":"","displayName":""},
                     "authenticatorSelection":{"requireResidentKey":false,"residentKey":"preferred","userVerification":"preferred"},
                     "excludeCredentials":[]})");
    // The fallbacks chain inside each object: the rp name is taken from the given id, not from the
    // fixed default, and displayName is taken from name.
    QTest::newRow("rp with only an id is named after it; display name from name")
        << parsed(R"({"challenge":"c2","rp":{"id":"brelm.example"},"user":{"id":"u2","name":"ann@x.test"}})")
        << parsed(R"({"challenge":"c2","rp":{"name":"brelm.example","id":"brelm.example"},
                     "user":{"id":"u2","name":"ann@x.test","displayName":"ann@x.test"},
                     "authenticatorSelection":{"requireResidentKey":false,"residentKey":"preferred","userVerification":"preferred"},
                     "excludeCredentials":[]})");
    // List entries are filtered one by one. The entry with alg -7 gains the type public-key, while
    // the text "-257" and the bare "ES256" are dropped. Among the excluded credentials, id 7 and
    // "x" go, k1 loses the transport 3 but keeps "usb", and k2 keeps its own type and gains an
    // empty transports list.
    QTest::newRow("everything given; params filtered; transports keep texts")
        << parsed(R"({"challenge":"c3","rp":{"name":"Brelm","id":"b.test"},"user":{"id":"u3","name":"n","displayName":"N"},
                     "authenticatorSelection":{"authenticatorAttachment":"platform","requireResidentKey":true,
                                               "residentKey":"required","userVerification":"required"},
                     "pubKeyCredParams":[{"alg":-7},{"type":"public-key","alg":"-257"},"ES256"],
                     "excludeCredentials":[{"id":"k1","transports":[3,"usb"]},{"id":7},"x",{"type":"other","id":"k2"}],
                     "timeout":60000,"attestation":"none"})")
        << parsed(R"({"challenge":"c3","rp":{"name":"Brelm","id":"b.test"},"user":{"id":"u3","name":"n","displayName":"N"},
                     "authenticatorSelection":{"authenticatorAttachment":"platform","requireResidentKey":true,
                                               "residentKey":"required","userVerification":"required"},
                     "pubKeyCredParams":[{"type":"public-key","alg":-7}],
                     "excludeCredentials":[{"type":"public-key","id":"k1","transports":["usb"]},
                                           {"type":"other","id":"k2","transports":[]}],
                     "timeout":60000,"attestation":"none"})");
    // An rp or pubKeyCredParams of the wrong shape counts as absent here and does not fail the
    // build, unlike the wrong types in wrongTypesFailTheCeremony.
    QTest::newRow("params that are not a list, or leave nothing, stay out")
        << parsed(R"({"challenge":"c4","user":{"id":"u4"},"pubKeyCredParams":{"alg":-7},"rp":"x"})")
        << parsed(R"({"challenge":"c4","rp":{"name":"BrelmNet VPN","id":"rp.test"},
                     "user":{"id":"u4","name":"","displayName":""},
                     "authenticatorSelection":{"requireResidentKey":false,"residentKey":"preferred","userVerification":"preferred"},
                     "excludeCredentials":[]})");
  }
  void registerRequest() {
    QFETCH(Json, options);
    QFETCH(Json, request);
    // Comparing dumps is stricter than comparing values: 60000 and 60000.0 are equal as JSON
    // numbers but differ as text.
    QCOMPARE(PasskeyWebAuthnService::buildRegisterRequest(options, QStringLiteral("rp.test")).dump(), request.dump());
  }

  void authenticateRequest_data() {
    QTest::addColumn<Json>("options");
    QTest::addColumn<Json>("request");
    // A missing rpId becomes an empty string, since this builder takes no default. The empty allow
    // list is left out, whereas registration sends its empty exclude list.
    QTest::newRow("defaults; an empty allow list stays out") << parsed(R"({"challenge":"a1","allowCredentials":[]})")
                                                             << parsed(R"({"rpId":"","challenge":"a1","userVerification":"preferred"})");
    QTest::newRow("allow list kept")
        << parsed(R"({"rpId":"b.test","challenge":"a2","timeout":30000,"userVerification":"required",
                     "allowCredentials":[{"id":"k1","type":"public-key","transports":["internal"]},{"nope":1}]})")
        << parsed(R"({"rpId":"b.test","challenge":"a2","timeout":30000,"userVerification":"required",
                     "allowCredentials":[{"type":"public-key","id":"k1","transports":["internal"]}]})");
    // The id 5 is filtered out first, and the list this leaves empty is then omitted like one that
    // was given empty.
    QTest::newRow("allow list of nothing usable stays out") << parsed(R"({"challenge":"a3","allowCredentials":[{"id":5}]})")
                                                            << parsed(R"({"rpId":"","challenge":"a3","userVerification":"preferred"})");
  }
  void authenticateRequest() {
    QFETCH(Json, options);
    QFETCH(Json, request);
    QCOMPARE(PasskeyWebAuthnService::buildAuthenticateRequest(options).dump(), request.dump());
  }

  // A value of the wrong type fails before the authenticator is asked.
  void wrongTypesFailTheCeremony_data() {
    QTest::addColumn<bool>("registration");
    QTest::addColumn<Json>("options");
    QTest::newRow("number as challenge") << true << parsed(R"({"challenge":5,"user":{"id":"u"}})");
    // A required value that is missing has to end in the same type error as one of the wrong type.
    QTest::newRow("no challenge") << false << parsed(R"({"rpId":"b.test"})");
    // A missing residentKey would default to "preferred"; one that is present with the wrong type
    // fails instead.
    QTest::newRow("list as residentKey")
        << true << parsed(R"({"challenge":"c","user":{"id":"u"},"authenticatorSelection":{"residentKey":[]}})");
    QTest::newRow("user without id") << true << parsed(R"({"challenge":"c","user":{"name":"n"}})");
    QTest::newRow("text as timeout") << false << parsed(R"({"challenge":"c","timeout":"60"})");
  }
  void wrongTypesFailTheCeremony() {
    QFETCH(bool, registration);
    QFETCH(Json, options);
    auto fake = std::make_unique<brelmx::testing::FakePasskeyAuthenticator>();
    // The service takes ownership of the fake, so this plain pointer is taken before the move and
    // is valid while the service lives.
    auto* authenticator = fake.get();
    PasskeyWebAuthnService service(std::move(fake), QStringLiteral("rp.test"));
    const auto outcome = brelmx::testing::attempt(registration ? service.register_(options) : service.authenticate(options));
    QVERIFY(!outcome.value);
    QVERIFY2(outcome.error.contains(QLatin1String("type error")), qPrintable(outcome.error));
    // The fake counts a ceremony before doing anything else, so zero shows that the options failed
    // while the request was being built.
    QCOMPARE(authenticator->ceremonies, 0);
  }

  void ceremoniesHandTheRequestToTheAuthenticator() {
    auto fake = std::make_unique<brelmx::testing::FakePasskeyAuthenticator>();
    auto* authenticator = fake.get();
    PasskeyWebAuthnService service(std::move(fake), QStringLiteral("rp.test"));
    QVERIFY(brelmx::testing::runToEnd(service.isAvailable()));
    const Json created = brelmx::testing::runToEnd(service.register_(parsed(R"({"challenge":"c","user":{"id":"u"}})")));
    QCOMPARE(created.at("id"), "cred-42");
    // The options name no rp, so the id must be the one given to the constructor.
    QCOMPARE(authenticator->lastRequest.at("rp").at("id"), "rp.test");
    const Json asserted = brelmx::testing::runToEnd(service.authenticate(parsed(R"({"challenge":"a"})")));
    QCOMPARE(asserted.at("rawId"), "raw");
    QCOMPARE(authenticator->lastRequest.at("challenge"), "a");

    // The fake reads failWith on each ceremony, so the same service now fails where it succeeded
    // before, and the exception's text must arrive unchanged.
    authenticator->failWith = brelmx::PasskeyAuthenticatorException::Kind::userCancelled;
    const auto failed = brelmx::testing::attempt(service.authenticate(parsed(R"({"challenge":"a"})")));
    QCOMPARE(failed.error, QStringLiteral("scripted failure"));
  }

  void linuxHasNoAuthenticator() {
    PasskeyWebAuthnService service;
    QVERIFY(!brelmx::testing::runToEnd(service.isAvailable()));
    // The options are valid, so this failure comes from the absent authenticator and not from
    // building the request.
    const auto registered = brelmx::testing::attempt(service.register_(parsed(R"({"challenge":"c","user":{"id":"u"}})")));
    QVERIFY(!registered.value);
    QVERIFY2(registered.error.contains(QLatin1String("not implemented")), qPrintable(registered.error));
    const auto asserted = brelmx::testing::attempt(service.authenticate(parsed(R"({"challenge":"a"})")));
    QVERIFY(asserted.error.contains(QLatin1String("not implemented")));
  }

  // The relying party without one in the options is a setting.
  void defaultRelyingPartyIsASetting() {
    qunsetenv("BRELMX_PASSKEY_RP_ID");
    QCOMPARE(PasskeyWebAuthnService::defaultRelyingPartyId(), QStringLiteral("brelmvpn.com"));
    // The second call sees the new value, so the setting is read anew and not cached, and the
    // spaces around it are trimmed.
    qputenv("BRELMX_PASSKEY_RP_ID", " passkeys.example ");
    QCOMPARE(PasskeyWebAuthnService::defaultRelyingPartyId(), QStringLiteral("passkeys.example"));
    qunsetenv("BRELMX_PASSKEY_RP_ID");
  }
};

BRELM_QTEST_GUILESS_MAIN(PasskeyWebAuthnServiceTest)

#include "passkey_web_authn_service_test.moc"

}  // namespace BRELM_TEST_FILE

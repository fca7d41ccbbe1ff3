/*
 * Runs SecurityProvider against a live dev server process and checks three things: the state it
 * shows, the requests it sent and what it left in the keyring. Each test builds its own Rig, which
 * signs in two devices, stores the tokens of the second and empties the server's request log.
 * Provider calls are coroutines: most are run to the end, and some are kept in flight so that a
 * second call or a closing sheet can overlap them. Failures are scripted through the fake
 * authenticator or the server's /__dev/fail endpoint.
 */
#include <QCoroTimer>
#include <QSignalSpy>
#include <QtTest>
#include <ctime>

#include "demo_totp.h"
#include "core/utils/console.h"
#include "data/repositories/auth_repository.h"
#include "devserver_process.h"
#include "fake_failover.h"
#include "fake_passkey_authenticator.h"
#include "memory_secret_store.h"
#include "task_runner.h"
#include "presentation/providers/security_provider.h"
#include "presentation/widgets/auth/passkey_upgrade_sheet.h"
#include "presentation/widgets/auth/passkey_upgrade_sheet_controller.h"
#include "qttest_batch.h"

namespace BRELM_TEST_FILE {

using brelmvpn::devtest::DevserverProcess;
using brelmx::SecurityProvider;
using Json = nlohmann::json;


class SecurityProviderDevserverTest : public QObject {
  Q_OBJECT

 private:
  // Members are built in this order and destroyed in reverse. The server comes first because its
  // port goes into the addresses below, and the provider comes last because it uses the client and
  // the keyring.
  struct Rig {
    DevserverProcess server;
    brelmx::testing::FakeFailover failover{QStringLiteral("127.0.0.1:%1").arg(server.port())};
    brelmx::testing::MemorySecretStore keyring;
    brelmx::RestApiClient client{failover, keyring, QStringLiteral("http://127.0.0.1:%1").arg(server.port())};
    brelmx::AuthRepository repository{client, keyring};
    // Created as a plain pointer so that tests can still script the fake after the provider owns
    // it. It must be declared before security, whose unique_ptr takes it over and deletes it; the
    // reference is valid for as long as security lives.
    brelmx::testing::FakePasskeyAuthenticator* authenticatorSeen = new brelmx::testing::FakePasskeyAuthenticator;
    brelmx::testing::FakePasskeyAuthenticator& authenticator = *authenticatorSeen;
    SecurityProvider security{client, keyring, std::unique_ptr<brelmx::PlatformPasskeyAuthenticator>(authenticatorSeen)};

    Rig() {
      // The phone's tokens are dropped: this sign-in just gives the account a second session that
      // can be listed and revoked.
      signInAs("phone-1", "Pixel 8", "android");
      // The tokens stored below come from this sign-in, which makes this-pc the current device in
      // the session list.
      const Json answer = signInAs("this-pc", "", "Windows 11");
      const Json& data = answer.at("data");
      run(brelmx::testing::asBool(repository.storeTokens(QString::fromStdString(data.at("access_token").get<std::string>()),
                                          QString::fromStdString(data.at("refresh_token").get<std::string>()))));
      // Forgets the sign-ins above, so that calls() starts empty and a test can assert that
      // nothing was sent.
      server.request("DELETE", "/__dev/requests");
    }

    Json signInAs(const char* deviceId, const char* name, const char* platform) {
      Json body{{"email", "demo@brelm.test"}, {"password", "demo-password"}, {"device_id", deviceId},
                {"platform", platform}};
      // An empty name is left out of the body, so the server knows no name for this-pc and its
      // session has no deviceName.
      if (*name) body["device_name"] = name;
      return server.request("POST", "/api/v1/auth/login", body.dump(), {{"Content-Type", "application/json"}}).json();
    }

    template <typename T>
    T run(QCoro::Task<T> task) {
      // Tasks can be moved but not copied, hence the move into the runner.
      return brelmx::testing::runToEnd(std::move(task));
    }

    // Lists the logged requests as "METHOD path". Paths that begin with /__dev are the tests' own
    // control calls and are skipped; rfind with position 0 matches at the start of the path alone.
    std::vector<std::string> calls() const {
      std::vector<std::string> found;
      for (const Json& entry : server.requests()) {
        const std::string path = entry.at("path").get<std::string>();
        if (path.rfind("/__dev", 0) != 0) found.push_back(entry.at("method").get<std::string>() + " " + path);
      }
      return found;
    }
    // Later entries overwrite earlier ones, so the newest request to the path wins. With no match
    // the result is a null Json, which fails a comparison with an expected body.
    Json lastBody(const std::string& path) const {
      Json body;
      for (const Json& entry : server.requests()) {
        if (entry.at("path") == path) body = Json::parse(entry.at("body").get<std::string>());
      }
      return body;
    }
  };

 private slots:
  void twoFactorSetupEnableAndDisable() {
    Rig rig;
    QVERIFY(!rig.run(rig.security.enableTOTP(QStringLiteral("123456"))));
    QCOMPARE(rig.security.errorText(), QStringLiteral("Please setup TOTP first"));
    // Enabling without a setup is refused in the provider itself, before a request goes out.
    QVERIFY(rig.calls().empty());

    QVERIFY(rig.run(rig.security.setupTOTP()));
    // A copy, because a successful enable clears the provider's setup while the secret is still
    // needed below to compute codes.
    const brelmx::TOTPSetup setup = *rig.security.totpSetup();
    QVERIFY(setup.otpauthUrl.startsWith(QLatin1String("otpauth://totp/")));
    QVERIFY(setup.otpauthUrl.contains(setup.secret));

    QVERIFY(!rig.run(rig.security.enableTOTP(QStringLiteral("000000x"))));
    QCOMPARE(rig.security.errorText(), QStringLiteral("errorInvalidVerificationCode"));
    QVERIFY(rig.security.totpSetup().has_value());  // a code can be sent again

    QVERIFY(rig.run(rig.security.enableTOTP(brelmx::testing::currentTotp(setup.secret))));
    QCOMPARE(rig.lastBody("/api/v1/security/totp/enable"),
             (Json{{"code", brelmx::testing::currentTotp(setup.secret).toStdString()}, {"secret", setup.secret.toStdString()}}));
    // Success swaps the secrets: the setup goes and the recovery codes take its place until they
    // are cleared.
    QVERIFY(!rig.security.totpSetup());
    QCOMPARE(rig.security.recoveryCodes()->size(), 8);
    QVERIFY(rig.security.status()->totpEnabled);
    // The refused code above left an error text, which the successful attempt must have removed.
    QCOMPARE(rig.security.errorText(), QString());
    rig.security.clearRecoveryCodes();
    QVERIFY(!rig.security.recoveryCodes());

    QVERIFY(!rig.run(rig.security.disableTOTP(QStringLiteral("999999"))));
    QCOMPARE(rig.security.errorText(), QStringLiteral("errorInvalidVerificationCode"));
    QVERIFY(rig.run(rig.security.disableTOTP(brelmx::testing::currentTotp(setup.secret))));
    QVERIFY(!rig.security.status()->totpEnabled);
  }

  void secretsGoWhenTheSheetLetsGoEvenIfTheAnswerIsLate() {
    Rig rig;
    QVERIFY(rig.run(rig.security.setupTOTP()));
    // Copied before the discard below clears the setup it belongs to.
    const QString secret = rig.security.totpSetup()->secret;
    // Starts the call without waiting for it, so that the discard below runs while the request is
    // unanswered.
    const brelmx::testing::Running<bool> enabling(rig.security.enableTOTP(brelmx::testing::currentTotp(secret)));
    rig.security.discardTotpSecrets();  // the sheet closes while the answer is on its way
    QVERIFY(!rig.security.totpSetup());
    QVERIFY(enabling.wait(15000));
    // The server did enable the second factor, so the call reports true and the status follows.
    // Just the recovery codes in the late answer are dropped, because storing them would bring
    // secrets back after the discard.
    QVERIFY(enabling.value());
    QVERIFY(!rig.security.recoveryCodes());
    QVERIFY(!rig.security.totpSetup());
    QVERIFY(rig.security.status()->totpEnabled);
  }

  void passwordChange() {
    Rig rig;
    QVERIFY(!rig.run(rig.security.changePassword(QStringLiteral("wrong-one"), QStringLiteral("Newpass123"))));
    QCOMPARE(rig.security.errorText(), QStringLiteral("errorCurrentPasswordIncorrect"));
    // The busy flag has to come down after a failure too.
    QVERIFY(!rig.security.isChangingPassword());
    // The trailing space is part of the password: it must reach the server untrimmed, and the
    // sign-in below proves that the server stored it that way.
    QVERIFY(rig.run(rig.security.changePassword(QStringLiteral("demo-password"), QStringLiteral("Newpass123 "))));
    QCOMPARE(rig.lastBody("/api/v1/auth/change-password"),
             (Json{{"old_password", "demo-password"}, {"new_password", "Newpass123 "}}));
    const auto relogin = rig.server.request(
        "POST", "/api/v1/auth/login", Json{{"email", "demo@brelm.test"}, {"password", "Newpass123 "}}.dump());
    QCOMPARE(relogin.status, 200);
  }

  void devicesWithTheCurrentOneAndRevocation() {
    Rig rig;
    rig.run(rig.security.loadLoginHistory());
    // A reference into the provider; the revocations below change what the provider holds, so
    // later checks ask for the list again.
    const auto& sessions = rig.security.sessions();
    QCOMPARE(sessions.size(), 2);
    // The most recently active session is listed first.
    QVERIFY(sessions[0].latestActivity() >= sessions[1].latestActivity());
    const auto current = std::find_if(sessions.begin(), sessions.end(), [](const auto& s) { return s.isCurrent; });
    QCOMPARE(current->os, QStringLiteral("Windows 11"));
    QCOMPARE(current->deviceName, std::nullopt);
    // With two sessions the other one is at the opposite end: the last if the current one is
    // first, otherwise the first. It is copied because revoking removes it from the list while its
    // id is still in use.
    const brelmx::LoginSession phone = *(current == sessions.begin() ? sessions.end() - 1 : sessions.begin());
    QCOMPARE(phone.deviceName, QStringLiteral("Pixel 8"));
    QVERIFY(!phone.isCurrent);
    QVERIFY(phone.lastActiveAt.has_value());

    QVERIFY(!rig.run(rig.security.revokeSession(QStringLiteral(".."))));
    QVERIFY(rig.security.errorText().contains(QLatin1String("path segment")) ||
            rig.security.errorText() == QStringLiteral("errorGeneric"));
    // Put into a path as it stands, this id could climb out of the devices and turn a revocation
    // into a DELETE of /api/v1/users/me/account. The checks on the call list below look for
    // exactly that.
    QVERIFY(!rig.run(rig.security.revokeSession(QStringLiteral("../account"))));
    QCOMPARE(rig.security.sessions().size(), 2);

    // After a successful revocation the list shrinks without the test loading it again.
    QVERIFY(rig.run(rig.security.revokeSession(phone.id)));
    QCOMPARE(rig.security.sessions().size(), 1);
    QVERIFY(rig.security.sessions()[0].isCurrent);
    const auto calls = rig.calls();
    // An id with a path separator is refused unsent.
    QVERIFY(std::none_of(calls.begin(), calls.end(), [](const std::string& c) { return c.find("..%2F") != c.npos; }));
    QVERIFY(std::find(calls.begin(), calls.end(), "DELETE /api/v1/users/me/account") == calls.end());
  }

  void signInHistoryAndSignOutEverywhere() {
    Rig rig;
    // Sent directly to the server, past the provider, to add a failed sign-in to the history.
    rig.server.request("POST", "/api/v1/auth/login",
                       Json{{"email", "demo@brelm.test"}, {"password", "nope"}, {"device_name", "Stranger"}}.dump());
    rig.run(rig.security.loadLoginActivityHistory());
    const auto& events = rig.security.loginActivities();
    // Two sign-ins from the Rig and the failed one make three, newest first. Emptying the request
    // log did not touch this history.
    QCOMPARE(events.size(), 3);
    QCOMPARE(events[0].eventType, QStringLiteral("LOGIN_FAILED"));
    QVERIFY(!events[0].success);
    QCOMPARE(events[0].failureReason, QStringLiteral("Invalid email or password"));
    QCOMPARE(events[0].deviceName, QStringLiteral("Stranger"));
    QCOMPARE(events[1].eventType, QStringLiteral("LOGIN_SUCCESS"));
    QCOMPARE(events[1].authMethod, QStringLiteral("PASSWORD"));
    const auto calls = rig.calls();
    QVERIFY(std::find(calls.begin(), calls.end(), "GET /api/v1/users/me/login-history") != calls.end());
    // Checked before the next provider call, since it looks at the last request in the log.
    QCOMPARE(rig.server.requests().back().at("query"), "limit=50&offset=0");

    QVERIFY(rig.run(rig.security.signOutAllDevices()));
    // Both flags matter: all_devices alone does not tell the server to spare the session that is
    // asking.
    QCOMPARE(rig.lastBody("/api/v1/auth/logout"), (Json{{"all_devices", true}, {"except_current", true}}));
  }

  void passkeysRegisterRenameAndDelete() {
    Rig rig;
    rig.run(rig.security.loadSecurityStatus());
    QCOMPARE(rig.security.status()->passkeysCount, 0);

    // The empty name exercises the fallback name, and the spaces and capitals in the address
    // exercise the keyring key. The result pairs an optional error text with a success flag.
    const auto registered = rig.run(rig.security.registerPasskeyWithBiometrics(QString(), QStringLiteral(" Demo@Brelm.Test ")));
    QCOMPARE(registered.first, std::nullopt);
    QVERIFY(registered.second);
    // This name comes from the server's options; the request builder's own default is a different
    // text.
    QCOMPARE(rig.authenticator.lastRequest.at("rp").at("name"), "BrelmVPN");
    const Json finish = rig.lastBody("/api/v1/security/passkeys/register/finish");
    QCOMPARE(finish.at("name"), "Unknown Device Passkey");
    QCOMPARE(finish.at("response").at("id"), "cred-42");
    QCOMPARE(rig.security.status()->passkeys.size(), 1);
    // The credential id is kept under the trimmed, lower-case address, so different spellings of
    // one address share an entry.
    QCOMPARE(*rig.run(rig.keyring.read(QStringLiteral("passkey_demo@brelm.test"))), QStringLiteral("cred-42"));

    // Copied, because the rename and the deletion both change the status this id is read from.
    const QString id = rig.security.status()->passkeys[0].id;
    QVERIFY(rig.run(rig.security.renamePasskey(QStringLiteral("Laptop"), id)));
    QCOMPARE(rig.security.status()->passkeys[0].name, QStringLiteral("Laptop"));

    QStringList console;
    // The sink refers to the local list, so it is reset right after the deletion, before that list
    // goes out of scope.
    brelmx::setConsoleSink([&](const QString& line) { console.append(line); });
    // Deleting has to clear both sides: the passkey on the server and the keyring entry, found
    // again from the same untidy spelling of the address.
    QVERIFY(rig.run(rig.security.deletePasskey(id, QStringLiteral(" Demo@Brelm.Test "))));
    brelmx::setConsoleSink({});
    QCOMPARE(rig.security.status()->passkeysCount, 0);
    QCOMPARE(rig.run(rig.keyring.read(QStringLiteral("passkey_demo@brelm.test"))), std::nullopt);
    QVERIFY(console.contains(QStringLiteral("Local passkey credential removed for: demo@brelm.test")));
  }

  void passkeyRefusals() {
    Rig rig;
    rig.authenticator.hold = true;
    const brelmx::testing::Running<std::pair<std::optional<QString>, bool>> first(
        rig.security.registerPasskeyWithBiometrics(QStringLiteral("Mine")));
    // Waits until the first registration is inside the authenticator, where hold keeps it. Without
    // this the second call might not overlap it.
    QVERIFY(QTest::qWaitFor([&] { return rig.authenticator.ceremonies == 1; }, 15000));
    const auto second = rig.run(rig.security.registerPasskeyWithBiometrics(QStringLiteral("Other")));
    QCOMPARE(second.first, QStringLiteral("Passkey registration already in progress"));
    // The fake polls this flag every 10 ms, so the first registration goes on shortly after and
    // must still succeed despite the refused second one.
    rig.authenticator.released = true;
    QVERIFY(first.wait(15000));
    QVERIFY(first.value().second);
    QVERIFY(!rig.security.isRegisteringPasskey());

    rig.authenticator.available = false;
    const auto unavailable = rig.run(rig.security.registerPasskeyWithBiometrics(QString()));
    QVERIFY(!unavailable.second);
    QVERIFY(unavailable.first->startsWith(QLatin1String("Passkeys are not available on this device.")));

    // A provider given no authenticator must give the same answer as one whose authenticator
    // reports itself unavailable.
    SecurityProvider withoutAuthenticator{rig.client, rig.keyring};
    const auto none = rig.run(withoutAuthenticator.registerPasskeyWithBiometrics(QString()));
    QCOMPARE(none.first, unavailable.first);
  }

  // Each kind of authenticator failure has its own text; nothing reaches the finish call.
  void passkeyAuthenticatorFailures() {
    using Kind = brelmx::PasskeyAuthenticatorException::Kind;
    const std::pair<Kind, const char*> rows[] = {
        {Kind::userCancelled, "Passkey setup was cancelled"},
        {Kind::domainNotAssociated,
         "This app is not yet associated with the passkey domain. Please update the app or try again later."},
        {Kind::noCredentials, "No passkey is available for this account on this device."},
        {Kind::deviceNotSupported, "This device does not support passkeys."},
        {Kind::other, "Passkey operation failed. Please try again."},
    };
    Rig rig;
    for (const auto& [kind, text] : rows) {
      // All kinds run on one provider, so each failure must also end the registration; otherwise
      // the next round would get the "already in progress" text.
      rig.authenticator.failWith = kind;
      const auto outcome = rig.run(rig.security.registerPasskeyWithBiometrics(QString()));
      QVERIFY(!outcome.second);
      QCOMPARE(outcome.first, QString::fromUtf8(text));
      // The text is returned to the caller and also kept as the provider's error.
      QCOMPARE(rig.security.errorText(), QString::fromUtf8(text));
    }
    for (const std::string& call : rig.calls()) QVERIFY(call.find("register/finish") == std::string::npos);
  }

  // The offer's sheet without a view: it closes itself when asked, as the view does.
  void upgradeSheetRegistersOrStaysWithItsError() {
    using brelmx::PasskeyUpgradeSheet;
    using brelmx::PasskeyUpgradeSheetController;
    Rig rig;
    std::unique_ptr<PasskeyUpgradeSheetController> sheet;
    QStringList messages;
    // Plays the view's part. Each call replaces the previous controller, which the test owns, and
    // the connections go with it because the controller is also their context object. Closing is
    // answered by sheetClosed, which passes the result on to the waiting show().
    const auto open = [&] {
      sheet = std::make_unique<PasskeyUpgradeSheetController>(rig.security, QStringLiteral("Demo@Brelm.Test"));
      QObject::connect(sheet.get(), &PasskeyUpgradeSheetController::closeRequested, sheet.get(),
                       [&](const QVariant& result) { sheet->sheetClosed(result); });
      QObject::connect(sheet.get(), &PasskeyUpgradeSheetController::successMessage, sheet.get(),
                       [&](const QString& message) { messages << message; });
      return sheet.get();
    };

    // Unavailable: the error shows and the sheet stays open until "Maybe Later".
    rig.authenticator.available = false;
    // The opener has run by the time this returns, since sheet is used two lines below without
    // waiting.
    brelmx::testing::Running<bool> offered(PasskeyUpgradeSheet::show(open));
    QVERIFY(PasskeyUpgradeSheet::instance().nudgeActive());
    sheet->setUpPasskey();
    QTRY_VERIFY(!sheet->busy());
    QVERIFY(sheet->errorText().startsWith(QLatin1String("Passkeys are not available on this device.")));
    // The failed attempt must not end the offer: the task is still waiting for the sheet to close.
    QVERIFY(!offered.done());
    sheet->maybeLater();
    QVERIFY(offered.wait());
    QCOMPARE(offered.value(), false);
    QVERIFY(!PasskeyUpgradeSheet::instance().nudgeActive());

    // Available: a registration closes the sheet with true and says so.
    rig.authenticator.available = true;
    brelmx::testing::Running<bool> registered(PasskeyUpgradeSheet::show(open));
    sheet->setUpPasskey();
    sheet->setUpPasskey();  // ignored while busy
    QVERIFY(registered.wait());
    QCOMPARE(registered.value(), true);
    // One, not two: the unavailable attempt never reached a ceremony, and the second press started
    // none.
    QCOMPARE(rig.authenticator.ceremonies, 1);
    QCOMPARE(messages, QStringList{QStringLiteral("Passkey registered successfully! You can now sign in with biometrics.")});
    QCOMPARE(*rig.run(rig.keyring.read(QStringLiteral("passkey_demo@brelm.test"))), QStringLiteral("cred-42"));
    QVERIFY(!PasskeyUpgradeSheet::instance().nudgeActive());

    // Dragged away while registering: the outcome is not shown, the wait ends at once.
    rig.authenticator.hold = true;
    brelmx::testing::Running<bool> dragged(PasskeyUpgradeSheet::show(open));
    sheet->setUpPasskey();
    // Waits for the second ceremony to begin, so that the sheet closes in the middle of a
    // registration and not before it.
    QTRY_COMPARE(rig.authenticator.ceremonies, 2);
    // An empty result, as when no button was used, counts as false.
    sheet->sheetClosed(QVariant());
    QVERIFY(dragged.wait());
    QCOMPARE(dragged.value(), false);
    rig.authenticator.released = true;
    // The registration itself goes on after the sheet is gone. Its end is awaited so that a late
    // success message would be caught by the count below, which stays at the one from the earlier
    // registration.
    QTRY_VERIFY(!rig.security.isRegisteringPasskey());
    QCOMPARE(messages.size(), 1);

    // A view that cannot open the sheet: the failure passes on and the flag is down again.
    const auto failed = brelmx::testing::attempt(PasskeyUpgradeSheet::show([] { return nullptr; }));
    QVERIFY(failed.error.contains(QLatin1String("could not be opened")));
    QVERIFY(!PasskeyUpgradeSheet::instance().nudgeActive());
  }

  void failedLoadsKeepWhatWasShown() {
    Rig rig;
    // Both loads succeed first, so there is something to keep when the scripted failures follow.
    rig.run(rig.security.loadLoginHistory());
    rig.run(rig.security.loadSecurityStatus());
    rig.server.request("POST", "/__dev/fail", Json{{"path", "/api/v1/users/me/devices"}, {"status", 503}}.dump());
    // A failure of another sort: the status is 200, but totp_enabled is a text where a boolean is
    // expected, so it is the decoding that fails.
    rig.server.request("POST", "/__dev/fail", Json{{"path", "/api/v1/security/status"}, {"status", 200},
                                                 {"body", R"({"data":{"totp_enabled":"yes"}})"}}.dump());
    rig.run(rig.security.loadLoginHistory());
    QCOMPARE(rig.security.sessions().size(), 2);
    QVERIFY(!rig.security.errorText().isEmpty());
    rig.run(rig.security.loadSecurityStatus());
    // The unreadable answer must neither clear the earlier status nor replace it with a half-read
    // one.
    QVERIFY(rig.security.status().has_value());
    QCOMPARE(rig.security.errorText(), QStringLiteral("errorGeneric"));
  }
};

BRELM_QTEST_GUILESS_MAIN(SecurityProviderDevserverTest)

#include "security_provider_devserver_test.moc"

}  // namespace BRELM_TEST_FILE

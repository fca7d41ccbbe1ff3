/*
 * Checks when a passkey offer is due and what the repository leaves in a real keyring: a sign-in
 * counter, a dismissal time and one marker per passkey. The repository writes through the keychain
 * store, and a separate lookup tool reads the entries back from outside, so a mistake shared by
 * writing and reading would still show. Time and biometrics come from fakes that the cases set.
 * Each case builds its own Rig, which empties the test service before and after use. The calls are
 * asynchronous and are run to their end one at a time, so each step sees the result of the one
 * before.
 */
#include <QtTest>
#include <chrono>

#include "core/security/keychain_secret_store.h"
#include "data/repositories/auth_repository.h"
#include "fake_device_authentication.h"
#include "fake_failover.h"
#include "manual_clock.h"
#include "memory_secret_store.h"
#include "secret_tool.h"
#include "task_runner.h"
#include "qttest_batch.h"

namespace BRELM_TEST_FILE {

using brelmx::testing::runToEnd;
using namespace std::chrono_literals;

namespace {

// A service name of its own keeps clear() away from entries stored under other names.
const QString kService = QStringLiteral("BrelmVPN-offer-test");
const QString kEmail = QStringLiteral("demo@brelm.test");
// 24h converts to 86,400,000 ms without loss; the clock is moved in multiples of it.
constexpr std::chrono::milliseconds kDay = 24h;

// The token store over the real Secret Service of a private gnome-keyring (with_keyring.sh);
// nothing here talks to a backend.
struct Rig {
  brelmx::testing::FakeFailover failover{QStringLiteral("127.0.0.1:9")};
  brelmx::KeychainSecretStore keyring{kService};
  brelmx::testing::ManualClock clock;
  brelmx::testing::FakeDeviceAuthentication device;
  brelmx::RestApiClient client{failover, keyring, QStringLiteral("http://127.0.0.1:9")};
  // Built from the four members it needs, so it has to stay below them.
  brelmx::AuthRepository repository{client, keyring, clock, device};

  // Clearing at the start removes what an aborted run left behind; clearing at the end leaves the
  // keyring empty. All cases share one service name, so two Rigs must not be alive at once.
  Rig() { clear(); }
  ~Rig() { clear(); }
  void clear() {
    // The list of keys is fetched once, before the first removal, so removing entries does not
    // disturb the loop.
    for (const QString& key : runToEnd(keyring.keys())) runToEnd(keyring.remove(key));
  }
  void put(const QString& key, const QString& value) { runToEnd(keyring.write(key, value)); }
  // Reads past the store under test. A key without an entry comes back as an empty string, which
  // the cases use to check that something is gone.
  QString stored(const QString& key) const { return brelmx::testing::secretToolLookup(kService, key); }
  bool offered() { return runToEnd(repository.shouldShowPasskeyPrompt()); }
};

}  // namespace

class PasskeyOfferKeyringTest : public QObject {
  Q_OBJECT

 private slots:
  void keyringListsOnlyItsOwnService() {
    Rig rig;
    brelmx::KeychainSecretStore other(QStringLiteral("BrelmVPN-other-test"));
    // Were the service ignored when listing, this key would turn up as a third entry below.
    runToEnd(other.write(QStringLiteral("passkey_other@brelm.test"), QStringLiteral("x")));
    rig.put(QStringLiteral("auth_token"), QStringLiteral("t"));
    rig.put(QStringLiteral("passkey_demo@brelm.test"), QStringLiteral("cred"));
    QStringList keys = runToEnd(rig.keyring.keys());
    // The keyring promises no order, so the list is sorted before it is compared.
    keys.sort();
    QCOMPARE(keys, (QStringList{QStringLiteral("auth_token"), QStringLiteral("passkey_demo@brelm.test")}));
    // The Rig clears only its own service, so this entry is removed by hand.
    runToEnd(other.remove(QStringLiteral("passkey_other@brelm.test")));
  }

  // Whether the offer is due, from what the keyring holds and what the device reports.
  void offerDecision_data() {
    QTest::addColumn<bool>("biometrics");
    QTest::addColumn<QString>("count");  // empty: no entry
    QTest::addColumn<QString>("dismissed");  // "-<days>d" before now, a raw text, or empty
    QTest::addColumn<QString>("marker");  // key of a passkey marker, or empty
    QTest::addColumn<bool>("due");
    // The plain case: biometrics, one counted sign-in, no dismissal and no passkey. The rows below
    // vary these conditions to show which of them hold the offer back.
    QTest::newRow("first sign-in") << true << "1" << "" << "" << true;
    QTest::newRow("no biometrics") << false << "3" << "" << "" << false;
    QTest::newRow("no sign-in counted") << true << "" << "" << "" << false;
    QTest::newRow("count zero") << true << "0" << "" << "" << false;
    // A count that cannot be read as a number is treated like no count, not as an error.
    QTest::newRow("count not a number") << true << "many" << "" << "" << false;
    QTest::newRow("dismissed 6 days ago") << true << "4" << "-6d" << "" << false;
    // This row and the next pin the limit: one second short of 7 days still blocks the offer,
    // exactly 7 days does not.
    QTest::newRow("dismissed 7 days less a second ago") << true << "4" << "-7d+1s" << "" << false;
    QTest::newRow("dismissed 7 days ago") << true << "4" << "-7d" << "" << true;
    // An unreadable dismissal counts as none, so a damaged entry cannot block the offer for good.
    QTest::newRow("dismissal not a date") << true << "1" << "last week" << "" << true;
    QTest::newRow("dismissal with an offset") << true << "1" << "-8d@+05:00" << "" << true;
    QTest::newRow("last account has a passkey") << true << "2" << "" << "passkey_demo@brelm.test" << false;
    QTest::newRow("marker under other casing") << true << "2" << "" << "passkey_Demo@Brelm.TEST" << false;
    // Only a passkey of the last signed-in account holds the offer back; a marker for someone else
    // does not.
    QTest::newRow("passkey of another account") << true << "2" << "" << "passkey_other@brelm.test" << true;
  }
  void offerDecision() {
    QFETCH(bool, biometrics);
    QFETCH(QString, count);
    QFETCH(QString, dismissed);
    QFETCH(QString, marker);
    QFETCH(bool, due);
    Rig rig;
    rig.device.available = biometrics;
    rig.put(QStringLiteral("last_logged_in_email"), kEmail);
    // An empty column leaves the key unwritten, which is a different case from a stored "0".
    if (!count.isEmpty()) rig.put(QStringLiteral("password_login_count"), count);
    if (!marker.isEmpty()) rig.put(marker, QStringLiteral("cred-1"));
    if (dismissed.startsWith(QLatin1Char('-'))) {
      // Takes "-7d+1s" apart: without the sign it is "7d+1s", the text before the "d" gives 7, and
      // the ending adds one second. The dismissal then lies 6 days, 23 hours, 59 minutes and 59
      // seconds back.
      const QStringList parts = dismissed.mid(1).split(QLatin1Char('@'));
      const int days = parts[0].section(QLatin1Char('d'), 0, 0).toInt();
      const bool lessASecond = parts[0].endsWith(QLatin1String("+1s"));
      QDateTime at = rig.clock.now().addDays(-days).addSecs(lessASecond ? 1 : 0);
      // Keeps the same instant and only writes it with an offset of 5 * 3600 = 18000 seconds. The
      // "@" part merely selects this step; its text is not parsed.
      if (parts.size() > 1) at = at.toOffsetFromUtc(5 * 3600);
      rig.put(QStringLiteral("passkey_prompt_dismissed_at"), at.toString(Qt::ISODateWithMs));
    } else if (!dismissed.isEmpty()) {
      rig.put(QStringLiteral("passkey_prompt_dismissed_at"), dismissed);
    }
    QCOMPARE(rig.offered(), due);
  }

  // The counter and the dismissal as the keyring shows them to another client.
  void countsAndDismissalsInTheKeyring() {
    Rig rig;
    rig.put(QStringLiteral("passkey_Other@Brelm.Test"), QStringLiteral("cred-9"));
    QCOMPARE(runToEnd(rig.repository.getPasswordLoginCount()), 0);
    QCOMPARE(runToEnd(rig.repository.incrementPasswordLoginCount()), 1);
    QCOMPARE(runToEnd(rig.repository.incrementPasswordLoginCount()), 2);
    // The counter is stored as plain decimal text.
    QCOMPARE(rig.stored(QStringLiteral("password_login_count")), QStringLiteral("2"));

    const QStringList emails = runToEnd(rig.repository.getEmailsWithPasskeys());
    // The address is what follows "passkey_" in the key, with its casing kept.
    QCOMPARE(emails, QStringList{QStringLiteral("Other@Brelm.Test")});
    runToEnd(rig.repository.dismissPasskeyPrompt());
    const QDateTime stored = QDateTime::fromString(rig.stored(QStringLiteral("passkey_prompt_dismissed_at")), Qt::ISODateWithMs);
    // The manual clock stands still between the two calls, so the times must agree to the
    // millisecond.
    QCOMPARE(stored, rig.clock.now());
    QCOMPARE(stored.timeSpec(), Qt::LocalTime);  // written as local time, without an offset
    // The dismissal key also begins with "passkey_". It must not be taken for a passkey of an
    // account called "prompt_dismissed_at", so the list stays as it was.
    QCOMPARE(runToEnd(rig.repository.getEmailsWithPasskeys()), emails);

    runToEnd(rig.repository.resetPasswordLoginCount());
    QCOMPARE(rig.stored(QStringLiteral("password_login_count")), QString());
    QCOMPARE(runToEnd(rig.repository.getPasswordLoginCount()), 0);
    QVERIFY(!rig.stored(QStringLiteral("passkey_prompt_dismissed_at")).isEmpty());  // never removed
  }

  // "Maybe Later" keeps the offer away for 7 whole days; the next sign-in after that brings it.
  void dismissalPausesTheOfferForSevenDays() {
    Rig rig;
    QCOMPARE(runToEnd(rig.repository.incrementPasswordLoginCount()), 1);
    // No last account has been stored here, and the offer is due all the same.
    QVERIFY(rig.offered());
    runToEnd(rig.repository.dismissPasskeyPrompt());
    QVERIFY(!rig.offered());
    rig.clock.advance(6 * kDay);
    // Another sign-in raises the count to 2 but does not end the pause, which depends on time
    // alone.
    runToEnd(rig.repository.incrementPasswordLoginCount());
    QVERIFY(!rig.offered());
    // 6 + 1 days make exactly 7 since the dismissal, the first moment at which the offer may
    // return.
    rig.clock.advance(kDay);
    runToEnd(rig.repository.incrementPasswordLoginCount());
    QVERIFY(rig.offered());
  }

  // A marker under a differently cased address moves to the lower-cased key.
  void mixedCaseMarkerMoves() {
    Rig rig;
    rig.put(QStringLiteral("passkey_Demo@Brelm.Test"), QStringLiteral("cred-7"));
    QVERIFY(runToEnd(rig.repository.hasPasskey(QStringLiteral("  DEMO@brelm.test "))));
    QCOMPARE(rig.stored(QStringLiteral("passkey_demo@brelm.test")), QStringLiteral("cred-7"));
    QCOMPARE(rig.stored(QStringLiteral("passkey_Demo@Brelm.Test")), QString());
    QVERIFY(!runToEnd(rig.repository.hasPasskey(QStringLiteral("nobody@brelm.test"))));
    QVERIFY(!runToEnd(rig.repository.hasPasskey(QStringLiteral("prompt_dismissed_at"))));
  }

  // A device that cannot answer counts as one without biometrics; a store that cannot be listed
  // has no markers.
  void failuresMeanNoOffer() {
    Rig rig;
    rig.put(QStringLiteral("password_login_count"), QStringLiteral("1"));
    rig.device.fails = true;
    QVERIFY(!rig.offered());
    // Shows that the device really was asked, so the refusal comes from its failure and not from
    // an earlier condition.
    QCOMPARE(rig.device.asked, 1);

    // An in-memory store takes the keyring's place because its listing can be made to fail on
    // demand.
    brelmx::testing::MemorySecretStore memory;
    memory.values.insert(QStringLiteral("passkey_demo@brelm.test"), QStringLiteral("cred"));
    memory.failKeys = true;
    brelmx::AuthRepository overMemory{rig.client, memory, rig.clock, rig.device};
    QCOMPARE(runToEnd(overMemory.getEmailsWithPasskeys()), QStringList());
    QVERIFY(runToEnd(overMemory.hasPasskey(kEmail)));  // its own key needs no listing
    // This address has no key of its own, so finding it would take the listing. The failure there
    // yields a plain "no" and does not reach the caller.
    QVERIFY(!runToEnd(overMemory.hasPasskey(QStringLiteral("Other@brelm.test"))));
  }
};

BRELM_QTEST_GUILESS_MAIN(PasskeyOfferKeyringTest)

#include "passkey_offer_keyring_test.moc"

}  // namespace BRELM_TEST_FILE

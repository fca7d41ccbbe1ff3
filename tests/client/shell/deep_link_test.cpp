#include "core/services/deep_link.h"

#include <QtTest>
#include "qttest_batch.h"

namespace BRELM_TEST_FILE {

using brelmx::DeepLink;
using Kind = brelmx::DeepLink::Kind;

namespace {
const QSet<QString> kReferralHosts{QStringLiteral("brelmvpn.com"), QStringLiteral("www.brelmvpn.com")};
}  // namespace

// What each incoming link asks for.
class DeepLinkTest : public QObject {
  Q_OBJECT

 private slots:
  void parse_data() {
    QTest::addColumn<QString>("link");
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("refreshToken");  // "<none>": absent
    QTest::addColumn<bool>("fromLogin");

    QTest::newRow("code sign-in") << "brelmvpn://magic-verify?code=123456" << Kind::verifyCode << "123456" << "<none>" << false;
    QTest::newRow("code sign-in without a code")
        << "brelmvpn://magic-verify?code=" << Kind::signInError << "Invalid magic link - no code found" << "<none>" << false;
    QTest::newRow("login with a token and a refresh token")
        << "brelmvpn://login?token=acc%2Ftok&refreshToken=ref" << Kind::tokenSignIn << "acc/tok" << "ref" << true;
    QTest::newRow("login with a token only") << "brelmvpn://login?token=t1" << Kind::tokenSignIn << "t1" << "<none>" << true;
    QTest::newRow("login with an error before a token")
        << "brelmvpn://login?token=t1&error=expired" << Kind::signInError << "expired" << "<none>" << true;
    QTest::newRow("login with a code before a token")
        << "brelmvpn://login?token=t1&code=654321" << Kind::verifyCode << "654321" << "<none>" << true;
    QTest::newRow("login with an empty error") << "brelmvpn://login?error=&token=t1" << Kind::tokenSignIn << "t1" << "<none>" << true;
    QTest::newRow("login with nothing")
        << "brelmvpn://login" << Kind::signInError << "Invalid magic link - no token found" << "<none>" << true;
    QTest::newRow("upper-case scheme and host") << "BRELMVPN://LOGIN?token=t2" << Kind::tokenSignIn << "t2" << "<none>" << true;
    QTest::newRow("password reset") << "brelmvpn://reset-password?token=r%20s" << Kind::passwordReset << "r s" << "<none>" << false;
    QTest::newRow("password reset without a token")
        << "brelmvpn://reset-password" << Kind::invalidPasswordReset << "" << "<none>" << false;
    QTest::newRow("an error on another host") << "brelmvpn://oauth?error=denied" << Kind::signInError << "denied" << "<none>" << false;
    QTest::newRow("an empty error on another host") << "brelmvpn://oauth?error=" << Kind::signInError << "" << "<none>" << false;
    QTest::newRow("a screen of the app") << "brelmvpn://settings?tab=2" << Kind::route << "/settings" << "<none>" << false;
    QTest::newRow("a screen under a section")
        << "brelmvpn://support/tutorials" << Kind::route << "/support/tutorials" << "<none>" << false;
    QTest::newRow("a screen with a trailing slash")
        << "brelmvpn://support/community/" << Kind::route << "/support/community" << "<none>" << false;
    QTest::newRow("a path that is no route name") << "brelmvpn://support/../wallet" << Kind::unknown << "" << "<none>" << false;
    QTest::newRow("referral") << "https://brelmvpn.com/ref/FRIEND1" << Kind::referral << "FRIEND1" << "<none>" << false;
    QTest::newRow("referral under a language")
        << "https://www.brelmvpn.com/fa/ref/FRIEND2/extra" << Kind::referral << "FRIEND2" << "<none>" << false;
    QTest::newRow("referral over plain http") << "http://brelmvpn.com/ref/F3" << Kind::referral << "F3" << "<none>" << false;
    QTest::newRow("referral with a trailing slash") << "https://brelmvpn.com/ref/" << Kind::invalidReferral << "" << "<none>" << false;
    QTest::newRow("ref with nothing after it") << "https://brelmvpn.com/ref" << Kind::unknown << "" << "<none>" << false;
    QTest::newRow("three-letter prefix") << "https://brelmvpn.com/eng/ref/F4" << Kind::unknown << "" << "<none>" << false;
    QTest::newRow("referral path on another host") << "https://example.com/ref/F5" << Kind::unknown << "" << "<none>" << false;
    QTest::newRow("referral path with another scheme") << "ftp://brelmvpn.com/ref/F6" << Kind::unknown << "" << "<none>" << false;
    QTest::newRow("referral path under our scheme") << "brelmvpn://brelmvpn.com/ref/F7" << Kind::unknown << "" << "<none>" << false;
  }
  void parse() {
    QFETCH(QString, link);
    QFETCH(Kind, kind);
    QFETCH(QString, value);
    QFETCH(QString, refreshToken);
    QFETCH(bool, fromLogin);
    const DeepLink parsed = DeepLink::parse(QUrl(link), kReferralHosts);
    QCOMPARE(parsed.kind, kind);
    QCOMPARE(parsed.value, value);
    QCOMPARE(parsed.refreshToken.value_or(QStringLiteral("<none>")), refreshToken);
    QCOMPARE(parsed.fromLoginHost, fromLogin);
  }

  void logFormKeepsNoQuery_data() {
    QTest::addColumn<QString>("link");
    QTest::addColumn<QString>("logged");
    QTest::newRow("token link") << "brelmvpn://login?token=SECRET&refreshToken=SECRET2" << "brelmvpn://login";
    QTest::newRow("path and fragment") << "brelmvpn://x/a/b?code=SECRET#SECRET" << "brelmvpn://x/a/b";
    QTest::newRow("user info") << "https://SECRET:SECRET@brelmvpn.com/ref/A" << "https://brelmvpn.com/ref/A";
  }
  void logFormKeepsNoQuery() {
    QFETCH(QString, link);
    QFETCH(QString, logged);
    QCOMPARE(DeepLink::logForm(QUrl(link)), logged);
  }
};

BRELM_QTEST_GUILESS_MAIN(DeepLinkTest)

#include "deep_link_test.moc"

}  // namespace BRELM_TEST_FILE

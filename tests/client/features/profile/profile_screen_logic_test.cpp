#include <QtTest>

#include "core/utils/system_clock.h"
#include "features/profile/screens/membership_tenure.h"
#include "features/profile/screens/profile_identity.h"
#include "features/profile/screens/profile_screen_controller.h"
#include "manual_clock.h"
#include "profile_devserver.h"

using brelmx::MembershipTenure;
using brelmx::ProfileIdentity;
using brelmx::ProfileScreenController;
using brelmx::User;

namespace {

User userWith(std::function<void(User&)> fill) {
  User u;
  u.email = QStringLiteral("demo@brelm.test");
  fill(u);
  return u;
}

// The controller over the real provider against a devserver, with the outside actions recorded.
struct ControllerRig {
  explicit ControllerRig(int initialTab = 0) : controller(dev.provider, clock, actions(), initialTab) {
    dev.signIn();
  }
  ProfileScreenController::Actions actions() {
    return {[this] { return account; },
            [this] { calls << QStringLiteral("refreshUser"); },
            [this] { calls << QStringLiteral("loadPlanBandwidth"); },
            [this] { calls << QStringLiteral("loadSecurityStatus"); },
            [this](const QString& route) { calls << QStringLiteral("push ") + route; },
            [this] { calls << QStringLiteral("back"); },
            [this] { calls << QStringLiteral("logout"); }};
  }
  brelmx::testing::ProfileDevserver dev;
  brelmx::testing::ManualClock clock;
  std::optional<User> account = userWith([](User&) {});
  QStringList calls;
  ProfileScreenController controller;
};

}  // namespace

class ProfileScreenLogicTest : public QObject {
  Q_OBJECT

 private slots:
  void identity_data() {
    QTest::addColumn<User>("user");
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("initials");
    QTest::newRow("both names") << userWith([](User& u) {
      u.firstName = QStringLiteral("ada");
      u.lastName = QStringLiteral("lovelace");
    }) << "ada lovelace" << "AL";
    QTest::newRow("two words among blanks") << userWith([](User& u) {
      u.displayName = QStringLiteral("  grace   hopper ");
    }) << "  grace   hopper " << "GH";
    QTest::newRow("one word") << userWith([](User& u) { u.displayName = QStringLiteral("alan"); }) << "alan" << "A";
    QTest::newRow("first name only") << userWith([](User& u) { u.firstName = QStringLiteral("Ada"); }) << "demo"
                                     << "D";
    QTest::newRow("empty display name") << userWith([](User& u) {
      u.displayName = QString();
      u.username = QStringLiteral("named");
    }) << "" << "D";
    QTest::newRow("nothing") << userWith([](User& u) { u.email = QString(); }) << "User" << "U";
  }
  void identity() {
    QFETCH(User, user);
    QFETCH(QString, line);
    QFETCH(QString, initials);
    QCOMPARE(ProfileIdentity::displayLine(user), line);
    QCOMPARE(ProfileIdentity::initials(user), initials);
  }

  void emailLocalPart() {
    QCOMPARE(ProfileIdentity::emailLocalPart(QStringLiteral("@x")), QStringLiteral("User"));
    QCOMPARE(ProfileIdentity::emailLocalPart(QStringLiteral("plain")), QStringLiteral("User"));
    QCOMPARE(ProfileIdentity::emailLocalPart(QStringLiteral("a@b@c")), QStringLiteral("a"));
  }

  // Tenure by whole days on a manual clock: 23 hours are still 0 days.
  void tenureBands() {
    using Tier = MembershipTenure::Tier;
    using Unit = MembershipTenure::Unit;
    struct Row {
      qint64 seconds;
      Tier tier;
      Unit unit;
      int count;
    };
    const qint64 day = 86400;
    const Row rows[] = {{23 * 3600, Tier::bronze, Unit::days, 0},   {29 * day, Tier::bronze, Unit::days, 29},
                        {30 * day, Tier::bronze, Unit::months, 1},  {179 * day, Tier::bronze, Unit::months, 5},
                        {180 * day, Tier::silver, Unit::months, 6}, {364 * day, Tier::silver, Unit::months, 12},
                        {365 * day, Tier::gold, Unit::years, 1},    {1095 * day, Tier::platinum, Unit::years, 3},
                        {1825 * day, Tier::diamond, Unit::years, 5}};
    brelmx::testing::ManualClock clock;
    for (const Row& r : rows) {
      const auto t = MembershipTenure::of(clock.now().addSecs(-r.seconds), clock.now());
      QVERIFY(t);
      QCOMPARE(t->tier, r.tier);
      QCOMPARE(t->unit, r.unit);
      QCOMPARE(t->count, r.count);
    }
    QVERIFY(!MembershipTenure::of(std::nullopt, clock.now()));
  }

  void membershipCardTexts() {
    ControllerRig rig;
    QCOMPARE(rig.controller.membership().value("tierName").toString(), QStringLiteral("Member"));
    rig.account->createdAt = rig.clock.now().addDays(-400);
    QVariantMap card = rig.controller.membership();
    QCOMPARE(card.value("tierName").toString(), QStringLiteral("Gold"));
    QCOMPARE(card.value("tenure").toString(), QStringLiteral("1 yr"));
    rig.controller.setLanguage(QStringLiteral("fa"));
    card = rig.controller.membership();
    QVERIFY(card.value("tenure").toString().startsWith(QChar(0x06F1)));  // Persian digit one
  }

  void rowsFollowTheAccount() {
    ControllerRig rig;
    rig.account->phone = QString();
    rig.account->telegramUsername = QStringLiteral("brelm");
    rig.account->role = QStringLiteral("user");
    const QVariantList contact = rig.controller.contactRows();
    QCOMPARE(contact[0].toMap().value("value").toString(), QStringLiteral("Not set"));
    QVERIFY(!contact[0].toMap().value("hasValue").toBool());
    QCOMPARE(contact[1].toMap().value("value").toString(), QStringLiteral("@brelm"));
    QCOMPARE(contact[2].toMap().value("hint").toString(), QStringLiteral("Not verified"));
    QCOMPARE(rig.controller.identity().value("role").toString(), QStringLiteral("USER"));
    rig.account->role = QStringLiteral("USER");
    QCOMPARE(rig.controller.identity().value("role").toString(), QString());

    QCOMPARE(rig.controller.locationRows().size(), 1);
    QCOMPARE(rig.controller.locationRows()[0].toMap().value("value").toString(), QStringLiteral("Not set"));
    rig.account->country = QStringLiteral("DE");
    rig.account->state = QStringLiteral("Berlin");
    const QVariantList location = rig.controller.locationRows();
    QCOMPARE(location.size(), 2);
    QCOMPARE(location[0].toMap().value("label").toString(), QStringLiteral("Country"));
    QCOMPARE(location[1].toMap().value("label").toString(), QStringLiteral("State"));

    const QVariantList account = rig.controller.accountRows();
    QCOMPARE(account[0].toMap().value("subtitle").toString(), QStringLiteral("Are you sure you want to logout"));
    QCOMPARE(account[1].toMap().value("subtitle").toString(),
             QStringLiteral("This will permanently delete your account and all associated data"));
  }

  // The frame: tab 3 loads the security status at opening, a tab already shown starts nothing,
  // each tab its own load, and the header's action follows the tab.
  void tabsAndTheirLoads() {
    ControllerRig rig(3);
    rig.controller.screenShown(false);
    QCOMPARE(rig.calls, (QStringList{"loadPlanBandwidth", "refreshUser", "loadSecurityStatus"}));
    QCOMPARE(rig.controller.headerAction(), QString());
    rig.calls.clear();
    rig.controller.selectTab(3);
    QVERIFY(rig.calls.isEmpty());
    rig.controller.selectTab(1);
    QCOMPARE(rig.calls, QStringList{"loadPlanBandwidth"});
    rig.controller.selectTab(2);
    QCOMPARE(rig.controller.headerAction(), QStringLiteral("qrScan"));
    QCOMPARE(rig.controller.title(), QStringLiteral("Devices"));
    rig.controller.headerActionTapped();
    QCOMPARE(rig.calls.last(), QStringLiteral("push /qr-scanner"));
    rig.controller.selectTab(0);
    QSignalSpy asked(&rig.controller, &ProfileScreenController::logoutConfirmRequested);
    rig.controller.headerActionTapped();
    QCOMPARE(asked.size(), 1);
    rig.controller.confirmLogout();
    QCOMPARE(rig.calls.last(), QStringLiteral("logout"));

    ControllerRig outside(7);
    QCOMPARE(outside.controller.title(), QStringLiteral("Profile"));
    QCOMPARE(outside.controller.headerIcon(), QStringLiteral("assets/icons/user.svg"));
    QCOMPARE(outside.controller.headerAction(), QString());
    for (const QVariant& tab : outside.controller.tabs()) QVERIFY(!tab.toMap().value("selected").toBool());
  }

  // Only a drop from connected reloads the active connections, once.
  void aDroppedConnectionReloadsTheActiveOnes() {
    ControllerRig rig;
    rig.controller.screenShown(false);
    QTRY_VERIFY(!rig.dev.provider.activeConnections().empty());
    QTest::qWait(100);
    rig.dev.clearRequests();
    const auto reloads = [&rig] {
      const auto calls = rig.dev.calls();
      return std::count(calls.begin(), calls.end(), "GET /api/v1/connections/active");
    };
    rig.controller.connectionChanged(false);
    QTest::qWait(200);
    QCOMPARE(reloads(), 0);
    rig.controller.connectionChanged(true);
    rig.controller.connectionChanged(false);
    QTRY_COMPARE(reloads(), 1);
    rig.controller.connectionChanged(false);
    QTest::qWait(200);
    QCOMPARE(reloads(), 1);
  }
};

QTEST_GUILESS_MAIN(ProfileScreenLogicTest)
#include "profile_screen_logic_test.moc"

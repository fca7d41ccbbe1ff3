/*
 * Tests the logic behind the profile screen without drawing anything: the texts, rows, icons and
 * badges it computes and the loads, requests and signals its actions cause. The static helpers get
 * plain values and a manual clock. The rest goes through ControllerRig, where the controller works
 * on a real provider and devserver while its outside actions are only written to a list. Results
 * of requests arrive through the event loop, so those tests wait with QTRY macros or finish()
 * before they compare.
 */
#include <QtTest>

#include "core/utils/country_localizer.h"
#include "core/utils/system_clock.h"
#include "presentation/theme/rtl_helper.h"
#include "features/profile/screens/membership_tenure.h"
#include "features/profile/screens/profile_devices_tab.h"
#include "features/profile/screens/profile_identity.h"
#include "features/profile/screens/profile_screen_controller.h"
#include "manual_clock.h"
#include "presentation/providers/language_provider.h"
#include "profile_devserver.h"
#include "qttest_batch.h"

namespace BRELM_TEST_FILE {

using brelmx::MembershipTenure;
using brelmx::ProfileDevicesTab;
using brelmx::ProfileIdentity;
using brelmx::ProfileScreenController;
using brelmx::User;

namespace {

using brelmx::testing::userWith;

// The controller over the real provider against a devserver, with the outside actions recorded.
struct ControllerRig {
  // Signing in happens in the body, after the controller is built, so the controller has to cope
  // with a provider that has no session yet.
  explicit ControllerRig(int initialTab = 0) : controller(dev.provider, clock, actions(), initialTab) {
    dev.signIn();
    dev.reportLiveConnections();
  }
  ProfileScreenController::Actions actions() {
    // The values are matched by position, so their order must follow the members of Actions. The
    // callbacks with side effects only record a name; "refreshUser", for example, does not change
    // the account. The account callback returns a copy at each call, which lets a test edit
    // rig.account and see the change in the next rows it asks for.
    ProfileScreenController::Actions a{[this] { return account; },
            [this] { calls << QStringLiteral("refreshUser"); },
            [this] { calls << QStringLiteral("loadPlanBandwidth"); },
            [this] { calls << QStringLiteral("loadSecurityStatus"); },
            [this](const QString& route) { calls << QStringLiteral("push ") + route; },
            [this] { calls << QStringLiteral("back"); },
            [this] { calls << QStringLiteral("logout"); },
            &languages};
    // Set by name after the positional values. It reads the flag when called, so a test can still
    // change it before the screen is shown.
    a.isConnected = [this] { return connected; };
    return a;
  }
  brelmx::testing::ProfileDevserver dev;
  brelmx::testing::ManualClock clock;
  std::optional<User> account = userWith([](User&) {});
  bool connected = false;
  QStringList calls;
  brelmx::LanguageProvider languages;
  // Must stay the last member. Members are built in the order of declaration, and the controller
  // takes the provider, the clock and a pointer to languages; being last, it is also destroyed
  // before them.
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
    // Each row changes only what it needs on the default test user, whose e-mail gives "demo" as
    // its local part.
    QTest::newRow("both names") << userWith([](User& u) {
      u.firstName = QStringLiteral("ada");
      u.lastName = QStringLiteral("lovelace");
    }) << "ada lovelace" << "AL";
    // The line shows the display name exactly as stored, while the initials skip the empty pieces
    // between the blanks.
    QTest::newRow("two words among blanks") << userWith([](User& u) {
      u.displayName = QStringLiteral("  grace   hopper ");
    }) << "  grace   hopper " << "GH";
    QTest::newRow("one word") << userWith([](User& u) { u.displayName = QStringLiteral("alan"); }) << "alan" << "A";
    // A first name without a last name is not used, so both results come from the e-mail address.
    QTest::newRow("first name only") << userWith([](User& u) { u.firstName = QStringLiteral("Ada"); }) << "demo"
                                     << "D";
    // An empty display name still counts as given for the line, which stays empty. The initials
    // look further and take the e-mail address, not the user name, which would give "N".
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
    // An "@" in first place leaves nothing before it and is treated like a missing one. With
    // several, the first one ends the local part.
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
    // The rows sit on the edges of the bands. Months are counted as 30 days: 179 days are 5
    // months, 180 are 6, and 364 are 12, since years begin only at 365 days. The tier changes at
    // 180 and at 365 days, and the unit changes at 30 and at 365, so the two do not always change
    // together.
    const Row rows[] = {{23 * 3600, Tier::bronze, Unit::days, 0},   {29 * day, Tier::bronze, Unit::days, 29},
                        {30 * day, Tier::bronze, Unit::months, 1},  {179 * day, Tier::bronze, Unit::months, 5},
                        {180 * day, Tier::silver, Unit::months, 6}, {364 * day, Tier::silver, Unit::months, 12},
                        {365 * day, Tier::gold, Unit::years, 1},    {1095 * day, Tier::platinum, Unit::years, 3},
                        {1825 * day, Tier::diamond, Unit::years, 5}};
    brelmx::testing::ManualClock clock;
    for (const Row& r : rows) {
      // Both times are passed in, so the result depends only on their difference and not on the
      // system clock.
      const auto t = MembershipTenure::of(clock.now().addSecs(-r.seconds), clock.now());
      QVERIFY(t);
      QCOMPARE(t->tier, r.tier);
      QCOMPARE(t->unit, r.unit);
      QCOMPARE(t->count, r.count);
    }
    // An unknown joining date gives no tenure at all, which is different from a tenure of 0 days.
    QVERIFY(!MembershipTenure::of(std::nullopt, clock.now()));
  }

  void membershipCardTexts() {
    ControllerRig rig;
    // The default account has no creation date, so the card shows the neutral name instead of a
    // tier.
    QCOMPARE(rig.controller.membership().tierName, QStringLiteral("Member"));
    // 400 days are one whole year with 35 days dropped, which makes the card gold with "1 yr".
    rig.account->createdAt = rig.clock.now().addDays(-400);
    brelmx::ProfileMembershipCard card = rig.controller.membership();
    QCOMPARE(card.tierName, QStringLiteral("Gold"));
    QCOMPARE(card.tenure, QStringLiteral("1 yr"));
    // The language affects the digits too, so the card has to be asked for again after the change.
    rig.controller.setLanguage(QStringLiteral("fa"));
    card = rig.controller.membership();
    QVERIFY(card.tenure.startsWith(QChar(0x06F1)));  // Persian digit one
  }

  void rowsFollowTheAccount() {
    ControllerRig rig;
    // An empty phone number is treated like a missing one: the row stays but is marked as having
    // no value.
    rig.account->phone = QString();
    rig.account->telegramUsername = QStringLiteral("brelm");
    rig.account->role = QStringLiteral("user");
    const QVariantList contact = rig.controller.contactRows();
    QCOMPARE(contact[0].toMap().value("value").toString(), QStringLiteral("Not set"));
    QVERIFY(!contact[0].toMap().value("hasValue").toBool());
    QCOMPARE(contact[1].toMap().value("value").toString(), QStringLiteral("@brelm"));
    QCOMPARE(contact[2].toMap().value("hint").toString(), QStringLiteral("Not verified"));
    QCOMPARE(rig.controller.identity().role, QStringLiteral("USER"));
    // The exact text "USER" yields no role, while the lower-case one above was shown in capitals.
    // The comparison is therefore made on the stored text, before it is turned into capitals.
    rig.account->role = QStringLiteral("USER");
    QCOMPARE(rig.controller.identity().role, QString());

    // With no part of the address filled in, one placeholder row remains. As soon as something is
    // known, only the filled fields get a row, so country and state make two.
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
    rig.controller.screenShown();
    // The order is part of the check: bandwidth and account are loaded for the screen itself, and
    // the load of the opening tab comes after them.
    QCOMPARE(rig.calls, (QStringList{"loadPlanBandwidth", "refreshUser", "loadSecurityStatus"}));
    QCOMPARE(rig.controller.headerAction(), QString());
    // Starts a new record, so the next check sees only what selecting the same tab again would
    // cause.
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
    // On the first tab the header action only asks. Nothing is logged out until confirmLogout() is
    // called, as it would be by the answer to the question.
    rig.controller.headerActionTapped();
    QCOMPARE(asked.size(), 1);
    rig.controller.confirmLogout();
    QCOMPARE(rig.calls.last(), QStringLiteral("logout"));

    // An index outside the tabs must not fail. The screen falls back to the general title and
    // icon, offers no header action and marks no tab as selected.
    ControllerRig outside(7);
    QCOMPARE(outside.controller.title(), QStringLiteral("Profile"));
    QCOMPARE(outside.controller.headerIcon(), QStringLiteral("assets/icons/user.svg"));
    QCOMPARE(outside.controller.headerAction(), QString());
    for (const QVariant& tab : outside.controller.tabs()) QVERIFY(!tab.toMap().value("selected").toBool());
  }

  void deviceIcons() {
    // The system name may be longer than the word searched for, as in "iPhone 15" or "Windows 11".
    // A missing name, iPadOS and Linux get the general icon.
    const std::pair<std::optional<QString>, const char*> rows[] = {
        {std::nullopt, "devices"}, {QStringLiteral("iOS"), "iphone"},       {QStringLiteral("iPhone 15"), "iphone"},
        {QStringLiteral("iPadOS"), "devices"}, {QStringLiteral("Android"), "smartphone"},
        {QStringLiteral("macOS"), "laptop"},   {QStringLiteral("Windows 11"), "monitor"},
        {QStringLiteral("Linux"), "devices"}};
    for (const auto& [os, icon] : rows) {
      QCOMPARE(ProfileDevicesTab::deviceIcon(os), QStringLiteral("assets/icons/%1.svg").arg(QLatin1String(icon)));
    }
  }

  // Elapsed texts in whole, truncated units on a manual clock.
  void elapsedTexts() {
    brelmx::testing::ManualClock clock;
    const QDateTime now = clock.now();
    brelmx::ScreenLanguage en;
    // The negative age is a time in the future, as a device with a fast clock could report; it
    // reads as "Just now". The others lie just below the next unit and show the cut: 23 hours and
    // 3599 seconds are still 23h.
    const std::pair<qint64, QString> ages[] = {{-30, "Just now"},
                                               {59, "Just now"},
                                               {59 * 60, "59m ago"},
                                               {23 * 3600 + 3599, "23h ago"},
                                               {6 * 86400 + 23 * 3600, "6d ago"}};
    for (const auto& [seconds, text] : ages) {
      QCOMPARE(ProfileDevicesTab::lastActiveText(now.addSecs(-seconds), now, en), text);
    }
    // From seven days on the text changes to a date. The date is taken in local time, so the
    // expected text must be converted the same way or it could differ by a day.
    const QDateTime weekAgo = now.addDays(-7);
    QCOMPARE(ProfileDevicesTab::lastActiveText(weekAgo, now, en),
             brelmx::ui::RtlHelper::formatDate(QStringLiteral("en"), weekAgo.toLocalTime(), QStringLiteral("MMMd")));
    QVERIFY(!ProfileDevicesTab::lastActiveText(weekAgo, now, en).contains(QLatin1String("ago")));
    // A start in the future is held at 0. Seconds are shown below one hour and dropped above it:
    // 7509 seconds are 2h, 5m and 9s, and the text is "2h 5m".
    const std::pair<qint64, QString> durations[] = {
        {-5, "0 sec"}, {0, "0 sec"}, {59, "59 sec"}, {61, "1m 1s"}, {3599, "59m 59s"}, {2 * 3600 + 5 * 60 + 9, "2h 5m"}};
    for (const auto& [seconds, text] : durations) {
      QCOMPARE(ProfileDevicesTab::connectionDuration(now.addSecs(-seconds), now, en.texts()), text);
    }
  }

  // Slot use against the plan's allowance; no plan counts as one, an allowance of 0 is full.
  void deviceSlots() {
    ControllerRig rig;
    ProfileDevicesTab& tab = *rig.controller.devicesTab();
    rig.controller.screenShown();
    QTRY_VERIFY(!rig.dev.provider.devices().empty());
    // Both waits are needed: the list must have arrived and no load may still be running,
    // otherwise the count read next could change during the test.
    QTRY_VERIFY(!rig.dev.provider.isLoading());
    const qint64 active = rig.dev.provider.activeDeviceCount();
    QVERIFY(active >= 1);
    QCOMPARE(ProfileDevicesTab::allowance(std::nullopt), 1);
    // The default account has no subscription and is treated like no account at all.
    QCOMPARE(ProfileDevicesTab::allowance(rig.account), 1);
    // Replaces the plan on the rig's account. The tab reads the account afresh, so no signal or
    // reload is needed between the rows.
    const auto withAllowance = [&rig](qint64 limit) {
      brelmx::UserSubscription plan;
      plan.maxDevices = limit;
      rig.account->subscription = plan;
    };
    struct Row {
      qint64 limit;
      bool full;
      double progress;
    };
    // Built from the active count the devserver reports. With 1 active device the limits are 2, 1,
    // 0 and 0 and the progress is 0.5 and then 1.0. The limit of 0 checks that nothing is divided
    // by zero, and max() keeps the last limit from going negative.
    const Row rows[] = {{active + 1, false, double(active) / double(active + 1)},
                        {active, true, 1.0},
                        {0, true, 1.0},
                        {std::max<qint64>(active - 1, 0), true, 1.0}};
    for (const Row& r : rows) {
      withAllowance(r.limit);
      const QVariantMap card = tab.deviceSlots();
      QCOMPARE(card.value("full").toBool(), r.full);
      QCOMPARE(card.value("progress").toDouble(), r.progress);
      // The badge shows the true numbers even when they exceed the limit, as in "1 / 0"; only the
      // progress is held at 1.0.
      QCOMPARE(card.value("badge").toString(), QStringLiteral("%1 / %2").arg(active).arg(r.limit));
      QCOMPARE(card.value("limitText").toString().isEmpty(), !r.full);
    }
    const QVariantList cards = tab.statCards();
    // The account still has the plan set by the last round of the loop, so that row supplies the
    // expected limit.
    QCOMPARE(cards[0].toMap().value("unit").toString(), QStringLiteral("of %1").arg(rows[3].limit));
    QCOMPARE(cards[1].toMap().value("lit").toBool(), !rig.dev.provider.activeConnections().empty());
    rig.controller.setLanguage(QStringLiteral("fa"));
    QVERIFY(tab.deviceSlots().value("badge").toString().contains(QStringLiteral(" / ")));
    // Looks for the last digit of the active count in its Latin form. It must be gone, because
    // Persian uses other characters for its digits.
    QVERIFY(!tab.deviceSlots().value("badge").toString().contains(QChar('0' + int(active % 10))));
  }

  // The devserver's current device is marked and cannot be removed; another one is removed
  // after the confirmation, and a failed removal keeps the list and says so.
  void devicesAndTheirRemoval() {
    ControllerRig rig;
    ProfileDevicesTab& tab = *rig.controller.devicesTab();
    rig.controller.screenShown();
    QTRY_VERIFY(!rig.dev.provider.devices().empty());
    QTRY_VERIFY(!rig.dev.provider.isLoading());
    // Adds the second device directly through the client, behind the provider's back. The provider
    // learns of it only from the reload that follows.
    brelmx::testing::finish(rig.dev.stack.client.post(QStringLiteral("/users/me/devices"),
                                     nlohmann::json{{"device_id", "spare-tablet"}, {"device_name", "Spare Tablet"},
                                                    {"platform", "android"}}));
    brelmx::testing::finish(rig.dev.provider.loadDevices());
    QVariantList devices = tab.devices();
    // Holds the list by reference, so after devices is assigned again further down, the same
    // helper searches the new list. An empty map means that nothing was found.
    const auto find = [&devices](const QString& name) {
      for (const QVariant& d : devices) {
        if (d.toMap().value("name").toString() == name) return d.toMap();
      }
      return QVariantMap();
    };
    const QVariantMap spare = find(QStringLiteral("Spare Tablet"));
    QVERIFY(!spare.isEmpty());
    QVERIFY(!spare.value("current").toBool());
    QCOMPARE(spare.value("icon").toString(), QStringLiteral("assets/icons/smartphone.svg"));
    QVERIFY(spare.value("detail").toString().startsWith(QLatin1String("Last active ")));
    int currents = 0;
    QString currentId;
    for (const QVariant& d : devices) {
      if (d.toMap().value("current").toBool()) {
        ++currents;
        currentId = d.toMap().value("id").toString();
        // The current device is also the highlighted one; the count after the loop makes sure
        // there is exactly one.
        QVERIFY(d.toMap().value("highlighted").toBool());
      }
    }
    QCOMPARE(currents, 1);

    QSignalSpy asked(&tab, &ProfileDevicesTab::removeConfirmRequested);
    QSignalSpy finished(&tab, &ProfileDevicesTab::removeFinished);
    // Tapping the current device does nothing, not even the question appears. The signal would be
    // sent within the call, so it can be checked without waiting.
    tab.removeTapped(currentId);
    QCOMPARE(asked.size(), 0);
    tab.removeTapped(spare.value("id").toString());
    QCOMPARE(asked.size(), 1);
    QCOMPARE(asked[0][1].toString(), QStringLiteral("Remove \"Spare Tablet\" from your account?"));

    const qsizetype before = rig.dev.provider.devices().size();
    // Fails one deletion only. The same id is confirmed again below, and that second request
    // reaches the real route.
    rig.dev.script("DELETE", "/users/me/devices/" + spare.value("id").toString().toStdString(), 500,
                   {{"detail", "boom"}});
    tab.confirmRemove(spare.value("id").toString());
    // confirmRemove() returns before the backend has answered, so the test waits for the signal.
    // It carries the outcome first and the message for the user second.
    QTRY_COMPARE(finished.size(), 1);
    QCOMPARE(finished[0][0].toBool(), false);
    QCOMPARE(finished[0][1].toString(), QStringLiteral("Failed to remove device"));
    // The device leaves the list only after a successful answer, so the failed attempt must not
    // change the number.
    QCOMPARE(qsizetype(rig.dev.provider.devices().size()), before);

    tab.confirmRemove(spare.value("id").toString());
    QTRY_COMPARE(finished.size(), 2);
    QCOMPARE(finished[1][0].toBool(), true);
    QCOMPARE(finished[1][1].toString(), QStringLiteral("Device removed"));
    QCOMPARE(qsizetype(rig.dev.provider.devices().size()), before - 1);
    devices = tab.devices();
    QVERIFY(find(QStringLiteral("Spare Tablet")).isEmpty());
    // Logging out would be wrong here, as the removed device was not the one in use.
    QVERIFY(!rig.calls.contains(QStringLiteral("logout")));
  }

  // Connections show their flag (a globe without a country), protocol and duration.
  void connectionLines() {
    ControllerRig rig;
    ProfileDevicesTab& tab = *rig.controller.devicesTab();
    // Loaded directly, without showing the screen, so no other load runs beside it. The rig
    // reported the live connections when it was built.
    brelmx::testing::finish(rig.dev.provider.loadActiveConnections());
    const QVariantList list = tab.connections();
    QVERIFY(!list.isEmpty());
    const QVariantMap first = list[0].toMap();
    QCOMPARE(first.value("flag").toString(), brelmx::CountryLocalizer::countryCodeToFlag(QStringLiteral("CA")));
    QCOMPARE(first.value("name").toString(), QStringLiteral("Toronto #3"));
    // Only the start is compared, because the rest is the duration, which depends on when the
    // connection began.
    QVERIFY2(first.value("detail").toString().startsWith(QStringLiteral("WIREGUARD • ")), qPrintable(first.value("detail").toString()));
    // The list is wrapped in a "data" object here, a form the provider must read too. The server
    // name leads to no known country, so the globe takes the place of the flag.
    rig.dev.script("GET", "/connections/active", 200,
                   {{"success", true},
                    {"data", {{"connections", nlohmann::json::array({{{"server_name", "zz-1"}, {"protocol", "vless"}}})}}}});
    brelmx::testing::finish(rig.dev.provider.loadActiveConnections());
    QCOMPARE(tab.connections()[0].toMap().value("flag").toString(), QStringLiteral("🌍"));
  }

  // Only a drop from connected reloads the active connections, once.
  void aDroppedConnectionReloadsTheActiveOnes() {
    ControllerRig rig;
    rig.controller.screenShown();
    QTRY_VERIFY(!rig.dev.provider.activeConnections().empty());
    // Lets the last requests of the opening arrive before the record is cleared; a late one would
    // be counted as a reload.
    QTest::qWait(100);
    rig.dev.clearRequests();
    const auto reloads = [&rig] {
      const auto calls = rig.dev.calls();
      return std::count(calls.begin(), calls.end(), "GET /api/v1/connections/active");
    };
    // The screen was opened while disconnected, so this is no change and must load nothing. The
    // pause gives a wrong request time to show up.
    rig.controller.connectionChanged(false);
    QTest::qWait(200);
    QCOMPARE(reloads(), 0);
    rig.controller.connectionChanged(true);
    rig.controller.connectionChanged(false);
    QTRY_COMPARE(reloads(), 1);
    // A repeated "disconnected" is not another drop, so the count has to stay at 1.
    rig.controller.connectionChanged(false);
    QTest::qWait(200);
    QCOMPARE(reloads(), 1);
  }

  // Opened while the tunnel is up: its first drop already reloads the active connections.
  void aDropRightAfterOpeningReloadsTheActiveOnes() {
    ControllerRig rig;
    // Must be set before the screen is shown, since the controller has to learn the starting state
    // from isConnected. No connectionChanged(true) comes first in this test, so the drop could not
    // be recognised otherwise.
    rig.connected = true;
    rig.controller.screenShown();
    QTRY_VERIFY(!rig.dev.provider.activeConnections().empty());
    QTest::qWait(100);
    rig.dev.clearRequests();
    rig.controller.connectionChanged(false);
    // The lambda is called again on every try, so each one reads the current record of requests.
    QTRY_VERIFY([&rig] {
      const auto calls = rig.dev.calls();
      return std::count(calls.begin(), calls.end(), "GET /api/v1/connections/active") == 1;
    }());
  }

  // The Preferences card: the app language opens the settings; a communication language is
  // stored, sent as the account's locale (also when it is the current one), the account
  // reloaded and the selector closed with its message; taps while one is applied are dropped.
  void communicationLanguageChoice() {
    ControllerRig rig;
    // Two rows are expected: the communication language with its current value, then the app
    // language, which is changed elsewhere.
    const QVariantList rows = rig.controller.preferenceRows();
    QCOMPARE(rows.size(), 2);
    QCOMPARE(rows[0].toMap().value("value").toString(), rig.languages.communicationLanguage().nativeName);
    QCOMPARE(rows[1].toMap().value("hint").toString(), QStringLiteral("Change in Settings"));
    rig.controller.preferenceRowTapped(QStringLiteral("appLanguage"));
    // Compares the whole list, so opening the settings may cause no other action.
    QCOMPARE(rig.calls, QStringList{QStringLiteral("push /settings")});
    QSignalSpy asked(&rig.controller, &ProfileScreenController::communicationLanguageSelectorRequested);
    rig.controller.preferenceRowTapped(QStringLiteral("communicationLanguage"));
    QCOMPARE(asked.size(), 1);

    const QVariantList languages = rig.controller.communicationLanguages();
    QCOMPARE(languages.size(), 21);
    QCOMPARE(languages[0].toMap().value("englishName").toString(), QString());
    QCOMPARE(languages[5].toMap().value("code").toString(), QStringLiteral("zh_TW"));

    QSignalSpy set(&rig.controller, &ProfileScreenController::communicationLanguageSet);
    // The second round chooses the language that is already selected, to prove that the choice is
    // still sent.
    for (int round = 1; round <= 2; ++round) {
      rig.calls.clear();
      rig.controller.chooseCommunicationLanguage(QStringLiteral("zh_TW"));
      // Comes while the first choice is being applied, because no events have run in between. It
      // must be dropped: if it were accepted, the stored code would become "de" or another signal
      // would follow.
      rig.controller.chooseCommunicationLanguage(QStringLiteral("de"));
      QTRY_COMPARE(set.size(), round);
      QCOMPARE(rig.calls, QStringList{QStringLiteral("refreshUser")});
      QCOMPARE(rig.languages.communicationCode(), QStringLiteral("zh_TW"));
      // Asks the backend itself, so the check does not rely on what the provider or the controller
      // remembers.
      const User stored = brelmx::testing::finish(rig.dev.stack.repository.fetchUser());
      QCOMPARE(stored.locale.value_or(QString()), QStringLiteral("zh_TW"));
      // The second round sends the current choice again: the backend is told once more.
      brelmx::testing::finish(rig.dev.provider.updateProfile([] {
        brelmx::ProfileUpdate reset;
        // Sets the backend back without touching the local choice. The next round can then find
        // zh_TW there only if it was really sent again.
        reset.locale = QStringLiteral("en");
        return reset;
      }()));
    }
    QCOMPARE(set.last().value(0).toString(),
             QStringLiteral("Communication language set to ") + rig.languages.communicationLanguage().nativeName);
    // The backend was set back to "en" after the last round too, yet the entry stays marked: the
    // selection follows the locally stored choice.
    QVERIFY(rig.controller.communicationLanguages()[5].toMap().value("selected").toBool());
  }
};

BRELM_QTEST_GUILESS_MAIN(ProfileScreenLogicTest)

#include "profile_screen_logic_test.moc"

}  // namespace BRELM_TEST_FILE

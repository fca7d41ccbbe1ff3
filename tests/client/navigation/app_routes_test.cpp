/*
 * Checks how route names become pages and how a navigator stacks them. Two row-driven tests hand a
 * route name and an argument to AppRoutes::resolve: one compares the page it returns, the other
 * the kind and message of the RouteError it throws. Two more tests drive an AppNavigator and read
 * the result back through its route list, its page list and its change signal. Each of those
 * builds its own navigator, so no state passes from one test to the next. The QML sources are
 * compared as URLs only.
 */
#include <QtTest>

#include "presentation/navigation/app_navigator.h"
#include "presentation/navigation/app_routes.h"
#include "qttest_batch.h"

namespace BRELM_TEST_FILE {

using brelmx::AppNavigator;
using brelmx::AppRoutes;
using brelmx::RouteError;
using brelmx::RoutePage;

namespace {
// The path is relative to the BrelmX folder and includes any subfolder:
// "Settings/SettingsScreen.qml" gives qrc:/qt/qml/BrelmX/Settings/SettingsScreen.qml.
QUrl qml(const char* file) { return QUrl(QStringLiteral("qrc:/qt/qml/BrelmX/") + QLatin1String(file)); }
}  // namespace

// Qt Test pairs a slot with the one of the same name plus "_data" and runs it once per row, so the
// two names must be changed together.
class AppRoutesTest : public QObject {
  Q_OBJECT

 private slots:
  // A row's values must come in the order of the columns and have exactly their types, which is
  // why arguments are wrapped in QVariant(...) by hand; plain literals are accepted for the
  // QString columns.
  void opensItsScreen_data() {
    QTest::addColumn<QString>("route");
    QTest::addColumn<QVariant>("argument");
    QTest::addColumn<QString>("screen");
    QTest::addColumn<QUrl>("source");
    QTest::addColumn<QVariantMap>("arguments");

    const QVariantMap none;
    // The expected arguments of a tabbed screen that was given no usable tab: the key is present
    // with 0, not left out.
    const QVariantMap firstTab{{"initialTab", 0}};
    // The screen name and the QML file are separate values and need not match: here "AuthWrapper"
    // comes with AuthGateScreen.qml.
    QTest::newRow("gate") << "/" << QVariant() << "AuthWrapper" << qml("AuthGateScreen.qml") << none;
    QTest::newRow("login") << "/login" << QVariant() << "LoginScreen" << qml("LoginScreen.qml") << none;
    QTest::newRow("settings") << "/settings" << QVariant() << "SettingsScreen" << qml("Settings/SettingsScreen.qml")
                              << none;
    QTest::newRow("licences") << "/licenses" << QVariant() << "ThirdPartyLicensesScreen"
                              << qml("Settings/ThirdPartyLicensesScreen.qml") << none;
    QTest::newRow("connection settings") << "/connection-settings" << QVariant() << "ConnectionSettingsScreen"
                                         << qml("ConnectionSettingsScreen.qml") << none;
    // The 7 is dropped without an error, while the ticket route below passes its integer on and
    // refuses other types.
    QTest::newRow("bridge settings") << "/bridge-settings" << QVariant(7) << "BridgeSettingsScreen"
                                     << qml("BridgeSettingsScreen.qml") << none;
    QTest::newRow("smart dns") << "/dns-settings" << QVariant() << "DnsSettingsScreen"
                               << qml("SmartDns/DnsSettingsScreen.qml") << none;
    QTest::newRow("bridge help") << "/bridge-help" << QVariant() << "BridgeHelpScreen" << qml("BridgeHelpScreen.qml")
                                 << none;
    QTest::newRow("security") << "/security" << QVariant() << "SecurityDashboardScreen"
                              << qml("Security/SecurityDashboardScreen.qml") << none;
    // Same screen and source as "/security"; only the page's route tells the two apart, so it must
    // stay the name that was asked for.
    QTest::newRow("security dashboard") << "/security/dashboard" << QVariant() << "SecurityDashboardScreen"
                                        << qml("Security/SecurityDashboardScreen.qml") << none;
    QTest::newRow("scam guard") << "/security/scam-guard" << QVariant() << "VozuZadurChatScreen"
                                << qml("Security/ScamGuardChatScreen.qml") << none;
    QTest::newRow("last line") << "/support/brelmai-settings" << QVariant() << "BrelmAISettingsScreen"
                               << qml("Assistant/BrelmAiSettingsScreen.qml") << none;
    // Fixed screens ignore what comes along.
    QTest::newRow("addons with an argument")
        << "/addons" << QVariant(3) << "AddonScreen" << qml("Usage/AddonScreen.qml") << firstTab;
    // A bare text is not a request map, so "billing" reaches the screen neither as a category nor
    // as a subject.
    QTest::newRow("live chat with an argument") << "/support/live-chat" << QVariant(QStringLiteral("billing"))
                                                << "LiveChatScreen" << qml("Assistant/LiveChatScreen.qml") << none;
    // Both keys pass through under their own names. QVariant compares numbers by value, so the int
    // 4 given here equals the qlonglong 4 expected.
    QTest::newRow("live chat with a request")
        << "/support/live-chat" << QVariant(QVariantMap{{"categoryId", 4}, {"subject", "Refund"}}) << "LiveChatScreen"
        << qml("Assistant/LiveChatScreen.qml")
        << QVariantMap{{"categoryId", qlonglong(4)}, {"subject", QStringLiteral("Refund")}};
    // A category written as text, or a subject that is no text, is left out rather than guessed.
    QTest::newRow("live chat with a mistyped request")
        << "/support/live-chat" << QVariant(QVariantMap{{"categoryId", "4"}, {"subject", 9}}) << "LiveChatScreen"
        << qml("Assistant/LiveChatScreen.qml") << none;
    QTest::newRow("troubleshooter with an argument")
        << "/support/troubleshoot" << QVariant(42) << "TroubleshooterScreen" << qml("Support/TroubleshooterScreen.qml")
        << none;
    // Only the category comes through: errorCode is given as the number 7 and must be absent from
    // the result, since the maps are compared whole.
    QTest::newRow("troubleshooter with a category")
        << "/support/troubleshoot" << QVariant(QVariantMap{{"category", "cantAccessSites"}, {"errorCode", 7}})
        << "TroubleshooterScreen" << qml("Support/TroubleshooterScreen.qml")
        << QVariantMap{{"category", QStringLiteral("cantAccessSites")}};
    QTest::newRow("referrals standalone")
        << "/referrals" << QVariant() << "ReferralScreen" << qml("Referral/ReferralScreen.qml")
        << QVariantMap{{"standalone", true}, {"initialTab", 0}};
    QTest::newRow("mesh standalone") << "/brelmmesh" << QVariant() << "BrelmMeshScreen"
                                     << qml("Mesh/BrelmMeshScreen.qml")
                                     << QVariantMap{{"standalone", true}, {"initialTab", 0}};
    // Unlike the two standalone rows above, this one expects no initialTab; an extra key would
    // fail the comparison.
    QTest::newRow("chat standalone") << "/support/chat" << QVariant() << "ChatScreen" << qml("Assistant/ChatScreen.qml")
                                     << QVariantMap{{"standalone", true}};
    // The profile reads its own argument: an integer is the tab, anything else the first.
    QTest::newRow("profile tab 2") << "/profile" << QVariant(2) << "ProfileScreen" << qml("Profile/ProfileScreen.qml")
                                   << QVariantMap{{"initialTab", 2}};
    // The text "2" is not converted to a number, so the result is tab 0 and not tab 2.
    QTest::newRow("profile text") << "/profile" << QVariant(QStringLiteral("2")) << "ProfileScreen"
                                  << qml("Profile/ProfileScreen.qml") << firstTab;
    QTest::newRow("profile nothing") << "/profile" << QVariant() << "ProfileScreen" << qml("Profile/ProfileScreen.qml")
                                     << firstTab;
    QTest::newRow("scanner") << "/scanner" << QVariant() << "ScannerScreen" << qml("Scanner/ScannerScreen.qml")
                             << QVariantMap{};
    // Generated screens are built with exactly their argument.
    QTest::newRow("ticket") << "/support/tickets/detail" << QVariant(17) << "TicketDetailScreen"
                            << qml("Support/TicketDetailScreen.qml") << QVariantMap{{"ticketId", 17}};
    // An integer argument may be 64 bits wide as well as a plain int like the ticket's 17.
    QTest::newRow("allocation 64-bit") << "/static-ip/allocation" << QVariant(qlonglong(9)) << "AllocationDetailScreen"
                                       << qml("StaticIp/AllocationDetailScreen.qml")
                                       << QVariantMap{{"allocationId", qlonglong(9)}};
    QTest::newRow("category") << "/support/category" << QVariant(QStringLiteral("wireguard-setup"))
                              << "CategoryDetailScreen" << qml("Support/CategoryDetailScreen.qml")
                              << QVariantMap{{"categorySlug", QStringLiteral("wireguard-setup")}};
    QTest::newRow("tutorial") << "/support/tutorial" << QVariant(QStringLiteral("v7")) << "VideoTutorialPlayerScreen"
                              << qml("Community/VideoTutorialPlayerScreen.qml")
                              << QVariantMap{{"tutorialId", QStringLiteral("v7")}};
    // The 3 does not become a tab here or anything else: the expected map is empty.
    QTest::newRow("services") << "/services" << QVariant(3) << "ServicesScreen" << qml("Profile/ServicesScreen.qml")
                              << QVariantMap{};
  }
  void opensItsScreen() {
    QFETCH(QString, route);
    QFETCH(QVariant, argument);
    QFETCH(QString, screen);
    QFETCH(QUrl, source);
    QFETCH(QVariantMap, arguments);
    const RoutePage page = AppRoutes::resolve(route, argument);
    QCOMPARE(page.route, route);
    QCOMPARE(page.screen, screen);
    QCOMPARE(page.source, source);
    QCOMPARE(page.arguments, arguments);
  }

  void refuses_data() {
    QTest::addColumn<QString>("route");
    QTest::addColumn<QVariant>("argument");
    // The error kind travels as an int; the rows and the check below cast the enum the same way.
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("message");

    const int unknown = int(RouteError::Kind::unknownRoute);
    const int type = int(RouteError::Kind::argumentType);
    QTest::newRow("unknown") << "/nowhere" << QVariant() << unknown << "No route named /nowhere";
    // Names match exactly: neither letter case nor a trailing slash is smoothed over, so
    // "/settings/" is not "/settings".
    QTest::newRow("letter case") << "/Settings" << QVariant() << unknown << "No route named /Settings";
    QTest::newRow("trailing slash") << "/settings/" << QVariant() << unknown << "No route named /settings/";
    // The message keeps its trailing space, because the empty name is put after it unchanged.
    QTest::newRow("empty") << "" << QVariant() << unknown << "No route named ";
    QTest::newRow("ticket id as text")
        << "/support/tickets/detail" << QVariant(QStringLiteral("17")) << type
        << "The route /support/tickets/detail needs an integer as its argument, not QString";
    // The type decides, not the value: 17.0 is a whole number and is still refused.
    QTest::newRow("ticket id as real")
        << "/support/tickets/detail" << QVariant(17.0) << type
        << "The route /support/tickets/detail needs an integer as its argument, not double";
    // An empty QVariant has no type name to report, so the message says "nothing" instead.
    QTest::newRow("allocation without id")
        << "/static-ip/allocation" << QVariant() << type
        << "The route /static-ip/allocation needs an integer as its argument, not nothing";
    QTest::newRow("article slug as number") << "/support/article" << QVariant(5) << type
                                            << "The route /support/article needs a text as its argument, not int";
    QTest::newRow("device as text")
        << "/scanner/device" << QVariant(QStringLiteral("printer")) << type
        << "The route /scanner/device needs a discovered device as its argument, not QString";
  }
  void refuses() {
    QFETCH(QString, route);
    QFETCH(QVariant, argument);
    QFETCH(int, kind);
    QFETCH(QString, message);
    try {
      AppRoutes::resolve(route, argument);
      // Reached only if resolve returns normally. The handler takes RouteError alone, so it cannot
      // hide this failure.
      QFAIL("no error");
    } catch (const RouteError& error) {
      QCOMPARE(int(error.kind()), kind);
      QCOMPARE(error.message(), message);
    }
  }

  // A refused request reaches the caller and leaves the stack as it was.
  void navigatorKeepsItsStackOnARefusal() {
    AppNavigator navigator;
    navigator.pushNamedAndClear(QStringLiteral("/home"));
    navigator.pushNamed(QStringLiteral("/support/tickets/detail"), 17);
    // Created after the two opening pushes, so their signals are not counted and the refusals
    // below must leave it at 0.
    QSignalSpy changes(&navigator, &AppNavigator::routesChanged);
    QVERIFY_THROWS_EXCEPTION(RouteError, navigator.pushNamed(QStringLiteral("/support/tickets/detail"), "17"));
    // The name has to be resolved before the stack is cleared; clearing first would lose "/home"
    // and the ticket page when the error is thrown.
    QVERIFY_THROWS_EXCEPTION(RouteError, navigator.pushNamedAndClear(QStringLiteral("/nowhere")));
    QVERIFY_THROWS_EXCEPTION(RouteError, navigator.pushReplacementNamed(QStringLiteral("/nowhere")));
    QCOMPARE(changes.size(), 0);
    QCOMPARE(navigator.routes(), (QStringList{"/home", "/support/tickets/detail"}));
    // A replacement takes the top's place in one change.
    navigator.pushReplacementNamed(QStringLiteral("/support/chat"));
    // Taking the old page off and putting the new one on with a signal each would count 2 here.
    QCOMPARE(changes.size(), 1);
    QCOMPARE(navigator.routes(), (QStringList{"/home", "/support/chat"}));
    navigator.pop();
    QCOMPARE(navigator.routes(), QStringList{"/home"});
  }

  // Each push is its own page: "/" twice is two gates, two tickets stay apart.
  void everyPushIsANewPage() {
    AppNavigator navigator;
    navigator.pushNamedAndClear(QStringLiteral("/"));
    navigator.pushNamed(QStringLiteral("/support/tickets/detail"), 1);
    navigator.pushNamed(QStringLiteral("/support/tickets/detail"), 2);
    navigator.pushNamed(QStringLiteral("/"));
    const QVariantList pages = navigator.pages();
    QCOMPARE(pages.size(), 4);
    // A set drops duplicates, so four pages give four entries only if no two share a key. A page
    // without a key would read as 0.
    QSet<int> keys;
    for (const QVariant& page : pages) keys.insert(page.toMap().value("key").toInt());
    QCOMPARE(keys.size(), 4);
    // Pages are listed from the bottom up: 0 is the first "/", 1 and 2 are the tickets, 3 is the
    // second "/". The ticket number passed to the push arrives under "properties".
    QCOMPARE(pages[2].toMap().value("properties").toMap().value("ticketId"), 2);
    QCOMPARE(pages[3].toMap().value("source").toUrl(), qml("AuthGateScreen.qml"));
    QVERIFY(navigator.pop());
    QVERIFY(navigator.pop());
    QVERIFY(navigator.pop());
    // Three pops take four pages down to one. The last page cannot be popped: the call returns
    // false and "/" stays.
    QVERIFY(!navigator.pop());
    QCOMPARE(navigator.routes(), QStringList{"/"});
  }
};

BRELM_QTEST_GUILESS_MAIN(AppRoutesTest)

#include "app_routes_test.moc"

}  // namespace BRELM_TEST_FILE

/*
 * Maps a route name to its screen's QML source and the properties the screen starts with.
 * resolve() searches the fixed table first, then the generated one. A fixed route accepts whatever
 * argument it gets: fixedArguments() reads the parts it knows and falls back or leaves out the
 * rest. A generated route insists on one argument of a set type and hands it on under the property
 * its row names. A wrong type or an unknown name ends in a thrown RouteError, so a caller should
 * resolve before it changes its own state.
 */
#include "presentation/navigation/app_routes.h"

namespace brelmx {

namespace {

// How a fixed route builds its screen.
enum class Build {
  plain,
  // The screen's first tab, or the tab given as an integer argument; anything else is tab 0.
  profileTab,
  // Starts at tab 0 whatever the argument says, unlike profileTab.
  firstTab,
  standalone,
  standaloneFirstTab,
  // An optional map whose "category" text becomes the screen's category; "errorCode" is unused.
  troubleshootCategory,
  // An optional map with an integer "categoryId" and a text "subject"; a value of another type is left out.
  liveChatRequest,
};

// A route that opens with or without an argument; build decides which properties its screen gets.
struct FixedRoute {
  const char* name;
  const char* screen;
  // The screen's QML file; a feature's screens sit in its module's folder: "<Module>/<Screen>.qml".
  const char* qml;
  // A row that ends after its QML file gets plain, so a new route that needs properties must name
  // its Build.
  Build build = Build::plain;
};

// One line per route. "/" is the authentication gate, the root view's home page.
constexpr FixedRoute kFixedRoutes[] = {
    {"/", "AuthWrapper", "AuthGateScreen.qml"},
    {"/login", "LoginScreen", "LoginScreen.qml"},
    {"/home", "MainShell", "MainShell.qml"},
    {"/settings", "SettingsScreen", "Settings/SettingsScreen.qml"},
    {"/connection-settings", "ConnectionSettingsScreen", "ConnectionSettingsScreen.qml"},
    {"/dns-settings", "DnsSettingsScreen", "SmartDns/DnsSettingsScreen.qml"},
    {"/bridge-settings", "BridgeSettingsScreen", "BridgeSettingsScreen.qml"},
    {"/bridge-help", "BridgeHelpScreen", "BridgeHelpScreen.qml"},
    {"/forgot-password", "ForgotPasswordScreen", "ForgotPasswordScreen.qml"},
    {"/qr-scanner", "QrScannerScreen", "QrScannerScreen.qml"},
    {"/static-ip", "StaticIPScreen", "StaticIp/StaticIpScreen.qml"},
    {"/scanner", "ScannerScreen", "Scanner/ScannerScreen.qml"},
    {"/statistics", "StatisticsScreen", "Profile/StatisticsScreen.qml"},
    {"/split-tunneling", "SplitTunnelingScreen", "Settings/SplitTunnelingScreen.qml"},
    {"/profile", "ProfileScreen", "Profile/ProfileScreen.qml", Build::profileTab},
    {"/security", "SecurityDashboardScreen", "Security/SecurityDashboardScreen.qml"},
    {"/security/dashboard", "SecurityDashboardScreen", "Security/SecurityDashboardScreen.qml"},
    {"/security/threat-feed", "ThreatFeedScreen", "Security/ThreatFeedScreen.qml"},
    {"/security/pegasus-check", "PegasusCheckScreen", "Security/PegasusCheckScreen.qml"},
    {"/security/app-scanner", "AppScannerScreen", "Security/AppScannerScreen.qml"},
    {"/security/spyware-scan", "SpywareScanScreen", "Security/SpywareScanScreen.qml"},
    {"/security/dark-web", "DarkWebMonitorScreen", "SecurityTools/DarkWebMonitorScreen.qml"},
    {"/security/footprint", "DigitalFootprintScreen", "SecurityTools/DigitalFootprintScreen.qml"},
    {"/security/scam-guard", "VozuZadurChatScreen", "Security/ScamGuardChatScreen.qml"},
    {"/security/persistence", "PersistenceScannerScreen", "SecurityTools/PersistenceScannerScreen.qml"},
    {"/security/firewall", "FirewallRulesScreen", "SecurityTools/FirewallRulesScreen.qml"},
    {"/security/network", "NetworkMonitorScreen", "SecurityTools/NetworkMonitorScreen.qml"},
    {"/settings/ml", "MLSettingsScreen", "Security/ModelSettingsScreen.qml"},
    {"/wallet/send-brelm", "SendBrelmScreen", "Wallet/SendBrelmScreen.qml"},
    {"/wallet/security", "WalletSecurityScreen", "Wallet/WalletSecurityScreen.qml"},
    {"/wallet/backup", "CloudBackupScreen", "Wallet/CloudBackupScreen.qml"},
    {"/wallet/seed-phrase", "SeedPhraseScreen", "Wallet/SeedPhraseScreen.qml"},
    {"/credits/history", "ConsumptionHistoryScreen", "Usage/ConsumptionHistoryScreen.qml"},
    {"/achievements", "AchievementsScreen", "Ads/AchievementsScreen.qml"},
    {"/referrals", "ReferralScreen", "Referral/ReferralScreen.qml", Build::standaloneFirstTab},
    {"/addons", "AddonScreen", "Usage/AddonScreen.qml", Build::firstTab},
    {"/services", "ServicesScreen", "Profile/ServicesScreen.qml"},
    {"/brelmmesh", "BrelmMeshScreen", "Mesh/BrelmMeshScreen.qml", Build::standaloneFirstTab},
    {"/brelmmesh/pair", "DevicePairingScreen", "Mesh/DevicePairingScreen.qml"},
    {"/brelmmesh/discover", "MDNSDiscoveryScreen", "Mesh/MDNSDiscoveryScreen.qml"},
    {"/brelmmesh/get-started", "GetStartedMeshScreen", "Mesh/GetStartedMeshScreen.qml"},
    {"/legal", "LegalRegulatoryScreen", "Settings/LegalRegulatoryScreen.qml"},
    {"/notice", "NoticeDisclaimersScreen", "Settings/NoticeDisclaimersScreen.qml"},
    {"/terms", "TermsOfServiceScreen", "Settings/TermsOfServiceScreen.qml"},
    {"/privacy-policy", "PrivacyPolicyScreen", "Settings/PrivacyPolicyScreen.qml"},
    {"/licenses", "ThirdPartyLicensesScreen", "Settings/ThirdPartyLicensesScreen.qml"},
    {"/support", "SupportScreen", "Support/SupportScreen.qml"},
    {"/support/help-center", "HelpCenterScreen", "Support/HelpCenterScreen.qml"},
    {"/support/tickets", "TicketListScreen", "Support/TicketListScreen.qml"},
    {"/support/tickets/new", "NewTicketScreen", "Support/NewTicketScreen.qml"},
    {"/support/chat", "ChatScreen", "Assistant/ChatScreen.qml", Build::standalone},
    {"/support/live-chat", "LiveChatScreen", "Assistant/LiveChatScreen.qml", Build::liveChatRequest},
    {"/support/troubleshoot", "TroubleshooterScreen", "Support/TroubleshooterScreen.qml", Build::troubleshootCategory},
    {"/support/status", "StatusScreen", "Support/StatusScreen.qml"},
    {"/support/community", "CommunityScreen", "Community/CommunityScreen.qml"},
    {"/support/community/new", "NewCommunityPostScreen", "Community/NewCommunityPostScreen.qml"},
    {"/support/tutorials", "VideoTutorialListScreen", "Community/VideoTutorialListScreen.qml"},
    {"/support/brelmai-settings", "BrelmAISettingsScreen", "Assistant/BrelmAiSettingsScreen.qml"},
};

// The argument types a generated route can demand. A new kind needs a case in fits() and in
// describe(); without one in fits(), each value would be refused.
enum class Argument { integer, text, scannerDevice };

struct GeneratedRoute {
  const char* name;
  const char* screen;
  Argument argument;
  // The screen's property that receives the argument.
  const char* property;
  // Stands last, so a row that leaves it out holds a null pointer and fails the static_assert
  // below.
  const char* qml;
};

// Names must not repeat one from kFixedRoutes: that table is searched first and would hide the
// line here.
constexpr GeneratedRoute kGeneratedRoutes[] = {
    {"/static-ip/allocation", "AllocationDetailScreen", Argument::integer, "allocationId",
     "StaticIp/AllocationDetailScreen.qml"},
    {"/scanner/device", "DeviceDetailScreen", Argument::scannerDevice, "device", "Scanner/DeviceDetailScreen.qml"},
    {"/support/category", "CategoryDetailScreen", Argument::text, "categorySlug", "Support/CategoryDetailScreen.qml"},
    {"/support/article", "ArticleDetailScreen", Argument::text, "articleSlug", "Support/ArticleDetailScreen.qml"},
    {"/support/docs-article", "DocsArticleScreen", Argument::text, "articleSlug", "Support/DocsArticleScreen.qml"},
    {"/support/docs-category", "DocsCategoryScreen", Argument::text, "categorySlug", "Support/DocsCategoryScreen.qml"},
    {"/support/tickets/detail", "TicketDetailScreen", Argument::integer, "ticketId", "Support/TicketDetailScreen.qml"},
    {"/support/community/post", "CommunityPostScreen", Argument::text, "postId", "Community/CommunityPostScreen.qml"},
    {"/support/tutorial", "VideoTutorialPlayerScreen", Argument::text, "tutorialId",
     "Community/VideoTutorialPlayerScreen.qml"},
};

// Every route opens a built screen.
template <typename Table>
constexpr bool everyLineNamesItsQml(const Table& table) {
  // Runs at compile time and looks for null pointers only; an empty string or the name of a file
  // that does not exist would pass.
  for (const auto& line : table) {
    if (line.qml == nullptr) return false;
  }
  return true;
}
// Stops the build when a line in either table lacks its file, so screenSource() never gets a null
// pointer from resolve().
static_assert(everyLineNamesItsQml(kFixedRoutes) && everyLineNamesItsQml(kGeneratedRoutes));

// Whole numbers only: a number written as text, a real or a flag is another type.
bool isInteger(const QVariant& value) {
  // typeId() tells the stored type, not what could be converted: 5 passes, while "5", 5.0 and true
  // do not.
  switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
      return true;
    default:
      return false;
  }
}

// Judges the type and leaves the value alone, so a negative integer or an empty text still fits.
bool fits(Argument kind, const QVariant& value) {
  switch (kind) {
    case Argument::integer:
      return isInteger(value);
    case Argument::text:
      return value.typeId() == QMetaType::QString;
    case Argument::scannerDevice:
      // The network scanner's record, registered under its name by the scanner.
      return value.isValid() && value.metaType().name() == QByteArrayLiteral("brelmx::DiscoveredDevice");
  }
  return false;
}

QString describe(Argument kind) {
  switch (kind) {
    case Argument::integer:
      return QStringLiteral("an integer");
    case Argument::text:
      return QStringLiteral("a text");
    case Argument::scannerDevice:
      return QStringLiteral("a discovered device");
  }
  return {};
}

// Builds the starting properties of a fixed screen. It raises no RouteError: an argument of the
// wrong shape gives a default or is left out.
QVariantMap fixedArguments(Build build, const QVariant& argument) {
  switch (build) {
    case Build::plain:
      return {};
    case Build::profileTab:
      // An integer 2 opens tab 2, but the text "2" opens tab 0. The number of tabs is not checked
      // here, so 99 passes through.
      return {{QStringLiteral("initialTab"), isInteger(argument) ? argument.toInt() : 0}};
    case Build::firstTab:
      return {{QStringLiteral("initialTab"), 0}};
    case Build::standalone:
      return {{QStringLiteral("standalone"), true}};
    case Build::standaloneFirstTab:
      return {{QStringLiteral("standalone"), true}, {QStringLiteral("initialTab"), 0}};
    case Build::troubleshootCategory: {
      // toMap() gives an empty map for an argument that is not a map, and value() then gives an
      // invalid variant, so these cases end in the type check below.
      const QVariant category = argument.toMap().value(QStringLiteral("category"));
      if (category.typeId() != QMetaType::QString) return {};
      return {{QStringLiteral("category"), category}};
    }
    case Build::liveChatRequest: {
      // The two fields are judged apart: {categoryId: "3", subject: "Billing"} keeps the subject
      // and drops the id.
      const QVariantMap request = argument.toMap();
      QVariantMap arguments;
      const QVariant categoryId = request.value(QStringLiteral("categoryId"));
      if (isInteger(categoryId)) arguments.insert(QStringLiteral("categoryId"), categoryId.toLongLong());
      const QVariant subject = request.value(QStringLiteral("subject"));
      if (subject.typeId() == QMetaType::QString) arguments.insert(QStringLiteral("subject"), subject);
      return arguments;
    }
  }
  return {};
}

}  // namespace

QUrl AppRoutes::screenSource(const char* qmlFile) {
  return QUrl(QStringLiteral("qrc:/qt/qml/BrelmX/") + QLatin1String(qmlFile));
}

QStringList AppRoutes::names() {
  QStringList names;
  for (const FixedRoute& line : kFixedRoutes) names << QString::fromLatin1(line.name);
  for (const GeneratedRoute& line : kGeneratedRoutes) names << QString::fromLatin1(line.name);
  return names;
}

// Changes no state, so a throw leaves nothing to undo. The page carries the requested name as well
// as the screen's, which tells apart two routes of one screen: "/security" and
// "/security/dashboard" both open SecurityDashboardScreen.
RoutePage AppRoutes::resolve(const QString& route, const QVariant& argument) {
  for (const FixedRoute& line : kFixedRoutes) {
    // The whole name must match, case included: "/security" does not catch "/security/network", so
    // a shorter name may stand before a longer one.
    if (route != QLatin1String(line.name)) continue;
    // The table's screens take no argument from the request; "/profile" reads its own.
    return RoutePage{route, QString::fromLatin1(line.screen), screenSource(line.qml),
                     fixedArguments(line.build, argument)};
  }
  for (const GeneratedRoute& line : kGeneratedRoutes) {
    if (route != QLatin1String(line.name)) continue;
    // Checked before the page is built, so no page carries an argument of another type. A missing
    // argument is an invalid variant and fails for each kind.
    if (!fits(line.argument, argument)) {
      // An invalid variant has no type name to show, so the message says "nothing".
      const QString given = argument.isValid() ? QString::fromLatin1(argument.typeName()) : QStringLiteral("nothing");
      // One arg() call fills the three places in a single pass, so a "%2" inside the route name is
      // not replaced.
      throw RouteError(
          RouteError::Kind::argumentType,
          QStringLiteral("The route %1 needs %2 as its argument, not %3").arg(route, describe(line.argument), given));
    }
    // The argument goes on unchanged under the row's property: "/support/article" with "intro"
    // gives {articleSlug: "intro"}.
    return RoutePage{route,
                     QString::fromLatin1(line.screen),
                     screenSource(line.qml),
                     {{QString::fromLatin1(line.property), argument}}};
  }
  // Reached for a name in neither table, the empty one included.
  throw RouteError(RouteError::Kind::unknownRoute, QStringLiteral("No route named %1").arg(route));
}

}  // namespace brelmx

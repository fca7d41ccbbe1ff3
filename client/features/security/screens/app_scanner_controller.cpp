/*
 * Runs the demonstration scan and turns the provider's verdicts into localized values for QML. A
 * scan walks through the sample apps on the clock to move the progress figures, then hands the
 * whole list to the provider in one request. The verdicts stay in the provider: the views here are
 * computed from it on each read, using the current filter, sort order and language. One changed
 * signal covers the scan state, the settings and the provider's updates, so code that alters such
 * state has to emit it for the screen to follow.
 */
#include "features/security/screens/app_scanner_controller.h"

#include <algorithm>

#include "app_localizations.h"
#include "features/security/app_security_provider.h"
#include "features/security/screens/security_stat_tile.h"
#include "presentation/localization/app_message_lookup.h"
#include "rtl_helper.h"

namespace brelmx {

AppScannerController::AppScannerController(AppSecurityProvider& provider, Clock& clock, QObject* parent)
    : QObject(parent), m_provider(provider), m_clock(clock) {
  // Passes the provider's updates on, since results, figures and threatCount read straight from
  // it.
  connect(&provider, &AppSecurityProvider::changed, this, &AppScannerController::changed);
}

void AppScannerController::setLanguage(const QString& language) {
  if (m_language.set(language)) emit changed();
}

bool AppScannerController::hasResults() const { return !m_provider.results().empty(); }

int AppScannerController::threatCount() const { return m_provider.threatCount(); }

// Counts all verdicts, whatever filter is selected. The third figure is the remainder: 15 verdicts
// with 4 threats leave 11.
QVariantList AppScannerController::figures() const {
  const auto& l = m_language.texts();
  const QString code = m_language.code();
  const int total = int(m_provider.results().size());
  const int threats = threatCount();
  auto figure = [&](const QString& label, int value, const char* icon, const char* tone) {
    return QVariant::fromValue(SecurityStatTile{label, ui::RtlHelper::formatNumber(code, QVariant(value)),
                                                QString::fromLatin1(icon), QString::fromLatin1(tone)});
  };
  return {figure(l.total(), total, "widget", "accent"), figure(l.threatsFilter(), threats, "warning_triangle", "danger"),
          figure(l.safeFilterLabel(), total - threats, "check_circle", "accent")};
}

QVariantList AppScannerController::sortOptions() const {
  const auto& l = m_language.texts();
  auto option = [&](const char* value, const QString& label, const char* icon) {
    const QString word = QString::fromLatin1(value);
    // The last field marks the option that is currently chosen.
    return QVariant::fromValue(AppSortOption{word, label, QString::fromLatin1(icon), word == m_sortBy});
  };
  return {option("risk", l.riskLevelSort(), "warning_triangle"), option("name", l.nameSort(), "document")};
}

QVariantList AppScannerController::results() const {
  const QString code = m_language.code();
  QVariantList list;
  for (const AppScanResult& result : filteredResults(m_provider.results(), m_selectedFilter, m_sortBy)) {
    AppScanView card = cardView(code, result);
    // A card shows at most the first two threats; detail() gives them all.
    card.threats = result.threats.mid(0, 2);
    list.append(QVariant::fromValue(card));
  }
  return list;
}

// The part shared by cards and the detail sheet; each caller adds its own threats.
AppScanView AppScannerController::cardView(const QString& languageCode, const AppScanResult& result) {
  AppScanView view;
  view.packageName = result.packageName;
  view.name = displayName(result);
  view.initial = initial(view.name);
  view.threatening = result.hasThreats();
  view.riskColor = AppSecurityProvider::getRiskColor(result.riskLevel);
  view.riskLevel = result.riskLevel.toUpper();
  view.riskScore = ui::RtlHelper::formatNumber(languageCode, QVariant::fromValue(result.riskScore));
  view.hundred = ui::RtlHelper::formatNumber(languageCode, QVariant(100));
  return view;
}

// The first verdict with that package name wins; an unknown name yields a default-constructed
// view.
AppScanView AppScannerController::detail(const QString& packageName) const {
  for (const AppScanResult& result : m_provider.results()) {
    if (result.packageName != packageName) continue;
    AppScanView view = cardView(m_language.code(), result);
    view.malicious = result.isMalicious;
    view.spyware = result.isSpyware;
    view.stalkerware = result.isStalkerware;
    view.threats = result.threats;
    for (const QString& permission : result.dangerousPermissions) view.dangerousPermissions.append(permissionText(permission));
    for (qsizetype i = 0; i < result.permissions.size() && i < kPermissionsShown; ++i) {
      const QString& permission = result.permissions[i];
      // The danger test uses the full permission name, because the verdict's lists hold the names
      // before the prefix is cut.
      view.permissions.append(
          QVariant::fromValue(AppPermission{permissionText(permission), result.dangerousPermissions.contains(permission)}));
    }
    // With 14 permissions, 10 are listed and 4 remain for the "more" line; with 10 or fewer that
    // line is empty.
    const qsizetype more = std::max<qsizetype>(0, result.permissions.size() - kPermissionsShown);
    const auto& l = m_language.texts();
    view.permissionsTitle = l.allPermissions(qint64(result.permissions.size()));
    view.morePermissions = more > 0 ? l.morePermissions(qint64(more)) : QString();
    return view;
  }
  return {};
}

QString AppScannerController::permissionText(const QString& permission) {
  // remove() edits in place, so it works on a copy: "android.permission.CAMERA" becomes "CAMERA".
  return QString(permission).remove(QStringLiteral("android.permission."));
}

QString AppScannerController::progressText() const {
  return m_language.texts().nOfNApps(qint64(m_scannedApps), qint64(m_totalApps));
}

QString AppScannerController::summaryText() const {
  if (!hasResults()) return m_language.texts().scanYourInstalledApps();
  return m_language.texts().nAppsAnalyzed(qint64(m_provider.results().size()));
}

void AppScannerController::comingSoon(const QString& messageKey) {
  // Limits what QML can show through this method to the "ComingSoon" messages; a key without a
  // text shows nothing.
  if (!messageKey.endsWith(QLatin1String("ComingSoon"))) return;
  if (const auto text = AppMessageLookup(m_language.name()).message(messageKey)) emit messageShown(*text);
}

// Tells a scan suspended in run() that the controller is gone, so that it stops on resuming.
AppScannerController::~AppScannerController() { m_lifetime.end(); }

nlohmann::ordered_json AppScannerController::sampleApps() {
  static const char* const kApps[][3] = {
      {"com.whatsapp", "WhatsApp", "2.24.1"},          {"com.instagram.android", "Instagram", "310.0"},
      {"com.facebook.katana", "Facebook", "455.0"},    {"com.twitter.android", "X (Twitter)", "10.25"},
      {"com.google.android.youtube", "YouTube", "19.01"}, {"com.spotify.music", "Spotify", "8.9.0"},
      {"com.snapchat.android", "Snapchat", "12.75"},   {"com.tiktok.android", "TikTok", "33.0"},
      {"com.netflix.mediaclient", "Netflix", "8.110"}, {"com.amazon.mShop.android", "Amazon", "26.5"},
      {"com.telegram.messenger", "Telegram", "10.5"},  {"com.zhiliaoapp.musically", "TikTok", "33.1"},
      {"com.linkedin.android", "LinkedIn", "4.1.900"}, {"com.discord", "Discord", "202.15"},
      {"com.pinterest", "Pinterest", "12.0"}};
  nlohmann::ordered_json apps = nlohmann::ordered_json::array();
  // Each inner list pairs a string key with a value, so the library builds an object from it. One
  // app name occurs under two packages, so only the package name identifies an entry.
  for (const auto& app : kApps) apps.push_back({{"package_name", app[0]}, {"app_name", app[1]}, {"version", app[2]}});
  return apps;
}

// The word is stored unchecked; filteredResults gives it its meaning and lets everything pass for
// a word it does not know.
void AppScannerController::setSelectedFilter(const QString& filter) {
  m_selectedFilter = filter;
  emit changed();
}

void AppScannerController::setSortBy(const QString& sortBy) {
  m_sortBy = sortBy;
  emit changed();
}

void AppScannerController::startScan() {
  // Keeps a second scan from interleaving with the first. A QCoro task starts at once, so run()
  // has set the flag before this method returns.
  if (m_isScanning) return;
  run();
}

QCoro::Task<void> AppScannerController::run() {
  // Lives in the coroutine's frame, so it can still be asked after the controller is destroyed.
  const Lifetime::Watch alive = m_lifetime.watch();
  m_isScanning = true;
  m_scanProgress = 0;
  m_scanStatusKey = QStringLiteral("initializingScan");
  m_scannedApps = 0;
  const nlohmann::ordered_json apps = sampleApps();
  m_totalApps = static_cast<int>(apps.size());
  m_scanStatusKey = QStringLiteral("scanningInstalledApplications");
  emit changed();
  for (std::size_t i = 0; i < apps.size(); ++i) {
    co_await m_clock.sleep(kStepDelay);
    // Has to come before any member is touched, as the controller may have been destroyed during
    // the wait.
    if (!alive.alive()) co_return;
    // Falls back to the package name, then to an empty string.
    m_currentApp = QString::fromStdString(apps[i].value("app_name", apps[i].value("package_name", std::string())));
    m_scannedApps = static_cast<int>(i) + 1;
    // The cast avoids integer division: app 3 of 15 gives 0.2. The divisor is not zero inside the
    // loop, since an empty list never enters it.
    m_scanProgress = static_cast<double>(m_scannedApps) / m_totalApps;
    emit changed();
  }
  // Progress already stands at 1 here, while isScanning stays true until the provider's answer is
  // in.
  co_await m_provider.scanApps(apps);
  if (!alive.alive()) co_return;
  m_isScanning = false;
  emit changed();
}

QString AppScannerController::displayName(const AppScanResult& result) { return result.appName.value_or(result.packageName); }

QString AppScannerController::initial(const QString& displayName) {
  return displayName.isEmpty() ? QStringLiteral("?") : displayName.left(1).toUpper();
}

// Takes the verdicts by value, so erasing and sorting leave the provider's list and its order
// untouched.
std::vector<AppScanResult> AppScannerController::filteredResults(std::vector<AppScanResult> results,
                                                                 const QString& filter, const QString& sortBy) {
  const auto passes = [&filter](const AppScanResult& r) {
    if (filter == QLatin1String("threats")) return r.hasThreats();
    if (filter == QLatin1String("malware")) return r.isMalicious;
    // Stalkerware has no filter of its own and is listed with spyware.
    if (filter == QLatin1String("spyware")) return r.isSpyware || r.isStalkerware;
    if (filter == QLatin1String("safe")) return !r.hasThreats();
    return true;
  };
  std::erase_if(results, [&](const AppScanResult& r) { return !passes(r); });
  if (sortBy == QLatin1String("risk")) {
    // Highest score first; the stable sort keeps verdicts of equal score in the provider's order.
    // A sort word other than "risk" or "name" leaves that order as it is.
    std::stable_sort(results.begin(), results.end(),
                     [](const AppScanResult& a, const AppScanResult& b) { return a.riskScore > b.riskScore; });
  } else if (sortBy == QLatin1String("name")) {
    std::stable_sort(results.begin(), results.end(), [](const AppScanResult& a, const AppScanResult& b) {
      // Compares character codes, so upper-case Latin letters come before lower-case ones: "Zoom"
      // precedes "apple".
      return displayName(a) < displayName(b);
    });
  }
  return results;
}

}  // namespace brelmx

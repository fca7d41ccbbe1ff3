#include "features/security/screens/app_scanner_controller.h"

#include <algorithm>

#include "features/security/app_security_provider.h"

namespace brelmx {

AppScannerController::AppScannerController(AppSecurityProvider& provider, Clock& clock, QObject* parent)
    : QObject(parent), m_provider(provider), m_clock(clock) {}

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
  for (const auto& app : kApps) apps.push_back({{"package_name", app[0]}, {"app_name", app[1]}, {"version", app[2]}});
  return apps;
}

void AppScannerController::setSelectedFilter(const QString& filter) {
  m_selectedFilter = filter;
  emit changed();
}

void AppScannerController::setSortBy(const QString& sortBy) {
  m_sortBy = sortBy;
  emit changed();
}

void AppScannerController::startScan() {
  if (m_isScanning) return;
  run();
}

QCoro::Task<void> AppScannerController::run() {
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
    if (!alive.alive()) co_return;
    m_currentApp = QString::fromStdString(apps[i].value("app_name", apps[i].value("package_name", std::string())));
    m_scannedApps = static_cast<int>(i) + 1;
    m_scanProgress = static_cast<double>(m_scannedApps) / m_totalApps;
    emit changed();
  }
  co_await m_provider.scanApps(apps);
  if (!alive.alive()) co_return;
  m_isScanning = false;
  emit changed();
}

QString AppScannerController::displayName(const AppScanResult& result) { return result.appName.value_or(result.packageName); }

QString AppScannerController::initial(const QString& displayName) {
  return displayName.isEmpty() ? QStringLiteral("?") : displayName.left(1).toUpper();
}

std::vector<AppScanResult> AppScannerController::filteredResults(std::vector<AppScanResult> results,
                                                                 const QString& filter, const QString& sortBy) {
  const auto passes = [&filter](const AppScanResult& r) {
    if (filter == QLatin1String("threats")) return r.hasThreats();
    if (filter == QLatin1String("malware")) return r.isMalicious;
    if (filter == QLatin1String("spyware")) return r.isSpyware || r.isStalkerware;
    if (filter == QLatin1String("safe")) return !r.hasThreats();
    return true;
  };
  std::erase_if(results, [&](const AppScanResult& r) { return !passes(r); });
  if (sortBy == QLatin1String("risk")) {
    std::stable_sort(results.begin(), results.end(),
                     [](const AppScanResult& a, const AppScanResult& b) { return a.riskScore > b.riskScore; });
  } else if (sortBy == QLatin1String("name")) {
    std::stable_sort(results.begin(), results.end(), [](const AppScanResult& a, const AppScanResult& b) {
      return displayName(a) < displayName(b);
    });
  }
  return results;
}

}  // namespace brelmx

#include "features/scanner/screens/internet_tab_controller.h"

#include "app_localizations.h"
#include "core/utils/validators.h"
#include "data/api/rest/path_segment.h"
#include "features/scanner/scanner_provider.h"

namespace brelmx {

InternetTabController::InternetTabController(ScannerProvider& provider, const ScreenLanguage& language, Actions actions,
                                             QObject* parent)
    : QObject(parent), m_provider(provider), m_language(language), m_actions(std::move(actions)) {}

QVariantMap InternetTabController::internetTab() const {
  return InternetTabView::build(m_provider, m_busy, m_traceHost, m_language.texts(), m_language.code());
}

void InternetTabController::setTraceHost(const QString& host) {
  if (host == m_traceHost) return;
  m_traceHost = host;
  emit changed();
}

void InternetTabController::shown() {
  if (!m_provider.internetInfo() && !m_busy.loadingInfo) refreshInternet();
}

QCoro::Task<void> InternetTabController::refreshInternetNow() {
  const auto alive = m_lifetime.watch();
  m_busy.loadingInfo = true;
  emit changed();
  co_await m_provider.getInternetInfo();
  if (!alive.alive()) co_return;
  m_busy.loadingInfo = false;
  emit changed();
}

QCoro::Task<void> InternetTabController::runSpeedTestNow() {
  if (m_busy.testingSpeed) co_return;
  const auto alive = m_lifetime.watch();
  m_busy.testingSpeed = true;
  emit changed();
  co_await m_provider.performSpeedTest();
  if (!alive.alive()) co_return;
  m_busy.testingSpeed = false;
  emit changed();
}

QCoro::Task<void> InternetTabController::runConnectivityTestNow() {
  if (m_busy.testingConnectivity) co_return;
  const auto alive = m_lifetime.watch();
  m_busy.testingConnectivity = true;
  emit changed();
  co_await m_provider.testInternetConnectivity();
  if (!alive.alive()) co_return;
  m_busy.testingConnectivity = false;
  emit changed();
}

QCoro::Task<void> InternetTabController::runTracerouteNow() {
  if (m_busy.tracing || m_traceHost.isEmpty()) co_return;
  const auto alive = m_lifetime.watch();
  m_busy.tracing = true;
  emit changed();
  co_await m_provider.traceroute(m_traceHost.trimmed());
  if (!alive.alive()) co_return;
  m_busy.tracing = false;
  emit changed();
}

void InternetTabController::internetAction(const QString& action) {
  if (action == QLatin1String("refresh")) {
    refreshInternet();
    return;
  }
  const auto& info = m_provider.internetInfo();
  const QString ip = info ? info->externalIp.value_or(QString()) : QString();
  if (ip.isEmpty()) return;
  if (action == QLatin1String("copy")) {
    m_actions.copy(ip);
    m_actions.message(m_language.texts().ipCopiedToClipboard(), QStringLiteral("info"), 0);
  } else if (action == QLatin1String("ipInfo")) {
    // The host's answer goes into a URL: only an address literal, as one path segment.
    if (const auto url = ipInfoUrl(defaultIpInfoBase(), ip)) m_actions.openUrl(*url);
  }
}

std::optional<QUrl> InternetTabController::ipInfoUrl(const QString& base, const QString& address) {
  if (!Validators::isIpAddress(address)) return std::nullopt;
  QString root = base;
  while (root.endsWith(QLatin1Char('/'))) root.chop(1);
  const QUrl url(root + QLatin1Char('/') + pathSegment(address), QUrl::StrictMode);
  if (!url.isValid() || url.scheme() != QLatin1String("https")) return std::nullopt;
  return url;
}

QString InternetTabController::defaultIpInfoBase() { return QStringLiteral(BRELMX_SCANNER_IP_INFO_BASE); }

}  // namespace brelmx

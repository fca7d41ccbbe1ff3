#include "features/scanner/screens/internet_tab_controller.h"

#include "app_localizations.h"
#include "core/utils/validators.h"
#include "data/api/rest/path_segment.h"
#include "features/scanner/scanner_provider.h"

namespace brelmx {

InternetTabController::InternetTabController(ScannerProvider& provider, const ScreenLanguage& language, Actions actions,
                                             QObject* parent)
    : QObject(parent), m_provider(provider), m_language(language), m_actions(std::move(actions)) {}

InternetTabView InternetTabController::view() const {
  return InternetTabView(m_provider, m_busy, m_traceHost, m_language.texts(), m_language.code());
}

void InternetTabController::setTraceHost(const QString& host) {
  if (host == m_traceHost) return;
  m_traceHost = host;
  emit changed();
}

void InternetTabController::shown() {
  if (!m_provider.internetInfo() && !m_busy.loadingInfo) refreshInternet();
}

// Runs one measurement with its busy flag raised, so its button shows the wait; the flag is
// only lowered while the tab still exists.
template <typename Work>
QCoro::Task<void> InternetTabController::whileBusy(bool InternetTabView::Busy::*flag, Work work) {
  const auto alive = m_lifetime.watch();
  m_busy.*flag = true;
  emit changed();
  co_await work();
  if (!alive.alive()) co_return;
  m_busy.*flag = false;
  emit changed();
}

QCoro::Task<void> InternetTabController::refreshInternetNow() {
  co_await whileBusy(&InternetTabView::Busy::loadingInfo, [this] { return m_provider.getInternetInfo(); });
}

QCoro::Task<void> InternetTabController::runSpeedTestNow() {
  if (m_busy.testingSpeed) co_return;
  co_await whileBusy(&InternetTabView::Busy::testingSpeed, [this] { return m_provider.performSpeedTest(); });
}

QCoro::Task<void> InternetTabController::runConnectivityTestNow() {
  if (m_busy.testingConnectivity) co_return;
  co_await whileBusy(&InternetTabView::Busy::testingConnectivity,
                     [this] { return m_provider.testInternetConnectivity(); });
}

QCoro::Task<void> InternetTabController::runTracerouteNow() {
  if (m_busy.tracing || m_traceHost.isEmpty()) co_return;
  const QString host = m_traceHost.trimmed();
  const auto trace = [this, host] { return m_provider.traceroute(host); };
  co_await whileBusy(&InternetTabView::Busy::tracing, trace);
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

/*
 * Supplies the legal page with version, build and device identifier, and carries out its
 * navigation, copy and link actions. load fills the three texts from the host in one step after
 * its only wait, and the getters serve them from members. System access goes through the functions
 * in Host, each tested before it is called, while page changes go to the navigator.
 */
#include "features/settings/screens/legal_hub_controller.h"

#include <QDesktopServices>
#include <QUrlQuery>

#include "app_localizations.h"
#include "core/config/app_info.h"
#include "core/platform/desktop_share.h"
#include "core/services/client_metadata_service.h"
#include "presentation/navigation/app_navigator.h"

namespace brelmx {

LegalHubController::LegalHubController(AppNavigator& navigator, Host host, QObject* parent)
    : QObject(parent), m_navigator(navigator), m_host(std::move(host)) {}

// Lets load notice, when its wait ends, that this object is gone.
LegalHubController::~LegalHubController() { m_lifetime.end(); }

LegalHubController::Host LegalHubController::systemHost() {
  return Host{AppInfo::version(), AppInfo::buildNumber(),
              []() -> QCoro::Task<QString> {
                const ClientMetadataInput metadata = co_await ClientMetadataService::collect();
                // A missing id becomes an empty string, which load shows as "Unknown".
                co_return metadata.deviceId.value_or(QString());
              },
              copyTextToClipboard,
              [](const QUrl& url) { return QDesktopServices::openUrl(url); }};
}

QUrl LegalHubController::trademarkRegisterUrl() {
  QUrl url;
  url.setScheme(QStringLiteral("https"));
  url.setHost(QStringLiteral(BRELMX_TRADEMARK_REGISTER_HOST));
  url.setPath(QStringLiteral("/ipo-tmowner/page/search"));
  QUrlQuery query;
  query.addQueryItem(QStringLiteral("id"), QStringLiteral(BRELMX_TRADEMARK_OWNER_ID));
  query.addQueryItem(QStringLiteral("domain"), QStringLiteral("1"));
  // Set through QUrlQuery, so the parts are joined and encoded as a query rather than by hand.
  url.setQuery(query);
  return url;
}

void LegalHubController::setLanguage(const QString& language) {
  if (m_language.set(language)) emit changed();
}

QString LegalHubController::versionWithBuild() const {
  return m_language.texts().versionWithBuild(m_version, m_buildNumber);
}

QString LegalHubController::trademarkNumber() const { return QStringLiteral(BRELMX_TRADEMARK_NUMBER); }

QCoro::Task<void> LegalHubController::load() {
  const Lifetime::Watch watch = m_lifetime.watch();
  // Stays empty when the host has no id function, which gives "Unknown" as well.
  QString id;
  if (m_host.deviceId) {
    id = co_await m_host.deviceId();
    if (!watch.alive()) co_return;
  }
  // Assigned only after the id has arrived, so the placeholders for version and id give way
  // together under one changed.
  m_version = m_host.version;
  m_buildNumber = m_host.buildNumber;
  m_deviceId = id.isEmpty() ? QStringLiteral("Unknown") : id;
  emit changed();
}

void LegalHubController::copyDeviceId() {
  if (m_host.clipboard) m_host.clipboard(m_deviceId);
  const auto& texts = m_language.texts();
  emit snackbar(texts.labelCopiedToClipboard(texts.deviceIdLabel()), QStringLiteral("success"), 2000);
}

void LegalHubController::openDocument(const QString& route) {
  static const QStringList kDocuments{QStringLiteral("/terms"), QStringLiteral("/privacy-policy"),
                                      QStringLiteral("/notice"), QStringLiteral("/licenses")};
  // Only the four listed routes are passed on; another route does nothing.
  if (kDocuments.contains(route)) m_navigator.pushNamed(route);
}

void LegalHubController::openTrademarkRegister() {
  if (m_host.openUrl) m_host.openUrl(trademarkRegisterUrl());
}

void LegalHubController::back() { m_navigator.pop(); }

void LegalHubController::chooseSupportTab(const QString& tab) {
  if (tab == QLatin1String("help")) {
    // Replaced, so going back from the support hub does not return here.
    m_navigator.pop();
    m_navigator.pushNamed(QStringLiteral("/support"));
  } else if (tab == QLatin1String("debug")) {
    // The page stays where it is and its owner reacts to the signal. A tab other than "help" or
    // "debug" has no effect.
    emit debugLogsRequested();
  }
}

}  // namespace brelmx

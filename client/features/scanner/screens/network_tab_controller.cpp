#include "features/scanner/screens/network_tab_controller.h"

#include "app_localizations.h"
#include "core/utils/validators.h"
#include "features/scanner/scanner_provider.h"

namespace brelmx {

NetworkTabController::NetworkTabController(ScannerProvider& provider, const ScreenLanguage& language, Actions actions,
                                           QObject* parent)
    : QObject(parent), m_provider(provider), m_language(language), m_actions(std::move(actions)) {
  m_view = NetworkTabView::build(m_provider, m_language.texts(), m_language.code());
}

void NetworkTabController::update() {
  m_view = NetworkTabView::build(m_provider, m_language.texts(), m_language.code());
  emit changed();
}

void NetworkTabController::refreshNetwork() { m_provider.loadNetworkInfo(); }

void NetworkTabController::copyValue(const QString& label, const QString& value) {
  m_actions.copy(value);
  m_actions.message(m_language.texts().labelCopied(label), QStringLiteral("info"), 1000);
}

void NetworkTabController::openRouterAdmin(const QString& address) {
  // The address goes into a URL: only an address literal, never a text that could add a
  // user, a port or a path.
  const bool v6 = address.contains(QLatin1Char(':'));
  const QUrl url(QStringLiteral("http://") + (v6 ? QStringLiteral("[%1]").arg(address) : address));
  if (Validators::isIpAddress(address) && url.isValid() && m_actions.openUrl(url)) return;
  m_actions.message(m_language.texts().couldNotOpenRouterAdmin(address), QStringLiteral("error"), 0);
}

void NetworkTabController::quickAction(const QString& action) {
  if (action == QLatin1String("scan")) {
    m_actions.showTab(0);
    if (const auto& info = m_provider.networkInfo()) m_provider.startScan(info->networkCidr, NetworkScanType::normal);
  } else if (action == QLatin1String("internet")) {
    m_actions.showTab(2);
  } else if (action == QLatin1String("security")) {
    m_actions.showTab(3);
  }
}

}  // namespace brelmx

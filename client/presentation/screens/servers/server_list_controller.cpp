#include "presentation/screens/servers/server_list_controller.h"

#include "app_localizations.h"
#include "core/constants/vpn_protocols.h"
#include "core/utils/country_localizer.h"
#include "presentation/providers/connection_settings_provider.h"
#include "presentation/providers/server_provider.h"
#include "presentation/screens/servers/server_list_actions.h"
#include "rtl_helper.h"

namespace brelmx {

ServerListController::ServerListController(ServerProvider& servers, ConnectionSettingsProvider& settings,
                                           ServerListActions& actions, QObject* parent)
    : QObject(parent),
      m_servers(servers),
      m_settings(settings),
      m_actions(actions) {
  connect(&m_servers, &ServerProvider::changed, this, [this] {
    refreshCards();
    emit changed();
  });
  refreshCards();
}

ServerListController::~ServerListController() = default;

void ServerListController::setLanguage(const QString& language) {
  if (!m_language.set(language)) return;
  refreshCards();
  emit changed();
  emit chipsChanged();
}

QString ServerListController::listState() const {
  if (m_servers.isLoading()) return QStringLiteral("loading");
  if (m_servers.error()) return QStringLiteral("error");
  return shownServers().isEmpty() ? QStringLiteral("empty") : QStringLiteral("list");
}

QString ServerListController::errorText() const { return m_servers.errorText(); }

QList<BrelmXServer> ServerListController::shownServers() const {
  QList<BrelmXServer> list = m_servers.filteredServers();
  if (m_filter != kAllKinds) {
    list.removeIf([this](const BrelmXServer& s) { return static_cast<int>(s.deploymentType) != m_filter; });
  }
  return list;
}

QVariantList ServerListController::chips() const {
  const l10n::AppLocalizations& l = m_language.texts();
  const std::pair<int, QString> kinds[] = {{kAllKinds, l.all()},
                                           {static_cast<int>(DeploymentType::brelmDc), l.brelmDc()},
                                           {static_cast<int>(DeploymentType::partnerDc), l.partnerDc()},
                                           {static_cast<int>(DeploymentType::community), l.community()}};
  QVariantList chips;
  for (const auto& [kind, label] : kinds) {
    chips.append(QVariantMap{{QStringLiteral("kind"), kind},
                             {QStringLiteral("label"), label},
                             {QStringLiteral("selected"), kind == m_filter}});
  }
  return chips;
}

void ServerListController::refreshCards() {
  const l10n::AppLocalizations& l = m_language.texts();
  const QString language = m_language.code();
  QList<ServerCard> cards;
  for (const BrelmXServer& s : shownServers()) {
    cards.append(ServerCard{s.id, CountryLocalizer::flagOrNeutral(s.countryCode),
                            CountryLocalizer::getCountryName(s.countryCode.isEmpty() ? s.country : s.countryCode, l),
                            locationText(s, l), latencyText(s.latencyMs, language, l),
                            l.byName(distanceKey(s.latencyMs)), signalRole(s.latencyMs)});
  }
  m_cards.setCards(cards);
}

QString ServerListController::latencyText(const std::optional<int>& latencyMs, const QString& languageCode,
                                          const l10n::AppLocalizations& l) {
  if (!latencyMs) return QStringLiteral("--");
  return l.msLatency(ui::RtlHelper::formatNumber(languageCode, *latencyMs));
}

QString ServerListController::distanceKey(const std::optional<int>& latencyMs) {
  if (!latencyMs) return QStringLiteral("measuring");
  if (*latencyMs < 50) return QStringLiteral("latencyNearest");
  if (*latencyMs < 100) return QStringLiteral("latencyClose");
  if (*latencyMs < 200) return QStringLiteral("latencyFar");
  return QStringLiteral("latencyFarthest");
}

QString ServerListController::signalRole(const std::optional<int>& latencyMs) {
  if (!latencyMs) return QStringLiteral("dim");
  if (*latencyMs < 100) return QStringLiteral("accent");
  if (*latencyMs < 200) return QStringLiteral("neutral");
  return QStringLiteral("warning");
}

QString ServerListController::locationText(const BrelmXServer& s, const l10n::AppLocalizations& l) {
  if (s.region && !s.region->isEmpty()) {
    const QString city = CountryLocalizer::getRegionCity(s.region, l);
    if (!city.isEmpty() && city != *s.region) return city;
  }
  const QString code = (s.countryCode.isEmpty() ? s.country : s.countryCode).toUpper();
  const QString countryName = CountryLocalizer::getCountryName(code, l);
  if (!s.location.isEmpty() && s.location != countryName && s.location != s.country &&
      s.location.toLower() != code.toLower()) {
    return CountryLocalizer::getCityName(s.location, l);
  }
  const QString defaultCity = CountryLocalizer::getDefaultCityForCountry(code, l);
  if (defaultCity != code) return defaultCity;
  if (s.region && !s.region->isEmpty()) return *s.region;
  return s.name.isEmpty() ? QStringLiteral("Server") : s.name;
}

void ServerListController::screenShown() { m_servers.loadServers(); }

void ServerListController::chooseFilter(int kind) {
  if (kind == m_filter) return;
  m_filter = kind;
  refreshCards();
  emit changed();
  emit chipsChanged();
}

void ServerListController::retry() { m_servers.loadServers(); }

void ServerListController::selectCard(int index) {
  const QList<BrelmXServer> shown = shownServers();
  if (index < 0 || index >= shown.size()) return;
  runSelection(shown[index]);
}

QCoro::Task<void> ServerListController::runSelection(BrelmXServer server) {
  const std::optional<QString> token = m_actions.authToken();
  if (!token || token->isEmpty()) {
    m_actions.showError(m_language.texts().authenticationRequired());
    co_return;
  }
  m_servers.selectServer(server);
  m_actions.goToHome();
  const ConnectionSettingsProvider& s = m_settings;
  if (s.vpnProtocol() == VPNProtocol::auto_) {
    m_log.info(QStringLiteral("🚀 Using Smart Connect (Auto mode) for server selection"));
    co_await m_actions.smartConnect(server, s.userCountryCode(), preferredMimicry(s), m_actions.userId(),
                                    s.effectiveFragmentConfig());
    co_return;
  }
  m_log.info(QStringLiteral("🔌 Using specific protocol: ") + name(s.vpnProtocol()));
  co_await m_actions.connect(server, ServerConnectRequest::fromStore(s));
}

}  // namespace brelmx

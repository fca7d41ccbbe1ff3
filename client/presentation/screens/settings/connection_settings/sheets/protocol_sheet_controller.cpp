#include "presentation/screens/settings/connection_settings/sheets/protocol_sheet_controller.h"

#include <QPointer>

#include "app_localizations.h"
#include "core/network/failover_service.h"
#include "core/services/preferences_store.h"
#include "presentation/providers/connection_settings_provider.h"
#include "presentation/screens/settings/connection_settings/sheets/protocol_sheet_modes.h"
#include "presentation/screens/settings/connection_settings/sheets/region_sheet.h"

namespace brelmx {

ProtocolSheetController::ProtocolSheetController(ConnectionSettingsProvider& store, FailoverService& failover,
                                                 PreferencesStore& prefs, HintsSource hints, QObject* parent)
    : QObject(parent), m_store(store), m_failover(failover), m_prefs(prefs), m_hintsSource(std::move(hints)) {
  connect(&m_store, &ConnectionSettingsProvider::changed, this, &ProtocolSheetController::changed);
}

void ProtocolSheetController::setLanguage(const QString& language) {
  if (m_language.set(language)) emit changed();
}

QString ProtocolSheetController::cacheKey() const {
  return QStringLiteral("sc_hints_v1_") + detectedCountryCode(m_failover.userRegion()).value_or(QStringLiteral("XX"));
}

QCoro::Task<void> ProtocolSheetController::open() {
  QPointer<ProtocolSheetController> self(this);
  if (const std::optional<QString> cached = m_prefs.getString(cacheKey())) {
    const Hints decoded = Hints::parse(cached->toStdString(), nullptr, false);
    // An entry that is not a JSON object counts as none.
    if (decoded.is_object()) {
      m_hints = decoded;
      emit changed();
    }
  }
  if (m_fetchStarted) co_return;
  m_fetchStarted = true;
  const QString key = cacheKey();
  std::optional<Hints> live = co_await m_hintsSource(detectedCountryCode(m_failover.userRegion()),
                                                     QStringLiteral("desktop"));
  if (!self || !m_open || !live) co_return;
  m_hints = std::move(live);
  emit changed();
  m_prefs.setString(key, QString::fromStdString(m_hints->dump()));
}

SmartConnectRow ProtocolSheetController::smartConnect() const {
  const l10n::AppLocalizations& l = m_language.texts();
  const std::optional<QString> region = region_sheet::regionName(l, m_failover.userRegion());
  return {l.smartConnect(), region ? l.protoSmartConnectDetected(*region) : l.protoSmartConnectSubtitle(),
          m_store.vpnProtocol() == VPNProtocol::auto_};
}

QString ProtocolSheetController::recommendedTitle() const {
  const l10n::AppLocalizations& l = m_language.texts();
  const std::optional<QString> region = region_sheet::regionName(l, m_failover.userRegion());
  const QString title = region ? l.protoRecommendedForRegion(*region) : l.protoRecommendedForNetwork();
  return protocol_sheet::isLive(m_hints) ? title + QStringLiteral(" · Live") : title;
}

QVariantMap ProtocolSheetController::row(const CMode& mode) const {
  return {{QStringLiteral("id"), mode.identifier()},
          {QStringLiteral("title"), mode.title()},
          {QStringLiteral("subtitle"), m_language.texts().byName(mode.subtitleKey)},
          {QStringLiteral("icon"), mode.icon},
          {QStringLiteral("accentDark"), mode.accentColor(true)},
          {QStringLiteral("accentLight"), mode.accentColor(false)},
          {QStringLiteral("selected"), m_store.usesMode(mode.mode)}};
}

QVariantList ProtocolSheetController::sections() const {
  const UserRegion region = m_failover.userRegion();
  const bool censored = protocol_sheet::isCensored(region);
  QVariantList sections;
  const auto section = [this](const QString& title, const QList<const CMode*>& modes) {
    QVariantList rows;
    for (const CMode* mode : modes) rows.append(row(*mode));
    return QVariantMap{{QStringLiteral("title"), title}, {QStringLiteral("rows"), rows}};
  };
  const QList<const CMode*> recommended = protocol_sheet::recommendedFromHints(m_hints, region);
  if (!recommended.isEmpty()) sections.append(section(recommendedTitle(), recommended));
  const QString country = detectedCountryCode(region).value_or(QString());
  // A recommended mode is listed once, under the recommendation; a group left empty goes.
  for (CModeGroup group : protocol_sheet::orderedGroups(country, censored)) {
    group.modes.removeIf([&recommended](const CMode* mode) { return recommended.contains(mode); });
    if (!group.modes.isEmpty()) sections.append(section(group.title, group.modes));
  }
  return sections;
}

bool ProtocolSheetController::showSecurityOptions() const {
  return m_store.vpnProtocol() == VPNProtocol::brelmconnect;
}
bool ProtocolSheetController::fipsEnabled() const { return m_store.fipsEnabled(); }
bool ProtocolSheetController::ipv6Enabled() const { return m_store.ipv6Enabled(); }

void ProtocolSheetController::chooseSmartConnect() { m_store.setVpnProtocol(VPNProtocol::auto_); }

void ProtocolSheetController::chooseMode(const QString& identifier) {
  for (const CMode& mode : protocol_sheet::modes()) {
    if (mode.identifier() == identifier) m_store.applyMode(mode.mode);
  }
}

void ProtocolSheetController::setFips(bool enabled) { m_store.setFipsEnabled(enabled); }
void ProtocolSheetController::setIpv6(bool enabled) { m_store.setIpv6Enabled(enabled); }

}  // namespace brelmx

/*
 * Computes what the bridge settings page shows from the BridgeProvider at each read, so the only
 * values that change here are the language and the refresh flag. The provider's changed signal is
 * passed on as this object's own, on which QML reads the properties again. The toggle, the
 * auto-select choice and the bridge cards go the other way: they call the provider and leave the
 * new state to it.
 */
#include "presentation/screens/settings/bridge_settings/bridge_settings_controller.h"

#include <QPointer>
#include <algorithm>
#include <cmath>

#include "app_localizations.h"
#include "core/utils/country_localizer.h"
#include "presentation/providers/bridge_provider.h"
#include "presentation/widgets/guide_section_entry.h"
#include "rtl_helper.h"

namespace brelmx {

BridgeSettingsController::BridgeSettingsController(BridgeProvider& bridges, std::function<void()> back,
                                                   QObject* parent)
    : QObject(parent), m_bridges(bridges), m_back(std::move(back)) {
  // The provider is held as a bare reference, so it has to outlive this controller.
  connect(&m_bridges, &BridgeProvider::changed, this, &BridgeSettingsController::changed);
}

void BridgeSettingsController::setLanguage(const QString& language) {
  if (m_language.set(language)) emit changed();
}

bool BridgeSettingsController::showLoading() const {
  // Either load counts, but a known list wins: reloading with bridges already listed keeps the
  // body on screen.
  const bool loading = m_bridges.settingsState() == BridgeLoadingState::loading ||
                       m_bridges.serversState() == BridgeLoadingState::loading;
  return loading && m_bridges.bridgeServers().isEmpty();
}

bool BridgeSettingsController::enabled() const { return m_bridges.settings().enabled; }

bool BridgeSettingsController::autoSelect() const { return m_bridges.settings().autoSelect; }

bool BridgeSettingsController::isSaving() const { return m_bridges.isSaving(); }

// The list is for picking by hand, so it needs bridge mode on and auto-select off.
bool BridgeSettingsController::showBridgeList() const { return enabled() && !autoSelect(); }

QString BridgeSettingsController::flowStatus() const {
  const l10n::AppLocalizations& l = m_language.texts();
  return enabled() ? l.multiHopRoutingActive() : l.directConnectionMode();
}

QString BridgeSettingsController::toggleSubtitle() const {
  const l10n::AppLocalizations& l = m_language.texts();
  return enabled() ? l.trafficRoutedThroughBridge() : l.directConnectionToVpn();
}

QString BridgeSettingsController::availableText() const {
  return m_language.texts().nAvailable(m_bridges.bridgeServers().size());
}

QString BridgeSettingsController::flagOf(const BridgeServer& bridge) const {
  return CountryLocalizer::countryCodeToFlag(bridge.countryCode);
}

QString BridgeSettingsController::latencyText(const BridgeServer& bridge) const {
  // No measurement gives an empty text, which bridgeCards() takes as the cue to show online or
  // offline. The test is for presence, so a latency of 0 is still shown.
  if (!bridge.latencyMs) return {};
  return m_language.texts().msLatency(ui::RtlHelper::formatNumber(m_language.code(), *bridge.latencyMs));
}

QVariantList BridgeSettingsController::bridgeCards() const {
  const l10n::AppLocalizations& l = m_language.texts();
  const std::optional<QString>& chosen = m_bridges.settings().selectedBridgeId;
  QVariantList cards;
  for (const BridgeServer& b : m_bridges.bridgeServers()) {
    const QString latency = latencyText(b);
    // A measured latency takes the status place even when the bridge is offline; the online flag
    // is passed separately. With no chosen id, no card is marked as selected.
    cards.append(QVariantMap{{QStringLiteral("id"), b.id},
                             {QStringLiteral("flag"), flagOf(b)},
                             {QStringLiteral("country"), CountryLocalizer::getCountryName(b.countryCode, l)},
                             {QStringLiteral("online"), b.online},
                             {QStringLiteral("status"), !latency.isEmpty() ? latency : b.online ? l.online() : l.offline()},
                             {QStringLiteral("selected"), chosen && *chosen == b.id}});
  }
  return cards;
}

ChosenBridge BridgeSettingsController::chosenBridge() const {
  // A default ChosenBridge has shown false, so bridge mode off and a missing bridge both hide the
  // card.
  if (!enabled()) return {};
  const l10n::AppLocalizations& l = m_language.texts();
  const bool recommended = autoSelect();
  const std::optional<BridgeServer> bridge = recommended ? m_bridges.recommendedBridge() : m_bridges.selectedBridge();
  if (!bridge) return {};
  // The values are matched to the fields of ChosenBridge by position, so a reordered field there
  // needs the same change here.
  return {true,
          recommended ? QStringLiteral("recommended") : QStringLiteral("selected"),
          recommended ? l.recommended() : l.selected(),
          flagOf(*bridge),
          CountryLocalizer::getCountryName(bridge->countryCode, l),
          bridge->online,
          bridge->online ? l.online() : l.offline(),
          latencyText(*bridge)};
}

QVariantList BridgeSettingsController::guideSections() const {
  const l10n::AppLocalizations& l = m_language.texts();
  return {guideSectionEntry(l.bridgeGuideWhatIsBridgeMode(), l.bridgeGuideWhatIsBridgeModeDesc(), "branching_paths.svg"),
          guideSectionEntry(l.bridgeGuideWhenToUse(), l.bridgeGuideWhenToUseDesc(), "blocked.svg"),
          guideSectionEntry(l.bridgeGuideAutoSelect(), l.bridgeGuideAutoSelectDesc(), "sparkle.svg"),
          guideSectionEntry(l.bridgeGuidePerformance(), l.bridgeGuidePerformanceDesc(), "speedometer.svg")};
}

// Each arrow starts 0.33 of a cycle after the one before, climbs from 30 % to full over the next
// 0.33, and stays full until its turn comes round again. For arrow 1 at t = 0.5, v is 0.17 and the
// alpha is (0.17 / 0.33 * 0.7 + 0.3) * 255, cut to 168. The steady value is 76.
int BridgeSettingsController::arrowAlpha(double t, int arrow, bool bridging) {
  if (!bridging) return static_cast<int>(0.3 * 255);
  const double phase = std::clamp(arrow, 0, 2) * 0.33;
  double v = std::fmod(t - phase, 1.0);
  // fmod keeps the sign, so an arrow whose turn has not come yet is negative and is moved to the
  // end of the previous cycle. Arrow 2 at t = 0.5 goes from -0.16 to 0.84, is clamped to 0.33 and
  // gives 255.
  if (v < 0) v += 1.0;
  v = std::clamp(v, 0.0, 0.33);
  return static_cast<int>((v / 0.33 * 0.7 + 0.3) * 255);
}

void BridgeSettingsController::screenShown() { m_bridges.initialize(); }

QCoro::Task<void> BridgeSettingsController::refresh() {
  // The page can go away while the provider loads, so the guard is tested before any member is
  // touched again.
  QPointer<BridgeSettingsController> self(this);
  // Set and announced before the wait, so the page sees the refresh while it runs.
  m_refreshing = true;
  emit changed();
  co_await m_bridges.refresh();
  if (!self) co_return;
  m_refreshing = false;
  emit changed();
}

QCoro::Task<void> BridgeSettingsController::switchEnabled() {
  if (m_bridges.isSaving()) co_return;
  // The new value is read before the wait, and nothing of this object is used after it, so no
  // guard is needed as in refresh().
  co_await m_bridges.setEnabled(!enabled());
}

void BridgeSettingsController::chooseAutoSelect(bool autoSelect) { m_bridges.setAutoSelect(autoSelect); }

void BridgeSettingsController::chooseBridge(const QString& bridgeId) { m_bridges.selectBridge(bridgeId); }

}  // namespace brelmx

/*
 * Turns the provider's static-IP state into the strings, maps and lists that QML binds to, and
 * turns taps into provider calls or calls on the supplied actions. The getters work out their
 * answer from the provider and the chosen language at each read, so `changed` has to follow a
 * change in either before the screen reads them again. The dashboard may be absent, and the
 * getters that need it then give an empty or false value. Work that can outlast the screen carries
 * a lifetime watch.
 */
#include "features/static_ip/screens/static_ip_screen_controller.h"

#include <algorithm>

#include "core/utils/busy_flag.h"
#include "features/static_ip/static_ip_provider.h"
#include "app_localizations.h"
#include "presentation/theme/rtl_helper.h"

namespace brelmx {

namespace {

// Indexed by the numeric value of a subscription's plan type, so the order has to match that enum,
// counted from zero. The names stay English whatever the screen language.
const char* const kPlanNames[] = {"Personal", "Pro", "Multi-Region", "Business", "Enterprise"};

}  // namespace

// The provider is held by reference and has to outlive the controller.
StaticIpScreenController::StaticIpScreenController(StaticIpProvider& provider, Actions actions, QObject* parent)
    : QObject(parent), m_provider(provider), m_actions(std::move(actions)) {
  // Signal to signal: whatever the provider changes makes QML read all the properties again, since
  // they share this one notifier.
  connect(&m_provider, &StaticIpProvider::changed, this, &StaticIpScreenController::changed);
}

QString StaticIpScreenController::countryFlag(const QString& code) {
  if (code.size() != 2) return QStringLiteral("🌐");
  QString flag;
  for (const QChar c : code) {
    // Maps A to Z onto the 26 regional-indicator code points. For "US", U is 0x14 past A and gives
    // 0x1F1FA, S is 0x12 past A and gives 0x1F1F8; the font draws the pair as one flag. The
    // letters must be upper-case, as others land outside that range.
    const char32_t point = 0x1F1E6 + (c.unicode() - 0x41);
    // These code points lie above 0xFFFF and take two UTF-16 units each, so a two-letter code
    // yields four QChars.
    flag += QString::fromUcs4(&point, 1);
  }
  return flag;
}

std::vector<RegionAvailability> StaticIpScreenController::offeredRegions(const StaticIpDashboard& dashboard) {
  std::vector<RegionAvailability> offered;
  for (const RegionAvailability& region : dashboard.availableRegions) {
    // An allocation blocks its region whatever its status. With regions A, B and C, where B has no
    // capacity and C is held, the result is A alone.
    const bool held = std::any_of(dashboard.allocations.begin(), dashboard.allocations.end(),
                                  [&](const StaticIpAllocation& a) { return a.region == region.region; });
    if (region.hasCapacity && !held) offered.push_back(region);
  }
  return offered;
}

QVariantMap StaticIpScreenController::statusBadge(StaticIpAllocationStatus status) {
  static const std::pair<const char*, const char*> kBadges[] = {
      {"Pending", "success"}, {"Configuring", "brand"}, {"Active", "success"}, {"Suspended", "error"}, {"Released", "muted"}};
  // The status value is the index into the table, so a new status needs its row at the matching
  // position.
  const auto& [word, role] = kBadges[static_cast<int>(status)];
  return {{QStringLiteral("text"), QString::fromLatin1(word)}, {QStringLiteral("role"), QString::fromLatin1(role)}};
}

void StaticIpScreenController::setLanguage(const QString& language) {
  if (m_language.set(language)) emit changed();
}

QString StaticIpScreenController::number(qint64 value) const {
  return ui::RtlHelper::formatNumber(m_language.code(), QVariant::fromValue(value));
}

QString StaticIpScreenController::body() const {
  // Tested before the loading state: once a dashboard has loaded, a reload or a failed reload
  // leaves the cards on screen instead of replacing them with the spinner or error body.
  if (m_provider.dashboard()) return QStringLiteral("content");
  switch (m_provider.loadingState()) {
    case StaticIpLoadingState::loading:
      return QStringLiteral("loading");
    case StaticIpLoadingState::error:
      return QStringLiteral("error");
    // Without a dashboard this is reached before the first load starts.
    default:
      return QStringLiteral("content");
  }
}

QString StaticIpScreenController::errorText() const {
  return m_provider.error().value_or(m_language.texts().unknownError());
}

bool StaticIpScreenController::subscribed() const {
  const auto& dashboard = m_provider.dashboard();
  return dashboard && dashboard->subscription;
}

QVariantMap StaticIpScreenController::subscription() const {
  const auto& dashboard = m_provider.dashboard();
  if (!dashboard || !dashboard->subscription) return {};
  const StaticIpSubscription& s = *dashboard->subscription;
  const auto& l = m_language.texts();
  // The first row reads as used over included, such as 2/5 for two regions used out of five, with
  // the digits formatted for the language.
  QVariantList rows{
      QVariantMap{{"label", l.regionsLabel()}, {"value", number(s.regionsUsed) + QStringLiteral("/") + number(s.regionsIncluded)}},
      QVariantMap{{"label", l.portForwardsPerRegionLabel()}, {"value", number(s.portForwardsPerRegion)}}};
  // A subscription without an expiry date gets two rows instead of three.
  if (s.expiresAt) {
    rows.append(QVariantMap{{"label", l.expiresLabel()},
                            {"value", ui::RtlHelper::formatDate(m_language.code(), *s.expiresAt, QStringLiteral("yMd"))}});
  }
  return {{"plan", QString::fromLatin1(kPlanNames[static_cast<int>(s.planType)])},
          {"status", s.status},
          {"price", QStringLiteral("$") + ui::RtlHelper::formatDouble(m_language.code(), s.priceMonthly, 2)},
          {"period", QStringLiteral("/") + l.month()},
          {"rows", rows}};
}

QVariantList StaticIpScreenController::allocations() const {
  QVariantList cards;
  const auto& l = m_language.texts();
  for (const StaticIpAllocation& a : m_provider.allocations()) {
    // Looked up among the dashboard's available regions, so it is empty for an allocation whose
    // region is not listed there.
    const std::optional<RegionAvailability> region = m_provider.getRegionInfo(a.region);
    // The second chip shows the port forwards still free: 5 included plus 2 from add-ons minus 3
    // used gives 4.
    QVariantList chips{QVariantMap{{"icon", "transfer_vertical"}, {"text", l.portsCountLabel(qint64(a.portForwardRules.size()))}},
                       QVariantMap{{"icon", "add_circle"},
                                   {"text", l.availableCountLabel(a.portForwardsIncluded + a.portForwardsFromAddons -
                                                                  a.portForwardsUsed)}}};
    if (region && region->latencyMs) {
      chips.append(QVariantMap{{"icon", "bolt"}, {"text", l.msLatency(number(*region->latencyMs))}});
    }
    // For an unlisted region the card falls back to the US flag and shows the raw region value as
    // its title.
    cards.append(QVariantMap{{"id", a.id},
                             {"flag", countryFlag(region ? region->countryCode : QStringLiteral("US"))},
                             {"title", region ? region->displayName : a.region},
                             {"address", a.publicIp},
                             {"badge", statusBadge(a.status)},
                             {"chips", chips}});
  }
  return cards;
}

bool StaticIpScreenController::showRegionSelector() const {
  const auto& dashboard = m_provider.dashboard();
  // With 3 regions included and 3 used the difference is 0 and the selector hides; regions() does
  // not test this itself.
  return dashboard && dashboard->subscription &&
         dashboard->subscription->regionsIncluded - dashboard->subscription->regionsUsed > 0;
}

QVariantList StaticIpScreenController::regions() const {
  QVariantList tiles;
  if (!m_provider.dashboard()) return tiles;
  const auto& l = m_language.texts();
  for (const RegionAvailability& r : offeredRegions(*m_provider.dashboard())) {
    QString subtitle = number(r.availableCount) + QLatin1Char(' ') + l.ipsAvailable();
    if (r.latencyMs) subtitle += QStringLiteral(" - ") + l.msLatency(number(*r.latencyMs));
    // The busy mark comes from the provider's one processing flag, so all tiles turn busy
    // together, whichever change is running.
    tiles.append(QVariantMap{{"region", r.region}, {"flag", countryFlag(r.countryCode)}, {"title", r.displayName},
                             {"subtitle", subtitle}, {"busy", m_provider.isProcessing()}});
  }
  return tiles;
}

bool StaticIpScreenController::isProcessing() const { return m_provider.isProcessing(); }

QVariantList StaticIpScreenController::guideSections() const {
  const auto& l = m_language.texts();
  const auto section = [](const QString& title, const QString& content, const char* icon) {
    return QVariantMap{{"title", title}, {"content", content}, {"icon", QString::fromLatin1(icon)}};
  };
  // The first line of the use-case text serves as that section's title, without its bullet, while
  // the content keeps the full text.
  QString useCases = l.portForwardingUseCases().section(QLatin1Char('\n'), 0, 0);
  useCases.remove(QStringLiteral("• "));
  QString guide = l.portForwardingGuide();
  guide.remove(QStringLiteral(" Guide"));
  // These titles are cut from existing texts by matching English words; a text without the match
  // passes through unchanged.
  QString what = l.whatIsPortForwarding();
  what.replace(QStringLiteral("Port Forwarding"), l.staticIp());
  return {section(what, l.portForwardingDescription(), "assets/icons/map_point.svg"),
          section(useCases, l.portForwardingUseCases(), "assets/icons/shield_check.svg"),
          section(guide, l.howItWorksSteps(), "assets/icons/transfer_vertical.svg"),
          section(l.requirements(), l.portForwardingRequirements(), "assets/icons/globe.svg")};
}

void StaticIpScreenController::screenShown() { m_provider.loadDashboard(); }

QCoro::Task<void> StaticIpScreenController::refreshNow() {
  return whileBusy(m_refreshing, m_lifetime.watch(), [this] { emit changed(); }, m_provider.refresh());
}

void StaticIpScreenController::copyAddress(const QString& address) {
  m_actions.clipboard(address);
  m_actions.message(m_language.texts().ipCopiedToClipboard(), QStringLiteral("info"));
}

// The region is taken by value so that it lives in the coroutine frame; the caller does not wait
// for the end.
QCoro::Task<void> StaticIpScreenController::allocateNow(QString region) {
  const Lifetime::Watch watch = m_lifetime.watch();
  const AllocationResult result = co_await m_provider.allocateStaticIp(std::move(region));
  // The screen may have closed during the request, so no member may be touched until the watch has
  // been asked.
  if (!watch.alive()) co_return;
  const auto& l = m_language.texts();
  // The result's own message wins over the general text. A failure the provider caught arrives
  // here as a result with `success` false and the exception's text as its message.
  m_actions.message(result.message.value_or(result.success ? l.success() : l.error()),
                    result.success ? QStringLiteral("success") : QStringLiteral("error"));
}

}  // namespace brelmx

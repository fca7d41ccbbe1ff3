#include "features/smart_dns/screens/dns_settings_controller.h"

#include "app_localizations.h"
#include "core/config/environment_config.h"
#include "core/platform/desktop_share.h"
#include "core/utils/backend_l10n.h"
#include "core/utils/country_localizer.h"
#include "core/utils/validators.h"
#include "features/smart_dns/dns_provider.h"
#include "features/smart_dns/screens/dns_address_choice.h"
#include "features/smart_dns/screens/service_logo.h"
#include "features/smart_dns/screens/streaming_regions.h"
#include "presentation/localization/app_message_lookup.h"
#include "rtl_helper.h"

namespace brelmx {

namespace {

const char* const kTabIcons[] = {"assets/icons/settings.svg", "assets/icons/devices.svg", "assets/icons/play_circle.svg",
                                 "assets/icons/global.svg"};

struct CategoryLook {
  const char* name;
  const char* icon;
  const char* role;
};

// By the category's name in lower case, not trimmed.
const CategoryLook kCategoryLooks[] = {
    {"banking & financial services", "assets/icons/bank.svg", "accent"},
    {"payment networks & psps", "assets/icons/card.svg", "pink"},
    {"government services", "assets/icons/shield_check.svg", "pink"},
    {"healthcare services", "assets/icons/medical.svg", "pink"},
    {"telecommunications", "assets/icons/tower.svg", "accent"},
    {"e-commerce", "assets/icons/bag.svg", "pink"},
    {"travel & booking", "assets/icons/plain_2.svg", "pink"},
    {"education", "assets/icons/school.svg", "red"},
    {"media & entertainment", "assets/icons/play_circle.svg", "red"},
};

QString deviceIcon(const std::optional<QString>& type) {
  static const QHash<QString, QString> icons{
      {"tv", "assets/icons/tv.svg"},         {"router", "assets/icons/router.svg"},
      {"console", "assets/icons/gamepad.svg"}, {"phone", "assets/icons/smartphone.svg"},
      {"tablet", "assets/icons/iphone.svg"}, {"computer", "assets/icons/laptop.svg"}};
  return icons.value(type.value_or(QString()).toLower(), QStringLiteral("assets/icons/devices.svg"));
}

}  // namespace

DnsSettingsController::DnsSettingsController(DnsProvider& provider, Actions actions, QObject* parent)
    : QObject(parent), m_provider(provider), m_actions(std::move(actions)) {
  connect(&m_provider, &DnsProvider::changed, this, &DnsSettingsController::changed);
}

void DnsSettingsController::setLanguage(const QString& language) {
  if (m_language.set(language)) emit changed();
}

QString DnsSettingsController::tabIcon(int index) {
  return QString::fromLatin1(index >= 0 && index < 4 ? kTabIcons[index] : kTabIcons[0]);
}

QString DnsSettingsController::logoOrigin() { return EnvironmentConfig::productionApiOrigin(); }

QString DnsSettingsController::number(qint64 value) const {
  return ui::RtlHelper::formatNumber(m_language.code(), QVariant::fromValue(value));
}

bool DnsSettingsController::showLoading() const {
  const DnsLoadingState states[] = {m_provider.streamingLoadingState(), m_provider.regionalLoadingState(),
                                    m_provider.rulesLoadingState(), m_provider.whitelistLoadingState()};
  const bool loading = std::find(std::begin(states), std::end(states), DnsLoadingState::loading) != std::end(states);
  return loading && m_provider.streamingCategories().empty() && m_provider.regionalCategories().empty();
}

QVariantList DnsSettingsController::tabs() const {
  const auto& l = m_language.texts();
  const QString labels[] = {l.setup(), l.whitelist(), l.streaming(), l.regional()};
  QVariantList list;
  for (int i = 0; i < 4; ++i) {
    list.append(QVariantMap{{"label", labels[i]}, {"icon", tabIcon(i)}, {"selected", i == m_selectedTab}});
  }
  return list;
}

QVariantList DnsSettingsController::guideSections() const {
  const auto& l = m_language.texts();
  const auto section = [](const QString& title, const QString& content, const char* icon) {
    return QVariantMap{{"title", title}, {"content", content}, {"icon", QString::fromLatin1(icon)}};
  };
  return {section(l.whatIsSmartDns(), l.smartDnsDescription(), "assets/icons/global.svg"),
          section(l.streamingServicesGuide(), l.streamingServicesGuideContent(), "assets/icons/play_circle.svg"),
          section(l.regionalServicesGuide(), l.regionalServicesGuideContent(), "assets/icons/location.svg"),
          section(l.ipWhitelistGuide(), l.ipWhitelistGuideContent(), "assets/icons/devices.svg"),
          section(l.tipsGuide(), l.tipsGuideContent(), "assets/icons/info_circle.svg")};
}

bool DnsSettingsController::protectionOn() const { return m_provider.isDnsVpnEnabled(); }

QString DnsSettingsController::statusLine() const {
  const auto [primary, secondary] = DnsAddressChoice::forStatusLine(m_provider.regionalServers());
  return primary + QStringLiteral("  •  ") + secondary;
}

QString DnsSettingsController::latencyCaption(const DnsRegionalServer& server) const {
  // The backend names the city in English: the language's own name where the catalogue has one.
  const QString city = CountryLocalizer::getCityName(server.location, m_language.texts());
  if (!server.latency) return city;
  return city + QStringLiteral(" • ") + m_language.texts().msLatency(number(*server.latency));
}

DnsCardAddresses DnsSettingsController::addresses() const {
  const auto [primary, secondary] = DnsAddressChoice::forCard(m_provider.regionalServers(), m_provider.config());
  return {primary.address, primary.server ? latencyCaption(*primary.server) : QString(), secondary.address,
          secondary.server ? latencyCaption(*secondary.server) : QString()};
}

QVariantList DnsSettingsController::platforms() const {
  const auto& l = m_language.texts();
  const auto platform = [this](const QString& name, const char* icon, const QStringList& steps) {
    QVariantList numbered;
    for (int i = 0; i < steps.size(); ++i) numbered.append(QVariantMap{{"number", number(i + 1)}, {"text", steps[i]}});
    return QVariantMap{{"name", name}, {"icon", QString::fromLatin1(icon)}, {"steps", numbered}};
  };
  return {platform(l.iPhoneIpad(), "assets/icons/iphone.svg",
                   {l.goToSettingsWifi(), l.tapInfoNextToNetwork(), QStringLiteral("Tap Configure DNS → Manual"),
                    l.enterOurDnsServers()}),
          platform(l.androidLabel(), "assets/icons/smartphone.svg",
                   {l.goToSettingsWifi(), l.longPressNetworkModify(), l.changeIpSettingsStatic(), l.enterOurDnsServers()}),
          platform(l.smartTvPlatform(), "assets/icons/tv.svg",
                   {l.goToNetworkSettings(), l.selectYourConnection(), l.changeDnsManual(), l.enterOurDnsServers()}),
          platform(l.routerPlatform(), "assets/icons/router.svg",
                   {l.accessRouterAdminPanel(), l.findDnsSettingsWan(), l.setDnsManually(), l.saveAndRebootRouter()})};
}

QVariantMap DnsSettingsController::statusCard() const {
  const auto& l = m_language.texts();
  const std::size_t active = m_provider.activeWhitelistedIps().size();
  qint64 enabledServices = 0;
  for (const DnsServiceCategory& c : m_provider.streamingCategories()) {
    enabledServices += std::count_if(c.services.begin(), c.services.end(), [](const DnsService& s) { return s.enabled; });
  }
  const bool inUse = active > 0;
  return {{"inUse", inUse},
          {"title", inUse ? l.smartDnsActive() : l.setupRequiredStatus()},
          {"subtitle", inUse ? l.nIpsWhitelisted(qint64(active)) : l.addIpToStart()},
          {"services", QString::number(enabledServices)},
          {"whitelisted", number(qint64(active))}};
}

QString DnsSettingsController::whitelistCount() const {
  const std::size_t count = m_provider.whitelistedIps().size();
  return count ? m_language.texts().nWhitelistedIps(qint64(count)) : QString();
}

QVariantList DnsSettingsController::whitelistEntries() const {
  const auto& l = m_language.texts();
  QVariantList list;
  for (const DnsWhitelistedIp& ip : m_provider.whitelistedIps()) {
    const bool expired = ip.isExpired();
    const QString status = expired ? QStringLiteral("expired") : (ip.active ? QStringLiteral("active") : QStringLiteral("paused"));
    const QString statusText = expired ? l.ipExpired() : (ip.active ? l.ipActive() : l.ipPaused());
    QString expiry;
    if (ip.expiresAt) {
      const QDateTime at = DnsWhitelistedIp::parseIsoTime(*ip.expiresAt);
      // The date of the zone the text names, written in the language's short form.
      const QString date = at.isValid() ? ui::RtlHelper::formatDate(m_language.code(), QDateTime(at.date(), QTime(12, 0)))
                                        : *ip.expiresAt;
      expiry = expired ? l.expiredOnDate(date) : l.expiresOnDate(date);
    }
    list.append(QVariantMap{{"key", ip.id ? QString::number(*ip.id) : ip.ipAddress},
                            {"id", ip.id ? QVariant(*ip.id) : QVariant::fromValue(nullptr)},
                            {"title", ip.label.value_or(ip.ipAddress)},
                            {"address", ip.ipAddress},
                            {"status", status},
                            {"statusText", statusText},
                            {"expiry", expiry},
                            {"expired", expired},
                            {"active", ip.active},
                            {"deviceIcon", deviceIcon(ip.deviceType)}});
  }
  return list;
}

QString DnsSettingsController::streamingCount() const {
  const std::vector<DnsService> all = m_provider.allStreamingServices();
  const auto on = std::count_if(all.begin(), all.end(), [this](const DnsService& s) {
    return m_provider.isServiceEnabled(s.id, DnsServiceType::streaming);
  });
  return m_language.texts().servicesEnabledCount(number(on), number(qint64(all.size())));
}

DnsRegionButton DnsSettingsController::regionButton() const {
  const auto& region = m_provider.selectedRegion();
  return {region.has_value(), region ? StreamingRegions::countryName(*region, m_language.texts()) : m_language.texts().allRegions()};
}

QVariantList DnsSettingsController::regionPicker() const {
  const auto& l = m_language.texts();
  const auto& selected = m_provider.selectedRegion();
  QVariantList list{QVariantMap{
      {"region", QString()}, {"label", l.allRegions()}, {"icon", "assets/icons/global.svg"}, {"selected", !selected}}};
  for (const QString& code : StreamingRegions::uniqueRegions(m_provider.allStreamingServices())) {
    list.append(QVariantMap{{"region", code},
                            {"label", StreamingRegions::countryName(code, l)},
                            {"icon", "assets/icons/flag.svg"},
                            {"selected", selected == code}});
  }
  return list;
}

bool DnsSettingsController::streamingGrouped() const {
  return m_provider.searchQuery().isEmpty() && !m_provider.selectedRegion();
}

QVariantMap DnsSettingsController::logoMap(const std::optional<QString>& icon, const QString& name) const {
  const ServiceLogo logo = ServiceLogo::of(icon, name, logoOrigin());
  const char* kinds[] = {"image", "letter", "empty"};
  return {{"kind", QString::fromLatin1(kinds[int(logo.kind)])}, {"url", logo.url}, {"svg", logo.svg}, {"letter", logo.letter}};
}

QVariantMap DnsSettingsController::streamingCard(const DnsService& service) const {
  const bool on = m_provider.isServiceEnabled(service.id, DnsServiceType::streaming);
  const std::optional<DnsUserRule> rule = m_provider.getRuleForService(service.id);
  std::optional<QString> chosen = rule ? rule->preferredRegion : std::nullopt;
  if (!chosen && !service.regions.isEmpty()) chosen = service.regions.first();
  QVariantList chips;
  const bool selector = on && service.regions.size() > 1;
  const qsizetype shown = selector ? service.regions.size() : (on ? 0 : std::min<qsizetype>(5, service.regions.size()));
  for (qsizetype i = 0; i < shown; ++i) {
    const QString& code = service.regions[i];
    chips.append(QVariantMap{{"code", code}, {"flag", StreamingRegions::flag(code)}, {"selected", selector && chosen == code}});
  }
  return {{"id", service.id},
          {"name", service.name},
          {"description", ServiceLogo::showsDescription(service.description) ? *service.description : QString()},
          {"logo", logoMap(service.icon, service.name)},
          {"enabled", on},
          {"selector", selector},
          {"chips", chips}};
}

QVariantList DnsSettingsController::streamingSections() const {
  const auto& l = m_language.texts();
  QVariantList sections;
  const auto cardsOf = [this](const std::vector<DnsService>& services) {
    QVariantList cards;
    for (const DnsService& s : services) cards.append(streamingCard(s));
    return cards;
  };
  if (streamingGrouped()) {
    for (const StreamingRegions::Section& section : StreamingRegions::sections(m_provider.allStreamingServices())) {
      sections.append(QVariantMap{{"header", StreamingRegions::countryName(section.code, l).toUpper()},
                                  {"cards", cardsOf(section.services)}});
    }
    return sections;
  }
  // A query overrides the region filter.
  const std::vector<DnsService> listed = m_provider.searchQuery().isEmpty() ? m_provider.servicesForSelectedRegion()
                                                                            : m_provider.filteredStreamingServices();
  if (!listed.empty()) sections.append(QVariantMap{{"header", QString()}, {"cards", cardsOf(listed)}});
  return sections;
}

QString DnsSettingsController::regionalCount() const {
  const std::vector<DnsRegionalService> all = m_provider.allRegionalServices();
  const auto on = std::count_if(all.begin(), all.end(), [this](const DnsRegionalService& s) {
    return m_provider.isServiceEnabled(s.id, DnsServiceType::regional);
  });
  return m_language.texts().servicesEnabledCount(number(on), number(qint64(all.size())));
}

QVariantList DnsSettingsController::regionalCategories() const {
  const AppMessageLookup lookup(m_language.name());
  QVariantList list;
  for (const DnsRegionalCategory& category : m_provider.regionalCategories()) {
    QString icon = QStringLiteral("assets/icons/widget.svg");
    QString role = QStringLiteral("accent");
    for (const CategoryLook& look : kCategoryLooks) {
      if (category.name.toLower() == QLatin1String(look.name)) {
        icon = QString::fromLatin1(look.icon);
        role = QString::fromLatin1(look.role);
      }
    }
    QVariantList services;
    for (const DnsRegionalService& s : category.services) {
      services.append(QVariantMap{{"id", s.id},
                                  {"name", s.name},
                                  {"description", ServiceLogo::showsDescription(s.description) ? *s.description : QString()},
                                  {"logo", logoMap(s.icon, s.name)},
                                  {"enabled", m_provider.isServiceEnabled(s.id, DnsServiceType::regional)}});
    }
    const QString key = categoryKey(category);
    list.append(QVariantMap{{"key", key},
                            {"open", m_openCategories.contains(key)},
                            {"title", BackendL10n::dnsCategory(category.name, lookup)},
                            {"subtitle", m_language.texts().servicesCount(number(qint64(category.services.size())))},
                            {"icon", icon},
                            {"role", role},
                            {"services", services}});
  }
  return list;
}

QString DnsSettingsController::categoryKey(const DnsRegionalCategory& category) {
  return category.id.isEmpty() ? category.name : category.id;
}

void DnsSettingsController::toggleCategory(const QString& key) {
  if (!m_openCategories.remove(key)) m_openCategories.insert(key);
  emit changed();
}

void DnsSettingsController::screenShown() { m_provider.initialize(); }

void DnsSettingsController::selectTab(int index) {
  m_selectedTab = index;
  emit changed();
  emit tabRequested(index);
}

void DnsSettingsController::pageShown(int index) {
  if (index == m_selectedTab) return;
  m_selectedTab = index;
  emit changed();
}

void DnsSettingsController::toggleSearch() {
  m_searchExpanded = !m_searchExpanded;
  if (!m_searchExpanded) {
    m_searchText.clear();
    m_provider.searchServices(QString());
  }
  emit changed();
}

void DnsSettingsController::setSearchText(const QString& text) {
  m_searchText = text;
  m_provider.searchServices(text);
}

void DnsSettingsController::setStreamingEnabled(const QString& serviceId, bool on) {
  m_provider.setServiceEnabled(serviceId, DnsServiceType::streaming, on);
}

void DnsSettingsController::chooseStreamingRegion(const QString& serviceId, const QString& region) {
  m_provider.setServiceEnabled(serviceId, DnsServiceType::streaming, true, region);
}

void DnsSettingsController::setRegionalEnabled(const QString& serviceId, bool on) {
  m_provider.setServiceEnabled(serviceId, DnsServiceType::regional, on);
}

QCoro::Task<void> DnsSettingsController::switchAll(bool regional, bool enable) {
  const Lifetime::Watch alive = m_lifetime.watch();
  const DnsServiceType type = regional ? DnsServiceType::regional : DnsServiceType::streaming;
  DnsActionResult result;
  if (enable) {
    result = co_await m_provider.enableAllServices(type);
  } else {
    result = co_await m_provider.disableAllServices(type);
  }
  if (!alive.alive()) co_return;
  const auto& l = m_language.texts();
  if (!result.success) {
    say(result.message.value_or(QString()), true);
  } else if (regional) {
    say(enable ? l.allRegionalServicesEnabled() : l.allRegionalServicesDisabled());
  } else {
    say(enable ? l.allServicesEnabled() : l.allServicesDisabled());
  }
}

void DnsSettingsController::pickRegion(const QString& region) {
  m_provider.setSelectedRegion(region.isEmpty() ? std::nullopt : std::optional(region));
}

void DnsSettingsController::quickStep(int number) {
  if (number == 1) selectTab(1);
  if (number == 2) openConfigSheet();
  if (number == 3) selectTab(2);
}

void DnsSettingsController::openConfigSheet() {
  const auto [primary, secondary] = DnsAddressChoice::forCard(m_provider.regionalServers(), m_provider.config());
  m_configSheet = {{"primary", primary.address}, {"secondary", secondary.address}};
  emit changed();
  emit configSheetRequested();
}

void DnsSettingsController::writeClipboard(const QString& text) {
  if (m_actions.clipboard) {
    m_actions.clipboard(text);
  } else {
    copyTextToClipboard(text);
  }
}

void DnsSettingsController::copyAddress(const QString& address) {
  writeClipboard(address);
  say(m_language.texts().copiedToClipboard());
}

void DnsSettingsController::copySheetAddress(const QString& label, const QString& address) {
  writeClipboard(address);
  say(m_language.texts().labelCopied(label));
}

void DnsSettingsController::copyBoth() {
  writeClipboard(QStringLiteral("Primary: ") + m_configSheet.value("primary").toString() + QStringLiteral("\nSecondary: ") +
                 m_configSheet.value("secondary").toString());
  say(m_language.texts().dnsAddressesCopied());
}

QCoro::Task<void> DnsSettingsController::toggleProtectionNow() {
  // The outcome is not shown: the card follows the provider's flag.
  const DnsActionResult result = co_await m_provider.toggleDnsVpn();
  Q_UNUSED(result);
}

QString DnsSettingsController::manualAddressError(const QString& address) const {
  const QString trimmed = address.trimmed();
  return trimmed.isEmpty() || Validators::isIpAddress(trimmed) ? QString() : m_language.texts().invalidIpAddress();
}

QCoro::Task<void> DnsSettingsController::addManualNow(QString address, QString label, QString deviceType) {
  const QString trimmed = address.trimmed();
  if (trimmed.isEmpty()) co_return;
  const Lifetime::Watch alive = m_lifetime.watch();
  if (!Validators::isIpAddress(trimmed)) {
    say(m_language.texts().failedToAddIp(), true);
    co_return;
  }
  // Named before the wait: GCC 12 breaks a ?: temporary inside a co_await's operand.
  const std::optional<QString> givenLabel = label.isEmpty() ? std::nullopt : std::optional(label);
  const std::optional<DnsWhitelistedIp> added = co_await m_provider.whitelistIp(trimmed, givenLabel, deviceType);
  if (!alive.alive()) co_return;
  if (added) {
    say(m_language.texts().ipAddedSuccess(added->ipAddress));
  } else {
    say(m_language.texts().failedToAddIp(), true);
  }
}

QCoro::Task<void> DnsSettingsController::addCurrentNow(QString label, QString deviceType) {
  const Lifetime::Watch alive = m_lifetime.watch();
  const std::optional<QString> givenLabel = label.isEmpty() ? std::nullopt : std::optional(label);
  const std::optional<DnsWhitelistedIp> added = co_await m_provider.whitelistCurrentIp(deviceType, givenLabel);
  if (!alive.alive()) co_return;
  if (added) {
    say(m_language.texts().ipAddedSuccess(added->ipAddress));
  } else {
    say(m_language.texts().failedToAddIp(), true);
  }
}

std::optional<qint64> DnsSettingsController::entryId(const QVariant& id) {
  if (!id.isValid() || id.isNull()) return std::nullopt;
  bool ok = false;
  const qint64 value = id.toLongLong(&ok);
  return ok ? std::optional(value) : std::nullopt;
}

void DnsSettingsController::setEntryActive(const QVariant& id, bool active) {
  if (const std::optional<qint64> known = entryId(id)) m_provider.updateWhitelistedIp(*known, active);
}

QCoro::Task<void> DnsSettingsController::removeEntryNow(QVariant id) {
  const std::optional<qint64> known = entryId(id);
  if (!known) co_return;
  const Lifetime::Watch alive = m_lifetime.watch();
  const bool removed = co_await m_provider.removeWhitelistedIp(*known);
  if (!alive.alive()) co_return;
  if (removed) {
    say(m_language.texts().ipRemovedFromWhitelist());
  } else {
    say(m_language.texts().failedToRemoveIpError(m_provider.errorMessage().value_or(QString())), true);
  }
}

}  // namespace brelmx

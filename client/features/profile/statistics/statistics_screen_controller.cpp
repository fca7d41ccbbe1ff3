#include "features/profile/statistics/statistics_screen_controller.h"

#include <QCoroTask>
#include <algorithm>

#include "app_localizations.h"
#include "core/constants/mimicry_protocols.h"
#include "core/utils/clock.h"
#include "core/utils/country_localizer.h"

namespace brelmx {

namespace {

QVariantMap statisticsRow(const QString& label, const QString& value, const QString& role = QStringLiteral("text")) {
  return {{"label", label}, {"value", value}, {"role", role}};
}

// The disguise in effect: none, the "none" profile and a road that does not apply it are the same.
std::optional<MimicryProtocol> disguiseOf(const StatisticsScreenController::Connection& c) {
  if (!c.disguise || *c.disguise == MimicryProtocol::none) return std::nullopt;
  if (!statistics::appliesDisguise(c.protocol, c.transports)) return std::nullopt;
  return c.disguise;
}

}  // namespace

StatisticsScreenController::StatisticsScreenController(Clock& clock, StatisticsEndpoints endpoints, Actions actions,
                                                       QObject* parent)
    : QObject(parent), m_clock(clock), m_endpoints(std::move(endpoints)), m_actions(std::move(actions)) {}

StatisticsScreenController::~StatisticsScreenController() = default;

void StatisticsScreenController::setLanguage(const QString& language) {
  if (m_language.set(language)) emit changed();
}

void StatisticsScreenController::setDark(bool dark) {
  if (m_dark == dark) return;
  m_dark = dark;
  emit changed();
}

StatisticsScreenController::Connection StatisticsScreenController::now() const {
  return m_actions.connection ? m_actions.connection() : Connection{};
}

void StatisticsScreenController::screenShown() {
  m_wasConnected = now().connected;
  fetchRealIp();
  if (!m_timer) {
    m_timer = m_clock.createTimer(this);
    connect(m_timer.get(), &ClockTimer::timeout, this, &StatisticsScreenController::tick);
    m_timer->start(std::chrono::seconds(1));
  }
  checkVpnLocation();
}

void StatisticsScreenController::back() {
  if (m_actions.back) m_actions.back();
}

void StatisticsScreenController::refresh() {
  m_lastVpnIp.reset();
  m_vpnLat.reset();
  m_vpnLng.reset();
  m_vpnCity.reset();
  fetchRealIp();
  const Connection c = now();
  if (c.connected && c.server) fetchVpnLocation(c.server->ipAddress);
  emit changed();
}

void StatisticsScreenController::connectionChanged() {
  const bool connected = now().connected;
  if (m_wasConnected && !connected) {
    // Looked up through the tunnel: the tunnel's exit, not where the user is.
    m_realIp.reset();
    m_realCountry.reset();
    m_realCity.reset();
    m_realLat.reset();
    m_realLng.reset();
    ++m_realGeneration;
    m_loadingRealIp = false;
    fetchRealIp();
  }
  m_wasConnected = connected;
  checkVpnLocation();
  emit changed();
}

void StatisticsScreenController::tick() {
  emit sampleWanted();
  const Connection c = now();
  const qint64 nowMs = m_clock.monotonicMs();
  if (!c.connected) {
    m_uploadBps = m_downloadBps = 0;
    m_lastSampleMs.reset();
    m_lastSent = m_lastReceived = 0;
  } else if (!m_lastSampleMs) {
    m_lastSent = c.bytesSent;
    m_lastReceived = c.bytesReceived;
    m_lastSampleMs = nowMs;
  } else if (c.bytesSent != m_lastSent || c.bytesReceived != m_lastReceived) {
    // The provider refreshes its counters every few seconds: a speed is the average since the
    // last change and stays until the next one.
    const double dt = double(nowMs - *m_lastSampleMs) / 1000.0;
    if (dt > 0) {
      m_uploadBps = double(std::max<qint64>(0, c.bytesSent - m_lastSent)) / dt;
      m_downloadBps = double(std::max<qint64>(0, c.bytesReceived - m_lastReceived)) / dt;
    }
    m_lastSent = c.bytesSent;
    m_lastReceived = c.bytesReceived;
    m_lastSampleMs = nowMs;
  }
  checkVpnLocation();
  emit changed();
}

void StatisticsScreenController::fetchRealIp() {
  if (m_loadingRealIp) return;
  m_loadingRealIp = true;
  emit changed();
  runRealIp();
}

QCoro::Task<void> StatisticsScreenController::runRealIp() {
  const Lifetime::Watch watch = m_lifetime.watch();
  const int generation = m_realGeneration;
  std::optional<CallerLocation> found = co_await IpLocationLookup::lookUpCaller(m_endpoints, m_clock, watch);
  if (!watch.alive() || generation != m_realGeneration) co_return;
  m_loadingRealIp = false;
  if (found) {
    m_realIp = found->ip;
    if (found->geo) {
      m_realCountry = found->geo->country;
      m_realCity = found->geo->city;
      m_realLat = found->geo->latitude;
      m_realLng = found->geo->longitude;
    }
  }
  emit changed();
}

void StatisticsScreenController::fetchVpnLocation(const QString& ip) {
  if (m_loadingVpnLocation) return;
  m_loadingVpnLocation = true;
  m_lastVpnIp = ip;
  emit changed();
  runVpnLocation(ip);
}

QCoro::Task<void> StatisticsScreenController::runVpnLocation(QString ip) {
  const Lifetime::Watch watch = m_lifetime.watch();
  std::optional<GeoIpAnswer> found = co_await IpLocationLookup::lookUp(m_endpoints, ip, m_clock);
  if (!watch.alive()) co_return;
  m_loadingVpnLocation = false;
  if (found) {
    m_vpnCity = found->city;
    m_vpnLat = found->latitude;
    m_vpnLng = found->longitude;
  }
  emit changed();
}

void StatisticsScreenController::checkVpnLocation() {
  const Connection c = now();
  if (c.connected && c.server && c.server->ipAddress != m_lastVpnIp) fetchVpnLocation(c.server->ipAddress);
}

QString StatisticsScreenController::bps(double value) const {
  return statistics::formatBps(value, m_language.name(), m_language.texts());
}

QString StatisticsScreenController::bytes(qint64 value) const {
  return statistics::formatBytes(value, m_language.name(), m_language.texts());
}

QString StatisticsScreenController::countryOf(const QString& code) const {
  return statistics::countryName(code, m_language.texts());
}

QString StatisticsScreenController::title() const { return m_language.texts().statisticsTitle(); }

QVariantMap StatisticsScreenController::map() const {
  const Connection c = now();
  const bool known = c.connected ? (m_vpnLat && m_vpnLng) : (m_realLat && m_realLng);
  const double lat = c.connected ? m_vpnLat.value_or(40) : m_realLat.value_or(40);
  const double lng = c.connected ? m_vpnLng.value_or(-100) : m_realLng.value_or(0);
  const QString flag = statistics::countryFlag(c.connected ? (c.server ? c.server->countryCode : QString())
                                                           : m_realCountry.value_or(QString()));
  const QString style = m_dark ? QStringLiteral("/dark_all") : QStringLiteral("/light_all");
  return {{"loading", c.connected ? m_loadingVpnLocation : m_loadingRealIp},
          {"latitude", lat},
          {"longitude", lng},
          {"zoom", known ? 4.5 : 2.0},
          {"marker", known},
          {"flag", flag},
          {"tileUrlTemplate", m_endpoints.mapTileOrigin + style + QStringLiteral("/{z}/{x}/{y}{r}.png")},
          {"userAgent", QStringLiteral("com.brelm.vpn")},
          {"locatingText", m_language.texts().locatingLabel()}};
}

QVariantMap StatisticsScreenController::location() const {
  const auto& t = m_language.texts();
  const Connection c = now();
  QString country;
  QString city;
  QString ip;
  if (c.connected) {
    country = countryOf(c.server ? c.server->countryCode : QString());
    if (m_vpnCity && !m_vpnCity->isEmpty()) {
      city = CountryLocalizer::getCityName(*m_vpnCity, t);
    } else if (c.server) {
      city = CountryLocalizer::getCityName(c.server->location.isEmpty() ? c.server->region.value_or(QString())
                                                                        : c.server->location, t);
    }
    ip = c.server && !c.server->ipAddress.isEmpty() ? c.server->ipAddress : QStringLiteral("••••••••••••");
  } else {
    if (m_realCountry) country = countryOf(*m_realCountry);
    else country = m_loadingRealIp ? t.detecting() : t.unknown();
    city = m_realCity ? CountryLocalizer::getCityName(*m_realCity, t) : QString();
    ip = m_realIp.value_or(t.detecting());
  }
  return {{"heading", c.connected ? t.connectedTo(QString()) : t.yourRealLocation()},
          {"country", country},
          {"city", city},
          {"pill", c.connected ? t.protectedLabel() : t.exposedLabel()},
          {"ipLabel", t.yourIpLabel()},
          {"ip", ip},
          {"ipLoading", !c.connected && m_loadingRealIp}};
}

QVariantList StatisticsScreenController::sections() const {
  const auto& t = m_language.texts();
  return {t.currentSessionSection(), t.networkSpeedSection(), t.connectionDetailsSection(), t.securityStatusSection()};
}

QVariantList StatisticsScreenController::sessionCells() const {
  const auto& t = m_language.texts();
  const Connection c = now();
  const std::chrono::milliseconds duration =
      c.connected && c.connectedAt ? std::chrono::milliseconds(c.connectedAt->msecsTo(m_clock.now())) : c.lastDuration;
  const auto cell = [](const QString& icon, const QString& label, const QString& value, const QString& role) {
    return QVariantMap{{"icon", icon}, {"label", label}, {"value", value}, {"role", role}};
  };
  return {cell(QStringLiteral("assets/icons/stopwatch.svg"), t.durationLabel(),
               statistics::formatDuration(duration, m_language.name(), t), QStringLiteral("success")),
          cell(QStringLiteral("assets/icons/upload.svg"), t.uploadedLabel(), bytes(c.bytesSent), QStringLiteral("success")),
          cell(QStringLiteral("assets/icons/download.svg"), t.downloadedLabel(), bytes(c.bytesReceived),
               QStringLiteral("accent")),
          cell(QStringLiteral("assets/icons/database.svg"), t.bandwidth(), bytes(c.bytesSent + c.bytesReceived),
               QStringLiteral("accent"))};
}

QVariantList StatisticsScreenController::speedRows() const {
  const auto& t = m_language.texts();
  const bool connected = now().connected;
  const double up = connected ? m_uploadBps : 0;
  const double down = connected ? m_downloadBps : 0;
  return {QVariantMap{{"icon", QStringLiteral("assets/icons/upload.svg")}, {"label", t.uploadSpeed()},
                      {"value", bps(up)}, {"fill", statistics::speedFill(up)}, {"role", QStringLiteral("success")}},
          QVariantMap{{"icon", QStringLiteral("assets/icons/download.svg")}, {"label", t.downloadSpeed()},
                      {"value", bps(down)}, {"fill", statistics::speedFill(down)}, {"role", QStringLiteral("accent")}}};
}

QVariantList StatisticsScreenController::detailRows() const {
  const auto& t = m_language.texts();
  const Connection c = now();
  QVariantList rows;
  rows.append(c.connected ? statisticsRow(t.statusLabel(), t.connectedLabel(), QStringLiteral("success"))
                          : statisticsRow(t.statusLabel(), t.disconnectedLabel(), QStringLiteral("danger")));
  if (c.server) {
    rows.append(statisticsRow(t.serverLabel(), statistics::countryFlag(c.server->countryCode) + QLatin1Char(' ') +
                                                   countryOf(c.server->countryCode)));
    const QString place = c.server->location.isEmpty() ? c.server->region.value_or(QString()) : c.server->location;
    if (!place.isEmpty()) rows.append(statisticsRow(t.location(), CountryLocalizer::getCityName(place, t)));
  } else {
    rows.append(statisticsRow(t.serverLabel(), t.notConnected()));
  }
  rows.append(statisticsRow(
      t.protocol(),
      c.connected ? statistics::protocolNames(c.protocol, true, c.transports).protocol : QStringLiteral("N/A")));
  if (c.connected) {
    const QString transport = statistics::transportName(c.protocol, c.transports);
    if (!transport.isEmpty()) rows.append(statisticsRow(t.transportLabel(), transport));
    if (c.disguise) {
      const std::optional<MimicryProtocol> disguise = disguiseOf(c);
      rows.append(statisticsRow(t.disguiseLabel(), disguise ? wireName(*disguise) : t.noneLabel()));
    }
    const QString fragmentation = statistics::fragmentationName(c.fragment);
    rows.append(statisticsRow(t.fragmentationLabel(), fragmentation.isEmpty() ? t.noneLabel() : fragmentation));
  }
  const std::optional<int> latency = c.server ? c.server->latencyMs : std::nullopt;
  rows.append(statisticsRow(t.latencyLabel(), statistics::latencyText(latency, m_language.name(), t),
                            statistics::latencyRole(latency)));
  return rows;
}

QVariantMap StatisticsScreenController::securityHeader() const {
  const auto& t = m_language.texts();
  const Connection c = now();
  // Secure only while a tunnel stands whose road encrypts (VLESS over plain TCP does not).
  const bool secure = c.connected && !statistics::protocolNames(c.protocol, true, c.transports).encryption.isEmpty();
  return {{"secure", secure},
          {"title", secure ? t.secureConnection() : t.connectionNotSecure()},
          {"subtitle", secure ? t.trafficEncrypted() : t.trafficExposed()}};
}

QVariantList StatisticsScreenController::securityRows() const {
  const auto& t = m_language.texts();
  const Connection c = now();
  const statistics::ProtocolNames names = statistics::protocolNames(c.protocol, c.connected, c.transports);
  QVariantList rows{statisticsRow(t.encryptionLabel(), names.encryption.isEmpty() ? t.noneLabel() : names.encryption),
                    statisticsRow(t.protocol(), c.connected ? names.protocol : t.noneLabel())};
  if (c.connected) {
    if (const std::optional<MimicryProtocol> disguise = disguiseOf(c)) {
      rows.append(statisticsRow(t.disguiseLabel(), t.disguiseActive(wireName(*disguise))));
    }
  }
  // The real states: the tunnel carries the DNS while it stands, the device's protection at any
  // time; the kill switch as the service last switched it.
  const bool dnsProtected = c.connected || c.deviceDnsProtection;
  rows.append(dnsProtected ? statisticsRow(t.dnsLeakProtection(), t.activeLabel(), QStringLiteral("success"))
                           : statisticsRow(t.dnsLeakProtection(), t.inactiveLabel(), QStringLiteral("muted")));
  rows.append(c.killSwitch ? statisticsRow(t.killSwitch(), t.activeLabel(), QStringLiteral("success"))
                           : statisticsRow(t.killSwitch(), c.connected ? t.inactiveLabel() : t.standbyLabel(),
                                           QStringLiteral("muted")));
  return rows;
}

}  // namespace brelmx

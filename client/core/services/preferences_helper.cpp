#include "core/services/preferences_helper.h"

#include <array>
#include <utility>

#include "core/services/preferences_store.h"

namespace brelmx {

namespace {

template <typename E, std::size_t N>
using WordTable = std::array<std::pair<E, const char*>, N>;

constexpr WordTable<VPNProtocol, 6> kVpnProtocolWords{{
    {VPNProtocol::auto_, "Auto"},
    {VPNProtocol::wireguard, "WireGuard"},
    {VPNProtocol::vless, "VLESS"},
    {VPNProtocol::brelmconnect, "BrelmConnect"},
    {VPNProtocol::ssh, "SSH Tunnel"},
    {VPNProtocol::brelmx, "BrelmX Native"},
}};

constexpr WordTable<MimicryMode, 2> kMimicryModeWords{{
    {MimicryMode::auto_, "Auto (Recommended)"},
    {MimicryMode::manual, "Manual Selection"},
}};

constexpr WordTable<MimicryProtocol, 11> kMimicryWords{{
    {MimicryProtocol::none, "None"},
    {MimicryProtocol::teams, "Microsoft Teams"},
    {MimicryProtocol::shaparak, "Shaparak Banking"},
    {MimicryProtocol::doh, "DNS over HTTPS"},
    {MimicryProtocol::https, "HTTPS"},
    {MimicryProtocol::google, "Google Workspace"},
    {MimicryProtocol::zoom, "Zoom"},
    {MimicryProtocol::facetime, "FaceTime"},
    {MimicryProtocol::vk, "VK"},
    {MimicryProtocol::yandex, "Yandex"},
    {MimicryProtocol::wechat, "WeChat"},
}};

constexpr WordTable<SshTransport, 5> kSshWords{{
    {SshTransport::direct, "ssh"},
    {SshTransport::ossh, "ossh"},
    {SshTransport::osshWs, "ossh_ws"},
    {SshTransport::osshCdn, "ossh_cdn"},
    {SshTransport::osshArvan, "ossh_cdn"},
}};

constexpr WordTable<BrelmConnectTransport, 3> kBrelmConnectWords{{
    {BrelmConnectTransport::direct, "direct"},
    {BrelmConnectTransport::cdnFronting, "cdn_ws"},
    {BrelmConnectTransport::arvanCdn, "cdn_ws"},
}};

constexpr WordTable<WireGuardTransport, 3> kWireGuardWords{{
    {WireGuardTransport::direct, "direct"},
    {WireGuardTransport::cdnFronting, "cdn_ws"},
    {WireGuardTransport::arvanCdn, "cdn_ws"},
}};

constexpr WordTable<VlessTransport, 7> kVlessWords{{
    {VlessTransport::tcp, "tcp"},
    {VlessTransport::plainTcp, "plain_tcp"},
    {VlessTransport::websocket, "ws"},
    {VlessTransport::grpc, "grpc"},
    {VlessTransport::http2, "h2"},
    {VlessTransport::cdnFronting, "cdn_ws"},
    {VlessTransport::arvanCdn, "cdn_ws"},
}};

template <typename E, std::size_t N>
QString wordOf(const WordTable<E, N>& table, E value) {
  for (const auto& [v, w] : table) {
    if (v == value) return QString::fromUtf8(w);
  }
  return {};
}

// Several values share a word, so the first in declaration order wins.
template <typename E, std::size_t N>
E loadEnum(const WordTable<E, N>& table, const char* key, E fallback) {
  const std::optional<QString> stored = PreferencesStore::instance().getString(QString::fromUtf8(key));
  if (!stored) return fallback;
  for (const auto& [v, w] : table) {
    if (*stored == QString::fromUtf8(w)) return v;
  }
  return fallback;
}

template <typename E, std::size_t N>
void saveEnum(const WordTable<E, N>& table, const char* key, E value) {
  PreferencesStore::instance().setString(QString::fromUtf8(key), wordOf(table, value));
}

bool loadFlag(const char* key, bool fallback) {
  return PreferencesStore::instance().getBool(QString::fromUtf8(key)).value_or(fallback);
}

void saveFlag(const char* key, bool value) { PreferencesStore::instance().setBool(QString::fromUtf8(key), value); }

const QString kActiveProtocolKey = QStringLiteral("active_conn_protocol");
const QString kActiveServerKey = QStringLiteral("active_conn_server_id");

}  // namespace

std::optional<QString> PreferencesHelper::loadSelectedServerId() {
  return PreferencesStore::instance().getString(QStringLiteral("selected_server_id"));
}

void PreferencesHelper::saveSelectedServerId(const QString& serverId) {
  PreferencesStore::instance().setString(QStringLiteral("selected_server_id"), serverId);
}

VPNProtocol PreferencesHelper::loadVpnProtocol() {
  const VPNProtocol loaded = loadEnum(kVpnProtocolWords, "vpn_protocol", VPNProtocol::auto_);
  // These two are not restored after a restart.
  if (loaded == VPNProtocol::ssh || loaded == VPNProtocol::brelmx) return VPNProtocol::auto_;
  return loaded;
}

void PreferencesHelper::saveVpnProtocol(VPNProtocol protocol) { saveEnum(kVpnProtocolWords, "vpn_protocol", protocol); }

MimicryMode PreferencesHelper::loadMimicryMode() { return loadEnum(kMimicryModeWords, "mimicry_mode", MimicryMode::auto_); }
void PreferencesHelper::saveMimicryMode(MimicryMode mode) { saveEnum(kMimicryModeWords, "mimicry_mode", mode); }

MimicryProtocol PreferencesHelper::loadSelectedMimicry() {
  return loadEnum(kMimicryWords, "selected_mimicry", MimicryProtocol::teams);
}
void PreferencesHelper::saveSelectedMimicry(MimicryProtocol mimicry) { saveEnum(kMimicryWords, "selected_mimicry", mimicry); }

SshTransport PreferencesHelper::loadSshTransport() { return loadEnum(kSshWords, "ssh_transport", SshTransport::direct); }
void PreferencesHelper::saveSshTransport(SshTransport transport) { saveEnum(kSshWords, "ssh_transport", transport); }

BrelmConnectTransport PreferencesHelper::loadBrelmconnectTransport() {
  return loadEnum(kBrelmConnectWords, "brelmconnect_transport", BrelmConnectTransport::direct);
}
void PreferencesHelper::saveBrelmconnectTransport(BrelmConnectTransport transport) {
  saveEnum(kBrelmConnectWords, "brelmconnect_transport", transport);
}

WireGuardTransport PreferencesHelper::loadWireguardTransport() {
  return loadEnum(kWireGuardWords, "wireguard_transport", WireGuardTransport::direct);
}
void PreferencesHelper::saveWireguardTransport(WireGuardTransport transport) {
  saveEnum(kWireGuardWords, "wireguard_transport", transport);
}

VlessTransport PreferencesHelper::loadVlessTransport() {
  return loadEnum(kVlessWords, "vless_transport", VlessTransport::tcp);
}
void PreferencesHelper::saveVlessTransport(VlessTransport transport) { saveEnum(kVlessWords, "vless_transport", transport); }

bool PreferencesHelper::loadKillSwitch() {
  // An unreadable store reads as "off" instead of failing the caller.
  try {
    return loadFlag("kill_switch", false);
  } catch (const std::exception&) {
    return false;
  }
}
void PreferencesHelper::saveKillSwitch(bool on) { saveFlag("kill_switch", on); }

bool PreferencesHelper::loadAutoConnect() { return loadFlag("auto_connect", false); }
void PreferencesHelper::saveAutoConnect(bool on) { saveFlag("auto_connect", on); }
bool PreferencesHelper::loadSmartConnectEnabled() { return loadFlag("smart_connect_enabled", true); }
void PreferencesHelper::saveSmartConnectEnabled(bool on) { saveFlag("smart_connect_enabled", on); }
bool PreferencesHelper::loadIpv6Enabled() { return loadFlag("ipv6_enabled", false); }
void PreferencesHelper::saveIpv6Enabled(bool on) { saveFlag("ipv6_enabled", on); }
bool PreferencesHelper::loadFipsEnabled() { return loadFlag("fips_enabled", false); }
void PreferencesHelper::saveFipsEnabled(bool on) { saveFlag("fips_enabled", on); }

void PreferencesHelper::saveActiveConnection(const QString& protocolWord, const std::optional<QString>& serverId) {
  PreferencesStore& store = PreferencesStore::instance();
  store.setString(kActiveProtocolKey, protocolWord);
  if (serverId && !serverId->isEmpty()) {
    store.setString(kActiveServerKey, *serverId);
  } else {
    store.remove(kActiveServerKey);
  }
}

void PreferencesHelper::clearActiveConnection() {
  PreferencesStore& store = PreferencesStore::instance();
  store.remove(kActiveProtocolKey);
  store.remove(kActiveServerKey);
}

bool PreferencesHelper::loadBool(const QString& key) { return PreferencesStore::instance().getBool(key).value_or(false); }
void PreferencesHelper::saveBool(const QString& key, bool value) { PreferencesStore::instance().setBool(key, value); }
QString PreferencesHelper::loadString(const QString& key) {
  return PreferencesStore::instance().getString(key).value_or(QString());
}
void PreferencesHelper::saveString(const QString& key, const QString& value) {
  PreferencesStore::instance().setString(key, value);
}

QString PreferencesHelper::word(VPNProtocol value) { return wordOf(kVpnProtocolWords, value); }
QString PreferencesHelper::word(MimicryMode value) { return wordOf(kMimicryModeWords, value); }
QString PreferencesHelper::word(MimicryProtocol value) { return wordOf(kMimicryWords, value); }
QString PreferencesHelper::word(SshTransport value) { return wordOf(kSshWords, value); }
QString PreferencesHelper::word(BrelmConnectTransport value) { return wordOf(kBrelmConnectWords, value); }
QString PreferencesHelper::word(WireGuardTransport value) { return wordOf(kWireGuardWords, value); }
QString PreferencesHelper::word(VlessTransport value) { return wordOf(kVlessWords, value); }

}  // namespace brelmx

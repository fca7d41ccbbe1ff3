#include "core/services/preferences_helper.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "core/services/preferences_store.h"

namespace brelmx {
namespace BRELM_TEST_FILE {

class PreferencesHelperTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto store = std::make_unique<PreferencesStore>(dir.filePath(QStringLiteral("shared_preferences.json")));
    PreferencesStore::setInstance(std::move(store));
  }
  void TearDown() override { PreferencesStore::setInstance(nullptr); }

  // Reads what a restart would see.
  static PreferencesStore reopen() {
    PreferencesStore store(PreferencesStore::instance().filePath());
    store.load();
    return store;
  }

  QTemporaryDir dir;
};

TEST_F(PreferencesHelperTest, AnEmptyStoreLoadsTheDefaults) {
  EXPECT_EQ(PreferencesHelper::loadVpnProtocol(), VPNProtocol::auto_);
  EXPECT_EQ(PreferencesHelper::loadMimicryMode(), MimicryMode::auto_);
  EXPECT_EQ(PreferencesHelper::loadSelectedMimicry(), MimicryProtocol::teams);
  EXPECT_EQ(PreferencesHelper::loadSshTransport(), SshTransport::direct);
  EXPECT_EQ(PreferencesHelper::loadBrelmconnectTransport(), BrelmConnectTransport::direct);
  EXPECT_EQ(PreferencesHelper::loadWireguardTransport(), WireGuardTransport::direct);
  EXPECT_EQ(PreferencesHelper::loadVlessTransport(), VlessTransport::tcp);
  EXPECT_FALSE(PreferencesHelper::loadKillSwitch());
  EXPECT_FALSE(PreferencesHelper::loadAutoConnect());
  EXPECT_TRUE(PreferencesHelper::loadSmartConnectEnabled());
  EXPECT_FALSE(PreferencesHelper::loadIpv6Enabled());
  EXPECT_FALSE(PreferencesHelper::loadFipsEnabled());
  EXPECT_EQ(PreferencesHelper::loadSelectedServerId(), std::nullopt);
  EXPECT_FALSE(PreferencesHelper::loadBool(QStringLiteral("tls_fragment_enabled")));
  EXPECT_EQ(PreferencesHelper::loadString(QStringLiteral("tls_fragment_mode")), QString());
}

// Every value: the word it is stored as and the value a restart reads back.
template <typename E>
struct EnumRow {
  E saved;
  const char* word;
  E loaded;
};

// Saves each row, checks the word a restart finds under `key` and the value it loads.
template <typename E, std::size_t N>
void expectRoundTrip(const EnumRow<E> (&rows)[N], const char* key, void (*save)(E), E (*load)()) {
  for (const auto& row : rows) {
    save(row.saved);
    PreferencesStore stored(PreferencesStore::instance().filePath());
    stored.load();
    EXPECT_EQ(stored.getString(QString::fromUtf8(key)), QString::fromUtf8(row.word)) << key;
    EXPECT_EQ(load(), row.loaded) << key << " " << row.word;
  }
}

TEST_F(PreferencesHelperTest, VpnProtocolRoundTrip) {
  const EnumRow<VPNProtocol> rows[] = {
      {VPNProtocol::auto_, "Auto", VPNProtocol::auto_},
      {VPNProtocol::wireguard, "WireGuard", VPNProtocol::wireguard},
      {VPNProtocol::vless, "VLESS", VPNProtocol::vless},
      {VPNProtocol::brelmconnect, "BrelmConnect", VPNProtocol::brelmconnect},
      {VPNProtocol::ssh, "SSH Tunnel", VPNProtocol::auto_},
      {VPNProtocol::brelmx, "BrelmX Native", VPNProtocol::auto_},
  };
  expectRoundTrip(rows, "vpn_protocol", &PreferencesHelper::saveVpnProtocol, &PreferencesHelper::loadVpnProtocol);
}

TEST_F(PreferencesHelperTest, MimicryRoundTrip) {
  const EnumRow<MimicryProtocol> rows[] = {
      {MimicryProtocol::none, "None", MimicryProtocol::none},
      {MimicryProtocol::teams, "Microsoft Teams", MimicryProtocol::teams},
      {MimicryProtocol::shaparak, "Shaparak Banking", MimicryProtocol::shaparak},
      {MimicryProtocol::doh, "DNS over HTTPS", MimicryProtocol::doh},
      {MimicryProtocol::https, "HTTPS", MimicryProtocol::https},
      {MimicryProtocol::google, "Google Workspace", MimicryProtocol::google},
      {MimicryProtocol::zoom, "Zoom", MimicryProtocol::zoom},
      {MimicryProtocol::facetime, "FaceTime", MimicryProtocol::facetime},
      {MimicryProtocol::vk, "VK", MimicryProtocol::vk},
      {MimicryProtocol::yandex, "Yandex", MimicryProtocol::yandex},
      {MimicryProtocol::wechat, "WeChat", MimicryProtocol::wechat},
  };
  expectRoundTrip(rows, "selected_mimicry", &PreferencesHelper::saveSelectedMimicry, &PreferencesHelper::loadSelectedMimicry);
  const EnumRow<MimicryMode> modes[] = {
      {MimicryMode::auto_, "Auto (Recommended)", MimicryMode::auto_},
      {MimicryMode::manual, "Manual Selection", MimicryMode::manual},
  };
  expectRoundTrip(modes, "mimicry_mode", &PreferencesHelper::saveMimicryMode, &PreferencesHelper::loadMimicryMode);
}

TEST_F(PreferencesHelperTest, TransportRoundTripFoldsSharedWordsToTheFirstValue) {
  const EnumRow<SshTransport> ssh[] = {
      {SshTransport::direct, "ssh", SshTransport::direct},
      {SshTransport::ossh, "ossh", SshTransport::ossh},
      {SshTransport::osshWs, "ossh_ws", SshTransport::osshWs},
      {SshTransport::osshCdn, "ossh_cdn", SshTransport::osshCdn},
      {SshTransport::osshArvan, "ossh_cdn", SshTransport::osshCdn},
  };
  expectRoundTrip(ssh, "ssh_transport", &PreferencesHelper::saveSshTransport, &PreferencesHelper::loadSshTransport);
  const EnumRow<VlessTransport> vless[] = {
      {VlessTransport::tcp, "tcp", VlessTransport::tcp},
      {VlessTransport::plainTcp, "plain_tcp", VlessTransport::plainTcp},
      {VlessTransport::websocket, "ws", VlessTransport::websocket},
      {VlessTransport::grpc, "grpc", VlessTransport::grpc},
      {VlessTransport::http2, "h2", VlessTransport::http2},
      {VlessTransport::cdnFronting, "cdn_ws", VlessTransport::cdnFronting},
      {VlessTransport::arvanCdn, "cdn_ws", VlessTransport::cdnFronting},
  };
  expectRoundTrip(vless, "vless_transport", &PreferencesHelper::saveVlessTransport, &PreferencesHelper::loadVlessTransport);
  const EnumRow<WireGuardTransport> wireguard[] = {
      {WireGuardTransport::direct, "direct", WireGuardTransport::direct},
      {WireGuardTransport::cdnFronting, "cdn_ws", WireGuardTransport::cdnFronting},
      {WireGuardTransport::arvanCdn, "cdn_ws", WireGuardTransport::cdnFronting},
  };
  expectRoundTrip(wireguard, "wireguard_transport", &PreferencesHelper::saveWireguardTransport, &PreferencesHelper::loadWireguardTransport);
  const EnumRow<BrelmConnectTransport> brelmconnect[] = {
      {BrelmConnectTransport::direct, "direct", BrelmConnectTransport::direct},
      {BrelmConnectTransport::cdnFronting, "cdn_ws", BrelmConnectTransport::cdnFronting},
      {BrelmConnectTransport::arvanCdn, "cdn_ws", BrelmConnectTransport::cdnFronting},
  };
  expectRoundTrip(brelmconnect, "brelmconnect_transport", &PreferencesHelper::saveBrelmconnectTransport, &PreferencesHelper::loadBrelmconnectTransport);
}

TEST_F(PreferencesHelperTest, SwitchesRoundTripBothWays) {
  struct Row {
    const char* key;
    void (*save)(bool);
    bool (*load)();
  };
  const Row rows[] = {
      {"kill_switch", &PreferencesHelper::saveKillSwitch, &PreferencesHelper::loadKillSwitch},
      {"auto_connect", &PreferencesHelper::saveAutoConnect, &PreferencesHelper::loadAutoConnect},
      {"smart_connect_enabled", &PreferencesHelper::saveSmartConnectEnabled, &PreferencesHelper::loadSmartConnectEnabled},
      {"ipv6_enabled", &PreferencesHelper::saveIpv6Enabled, &PreferencesHelper::loadIpv6Enabled},
      {"fips_enabled", &PreferencesHelper::saveFipsEnabled, &PreferencesHelper::loadFipsEnabled},
  };
  for (const Row& row : rows) {
    for (bool value : {true, false}) {
      row.save(value);
      EXPECT_EQ(reopen().getBool(QString::fromUtf8(row.key)), value) << row.key;
      EXPECT_EQ(row.load(), value) << row.key;
    }
  }
  PreferencesHelper::saveSelectedServerId(QStringLiteral("42"));
  EXPECT_EQ(PreferencesHelper::loadSelectedServerId(), QStringLiteral("42"));
}

TEST_F(PreferencesHelperTest, UnknownOrDifferentlyCasedWordsLoadTheDefault) {
  PreferencesStore::instance().setString(QStringLiteral("vpn_protocol"), QStringLiteral("wireguard"));
  PreferencesStore::instance().setString(QStringLiteral("vless_transport"), QStringLiteral("quic"));
  PreferencesStore::instance().setInt(QStringLiteral("selected_mimicry"), 3);
  EXPECT_EQ(PreferencesHelper::loadVpnProtocol(), VPNProtocol::auto_);
  EXPECT_EQ(PreferencesHelper::loadVlessTransport(), VlessTransport::tcp);
  EXPECT_EQ(PreferencesHelper::loadSelectedMimicry(), MimicryProtocol::teams);
  // The unknown word stays until the next save.
  EXPECT_EQ(reopen().getString(QStringLiteral("vless_transport")), QStringLiteral("quic"));
}

TEST_F(PreferencesHelperTest, ActiveConnectionWithoutServerLeavesNoServerKey) {
  PreferencesHelper::saveActiveConnection(QStringLiteral("VLESS"), QStringLiteral("7"));
  EXPECT_EQ(reopen().getString(QStringLiteral("active_conn_server_id")), QStringLiteral("7"));
  PreferencesHelper::saveActiveConnection(PreferencesHelper::word(VPNProtocol::wireguard), QString());
  PreferencesStore stored = reopen();
  EXPECT_EQ(stored.getString(QStringLiteral("active_conn_protocol")), QStringLiteral("WireGuard"));
  EXPECT_FALSE(stored.containsKey(QStringLiteral("active_conn_server_id")));
  PreferencesHelper::clearActiveConnection();
  EXPECT_FALSE(reopen().containsKey(QStringLiteral("active_conn_protocol")));
}

TEST_F(PreferencesHelperTest, AnUnreadableStoreReadsTheKillSwitchAsOffAndFailsOthers) {
  const QString corrupt = dir.filePath(QStringLiteral("corrupt.json"));
  {
    QFile file(corrupt);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not json");
  }
  PreferencesStore::setInstance(nullptr);
  qputenv("XDG_DATA_HOME", dir.path().toUtf8());
  // With no store installed the default file is opened; make it the corrupt one.
  const QString defaultPath = PreferencesStore::defaultFilePath();
  ASSERT_TRUE(QDir().mkpath(QFileInfo(defaultPath).absolutePath()));
  QFile::remove(defaultPath);
  ASSERT_TRUE(QFile::copy(corrupt, defaultPath));
  EXPECT_FALSE(PreferencesHelper::loadKillSwitch());
  EXPECT_THROW(PreferencesHelper::loadAutoConnect(), CorruptPreferencesError);
  EXPECT_FALSE(PreferencesStore::hasInstance());
}

}  // namespace BRELM_TEST_FILE
}  // namespace brelmx

#pragma once

#include <QString>
#include <optional>

#include "data/models/brelm_connect_transport.h"
#include "data/models/mimicry_mode.h"
#include "data/models/mimicry_protocol.h"
#include "data/models/ssh_transport.h"
#include "data/models/vless_transport.h"
#include "data/models/vpn_protocol.h"
#include "data/models/wire_guard_transport.h"

namespace brelmx {

// Typed access to the connection choices that survive a restart. Enumerations are stored
// as fixed words; a missing or unknown word loads as the documented default. Every
// operation works on PreferencesStore::instance(); a store failure is passed on, except
// where a default is safer (loadKillSwitch).
class PreferencesHelper {
 public:
  PreferencesHelper() = delete;

  static std::optional<QString> loadSelectedServerId();
  static void saveSelectedServerId(const QString& serverId);

  static VPNProtocol loadVpnProtocol();
  static void saveVpnProtocol(VPNProtocol protocol);
  static MimicryMode loadMimicryMode();
  static void saveMimicryMode(MimicryMode mode);
  static MimicryProtocol loadSelectedMimicry();
  static void saveSelectedMimicry(MimicryProtocol mimicry);
  static SshTransport loadSshTransport();
  static void saveSshTransport(SshTransport transport);
  static BrelmConnectTransport loadBrelmconnectTransport();
  static void saveBrelmconnectTransport(BrelmConnectTransport transport);
  static WireGuardTransport loadWireguardTransport();
  static void saveWireguardTransport(WireGuardTransport transport);
  static VlessTransport loadVlessTransport();
  static void saveVlessTransport(VlessTransport transport);

  static bool loadKillSwitch();
  static void saveKillSwitch(bool on);
  static bool loadAutoConnect();
  static void saveAutoConnect(bool on);
  static bool loadSmartConnectEnabled();
  static void saveSmartConnectEnabled(bool on);
  static bool loadIpv6Enabled();
  static void saveIpv6Enabled(bool on);
  static bool loadFipsEnabled();
  static void saveFipsEnabled(bool on);

  // `protocolWord` is written as for "vpn_protocol"; an empty server id removes its key.
  static void saveActiveConnection(const QString& protocolWord, const std::optional<QString>& serverId);
  static void clearActiveConnection();

  static bool loadBool(const QString& key);
  static void saveBool(const QString& key, bool value);
  static QString loadString(const QString& key);
  static void saveString(const QString& key, const QString& value);

  // The stored word of each value.
  static QString word(VPNProtocol value);
  static QString word(MimicryMode value);
  static QString word(MimicryProtocol value);
  static QString word(SshTransport value);
  static QString word(BrelmConnectTransport value);
  static QString word(WireGuardTransport value);
  static QString word(VlessTransport value);
};

}  // namespace brelmx

#pragma once

#include <QCoroTask>
#include <QObject>
#include <functional>
#include <optional>

#include "core/services/ipv6_status.h"
#include "core/utils/clock.h"
#include "core/services/isp_detector.h"
#include "core/utils/logger.h"
#include "data/models/brelm_connect_transport.h"
#include "data/models/fragment_config.h"
#include "data/models/mimicry_mode.h"
#include "data/models/mimicry_protocol.h"
#include "data/models/ssh_transport.h"
#include "data/models/vless_transport.h"
#include "data/models/vpn_protocol.h"
#include "data/models/wire_guard_transport.h"
#include "presentation/providers/connection_setting_changed_event.h"

namespace brelmx {

class NetworkAnalyzer;
struct ConnectionMode;

// Where the censorship region comes from besides the public address. Each may fail or give
// nothing; the store turns every failure into no value.
struct LocationSources {
  // The country the backend's own geo route names, asked before the public geo-IP sources;
  // empty: none.
  std::function<QCoro::Task<std::optional<QString>>()> backendCountry;
  std::function<QCoro::Task<std::optional<QString>>()> simCountry;
  std::function<std::optional<QString>()> timezoneId;
  std::function<QString()> localeName;
  struct Isp {
    std::optional<QString> ispName;
    std::optional<qint64> asn;
  };
  std::function<QCoro::Task<std::optional<Isp>>()> isp;

  // The system time zone and locale and the ISP that `isp` detects (once ThirdPartyLookups
  // allows it); a desktop has no SIM.
  static LocationSources system(ISPDetector& isp = ISPDetectorService::instance());
};

// The user's connection choices: loaded from the preferences at start, kept in memory, written
// back on every change. A setter changes the value, notifies, publishes its change event
// (when the value really changed) and only then writes; a failed write is a log line and the
// value in memory stays.
class ConnectionSettingsProvider : public QObject {
  Q_OBJECT
  Q_PROPERTY(bool isLoading READ isLoading NOTIFY changed)

 public:
  ConnectionSettingsProvider(NetworkAnalyzer& analyzer, LocationSources sources = LocationSources::system(),
                             Clock& clock = Clock::current(), QObject* parent = nullptr);

  VPNProtocol vpnProtocol() const { return m_vpnProtocol; }
  VlessTransport vlessTransport() const { return m_vlessTransport; }
  WireGuardTransport wireguardTransport() const { return m_wireguardTransport; }
  BrelmConnectTransport brelmconnectTransport() const { return m_brelmconnectTransport; }
  SshTransport sshTransport() const { return m_sshTransport; }
  bool fipsEnabled() const { return m_fipsEnabled; }
  bool ipv6Enabled() const { return m_ipv6Enabled; }
  bool smartConnectEnabled() const { return m_smartConnectEnabled; }
  bool killSwitchEnabled() const { return m_killSwitchEnabled; }
  bool autoConnectEnabled() const { return m_autoConnectEnabled; }
  MimicryMode mimicryMode() const { return m_mimicryMode; }
  MimicryProtocol selectedMimicry() const { return m_selectedMimicry; }
  bool tlsFragmentEnabled() const { return m_tlsFragmentEnabled; }
  TlsFragmentMode tlsFragmentMode() const { return m_tlsFragmentMode; }
  bool tcpSplitEnabled() const { return m_tcpSplitEnabled; }
  std::optional<MimicryProtocol> autoDetectedMimicry() const { return m_autoDetectedMimicry; }
  const std::optional<QString>& userCountryCode() const { return m_userCountryCode; }
  const std::optional<IPv6Status>& ipv6Status() const { return m_ipv6Status; }
  bool isLoading() const { return m_isLoading; }

  MimicryProtocol effectiveMimicry() const;
  // True on a CDN-fronted transport of the chosen protocol, where fragmenting cannot help.
  bool isTlsFragmentDisabled() const;
  FragmentConfig effectiveFragmentConfig() const;

  QCoro::Task<void> init();

  void setVpnProtocol(VPNProtocol protocol);
  void setVlessTransport(VlessTransport transport);
  void setWireguardTransport(WireGuardTransport transport);
  void setBrelmconnectTransport(BrelmConnectTransport transport);
  void setSshTransport(SshTransport transport);
  // The protocol and every transport the preset sets are the preset's.
  bool usesMode(const ConnectionMode& mode) const;
  // The preset's protocol first, then each transport it sets (also when the protocol was refused).
  void applyMode(const ConnectionMode& mode);
  void setFipsEnabled(bool enabled);
  void setIpv6Enabled(bool enabled);
  void setTlsFragmentEnabled(bool enabled);
  void setTlsFragmentMode(TlsFragmentMode mode);
  void setTcpSplitEnabled(bool enabled);
  // Records the choice only; switching the service's kill switch is the caller's business.
  void setKillSwitchEnabled(bool enabled);
  void setAutoConnectEnabled(bool enabled);
  void setSmartConnectEnabled(bool enabled);
  void setManualMimicry(MimicryProtocol profile);
  // Manual mode is entered through setManualMimicry; this switches back to automatic.
  void setMimicryMode(MimicryMode mode);
  void autoDetectBestMimicry();
  QCoro::Task<void> checkIPv6Availability();

 signals:
  void changed();
  // Delivered queued, after the setter's own work; only changes that shape the tunnel.
  void settingChanged(const brelmx::ConnectionSettingChangedEvent& event);

 private:
  void emitSettingChanged(const QString& setting, QVariant oldValue, QVariant newValue, QString oldText,
                          QString newText);
  template <typename T>
  void publish(const QString& setting, T oldValue, T newValue);
  void write(const QString& failureMessage, const std::function<void()>& save);
  // The plain setter: store, notify, publish the change, save.
  template <typename T>
  void change(T& member, T value, const QString& setting, const QString& failureMessage,
              const std::function<void()>& save);
  QCoro::Task<void> detectUserLocation();
  QCoro::Task<std::optional<QString>> networkCountry();
  // The location, the disguise guess and the IPv6 status: at start, and again once third parties
  // may be asked.
  QCoro::Task<void> detectLocationAndIPv6();

  NetworkAnalyzer& m_analyzer;
  LocationSources m_sources;
  Clock& m_clock;
  Logger m_log{QStringLiteral("ConnectionSettings")};
  QMetaObject::Connection m_connectivity;
  QMetaObject::Connection m_consent;

  VPNProtocol m_vpnProtocol = VPNProtocol::auto_;
  VlessTransport m_vlessTransport = VlessTransport::tcp;
  WireGuardTransport m_wireguardTransport = WireGuardTransport::direct;
  BrelmConnectTransport m_brelmconnectTransport = BrelmConnectTransport::direct;
  SshTransport m_sshTransport = SshTransport::direct;
  bool m_fipsEnabled = false;
  bool m_ipv6Enabled = false;
  bool m_smartConnectEnabled = true;
  bool m_killSwitchEnabled = false;
  bool m_autoConnectEnabled = false;
  MimicryMode m_mimicryMode = MimicryMode::auto_;
  MimicryProtocol m_selectedMimicry = MimicryProtocol::teams;
  bool m_tlsFragmentEnabled = false;
  TlsFragmentMode m_tlsFragmentMode = TlsFragmentMode::off;
  bool m_tcpSplitEnabled = false;
  std::optional<MimicryProtocol> m_autoDetectedMimicry;
  std::optional<QString> m_userCountryCode;
  std::optional<IPv6Status> m_ipv6Status;
  bool m_isLoading = false;
};

}  // namespace brelmx

#include "presentation/providers/connection_settings_provider.h"

#include <QLocale>
#include <QMetaMethod>
#include <QTimeZone>

#include "core/constants/connection_modes.h"
#include "core/constants/mimicry_protocols.h"
#include "core/constants/vpn_protocols.h"
#include "core/network/censorship_region_resolver.h"
#include "core/services/network_analyzer.h"
#include "core/services/preferences_helper.h"
#include "core/services/third_party_lookups.h"
#include "core/utils/completion_wait.h"
#include "core/utils/value_text.h"

namespace brelmx {

namespace {

template <typename T>
QVariant variantOf(T value) {
  if constexpr (std::is_enum_v<T>) {
    return QVariant::fromValue(static_cast<int>(value));
  } else {
    return QVariant::fromValue(value);
  }
}

// A setting's value in the change log: the models' own text forms, "true" or "false" for a flag.
template <typename T>
QString settingText(T value) {
  if constexpr (std::is_same_v<T, bool>) {
    return boolText(value);
  } else {
    return textForm(value);
  }
}

QString nullText(const std::optional<QString>& text) { return text.value_or(QStringLiteral("null")); }

constexpr std::chrono::milliseconds kSimCountryLimit{2000};
constexpr std::chrono::milliseconds kIspLimit{3000};

}  // namespace

LocationSources LocationSources::system(ISPDetector& isp) {
  LocationSources s;
  s.simCountry = []() -> QCoro::Task<std::optional<QString>> { co_return std::nullopt; };
  s.timezoneId = []() -> std::optional<QString> {
    const QByteArray id = QTimeZone::systemTimeZoneId();
    if (id.isEmpty()) return std::nullopt;
    return QString::fromUtf8(id);
  };
  s.localeName = [] { return QLocale::system().name(); };
  s.isp = [&isp]() -> QCoro::Task<std::optional<Isp>> {
    // The detector asks public geo-IP services: not before the user consented.
    if (!ThirdPartyLookups::instance().allowed()) co_return std::nullopt;
    const NetworkInfo network = co_await isp.detectNetwork();
    if (!network.ispName && !network.asn) co_return std::nullopt;
    co_return Isp{network.ispName, network.asn};
  };
  return s;
}

ConnectionSettingsProvider::ConnectionSettingsProvider(NetworkAnalyzer& analyzer, LocationSources sources, Clock& clock,
                                                       QObject* parent)
    : QObject(parent), m_analyzer(analyzer), m_sources(std::move(sources)), m_clock(clock) {
  qRegisterMetaType<ConnectionSettingChangedEvent>();
}

MimicryProtocol ConnectionSettingsProvider::effectiveMimicry() const {
  if (m_mimicryMode == MimicryMode::auto_ && m_autoDetectedMimicry) return *m_autoDetectedMimicry;
  return m_selectedMimicry;
}

bool ConnectionSettingsProvider::isTlsFragmentDisabled() const {
  switch (m_vpnProtocol) {
    case VPNProtocol::vless:
      return m_vlessTransport == VlessTransport::cdnFronting;
    case VPNProtocol::wireguard:
      return m_wireguardTransport == WireGuardTransport::cdnFronting;
    case VPNProtocol::brelmconnect:
      return m_brelmconnectTransport == BrelmConnectTransport::cdnFronting;
    case VPNProtocol::ssh:
      return m_sshTransport == SshTransport::osshCdn;
    default:
      return false;
  }
}

FragmentConfig ConnectionSettingsProvider::effectiveFragmentConfig() const {
  if (!m_tlsFragmentEnabled || isTlsFragmentDisabled()) return FragmentConfig::preset(TlsFragmentMode::off);
  return FragmentConfig::preset(m_tlsFragmentMode).copyWith(std::nullopt, m_tcpSplitEnabled);
}

void ConnectionSettingsProvider::emitSettingChanged(const QString& setting, QVariant oldValue, QVariant newValue,
                                                    QString oldText, QString newText) {
  if (oldValue == newValue) return;
  m_log.info(QStringLiteral("🔄 [linux] Setting changed: ") + setting + QStringLiteral(" (") + oldText +
             QStringLiteral(" -> ") + newText + QLatin1Char(')'));
  const bool listened = isSignalConnected(QMetaMethod::fromSignal(&ConnectionSettingsProvider::settingChanged));
  m_log.info(QStringLiteral("   Stream has listeners: ") + boolText(listened));
  ConnectionSettingChangedEvent event{setting, std::move(oldValue), std::move(newValue), std::move(oldText),
                                      std::move(newText)};
  QMetaObject::invokeMethod(
      this, [this, event] { emit settingChanged(event); }, Qt::QueuedConnection);
  m_log.info(QStringLiteral("   Event added to stream"));
}

template <typename T>
void ConnectionSettingsProvider::publish(const QString& setting, T oldValue, T newValue) {
  emitSettingChanged(setting, variantOf(oldValue), variantOf(newValue), settingText(oldValue), settingText(newValue));
}

void ConnectionSettingsProvider::write(const QString& failureMessage, const std::function<void()>& save) {
  try {
    save();
  } catch (const std::exception& e) {
    m_log.error(failureMessage + QString::fromUtf8(e.what()));
  }
}

template <typename T>
void ConnectionSettingsProvider::change(T& member, T value, const QString& setting, const QString& failureMessage,
                                        const std::function<void()>& save) {
  const T old = member;
  member = value;
  emit changed();
  publish(setting, old, value);
  write(failureMessage, save);
}

void ConnectionSettingsProvider::setVpnProtocol(VPNProtocol protocol) {
  if (!isAvailable(protocol)) {
    m_log.info(QStringLiteral("Protocol ") + name(protocol) + QStringLiteral(" is not available yet"));
    return;
  }
  const VPNProtocol old = m_vpnProtocol;
  m_vpnProtocol = protocol;
  m_smartConnectEnabled = protocol == VPNProtocol::auto_;
  emit changed();
  publish(QStringLiteral("vpnProtocol"), old, protocol);
  write(QStringLiteral("Error saving VPN protocol: "), [this] {
    PreferencesHelper::saveVpnProtocol(m_vpnProtocol);
    PreferencesHelper::saveSmartConnectEnabled(m_smartConnectEnabled);
  });
}

void ConnectionSettingsProvider::setVlessTransport(VlessTransport transport) {
  if (!isAvailable(transport)) {
    m_log.info(QStringLiteral("Transport ") + name(transport) + QStringLiteral(" is not available yet"));
    return;
  }
  change(m_vlessTransport, transport, QStringLiteral("vlessTransport"),
         QStringLiteral("Error saving VLESS transport: "),
         [transport] { PreferencesHelper::saveVlessTransport(transport); });
}

void ConnectionSettingsProvider::setWireguardTransport(WireGuardTransport transport) {
  change(m_wireguardTransport, transport, QStringLiteral("wireguardTransport"),
         QStringLiteral("Error saving WireGuard transport: "),
         [transport] { PreferencesHelper::saveWireguardTransport(transport); });
}

void ConnectionSettingsProvider::setBrelmconnectTransport(BrelmConnectTransport transport) {
  change(m_brelmconnectTransport, transport, QStringLiteral("brelmconnectTransport"),
         QStringLiteral("Error saving BrelmConnect transport: "),
         [transport] { PreferencesHelper::saveBrelmconnectTransport(transport); });
}

void ConnectionSettingsProvider::setSshTransport(SshTransport transport) {
  change(m_sshTransport, transport, QStringLiteral("sshTransport"), QStringLiteral("Error saving SSH transport: "),
         [transport] { PreferencesHelper::saveSshTransport(transport); });
}

bool ConnectionSettingsProvider::usesMode(const ConnectionMode& mode) const {
  if (m_vpnProtocol != mode.protocol) return false;
  if (mode.vlessTransport && m_vlessTransport != *mode.vlessTransport) return false;
  if (mode.wireguardTransport && m_wireguardTransport != *mode.wireguardTransport) return false;
  if (mode.brelmconnectTransport && m_brelmconnectTransport != *mode.brelmconnectTransport) return false;
  if (mode.sshTransport && m_sshTransport != *mode.sshTransport) return false;
  return true;
}

void ConnectionSettingsProvider::applyMode(const ConnectionMode& mode) {
  setVpnProtocol(mode.protocol);
  if (mode.vlessTransport) setVlessTransport(*mode.vlessTransport);
  if (mode.wireguardTransport) setWireguardTransport(*mode.wireguardTransport);
  if (mode.brelmconnectTransport) setBrelmconnectTransport(*mode.brelmconnectTransport);
  if (mode.sshTransport) setSshTransport(*mode.sshTransport);
}

void ConnectionSettingsProvider::setFipsEnabled(bool enabled) {
  change(m_fipsEnabled, enabled, QStringLiteral("fipsEnabled"), QStringLiteral("Error saving FIPS mode: "),
         [enabled] { PreferencesHelper::saveFipsEnabled(enabled); });
}

void ConnectionSettingsProvider::setIpv6Enabled(bool enabled) {
  change(m_ipv6Enabled, enabled, QStringLiteral("ipv6Enabled"), QStringLiteral("Error saving IPv6 setting: "),
         [enabled] { PreferencesHelper::saveIpv6Enabled(enabled); });
}

void ConnectionSettingsProvider::setTlsFragmentEnabled(bool enabled) {
  change(m_tlsFragmentEnabled, enabled, QStringLiteral("tlsFragmentEnabled"),
         QStringLiteral("Error saving TLS fragment setting: "),
         [enabled] { PreferencesHelper::saveBool(QStringLiteral("tls_fragment_enabled"), enabled); });
}

void ConnectionSettingsProvider::setTlsFragmentMode(TlsFragmentMode mode) {
  const TlsFragmentMode old = m_tlsFragmentMode;
  m_tlsFragmentMode = mode;
  try {
    if (mode != TlsFragmentMode::off && !m_tlsFragmentEnabled) {
      m_tlsFragmentEnabled = true;
      PreferencesHelper::saveBool(QStringLiteral("tls_fragment_enabled"), true);
    }
    emit changed();
    publish(QStringLiteral("tlsFragmentMode"), old, mode);
    PreferencesHelper::saveString(QStringLiteral("tls_fragment_mode"), wireText(mode));
  } catch (const std::exception& e) {
    // The switch-on write failed before the event: the values stay, the change is shown.
    emit changed();
    m_log.error(QStringLiteral("Error saving TLS fragment mode: ") + QString::fromUtf8(e.what()));
  }
}

void ConnectionSettingsProvider::setTcpSplitEnabled(bool enabled) {
  change(m_tcpSplitEnabled, enabled, QStringLiteral("tcpSplitEnabled"),
         QStringLiteral("Error saving TCP split setting: "),
         [enabled] { PreferencesHelper::saveBool(QStringLiteral("tcp_split_enabled"), enabled); });
}

void ConnectionSettingsProvider::setKillSwitchEnabled(bool enabled) {
  m_killSwitchEnabled = enabled;
  emit changed();
  write(QStringLiteral("Error saving Kill Switch setting: "),
        [enabled] { PreferencesHelper::saveKillSwitch(enabled); });
}

void ConnectionSettingsProvider::setAutoConnectEnabled(bool enabled) {
  m_autoConnectEnabled = enabled;
  emit changed();
  write(QStringLiteral("Error saving Auto Connect setting: "),
        [enabled] { PreferencesHelper::saveAutoConnect(enabled); });
}

void ConnectionSettingsProvider::setSmartConnectEnabled(bool enabled) {
  m_smartConnectEnabled = enabled;
  emit changed();
  write(QStringLiteral("Error saving Smart Connect setting: "),
        [enabled] { PreferencesHelper::saveSmartConnectEnabled(enabled); });
}

void ConnectionSettingsProvider::setManualMimicry(MimicryProtocol profile) {
  const MimicryProtocol old = effectiveMimicry();
  m_selectedMimicry = profile;
  m_mimicryMode = MimicryMode::manual;
  emit changed();
  publish(QStringLiteral("mimicry"), old, profile);
  write(QStringLiteral("Error saving manual mimicry: "), [profile] {
    PreferencesHelper::saveSelectedMimicry(profile);
    PreferencesHelper::saveMimicryMode(MimicryMode::manual);
  });
}

void ConnectionSettingsProvider::setMimicryMode(MimicryMode mode) {
  if (mode == MimicryMode::manual) return;  // manual mode comes with a profile: setManualMimicry
  const MimicryMode oldMode = m_mimicryMode;
  const MimicryProtocol oldProfile = effectiveMimicry();
  m_mimicryMode = MimicryMode::auto_;
  emit changed();
  try {
    PreferencesHelper::saveMimicryMode(MimicryMode::auto_);
    autoDetectBestMimicry();
    const MimicryProtocol newProfile = effectiveMimicry();
    if (newProfile != oldProfile) {
      publish(QStringLiteral("mimicry"), oldProfile, newProfile);
    } else if (oldMode == MimicryMode::manual) {
      publish(QStringLiteral("mimicryMode"), oldMode, MimicryMode::auto_);
    }
  } catch (const std::exception& e) {
    m_log.error(QStringLiteral("Error saving mimicry mode: ") + QString::fromUtf8(e.what()));
  }
}

void ConnectionSettingsProvider::autoDetectBestMimicry() {
  if (m_mimicryMode != MimicryMode::auto_) return;
  MimicryProtocol guess = MimicryProtocol::teams;
  if (m_userCountryCode == QLatin1String("IR")) {
    guess = MimicryProtocol::shaparak;
  } else if (m_userCountryCode == QLatin1String("RU")) {
    guess = MimicryProtocol::yandex;
  } else if (m_userCountryCode == QLatin1String("CN")) {
    guess = MimicryProtocol::wechat;
  }
  m_autoDetectedMimicry = guess;
  emit changed();
}

QCoro::Task<void> ConnectionSettingsProvider::checkIPv6Availability() {
  emit changed();
  try {
    m_ipv6Status = co_await m_analyzer.checkIPv6Availability();
    m_log.info(QStringLiteral("IPv6 status: ") + m_ipv6Status->toString());
  } catch (const std::exception& e) {
    m_log.error(QStringLiteral("Error checking IPv6: ") + QString::fromUtf8(e.what()));
    m_ipv6Status = IPv6Status{false, IPv6DetectionMethod::error, QStringLiteral("Error checking IPv6")};
  }
  emit changed();
}

QCoro::Task<void> ConnectionSettingsProvider::detectUserLocation() {
  try {
    // The four lookups run side by side; each turns its own failure into no value.
    auto guard = [](auto task) -> decltype(task) {
      try {
        co_return co_await std::move(task);
      } catch (const std::exception&) {
        co_return std::nullopt;
      }
    };
    // The SIM and the ISP are bounded: on a filtered network each of the ISP's look-ups may wait out
    // its own time-out, and the settings screen waits for this detection.
    auto ipTask = guard(networkCountry());
    auto simTask = withTimeLimit(m_sources.simCountry(), m_clock, kSimCountryLimit);
    auto ispTask = withTimeLimit(m_sources.isp(), m_clock, kIspLimit);
    std::optional<QString> timezone;
    try {
      timezone = m_sources.timezoneId();
    } catch (const std::exception&) {
    }
    const std::optional<QString> ip = co_await std::move(ipTask);
    const std::optional<std::optional<QString>> simAnswer = co_await std::move(simTask);
    std::optional<QString> sim = simAnswer.value_or(std::nullopt);
    if (sim) sim = sim->toUpper();
    const std::optional<std::optional<LocationSources::Isp>> ispAnswer = co_await std::move(ispTask);
    const std::optional<LocationSources::Isp> isp = ispAnswer.value_or(std::nullopt);
    const std::optional<QString> locale = CensorshipRegionResolver::localeCountry(m_sources.localeName());
    const std::optional<QString> ispName = isp ? isp->ispName : std::nullopt;
    const std::optional<qint64> asn = isp ? isp->asn : std::nullopt;
    m_userCountryCode = CensorshipRegionResolver::resolve(asn, ip, ispName, locale, sim, timezone);
    m_log.info(QStringLiteral("Detected country code: ") + nullText(m_userCountryCode) + QStringLiteral(" (ip=") +
               nullText(ip) + QStringLiteral(" sim=") + nullText(sim) + QStringLiteral(" tz=") + nullText(timezone) +
               QStringLiteral(" isp=") + nullText(ispName) + QStringLiteral(" asn=") +
               (asn ? QString::number(*asn) : QStringLiteral("null")) + QLatin1Char(')'));
  } catch (const std::exception& e) {
    m_log.error(QStringLiteral("Error detecting location: ") + QString::fromUtf8(e.what()));
    m_userCountryCode.reset();
  }
}

// The backend's geo route first; the public geo-IP sources only where it names none.
QCoro::Task<std::optional<QString>> ConnectionSettingsProvider::networkCountry() {
  if (m_sources.backendCountry) {
    const std::optional<QString> backend = co_await m_sources.backendCountry();
    if (backend) co_return backend;
  }
  const std::optional<QString> fromIp = co_await m_analyzer.countryWithConsent();
  co_return fromIp;
}

QCoro::Task<void> ConnectionSettingsProvider::detectLocationAndIPv6() {
  co_await detectUserLocation();
  if (m_mimicryMode == MimicryMode::auto_) autoDetectBestMimicry();
  co_await checkIPv6Availability();
}

QCoro::Task<void> ConnectionSettingsProvider::init() {
  m_isLoading = true;
  emit changed();
  // Before consent the detection below asks only the device and the backend; consent given
  // later runs it again with the public sources.
  disconnect(m_consent);
  if (!ThirdPartyLookups::instance().allowed()) {
    m_consent = connect(&ThirdPartyLookups::instance(), &ThirdPartyLookups::nowAllowed, this,
                        [this] { detectLocationAndIPv6(); });
  }
  try {
    m_vpnProtocol = PreferencesHelper::loadVpnProtocol();
    m_vlessTransport = PreferencesHelper::loadVlessTransport();
    m_wireguardTransport = PreferencesHelper::loadWireguardTransport();
    m_brelmconnectTransport = PreferencesHelper::loadBrelmconnectTransport();
    m_sshTransport = PreferencesHelper::loadSshTransport();
    // The regional CDN variants are chosen per connect; the stored choice is the general one.
    if (m_vlessTransport == VlessTransport::arvanCdn) {
      m_vlessTransport = VlessTransport::cdnFronting;
      PreferencesHelper::saveVlessTransport(m_vlessTransport);
    }
    if (m_wireguardTransport == WireGuardTransport::arvanCdn) {
      m_wireguardTransport = WireGuardTransport::cdnFronting;
      PreferencesHelper::saveWireguardTransport(m_wireguardTransport);
    }
    if (m_brelmconnectTransport == BrelmConnectTransport::arvanCdn) {
      m_brelmconnectTransport = BrelmConnectTransport::cdnFronting;
      PreferencesHelper::saveBrelmconnectTransport(m_brelmconnectTransport);
    }
    if (m_sshTransport == SshTransport::osshArvan) {
      m_sshTransport = SshTransport::osshCdn;
      PreferencesHelper::saveSshTransport(m_sshTransport);
    }
    m_fipsEnabled = PreferencesHelper::loadFipsEnabled();
    m_ipv6Enabled = PreferencesHelper::loadIpv6Enabled();
    m_smartConnectEnabled = PreferencesHelper::loadSmartConnectEnabled();
    m_killSwitchEnabled = PreferencesHelper::loadKillSwitch();
    m_autoConnectEnabled = PreferencesHelper::loadAutoConnect();
    m_mimicryMode = PreferencesHelper::loadMimicryMode();
    m_selectedMimicry = PreferencesHelper::loadSelectedMimicry();
    if (m_mimicryMode == MimicryMode::manual && m_selectedMimicry == MimicryProtocol::none) {
      m_mimicryMode = MimicryMode::auto_;
      m_selectedMimicry = MimicryProtocol::teams;
      PreferencesHelper::saveMimicryMode(m_mimicryMode);
      PreferencesHelper::saveSelectedMimicry(m_selectedMimicry);
      m_log.warning(QStringLiteral("⚠️ Reset stuck mimicry Manual+None → Auto (Teams as selection fallback)"));
    }
    m_tlsFragmentEnabled = PreferencesHelper::loadBool(QStringLiteral("tls_fragment_enabled"));
    m_tlsFragmentMode = tlsFragmentModeFromWord(PreferencesHelper::loadString(QStringLiteral("tls_fragment_mode")));
    m_tcpSplitEnabled = PreferencesHelper::loadBool(QStringLiteral("tcp_split_enabled"));

    co_await detectLocationAndIPv6();

    disconnect(m_connectivity);
    m_connectivity = connect(&m_analyzer, &NetworkAnalyzer::connectivityChanged, this,
                             [this](const QList<ConnectivityResult>& results) {
                               if (results.contains(ConnectivityResult::none)) return;
                               [](ConnectionSettingsProvider* self) -> QCoro::Task<void> {
                                 co_await self->m_clock.sleep(std::chrono::seconds(1));
                                 co_await self->checkIPv6Availability();
                               }(this);
                             });
  } catch (const std::exception& e) {
    m_log.error(QStringLiteral("Error initializing settings: ") + QString::fromUtf8(e.what()));
  }
  m_isLoading = false;
  emit changed();
}

}  // namespace brelmx

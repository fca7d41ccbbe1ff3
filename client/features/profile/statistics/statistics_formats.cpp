#include "features/profile/statistics/statistics_formats.h"

#include <QHash>
#include <algorithm>
#include <cmath>

#include "app_localizations.h"
#include "presentation/theme/rtl_helper.h"

namespace brelmx::statistics {

namespace {

constexpr double kKb = 1024.0;
constexpr double kMb = 1024.0 * 1024.0;
constexpr double kGb = 1024.0 * 1024.0 * 1024.0;

QString code(const QString& language) { return language.section(QLatin1Char('_'), 0, 0); }

QString decimal(const QString& language, double value, int digits) {
  return ui::RtlHelper::formatDouble(code(language), value, digits);
}

QString integer(const QString& language, qint64 value) {
  return ui::RtlHelper::formatNumber(code(language), QVariant::fromValue(value));
}

}  // namespace

QString formatBps(double bps, const QString& language, const l10n::AppLocalizations& t) {
  if (bps >= kMb) return decimal(language, bps / kMb, 2) + QLatin1Char(' ') + t.megabytesPerSecond();
  if (bps >= kKb) return decimal(language, bps / kKb, 1) + QLatin1Char(' ') + t.kilobytesPerSecond();
  return decimal(language, bps, 0) + QLatin1Char(' ') + t.bytesPerSecond();
}

QString formatBytes(qint64 bytes, const QString& language, const l10n::AppLocalizations& t) {
  const auto n = static_cast<double>(bytes);
  if (n < kKb) return integer(language, bytes) + QLatin1Char(' ') + t.bytesUnit();
  if (n < kMb) return decimal(language, n / kKb, 1) + QLatin1Char(' ') + t.kilobytesUnit();
  if (n < kGb) return decimal(language, n / kMb, 2) + QLatin1Char(' ') + t.megabytesUnit();
  return decimal(language, n / kGb, 2) + QLatin1Char(' ') + t.gigabytesUnit();
}

QString formatDuration(std::chrono::milliseconds duration, const QString& language, const l10n::AppLocalizations& t) {
  const qint64 seconds = std::max<qint64>(0, duration.count() / 1000);
  const qint64 h = seconds / 3600;
  const qint64 m = seconds / 60 % 60;
  const qint64 s = seconds % 60;
  if (h > 0) return integer(language, h) + t.hourAbbreviation() + QLatin1Char(' ') + integer(language, m) + t.minuteAbbreviation();
  if (m > 0) return integer(language, m) + t.minuteAbbreviation() + QLatin1Char(' ') + integer(language, s) + t.secondAbbreviation();
  return integer(language, s) + t.secondAbbreviation();
}

QString latencyText(std::optional<int> latencyMs, const QString& language, const l10n::AppLocalizations& t) {
  if (!latencyMs) return QStringLiteral("-");
  return t.msLatency(integer(language, *latencyMs));
}

QString latencyRole(std::optional<int> latencyMs) {
  if (!latencyMs) return QStringLiteral("muted");
  if (*latencyMs < 100) return QStringLiteral("success");
  if (*latencyMs < 200) return QStringLiteral("accent");
  return QStringLiteral("danger");
}

double speedFill(double bps) {
  // The bands of the shown text: MB/s full at 0.8, KB/s by its figure, bytes a sliver.
  if (bps >= kMb) return 0.8;
  if (bps >= kKb) return std::clamp(std::round(bps / kKb * 10.0) / 10.0 / 1000.0, 0.1, 0.6);
  return std::round(bps) < 1.0 ? 0.0 : 0.05;
}

QString countryFlag(const QString& code) {
  if (code.size() != 2) return {};
  QString flag;
  for (const QChar letter : code.toUpper()) {
    const char32_t symbol = letter.unicode() + 127397;
    flag += QString::fromUcs4(&symbol, 1);
  }
  return flag;
}

QString countryName(const QString& code, const l10n::AppLocalizations& t) {
  using Name = QString (l10n::AppLocalizations::*)() const;
  static const QHash<QString, Name> names{
      {"US", &l10n::AppLocalizations::countryUS}, {"GB", &l10n::AppLocalizations::countryGB},
      {"DE", &l10n::AppLocalizations::countryDE}, {"FR", &l10n::AppLocalizations::countryFR},
      {"NL", &l10n::AppLocalizations::countryNL}, {"CA", &l10n::AppLocalizations::countryCA},
      {"AU", &l10n::AppLocalizations::countryAU}, {"JP", &l10n::AppLocalizations::countryJP},
      {"SG", &l10n::AppLocalizations::countrySG}, {"IN", &l10n::AppLocalizations::countryIN},
      {"IR", &l10n::AppLocalizations::countryIR}, {"BR", &l10n::AppLocalizations::countryBR},
      {"RU", &l10n::AppLocalizations::countryRU}, {"CN", &l10n::AppLocalizations::countryCN},
      {"AE", &l10n::AppLocalizations::countryAE}, {"CH", &l10n::AppLocalizations::countryCH},
      {"SE", &l10n::AppLocalizations::countrySE}, {"NO", &l10n::AppLocalizations::countryNO},
      {"IE", &l10n::AppLocalizations::countryIE}, {"HK", &l10n::AppLocalizations::countryHK},
      {"KR", &l10n::AppLocalizations::countryKR}, {"IT", &l10n::AppLocalizations::countryIT},
      {"ES", &l10n::AppLocalizations::countryES}, {"PL", &l10n::AppLocalizations::countryPL},
      {"TR", &l10n::AppLocalizations::countryTR},
  };
  const auto found = names.constFind(code.toUpper());
  return found == names.cend() ? code : (t.*found.value())();
}

namespace {

QString vlessEncryption(VlessTransport transport) {
  switch (transport) {
    case VlessTransport::tcp: return QStringLiteral("TLS 1.3 + XTLS");
    case VlessTransport::plainTcp: return {};
    case VlessTransport::websocket:
    case VlessTransport::grpc:
    case VlessTransport::http2:
    case VlessTransport::cdnFronting:
    case VlessTransport::arvanCdn: return QStringLiteral("TLS 1.3");
  }
  return {};
}

}  // namespace

bool appliesDisguise(VPNProtocol protocol, const Transports& transports) {
  return protocol != VPNProtocol::vless || transports.vless == VlessTransport::tcp;
}

ProtocolNames protocolNames(VPNProtocol protocol, bool connected, const Transports& transports) {
  switch (protocol) {
    case VPNProtocol::auto_:
      return {QStringLiteral("Auto"), connected ? QStringLiteral("AES-256-GCM") : QString()};
    case VPNProtocol::wireguard:
      return {QStringLiteral("WireGuard"), QStringLiteral("ChaCha20-Poly1305")};
    case VPNProtocol::vless:
      return {QStringLiteral("VLESS"), vlessEncryption(transports.vless)};
    case VPNProtocol::brelmconnect:
      return {QStringLiteral("BrelmConnect"), QStringLiteral("AES-256-GCM + DTLS")};
    case VPNProtocol::ssh:
      return {QStringLiteral("SSH Tunnel"), QStringLiteral("AES-256-CTR + HMAC-SHA2")};
    case VPNProtocol::brelmx:
      return {QStringLiteral("BrelmX Native"), QStringLiteral("AES-256-GCM + ChaCha20")};
  }
  return {};
}

QString transportName(VPNProtocol protocol, const Transports& transports) {
  const QString cdn = QStringLiteral("CDN (auto)");
  switch (protocol) {
    case VPNProtocol::wireguard:
      // Without a CDN the service carries WireGuard inside its HTTPS upgrade tunnel, never as
      // bare UDP to the server.
      return transports.wireguard == WireGuardTransport::direct ? QStringLiteral("HTTPS Tunnel") : cdn;
    case VPNProtocol::brelmconnect:
      return transports.brelmconnect == BrelmConnectTransport::direct ? QStringLiteral("Direct HTTPS") : cdn;
    case VPNProtocol::vless:
      switch (transports.vless) {
        case VlessTransport::tcp: return QStringLiteral("TCP + Reality");
        case VlessTransport::plainTcp: return QStringLiteral("Direct TCP");
        case VlessTransport::websocket: return QStringLiteral("WebSocket");
        case VlessTransport::grpc: return QStringLiteral("gRPC");
        case VlessTransport::http2: return QStringLiteral("HTTP/2");
        case VlessTransport::cdnFronting:
        case VlessTransport::arvanCdn: return cdn;
      }
      return {};
    case VPNProtocol::ssh:
      switch (transports.ssh) {
        case SshTransport::direct: return QStringLiteral("Direct SSH");
        case SshTransport::ossh: return QStringLiteral("Obfuscated SSH");
        case SshTransport::osshWs: return QStringLiteral("OSSH + WebSocket");
        case SshTransport::osshCdn:
        case SshTransport::osshArvan: return QStringLiteral("OSSH + CDN (auto)");
      }
      return {};
    case VPNProtocol::auto_:
    case VPNProtocol::brelmx:
      return {};
  }
  return {};
}

QString fragmentationName(const std::optional<FragmentConfig>& config) {
  if (!config || !config->fragmentEnabled) return {};
  switch (config->fragmentMode) {
    case TlsFragmentMode::off: return QStringLiteral("Off");
    case TlsFragmentMode::light: return QStringLiteral("Light");
    case TlsFragmentMode::moderate: return QStringLiteral("Moderate");
    case TlsFragmentMode::aggressive: return QStringLiteral("Aggressive");
  }
  return {};
}

}  // namespace brelmx::statistics

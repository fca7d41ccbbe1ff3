#include "core/smart_connect/connection_attempt.h"

#include <QHashFunctions>

#include "core/constants/mimicry_protocols.h"
#include "core/constants/vpn_protocols.h"
#include "core/utils/value_text.h"

namespace brelmx {

namespace {

QString identifierOf(const QString& textForm) { return textForm.mid(textForm.lastIndexOf(QLatin1Char('.')) + 1); }

}  // namespace

ConnectionAttempt ConnectionAttempt::direct(QString description, MimicryProtocol mimicry, int step,
                                            std::chrono::milliseconds timeout, VPNProtocol vpnProtocol) {
  ConnectionAttempt attempt;
  attempt.vpnProtocol = vpnProtocol;
  attempt.mimicry = mimicry;
  attempt.timeout = timeout;
  attempt.step = step;
  attempt.description = std::move(description);
  return attempt;
}

ConnectionAttempt ConnectionAttempt::bridge(QString description, MimicryProtocol mimicry, int step,
                                            VPNProtocol vpnProtocol) {
  ConnectionAttempt attempt = direct(std::move(description), mimicry, step, std::chrono::seconds(45), vpnProtocol);
  attempt.useBridge = true;
  return attempt;
}

QString ConnectionAttempt::memoryKey() const {
  QString transport;
  switch (vpnProtocol) {
    case VPNProtocol::vless:
      transport = name(vlessTransport);
      break;
    case VPNProtocol::wireguard:
      transport = wireguardTransport == WireGuardTransport::direct ? QStringLiteral("Direct UDP")
                                                                   : QStringLiteral("CDN (auto)");
      break;
    case VPNProtocol::brelmconnect:
      transport = name(brelmconnectTransport);
      break;
    case VPNProtocol::ssh:
      transport = name(sshTransport);
      break;
    case VPNProtocol::auto_:
    case VPNProtocol::brelmx:
      transport = QStringLiteral("default");
      break;
  }
  QString key = name(vpnProtocol) + QLatin1Char(':') + transport + QLatin1Char(':') + name(mimicry);
  if (useBridge) key += QStringLiteral(":bridge");
  return key;
}

QString ConnectionAttempt::transportLabel() const {
  switch (vpnProtocol) {
    case VPNProtocol::vless:
      return identifierOf(textForm(vlessTransport));
    case VPNProtocol::wireguard:
      return identifierOf(textForm(wireguardTransport));
    case VPNProtocol::brelmconnect:
      return identifierOf(textForm(brelmconnectTransport));
    case VPNProtocol::ssh:
      return identifierOf(textForm(sshTransport));
    case VPNProtocol::auto_:
    case VPNProtocol::brelmx:
      break;
  }
  return QString();
}

bool ConnectionAttempt::hasCdnFrontedTransport() const {
  return vlessTransport == VlessTransport::cdnFronting || wireguardTransport == WireGuardTransport::cdnFronting ||
         brelmconnectTransport == BrelmConnectTransport::cdnFronting || sshTransport == SshTransport::osshCdn;
}

QString ConnectionAttempt::toString() const {
  return QStringLiteral("ConnectionAttempt(step: %1, vpn: %2, mimicry: %3, bridge: %4, timeout: %5s)")
      .arg(step)
      .arg(name(vpnProtocol), name(mimicry), boolText(useBridge))
      .arg(std::chrono::duration_cast<std::chrono::seconds>(timeout).count());
}

size_t qHash(const ConnectionAttempt& attempt, size_t seed) {
  return qHashMulti(seed, static_cast<int>(attempt.vpnProtocol), static_cast<int>(attempt.mimicry), attempt.useBridge,
                    attempt.step);
}

}  // namespace brelmx

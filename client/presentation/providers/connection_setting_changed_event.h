#pragma once

#include <QMetaType>
#include <QString>
#include <QVariant>

namespace brelmx {

// One change of a setting that shapes the tunnel; the values are the enumeration value or
// flag, with their text forms for log lines.
struct ConnectionSettingChangedEvent {
  QString setting;
  QVariant oldValue;
  QVariant newValue;
  QString oldText;
  QString newText;

  // "ConnectionSettingChangedEvent(vpnProtocol: VPNProtocol.auto -> VPNProtocol.wireguard)"
  QString toString() const {
    return QStringLiteral("ConnectionSettingChangedEvent(") + setting + QStringLiteral(": ") + oldText +
           QStringLiteral(" -> ") + newText + QLatin1Char(')');
  }
};

}  // namespace brelmx

Q_DECLARE_METATYPE(brelmx::ConnectionSettingChangedEvent)

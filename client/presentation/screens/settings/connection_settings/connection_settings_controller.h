#pragma once

#include <QCoroTask>
#include <QObject>
#include <QtQml/qqmlregistration.h>
#include <QVariantList>
#include <optional>

#include "core/network/user_region.h"
#include "core/utils/logger.h"
#include "presentation/localization/screen_language.h"

namespace brelmx {

class ConnectionSettingsActions;
class ConnectionSettingsProvider;
class FailoverService;
class KillSwitchToggle;
class ServerProvider;

// Every decision of the connection settings screen: status line, Smart Connect or manual
// rows with their labels, the region row, the two toggles and the power button.
class ConnectionSettingsController : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("made by AppShell")
  Q_PROPERTY(bool isLoading READ isLoading NOTIFY changed)
  // "connected", "busy" or "idle".
  Q_PROPERTY(QString phase READ phase NOTIFY changed)
  Q_PROPERTY(QString statusText READ statusText NOTIFY changed)
  Q_PROPERTY(QString statusDetail READ statusDetail NOTIFY changed)
  Q_PROPERTY(bool smartConnectOn READ smartConnectOn NOTIFY changed)
  Q_PROPERTY(QString protocolLabel READ protocolLabel NOTIFY changed)
  Q_PROPERTY(QString stealthLabel READ stealthLabel NOTIFY changed)
  Q_PROPERTY(QString regionLabel READ regionLabel NOTIFY changed)
  Q_PROPERTY(bool killSwitch READ killSwitch NOTIFY changed)
  Q_PROPERTY(bool autoConnect READ autoConnect NOTIFY changed)
  Q_PROPERTY(QVariantList learnSections READ learnSections NOTIFY changed)
  Q_PROPERTY(QString language READ language WRITE setLanguage NOTIFY changed)

 public:
  ConnectionSettingsController(ConnectionSettingsProvider& store, ServerProvider& servers, FailoverService& failover,
                               KillSwitchToggle& killSwitch, ConnectionSettingsActions& actions,
                               QObject* parent = nullptr);

  QString language() const { return m_language.name(); }
  void setLanguage(const QString& language);

  bool isLoading() const;
  QString phase() const;
  QString statusText() const;
  QString statusDetail() const;
  bool smartConnectOn() const;
  QString protocolLabel() const;
  QString stealthLabel() const;
  QString regionLabel() const;
  bool killSwitch() const;
  bool autoConnect() const;
  // title, content and icon of the learn sheet's seven sections.
  QVariantList learnSections() const;

  // The protocol row's value: the display name and the transport's suffix.
  static QString modeLabel(const ConnectionSettingsProvider& store);

  Q_INVOKABLE void connectionChanged() { emit changed(); }
  // Reads the region override again (on creation, after the region sheet, on a working domain).
  Q_INVOKABLE void refreshRegion() { readRegionOverride(); }
  Q_INVOKABLE void setUpManually();
  Q_INVOKABLE void useSmartConnect();
  Q_INVOKABLE void setKillSwitch(bool enabled);
  Q_INVOKABLE void setAutoConnect(bool enabled);
  Q_INVOKABLE void back();
  Q_INVOKABLE void togglePower() { handleVpnToggle(); }
  // Completes when the toggle's work is done.
  QCoro::Task<void> handleVpnToggle();

 signals:
  void changed();

 private:
  QCoro::Task<void> readRegionOverride();
  QCoro::Task<void> connectNow();
  QCoro::Task<void> switchKillSwitch(bool enabled);

  ConnectionSettingsProvider& m_store;
  ServerProvider& m_servers;
  FailoverService& m_failover;
  KillSwitchToggle& m_killSwitch;
  ConnectionSettingsActions& m_actions;
  ScreenLanguage m_language;
  std::optional<UserRegion> m_regionOverride;
  Logger m_log{QStringLiteral("ConnectionSettings")};
};

}  // namespace brelmx

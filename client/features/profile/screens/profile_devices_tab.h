#pragma once

#include <QDateTime>
#include <QObject>
#include <QtQml/qqmlregistration.h>
#include <QVariantList>
#include <QVariantMap>
#include <functional>
#include <optional>

#include "data/models/user.h"
#include "presentation/localization/screen_language.h"

namespace brelmx {

class Clock;
class ProfileProvider;
namespace l10n {
class AppLocalizations;
}

// The profile screen's Devices tab: the slot use, the active connections and the registered
// devices from the provider, in the screen's language, and the removal of a device.
class ProfileDevicesTab : public QObject {
  Q_OBJECT
  // Named apart from the tab's QML file, which has the class's name.
  QML_NAMED_ELEMENT(ProfileDevicesTabController)
  QML_UNCREATABLE("made by ProfileScreenController")
  Q_PROPERTY(QVariantList statCards READ statCards NOTIFY changed)
  Q_PROPERTY(QVariantMap deviceSlots READ deviceSlots NOTIFY changed)
  Q_PROPERTY(bool loadingConnections READ loadingConnections NOTIFY changed)
  Q_PROPERTY(QVariantList connections READ connections NOTIFY changed)
  Q_PROPERTY(bool loadingDevices READ loadingDevices NOTIFY changed)
  Q_PROPERTY(QVariantList devices READ devices NOTIFY changed)

 public:
  struct Actions {
    std::function<std::optional<User>()> user;
    // Signs out and shows the login route.
    std::function<void()> logout;
  };

  ProfileDevicesTab(ProfileProvider& provider, Clock& clock, Actions actions, QObject* parent = nullptr);

  void setLanguage(const QString& language);
  QVariantList statCards() const;
  QVariantMap deviceSlots() const;
  bool loadingConnections() const;
  QVariantList connections() const;
  bool loadingDevices() const;
  QVariantList devices() const;

  // Asks first (removeConfirmRequested); the current device has no removal.
  Q_INVOKABLE void removeTapped(const QString& id);
  Q_INVOKABLE void confirmRemove(const QString& id);

  // The icon for a device's os text.
  static QString deviceIcon(const std::optional<QString>& os);
  // How long ago a device was last active: relative under a week, the date after.
  static QString lastActiveText(const QDateTime& when, const QDateTime& now, const ScreenLanguage& language);
  // How long a connection has lasted, in whole units.
  static QString connectionDuration(const QDateTime& since, const QDateTime& now, const l10n::AppLocalizations& t);
  // The device allowance of the user's plan, 1 without a plan.
  static qint64 allowance(const std::optional<User>& user);

 signals:
  void changed();
  void removeConfirmRequested(const QString& id, const QString& message);
  // After a removal: its outcome and the text to show.
  void removeFinished(bool success, const QString& message);

 private:
  QString number(qint64 value) const;

  ProfileProvider& m_provider;
  Clock& m_clock;
  Actions m_actions;
  ScreenLanguage m_language;
};

}  // namespace brelmx

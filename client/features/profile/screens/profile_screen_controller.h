#pragma once

#include <QObject>
#include <QVariantList>
#include <QVariantMap>
#include <functional>
#include <optional>

#include "data/models/user.h"
#include "features/profile/screens/profile_devices_tab.h"
#include "presentation/localization/screen_language.h"

namespace brelmx {

class Clock;
class ProfileProvider;

// The profile screen's frame and its Profile tab: the tab shown, the header's title, icon and
// action, the tab bar, and every row the Profile tab shows, in the screen's language. The view
// lays these out and calls one method per user action.
class ProfileScreenController : public QObject {
  Q_OBJECT
  Q_PROPERTY(QString language READ language WRITE setLanguage NOTIFY changed)
  Q_PROPERTY(int currentTab READ currentTab NOTIFY changed)
  Q_PROPERTY(QString title READ title NOTIFY changed)
  Q_PROPERTY(QString headerIcon READ headerIcon NOTIFY changed)
  // "qrScan", "logout" or "" for none.
  Q_PROPERTY(QString headerAction READ headerAction NOTIFY changed)
  Q_PROPERTY(QVariantList tabs READ tabs NOTIFY changed)
  Q_PROPERTY(bool signedIn READ signedIn NOTIFY changed)
  Q_PROPERTY(QVariantMap identity READ identity NOTIFY changed)
  Q_PROPERTY(QVariantMap membership READ membership NOTIFY changed)
  Q_PROPERTY(QVariantList contactRows READ contactRows NOTIFY changed)
  Q_PROPERTY(QVariantList locationRows READ locationRows NOTIFY changed)
  Q_PROPERTY(QVariantList accountRows READ accountRows NOTIFY changed)
  // The Profile tab's section names, the same English words in every language.
  Q_PROPERTY(QVariantMap sectionTitles READ sectionTitles CONSTANT)
  Q_PROPERTY(brelmx::ProfileDevicesTab* devicesTab READ devicesTab CONSTANT)

 public:
  // What the screen reaches outside itself; each may be empty.
  struct Actions {
    std::function<std::optional<User>()> user;
    std::function<void()> refreshUser;
    std::function<void()> loadPlanBandwidth;
    std::function<void()> loadSecurityStatus;
    std::function<void(const QString& route)> pushRoute;
    std::function<void()> back;
    // Signs out and shows the login route with the history cleared.
    std::function<void()> logout;
  };

  ProfileScreenController(ProfileProvider& provider, Clock& clock, Actions actions, int initialTab,
                          QObject* parent = nullptr);

  const QString& language() const { return m_language.name(); }
  void setLanguage(const QString& language);
  int currentTab() const { return m_currentTab; }
  QString title() const;
  QString headerIcon() const;
  QString headerAction() const;
  QVariantList tabs() const;
  bool signedIn() const;
  QVariantMap identity() const;
  QVariantMap membership() const;
  QVariantList contactRows() const;
  QVariantList locationRows() const;
  QVariantList accountRows() const;
  static QVariantMap sectionTitles();
  ProfileDevicesTab* devicesTab() const { return m_devicesTab; }

  // After the first frame: the loads of the opening, not awaited.
  Q_INVOKABLE void screenShown(bool connected);
  Q_INVOKABLE void selectTab(int index);
  Q_INVOKABLE void back();
  // The header's action; a sign-out asks first (logoutConfirmRequested).
  Q_INVOKABLE void headerActionTapped();
  Q_INVOKABLE void accountRowTapped(const QString& action);
  Q_INVOKABLE void confirmLogout();
  Q_INVOKABLE void openAppLanguageSettings();
  // Pull to refresh; `refreshFinished` follows when the reloads are done.
  Q_INVOKABLE void pullToRefresh();
  // The connection's state changed: a drop from connected reloads the active connections.
  void connectionChanged(bool connected);

 signals:
  void changed();
  void logoutConfirmRequested();
  void deleteAccountRequested();
  void refreshFinished();

 private:
  QString number(qint64 value) const;
  std::optional<User> user() const;

  ProfileProvider& m_provider;
  Clock& m_clock;
  Actions m_actions;
  ScreenLanguage m_language;
  ProfileDevicesTab* m_devicesTab;
  int m_currentTab = 0;
  bool m_wasConnected = false;
};

}  // namespace brelmx

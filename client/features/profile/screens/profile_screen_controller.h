#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>
#include <QVariantList>
#include <QVariantMap>
#include <functional>
#include <optional>

#include "data/models/user.h"
#include "features/profile/screens/profile_cards.h"
#include "features/profile/screens/profile_devices_tab.h"
#include "features/profile/screens/profile_edit_sheet.h"
#include "features/profile/screens/profile_plan_tab.h"
#include "features/profile/screens/profile_security_tab.h"
#include "presentation/localization/screen_language.h"

namespace brelmx {

class AdProviderManager;

class AddonProvider;
class Clock;
class CreditProvider;
class LanguageProvider;
class ProfileProvider;
class SecurityProvider;

// The profile screen's frame and its Profile tab: the tab shown, the header's title, icon and
// action, the tab bar, and every row the Profile tab shows, in the screen's language. The view
// lays these out and calls one method per user action.
class ProfileScreenController : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("made by ProfileFeature")
  Q_PROPERTY(QString language READ language WRITE setLanguage NOTIFY changed)
  Q_PROPERTY(int currentTab READ currentTab NOTIFY changed)
  Q_PROPERTY(QString title READ title NOTIFY changed)
  Q_PROPERTY(QString headerIcon READ headerIcon NOTIFY changed)
  // "qrScan", "logout" or "" for none.
  Q_PROPERTY(QString headerAction READ headerAction NOTIFY changed)
  Q_PROPERTY(QVariantList tabs READ tabs NOTIFY changed)
  Q_PROPERTY(bool signedIn READ signedIn NOTIFY changed)
  Q_PROPERTY(brelmx::ProfileIdentityCard identity READ identity NOTIFY changed)
  Q_PROPERTY(brelmx::ProfileMembershipCard membership READ membership NOTIFY changed)
  Q_PROPERTY(QVariantList contactRows READ contactRows NOTIFY changed)
  Q_PROPERTY(QVariantList preferenceRows READ preferenceRows NOTIFY changed)
  // The communication-language selector's rows, in the table's order.
  Q_PROPERTY(QVariantList communicationLanguages READ communicationLanguages NOTIFY changed)
  Q_PROPERTY(QVariantList locationRows READ locationRows NOTIFY changed)
  Q_PROPERTY(QVariantList accountRows READ accountRows NOTIFY changed)
  // The Profile tab's section names, the same English words in every language.
  Q_PROPERTY(brelmx::ProfileSectionTitles sectionTitles READ sectionTitles CONSTANT)
  Q_PROPERTY(brelmx::ProfilePlanTab* planTab READ planTab CONSTANT)
  Q_PROPERTY(brelmx::ProfileDevicesTab* devicesTab READ devicesTab CONSTANT)
  Q_PROPERTY(brelmx::ProfileSecurityTab* securityTab READ securityTab CONSTANT)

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
    // The app and communication languages; none leaves the Preferences card empty.
    LanguageProvider* languages = nullptr;
    // The Security tab's state; none shows it without a status.
    SecurityProvider* security = nullptr;
    // The plan tab's data allowance and VPN-time balance; each may be none.
    AddonProvider* addons = nullptr;
    CreditProvider* credits = nullptr;
    // What the account deletion loses of the wallet ledger (see ProfileSecurityTab); none says nothing.
    std::function<std::optional<std::pair<QString, double>>()> walletBalances = {};
    // Whether the tunnel is up now; none counts as down.
    std::function<bool()> isConnected = {};
    // The plan tab's rewarded ads; none answers its Watch Ad with "not available".
    AdProviderManager* ads = nullptr;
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
  ProfileIdentityCard identity() const;
  ProfileMembershipCard membership() const;
  QVariantList contactRows() const;
  QVariantList preferenceRows() const;
  QVariantList communicationLanguages() const;
  QVariantList locationRows() const;
  QVariantList accountRows() const;
  static ProfileSectionTitles sectionTitles();
  ProfilePlanTab* planTab() const { return m_planTab; }
  ProfileDevicesTab* devicesTab() const { return m_devicesTab; }
  ProfileSecurityTab* securityTab() const { return m_securityTab; }

  // After the first frame: the loads of the opening, not awaited.
  Q_INVOKABLE void screenShown();
  Q_INVOKABLE void selectTab(int index);
  Q_INVOKABLE void back();
  // The header's action; a sign-out asks first (logoutConfirmRequested).
  Q_INVOKABLE void headerActionTapped();
  Q_INVOKABLE void accountRowTapped(const QString& action);
  Q_INVOKABLE void confirmLogout();
  Q_INVOKABLE void openAppLanguageSettings();
  // A Preferences row: the selector for the communication language, the settings for the app's.
  Q_INVOKABLE void preferenceRowTapped(const QString& action);
  // Stores the choice, tells the backend (even for the current one) and reloads the account;
  // taps while one is applied are ignored.
  Q_INVOKABLE void chooseCommunicationLanguage(const QString& code);
  // A contact or location row, or the edit pill ("editProfile"): asks for its edit sheet.
  Q_INVOKABLE void editRowTapped(const QString& action);
  // A new edit sheet of `kind` prefilled from the account, owned by the caller; null signed out.
  Q_INVOKABLE brelmx::ProfileEditSheet* editSheet(const QString& kind);
  // Pull to refresh; `refreshFinished` follows when the reloads are done.
  Q_INVOKABLE void pullToRefresh();
  // The connection's state changed: a drop from connected reloads the active connections.
  void connectionChanged(bool connected);

 signals:
  void changed();
  void logoutConfirmRequested();
  void communicationLanguageSelectorRequested();
  // The choice is applied: the selector closes with this success text.
  void communicationLanguageSet(const QString& message);
  void refreshFinished();
  // "profile", "telegram", "phone" or "location".
  void editSheetRequested(const QString& kind);

 private:
  QString number(qint64 value) const;
  std::optional<User> user() const;

  ProfileProvider& m_provider;
  Clock& m_clock;
  Actions m_actions;
  ScreenLanguage m_language;
  ProfilePlanTab* m_planTab;
  ProfileDevicesTab* m_devicesTab;
  ProfileSecurityTab* m_securityTab;
  int m_currentTab = 0;
  bool m_wasConnected = false;
  bool m_applyingLanguage = false;
};

}  // namespace brelmx

#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>
#include <functional>
#include <memory>
#include <optional>

#include "data/models/security_status.h"
#include "data/models/user.h"
#include "presentation/localization/screen_language.h"

namespace brelmx {

class AppMessageLookup;
class ProfileProvider;
class SecurityProvider;
class SecuritySheets;
namespace l10n {
class AppLocalizations;
}

// The profile screen's Security tab: how well the account is protected, the entries to the
// security sheets, the passkeys with their add, rename and delete flows, and the two
// irreversible actions (sign out everywhere else, delete the account), in the screen's language.
class ProfileSecurityTab : public QObject {
  Q_OBJECT
  // Named apart from the tab's QML file, which has the class's name.
  QML_NAMED_ELEMENT(ProfileSecurityTabController)
  QML_UNCREATABLE("made by ProfileScreenController")
  Q_PROPERTY(bool loading READ loading NOTIFY changed)
  Q_PROPERTY(QVariantMap status READ status NOTIFY changed)
  Q_PROPERTY(QVariantList accountRows READ accountRows NOTIFY changed)
  Q_PROPERTY(QVariantList passkeys READ passkeys NOTIFY changed)
  Q_PROPERTY(QVariantList dangerRows READ dangerRows NOTIFY changed)

 public:
  enum class State { secure, warning, atRisk };

  struct Actions {
    std::function<std::optional<User>()> user;
    // Signs out and shows the login route with the history cleared.
    std::function<void()> logout;
    // The wallet's service-only balance (as the ledger writes it) and its withdrawable
    // balance; none without a wallet.
    std::function<std::optional<std::pair<QString, double>>()> walletBalances;
  };

  // Without a security provider the tab shows the state of no status and opens no sheet.
  ProfileSecurityTab(SecurityProvider* security, ProfileProvider& profile, Actions actions, QObject* parent = nullptr);
  ~ProfileSecurityTab() override;

  void setLanguage(const QString& language);
  bool loading() const;
  QVariantMap status() const;
  QVariantList accountRows() const;
  QVariantList passkeys() const;
  QVariantList dangerRows() const;

  // 30 for a verified e-mail, 40 for two-factor sign-in, 30 for a passkey; 0 without a status.
  static int score(const std::optional<SecurityStatus>& status);
  static State stateOf(int score);
  static QStringList tips(const std::optional<SecurityStatus>& status, const l10n::AppLocalizations& t);
  // The icon for a passkey's platform text.
  static QString passkeyIcon(const std::optional<QString>& platform);
  // The delete confirmation, with the balances the deletion loses when there are any.
  static QString deleteAccountMessage(const std::optional<std::pair<QString, double>>& balances,
                                      const l10n::AppLocalizations& t, const QString& languageCode);

  // A row of the account card: asks the view to open that sheet (sheetRequested).
  Q_INVOKABLE void accountRowTapped(const QString& action);
  // The controller of a security sheet by the sheet's name; the view owns it.
  Q_INVOKABLE QObject* sheetController(const QString& sheet);
  // The Add pill: asks for a name only where a passkey can be made (passkeyNameRequested);
  // otherwise says why not, before the user types anything.
  Q_INVOKABLE void addTapped();
  // The add sheet's Continue: true when the name may go on; otherwise says why.
  Q_INVOKABLE bool acceptPasskeyName(const QString& name);
  Q_INVOKABLE void addPasskey(const QString& name);
  Q_INVOKABLE void renameTapped(const QString& id);
  // The text as typed; an empty one changes nothing.
  Q_INVOKABLE void rename(const QString& id, const QString& name);
  Q_INVOKABLE void deleteTapped(const QString& id);
  Q_INVOKABLE void confirmDelete(const QString& id);
  Q_INVOKABLE void dangerRowTapped(const QString& action);
  Q_INVOKABLE void confirmSignOutAll();
  Q_INVOKABLE void deleteAccountTapped();
  Q_INVOKABLE void confirmDeleteAccount();

 signals:
  void changed();
  void sheetRequested(const QString& sheet);
  void snackbar(const QString& message, bool isError);
  // A spinner the user cannot dismiss while a passkey is registered or the account deleted.
  void busyChanged(bool busy);
  void passkeyNameRequested();
  void renameRequested(const QString& id, const QString& currentName);
  void deleteConfirmRequested(const QString& id, const QString& message);
  void signOutAllConfirmRequested();
  void deleteAccountConfirmRequested(const QString& message);
  void deleteAccountFailed(const QString& title, const QString& message);

 private:
  QString failureText(const QString& fallback) const;
  std::optional<QString> email() const;
  const Passkey* passkey(const QString& id) const;

  SecurityProvider* m_security;
  ProfileProvider& m_profile;
  Actions m_actions;
  ScreenLanguage m_language;
  std::unique_ptr<AppMessageLookup> m_messages;
  SecuritySheets* m_sheets = nullptr;
};

}  // namespace brelmx

/*
 * Turns the account's security status into the rows, score and tips of a security page, and
 * carries out its passkey, sign-out and account-deletion actions. The getters compute their values
 * on each call from the provider's status and the current language, and the changed signal tells
 * the view to read them again. Destructive actions take two steps: a tap emits a signal asking for
 * confirmation, and a separate confirm method starts the request. Requests run as coroutines that
 * outlive the call and report through signals such as snackbar and busyChanged. Without a security
 * provider the rows still appear, but the sheets and passkey actions do nothing.
 */
#include "features/profile/screens/profile_security_tab.h"

#include <QCoroTask>
#include <QPointer>

#include "app_localizations.h"
#include "core/error/error_localizer.h"
#include "features/profile/profile_provider.h"
#include "presentation/localization/app_message_lookup.h"
#include "presentation/providers/security_provider.h"
#include "presentation/providers/account_security_score.h"
#include "presentation/screens/account/security_sheets/security_sheets.h"
#include "presentation/theme/rtl_helper.h"

namespace brelmx {

namespace {

// Cuts before the first full stop and drops it, so "One. Two." gives "One". Text without that
// character comes back whole.
QString firstSentence(const QString& text) {
  const qsizetype at = text.indexOf(QLatin1Char('.'));
  return at < 0 ? text : text.left(at);
}

QVariantMap tile(const char* icon, const char* colour, const QString& title, const QString& subtitle,
                 const QString& action) {
  return {{"icon", QLatin1String(icon)}, {"colour", QLatin1String(colour)}, {"title", title},
          {"subtitle", subtitle},       {"action", action}};
}

}  // namespace

// The security provider may be null, while the profile provider is a reference and must outlive
// this object.
ProfileSecurityTab::ProfileSecurityTab(SecurityProvider* security, ProfileProvider& profile, Actions actions,
                                       QObject* parent)
    : QObject(parent),
      m_security(security),
      m_profile(profile),
      m_actions(std::move(actions)),
      m_messages(std::make_unique<AppMessageLookup>(m_language.code())) {
  // Without a provider no sheets are made, so the methods below test m_security or m_sheets before
  // using them.
  if (!m_security) return;
  connect(m_security, &SecurityProvider::changed, this, &ProfileSecurityTab::changed);
  // Parented to this object, which therefore deletes the sheets with itself.
  m_sheets = new SecuritySheets(*m_security, Clock::current(), this);
  connect(m_sheets, &SecuritySheets::snackbar, this, &ProfileSecurityTab::snackbar);
}

// Defined here because destroying m_messages needs the complete AppMessageLookup type.
ProfileSecurityTab::~ProfileSecurityTab() = default;

void ProfileSecurityTab::setLanguage(const QString& language) {
  if (!m_language.set(language)) return;
  // The lookup is tied to one language code, so it is replaced before the signal; handlers that
  // read texts again then find both sources in the new language.
  m_messages = std::make_unique<AppMessageLookup>(m_language.code());
  emit changed();
}

// The Security Center's score: its device checks run on sample data and take nothing off.
int ProfileSecurityTab::score(const std::optional<SecurityStatus>& status) {
  // No status counts as 0, which stateOf turns into atRisk.
  return status ? AccountSecurityScore::of(status) : 0;
}

// Both limits belong to the better state: 75 is secure, 74 and 50 are warning, 49 is atRisk.
ProfileSecurityTab::State ProfileSecurityTab::stateOf(int score) {
  if (score >= 75) return State::secure;
  return score >= 50 ? State::warning : State::atRisk;
}

QStringList ProfileSecurityTab::tips(const std::optional<SecurityStatus>& status, const l10n::AppLocalizations& t) {
  QStringList found;
  // An unknown status gives no advice, as opposed to listing every protection as absent.
  if (!status) return found;
  if (!status->emailVerified) found << t.verifyYourEmail();
  if (!status->totpEnabled) found << t.enable2FA();
  if (status->passkeysCount == 0) found << t.addAPasskey();
  return found;
}

QString ProfileSecurityTab::passkeyIcon(const std::optional<QString>& platform) {
  // Lower-casing lets "iOS" and "ios" match alike. A missing or unlisted platform falls through to
  // the key icon.
  const QString p = platform.value_or(QString()).toLower();
  if (p == QLatin1String("android")) return QStringLiteral("assets/icons/smartphone.svg");
  if (p == QLatin1String("ios") || p == QLatin1String("iphone")) return QStringLiteral("assets/icons/iphone.svg");
  if (p == QLatin1String("windows")) return QStringLiteral("assets/icons/monitor.svg");
  if (p == QLatin1String("mac") || p == QLatin1String("macos")) return QStringLiteral("assets/icons/laptop.svg");
  if (p == QLatin1String("web")) return QStringLiteral("assets/icons/globe.svg");
  return QStringLiteral("assets/icons/key.svg");
}

// Builds the confirmation question and adds a warning only when a balance above zero would be
// lost. For ("12.5", 0) the text is the question, a blank line, the warning, the service balance
// line, a blank line and the closing note; the withdrawable line is left out.
QString ProfileSecurityTab::deleteAccountMessage(const std::optional<std::pair<QString, double>>& balances,
                                                 const l10n::AppLocalizations& t, const QString& languageCode) {
  bool parsed = false;
  double service = balances ? balances->first.toDouble(&parsed) : 0;
  if (!parsed) service = 0;
  const double withdrawable = balances ? balances->second : 0;
  QString message = t.deleteAccountConfirm();
  if (service <= 0 && withdrawable <= 0) return message;
  message += QStringLiteral("\n\n") + t.deleteAccountBalanceWarning() + QLatin1Char('\n');
  if (service > 0) message += t.serviceBalanceTokens(ui::RtlHelper::formatDouble(languageCode, service, 2)) + '\n';
  if (withdrawable > 0) {
    message += t.withdrawableBalanceTokens(ui::RtlHelper::formatDouble(languageCode, withdrawable, 2)) + '\n';
  }
  return message + QLatin1Char('\n') + t.balancesNotRecoverable();
}

bool ProfileSecurityTab::loading() const { return m_security && m_security->isLoading(); }

QVariantMap ProfileSecurityTab::status() const {
  const auto& t = m_language.texts();
  const std::optional<SecurityStatus> none;
  // The named empty optional gives both branches the same type, so the rest of the method needs no
  // null test for the provider.
  const auto& current = m_security ? m_security->status() : none;
  const int points = score(current);
  struct Look {
    const char* state;
    QString title;
    QString badge;
    const char* shield;
    const char* badgeIcon;
  };
  const Look look = [&]() -> Look {
    switch (stateOf(points)) {
      case State::secure:
        return {"secure", t.protectedStatus(), t.secureStatus(), "assets/icons/shield_check.svg",
                "assets/icons/check_circle.svg"};
      case State::warning:
        return {"warning", t.needsAttention(), t.warning(), "assets/icons/shield.svg",
                "assets/icons/warning_triangle.svg"};
      // Leaves the switch for the return below, which also gives the lambda a value on every path.
      case State::atRisk: break;
    }
    return {"atRisk", t.atRiskStatus(), t.atRiskStatus(), "assets/icons/shield.svg", "assets/icons/error_outline.svg"};
  }();
  return {{"loadingText", t.loadingSecurityStatus()},
          {"state", QLatin1String(look.state)},
          {"title", look.title},
          {"badge", look.badge},
          {"shield", QLatin1String(look.shield)},
          {"badgeIcon", QLatin1String(look.badgeIcon)},
          {"scoreText", t.securityScore(points)},
          {"fill", points / 100.0},
          {"tips", tips(current, t)}};
}

QVariantList ProfileSecurityTab::accountRows() const {
  const auto& t = m_language.texts();
  // A missing provider or status shows two-factor as off, so the row then offers the setup sheet.
  const bool twoFactor = m_security && m_security->status() && m_security->status()->totpEnabled;
  QVariantMap twoFactorRow =
      tile("assets/icons/lock.svg", "lime", t.twoFactorAuth(), twoFactor ? t.twoFactorEnabled() : t.twoFactorNotEnabled(),
           twoFactor ? QStringLiteral("DisableTwoFactorSheet") : QStringLiteral("TwoFactorSetupSheet"));
  twoFactorRow.insert(QStringLiteral("badge"), twoFactor ? t.onLabel() : QString());
  // The last argument of each tile is a sheet name that comes back through accountRowTapped and is
  // compared in sheetController. Change a name in both places.
  return {tile("assets/icons/key.svg", "pink", t.changePassword(), t.updateAccountPassword(),
               QStringLiteral("ChangePasswordSheet")),
          twoFactorRow,
          tile("assets/icons/devices.svg", "slate", t.activeSessions(), t.viewActiveSessionsAndDevices(),
               QStringLiteral("ActiveSessionsSheet")),
          tile("assets/icons/history.svg", "lime", t.loginActivity(), t.loginActivitySubtitle(),
               QStringLiteral("LoginActivitySheet"))};
}

QVariantList ProfileSecurityTab::passkeys() const {
  QVariantList rows;
  // No status yields an empty list, the same as an account without passkeys.
  if (!m_security || !m_security->status()) return rows;
  const auto& t = m_language.texts();
  for (const Passkey& key : m_security->status()->passkeys) {
    rows.append(QVariantMap{
        {"id", key.id},
        {"name", key.name},
        {"icon", passkeyIcon(key.platform)},
        {"used", key.lastUsedAt ? t.lastUsed(ui::RtlHelper::formatDate(m_language.code(), *key.lastUsedAt,
                                                                       QStringLiteral("yMMMd")))
                                : t.neverUsed()}});
  }
  return rows;
}

QVariantList ProfileSecurityTab::dangerRows() const {
  const auto& t = m_language.texts();
  QVariantMap signOut = tile("assets/icons/logout.svg", "pink", t.signOutAllDevices(),
                             firstSentence(t.signOutAllDevicesConfirm()), QStringLiteral("signOutAll"));
  // The subtitle is the first sentence of the same text that opens the deletion question, so the
  // two stay in step in every language.
  QVariantMap remove = tile("assets/icons/trash_bin.svg", "red", t.deleteAccount(),
                            firstSentence(t.deleteAccountConfirm()), QStringLiteral("deleteAccount"));
  remove.insert(QStringLiteral("destructive"), true);
  return {signOut, remove};
}

// Only forwards the sheet name; the controller is obtained separately through sheetController.
// Taps are dropped when there are no sheets to open.
void ProfileSecurityTab::accountRowTapped(const QString& action) {
  if (m_sheets && !action.isEmpty()) emit sheetRequested(action);
}

QObject* ProfileSecurityTab::sheetController(const QString& sheet) {
  if (!m_sheets) return nullptr;
  if (sheet == QLatin1String("TwoFactorSetupSheet")) return m_sheets->twoFactorSetupSheet();
  if (sheet == QLatin1String("DisableTwoFactorSheet")) return m_sheets->disableTwoFactorSheet();
  if (sheet == QLatin1String("ChangePasswordSheet")) return m_sheets->changePasswordSheet();
  if (sheet == QLatin1String("ActiveSessionsSheet")) return m_sheets->activeSessionsSheet();
  if (sheet == QLatin1String("LoginActivitySheet")) return m_sheets->loginActivitySheet();
  // An unknown name gives null, so callers must be ready for it.
  return nullptr;
}

// Empty when no user callback was given or when it returns no user.
std::optional<QString> ProfileSecurityTab::email() const {
  const auto user = m_actions.user ? m_actions.user() : std::nullopt;
  return user ? std::optional<QString>(user->email) : std::nullopt;
}

// Returns a pointer into the status's list, not a copy. Use it at once and don't keep it across a
// wait, since a reload may replace the list.
const Passkey* ProfileSecurityTab::passkey(const QString& id) const {
  if (!m_security || !m_security->status()) return nullptr;
  for (const Passkey& key : m_security->status()->passkeys) {
    if (key.id == id) return &key;
  }
  return nullptr;
}

// Reads the provider's error at the moment of the call, so it belongs directly after the failed
// request. The fallback is used when the provider holds no error.
QString ProfileSecurityTab::failureText(const QString& fallback) const {
  return m_security && m_security->error() ? localizeErrorKey(*m_messages, m_security->error()) : fallback;
}

void ProfileSecurityTab::addTapped() {
  if (!m_security) return;
  // The lambda captures nothing and takes its data as parameters, because those are copied into
  // the coroutine, while captures would vanish with the temporary lambda at the first suspension.
  // The other requests below follow the same pattern.
  [](ProfileSecurityTab* self) -> QCoro::Task<void> {
    QPointer<ProfileSecurityTab> guard(self);
    const std::optional<QString> unavailable = co_await self->m_security->passkeyUnavailableReason();
    // The tab may be destroyed during the wait; the guard is then null and self must not be
    // touched.
    if (!guard) co_return;
    // A value here is an error key explaining why passkeys can't be used; only an empty result
    // goes on to ask for a name.
    if (unavailable) {
      emit self->snackbar(localizeErrorKey(*self->m_messages, unavailable), true);
    } else {
      emit self->passkeyNameRequested();
    }
  }(this);
}

// Tells the user about a blank name, whereas addPasskey drops one silently. A name of spaces
// counts as blank in both.
bool ProfileSecurityTab::acceptPasskeyName(const QString& name) {
  if (!name.trimmed().isEmpty()) return true;
  emit snackbar(m_language.texts().pleaseEnterPasskeyName(), true);
  return false;
}

void ProfileSecurityTab::addPasskey(const QString& name) {
  if (!m_security || name.trimmed().isEmpty()) return;
  emit busyChanged(true);
  // The trimmed name and the email are held by value, so the caller's string may go away while the
  // request runs.
  [](ProfileSecurityTab* self, QString chosen, std::optional<QString> mail) -> QCoro::Task<void> {
    QPointer<ProfileSecurityTab> guard(self);
    const auto result = co_await self->m_security->registerPasskeyWithBiometrics(chosen, mail);
    if (!guard) co_return;
    // Ends the busy state on success and failure alike, before the result is shown.
    emit self->busyChanged(false);
    const auto& t = self->m_language.texts();
    if (result.second) {
      emit self->snackbar(t.passkeyRegisteredSuccessfully(), false);
    } else {
      // The result's second part tells success, and its first may hold an error key; without one
      // the general error text is shown.
      emit self->snackbar(result.first ? localizeErrorKey(*self->m_messages, result.first) : t.error(), true);
    }
  }(this, name.trimmed(), email());
}

void ProfileSecurityTab::renameTapped(const QString& id) {
  // An id no longer in the list, for example after a reload, does nothing.
  if (const Passkey* key = passkey(id)) emit renameRequested(id, key->name);
}

void ProfileSecurityTab::rename(const QString& id, const QString& name) {
  if (!m_security || name.isEmpty()) return;
  [](ProfileSecurityTab* self, QString key, QString chosen) -> QCoro::Task<void> {
    QPointer<ProfileSecurityTab> guard(self);
    const bool renamed = co_await self->m_security->renamePasskey(chosen, key);
    if (!guard) co_return;
    const auto& t = self->m_language.texts();
    // The second snackbar argument marks an error, hence the negated result.
    emit self->snackbar(renamed ? t.passkeyRenamed() : self->failureText(t.error()), !renamed);
  }(this, id, name);
}

void ProfileSecurityTab::deleteTapped(const QString& id) {
  // The name is put into the question so that the user sees which passkey will go.
  if (const Passkey* key = passkey(id)) emit deleteConfirmRequested(id, m_language.texts().deletePasskeyConfirm(key->name));
}

void ProfileSecurityTab::confirmDelete(const QString& id) {
  if (!m_security) return;
  [](ProfileSecurityTab* self, QString key, std::optional<QString> mail) -> QCoro::Task<void> {
    QPointer<ProfileSecurityTab> guard(self);
    const bool deleted = co_await self->m_security->deletePasskey(key, mail);
    if (!guard) co_return;
    const auto& t = self->m_language.texts();
    emit self->snackbar(deleted ? t.passkeyDeleted() : self->failureText(t.error()), !deleted);
  }(this, id, email());
}

void ProfileSecurityTab::dangerRowTapped(const QString& action) {
  if (action == QLatin1String("signOutAll")) emit signOutAllConfirmRequested();
  if (action == QLatin1String("deleteAccount")) deleteAccountTapped();
}

void ProfileSecurityTab::confirmSignOutAll() {
  if (!m_security) return;
  // The request keeps this session (as the confirmation says), so the user stays here.
  [](ProfileSecurityTab* self) -> QCoro::Task<void> {
    QPointer<ProfileSecurityTab> guard(self);
    const bool done = co_await self->m_security->signOutAllDevices();
    // Success shows no message from here; only a failure is reported.
    if (!guard || done) co_return;
    emit self->snackbar(self->failureText(self->m_language.texts().failedToSignOutFromDevices()), true);
  }(this);
}

// Only asks; the deletion starts in confirmDeleteAccount. Without the wallet callback the question
// carries no balance warning.
void ProfileSecurityTab::deleteAccountTapped() {
  const auto balances = m_actions.walletBalances ? m_actions.walletBalances() : std::nullopt;
  emit deleteAccountConfirmRequested(deleteAccountMessage(balances, m_language.texts(), m_language.code()));
}

// Goes through the profile provider, so it works without a security provider.
void ProfileSecurityTab::confirmDeleteAccount() {
  emit busyChanged(true);
  [](ProfileSecurityTab* self) -> QCoro::Task<void> {
    QPointer<ProfileSecurityTab> guard(self);
    const bool deleted = co_await self->m_profile.deleteAccount();
    if (!guard) co_return;
    emit self->busyChanged(false);
    if (deleted) {
      // Nothing touches self after this call, since signing out may take the screen down.
      if (self->m_actions.logout) self->m_actions.logout();
      co_return;
    }
    const auto& t = self->m_language.texts();
    emit self->deleteAccountFailed(t.deletionFailed(), self->m_profile.error().value_or(t.failedToDeleteAccount()));
  }(this);
}

}  // namespace brelmx

/*
 * Serves the profile screen as a whole: the tab bar and header, the rows of the profile tab, and
 * the actions behind them. It creates the plan, devices and security tabs as children and passes
 * them the account callback and their other actions. Account data is read through that callback on
 * each call, and changed tells the view and the forwarded tabs to read again. Rows carry an action
 * name that the view sends back to the matching tap handler. Handlers either ask the view for a
 * dialog by signal or call an injected action, which is skipped when it is not set.
 */
#include "features/profile/screens/profile_screen_controller.h"

#include <QCoroTask>
#include <QHash>
#include <QPointer>

#include "app_localizations.h"
#include "core/utils/clock.h"
#include "data/models/record_json.h"
#include "features/profile/profile_provider.h"
#include "features/profile/screens/membership_tenure.h"
#include "features/profile/screens/profile_devices_tab.h"
#include "features/profile/screens/profile_edit_sheet.h"
#include "features/profile/screens/profile_identity.h"
#include "features/usage/credit_provider.h"
#include "presentation/providers/language_provider.h"
#include "presentation/theme/rtl_helper.h"

namespace brelmx {

namespace {

struct TabLine {
  const char* icon;
};
// The position is the tab index, and the same order is repeated in title(), in the labels of
// tabs(), and in the index checks for tabs 1, 2 and 3. A new or moved tab means changing all of
// them, along with the bounds 3 in headerIcon() and 4 in tabs().
constexpr TabLine kTabs[] = {{"assets/icons/user_rounded.svg"},
                             {"assets/icons/crown.svg"},
                             {"assets/icons/devices.svg"},
                             {"assets/icons/shield.svg"}};

// A text without the mark comes back whole, so a translation that uses other punctuation shows its
// full sentence.
QString beforeFirst(const QString& text, QChar mark) {
  const qsizetype at = text.indexOf(mark);
  return at < 0 ? text : text.left(at);
}

QVariantMap profileRow(const char* icon, const QString& label, const QString& value, const QString& hint, bool hasValue,
                       const QString& action) {
  return {{"icon", QLatin1String(icon)}, {"label", label},     {"value", value},
          {"hint", hint},                {"hasValue", hasValue}, {"action", action}};
}

}  // namespace

// The tabs are built from m_actions, since the actions parameter has been moved from by then.
// Members are initialised in the order of their declaration, so m_actions has to be declared
// before the three tabs. The tabs get this object as parent and are deleted with it.
ProfileScreenController::ProfileScreenController(ProfileProvider& provider, Clock& clock, Actions actions,
                                                 int initialTab, QObject* parent)
    : QObject(parent),
      m_provider(provider),
      m_clock(clock),
      m_actions(std::move(actions)),
      m_planTab(new ProfilePlanTab(provider, m_actions.addons, m_actions.credits, clock, {m_actions.user, m_actions.ads}, this)),
      m_devicesTab(new ProfileDevicesTab(provider, clock, {m_actions.user, m_actions.logout}, this)),
      m_securityTab(new ProfileSecurityTab(m_actions.security, provider,
                                           {m_actions.user, m_actions.logout, m_actions.walletBalances}, this)),
      m_currentTab(initialTab) {
  connect(&m_provider, &ProfileProvider::changed, this, &ProfileScreenController::changed);
  // The account changes reach the screen: the tabs that read it follow.
  connect(this, &ProfileScreenController::changed, m_planTab, &ProfilePlanTab::changed);
  connect(this, &ProfileScreenController::changed, m_devicesTab, &ProfileDevicesTab::changed);
  if (m_actions.languages) connect(m_actions.languages, &LanguageProvider::changed, this, &ProfileScreenController::changed);
}

// The tabs switch first, because changed is forwarded to the plan and devices tabs: when the view
// reacts to it, their texts are already in the new language.
void ProfileScreenController::setLanguage(const QString& language) {
  m_planTab->setLanguage(language);
  m_devicesTab->setLanguage(language);
  m_securityTab->setLanguage(language);
  if (m_language.set(language)) emit changed();
}

std::optional<User> ProfileScreenController::user() const { return m_actions.user ? m_actions.user() : std::nullopt; }

bool ProfileScreenController::signedIn() const { return user().has_value(); }

QString ProfileScreenController::number(qint64 value) const {
  return ui::RtlHelper::formatNumber(m_language.code(), QVariant::fromValue(value));
}

QString ProfileScreenController::title() const {
  const auto& t = m_language.texts();
  switch (m_currentTab) {
    case 1: return t.currentPlan();
    case 2: return t.devices();
    case 3: return t.security();
    default: return t.profile();
  }
}

QString ProfileScreenController::headerIcon() const {
  // The initial tab is taken without a range check, so this test keeps an odd index from reading
  // past the table. title() covers the same case with its default label.
  if (m_currentTab < 0 || m_currentTab > 3) return QStringLiteral("assets/icons/user.svg");
  return QLatin1String(kTabs[m_currentTab].icon);
}

// The returned names are the ones headerActionTapped() compares with, so both must change
// together. An empty name means that the tab has no header button.
QString ProfileScreenController::headerAction() const {
  if (m_currentTab == 0) return QStringLiteral("logout");
  if (m_currentTab == 2) return QStringLiteral("qrScan");
  return {};
}

QVariantList ProfileScreenController::tabs() const {
  const auto& t = m_language.texts();
  const QString labels[] = {t.profile(), t.currentPlan(), t.devices(), t.security()};
  QVariantList list;
  for (int i = 0; i < 4; ++i) {
    list.append(QVariantMap{{"label", labels[i]}, {"icon", QLatin1String(kTabs[i].icon)}, {"selected", i == m_currentTab}});
  }
  return list;
}

ProfileIdentityCard ProfileScreenController::identity() const {
  const auto u = user();
  if (!u) return {};
  const auto& t = m_language.texts();
  // The role badge is left out for ordinary accounts. The comparison is case-sensitive, and any
  // other role is shown in capitals: "admin" becomes "ADMIN".
  const bool showsRole = hasText(u->role) && *u->role != QLatin1String("USER");
  return {ProfileIdentity::initials(*u), ProfileIdentity::displayLine(*u), u->email, u->emailVerified,
          t.verifiedLabel(), showsRole ? u->role->toUpper() : QString(), t.edit()};
}

ProfileMembershipCard ProfileScreenController::membership() const {
  const auto u = user();
  const auto& t = m_language.texts();
  const auto tenure = u ? MembershipTenure::of(u->createdAt, m_clock.now()) : std::nullopt;
  // Covers a signed-out state as well as an account without a tenure. Past this point u holds a
  // user, and the code relies on a tenure existing only when createdAt is set, because the date is
  // dereferenced below without a check.
  if (!tenure) {
    ProfileMembershipCard plain;
    plain.tierName = t.memberTier();
    return plain;
  }
  using Tier = MembershipTenure::Tier;
  struct TierLine {
    QString name;
    const char* icon;
    const char* colour;
  };
  // Bronze leaves the switch and shares the return after it, so the lambda yields a line on every
  // path.
  const TierLine line = [&]() -> TierLine {
    switch (tenure->tier) {
      case Tier::diamond: return {t.diamondTier(), "assets/icons/crown_line.svg", "diamond"};
      case Tier::platinum: return {t.platinumTier(), "assets/icons/crown.svg", "platinum"};
      case Tier::gold: return {t.goldTier(), "assets/icons/cup_star.svg", "gold"};
      case Tier::silver: return {t.silverTier(), "assets/icons/medal_star_circle.svg", "silver"};
      case Tier::bronze: break;
    }
    return {t.bronzeTier(), "assets/icons/medal_ribbon.svg", "bronze"};
  }();
  // Only a count of exactly 1 takes the singular, so zero days uses the plural form.
  const bool one = tenure->count == 1;
  QString unit;
  switch (tenure->unit) {
    case MembershipTenure::Unit::years: unit = one ? t.yearAbbr() : t.yearsAbbr(); break;
    case MembershipTenure::Unit::months: unit = one ? t.monthAbbr() : t.monthsAbbr(); break;
    case MembershipTenure::Unit::days: unit = one ? t.dayAbbr() : t.daysAbbr(); break;
  }
  const QString since = ui::RtlHelper::formatDate(m_language.code(), *u->createdAt, QStringLiteral("yMMMM"));
  return {false,
          line.name,
          QLatin1String(line.icon),
          QLatin1String(line.colour),
          t.memberLabel(),
          number(tenure->count) + QLatin1Char(' ') + unit,
          t.withUs(),
          t.memberSince(since)};
}

// The hasValue flag lets the view tell a real value from the "not set" placeholder, as both arrive
// in the same field. The e-mail row has an empty action, which editRowTapped() ignores, so it
// cannot be edited from here.
QVariantList ProfileScreenController::contactRows() const {
  const auto u = user();
  if (!u) return {};
  const auto& t = m_language.texts();
  const bool hasPhone = hasText(u->phone);
  const bool hasTelegram = hasText(u->telegramUsername);
  return {profileRow("assets/icons/phone_rounded.svg", t.phoneNumber(), hasPhone ? *u->phone : t.notSet(),
                     t.usedForWhatsApp(), hasPhone, QStringLiteral("editPhone")),
          profileRow("assets/icons/plain.svg", t.telegram(),
                     hasTelegram ? QStringLiteral("@") + *u->telegramUsername : t.notSet(), t.getUpdatesViaTelegram(),
                     hasTelegram, QStringLiteral("editTelegram")),
          profileRow("assets/icons/letter.svg", t.email(), u->email, u->emailVerified ? t.verified() : t.notVerified(),
                     true, QString())};
}

QVariantList ProfileScreenController::locationRows() const {
  const auto u = user();
  if (!u) return {};
  const auto& t = m_language.texts();
  // The table holds pointers into u, the local copy of the account, and is valid only while that
  // copy lives. Its order is the order of the rows on screen.
  const std::pair<const std::optional<QString>*, std::pair<QString, const char*>> fields[] = {
      {&u->country, {t.countryLabel(), "assets/icons/flag.svg"}},
      {&u->city, {t.cityLabel(), "assets/icons/map_point.svg"}},
      {&u->state, {t.stateLabel(), "assets/icons/map.svg"}},
      {&u->address, {t.addressLabel(), "assets/icons/home.svg"}},
      {&u->postalCode, {t.postalCodeLabel(), "assets/icons/mailbox.svg"}}};
  QVariantList rows;
  for (const auto& [value, label] : fields) {
    if (hasText(*value))
      rows.append(profileRow(label.second, label.first, **value, {}, true, QStringLiteral("editLocation")));
  }
  // With no field filled in, one placeholder row remains, so there is still something to tap that
  // opens the location sheet.
  if (rows.isEmpty()) {
    rows.append(profileRow("assets/icons/map_point.svg", t.locationSection(), t.notSet(), {}, false,
                           QStringLiteral("editLocation")));
  }
  return rows;
}

QVariantList ProfileScreenController::preferenceRows() const {
  if (!m_actions.languages) return {};
  const auto& t = m_language.texts();
  return {profileRow("assets/icons/letter_opened.svg", t.communicationLanguage(),
                     m_actions.languages->communicationLanguage().nativeName, t.usedForEmailsNotifications(), true,
                     QStringLiteral("communicationLanguage")),
          profileRow("assets/icons/translation.svg", t.appLanguage(), m_actions.languages->appLanguage().nativeName,
                     t.changeInSettings(), true, QStringLiteral("appLanguage"))};
}

// The English name is blanked when it equals the native one, so that English itself is not listed
// with the same name twice.
QVariantList ProfileScreenController::communicationLanguages() const {
  if (!m_actions.languages) return {};
  const QString current = m_actions.languages->communicationCode();
  QVariantList list;
  for (const SupportedLanguage& language : SupportedLanguages::all()) {
    list.append(QVariantMap{{"code", language.code},
                            {"flag", language.flag},
                            {"nativeName", language.nativeName},
                            {"englishName", language.englishName == language.nativeName ? QString() : language.englishName},
                            {"selected", language.code == current}});
  }
  return list;
}

// The subtitles reuse the confirmation texts, cut at the first "?" for logout and at the first "."
// for deletion. A change to those texts therefore shows up here too.
QVariantList ProfileScreenController::accountRows() const {
  const auto& t = m_language.texts();
  return {QVariantMap{{"icon", QStringLiteral("assets/icons/logout.svg")},
                      {"title", t.logout()},
                      {"subtitle", beforeFirst(t.logoutConfirm(), QLatin1Char('?'))},
                      {"destructive", false},
                      {"action", QStringLiteral("logout")}},
          QVariantMap{{"icon", QStringLiteral("assets/icons/trash_bin.svg")},
                      {"title", t.deleteAccount()},
                      {"subtitle", beforeFirst(t.deleteAccountConfirm(), QLatin1Char('.'))},
                      {"destructive", true},
                      {"action", QStringLiteral("deleteAccount")}}};
}

ProfileSectionTitles ProfileScreenController::sectionTitles() {
  return {QStringLiteral("Contact & Notifications"), QStringLiteral("Preferences"), QStringLiteral("Location"),
          QStringLiteral("Account")};
}

// Starts the loads without waiting for them; results reach the view later through signals. The
// security status is fetched here only if its tab is the one open, and otherwise when selectTab()
// switches to it.
void ProfileScreenController::screenShown() {
  m_provider.refresh();
  if (m_actions.loadPlanBandwidth) m_actions.loadPlanBandwidth();
  if (m_actions.credits) m_actions.credits->loadCreditBalance();
  if (m_actions.refreshUser) m_actions.refreshUser();
  if (m_currentTab == 3 && m_actions.loadSecurityStatus) m_actions.loadSecurityStatus();
  // The tunnel's state as the page opens, so a drop right after it reloads the connections.
  m_wasConnected = m_actions.isConnected && m_actions.isConnected();
}

// Choosing the open tab again does nothing, so it does not reload either. The signal goes out
// before the loads, which lets the view switch at once and fill in the data as it arrives.
void ProfileScreenController::selectTab(int index) {
  if (index == m_currentTab) return;
  m_currentTab = index;
  emit changed();
  if (index == 1 && m_actions.loadPlanBandwidth) m_actions.loadPlanBandwidth();
  if (index == 2) m_provider.loadActiveConnections();
  if (index == 3 && m_actions.loadSecurityStatus) m_actions.loadSecurityStatus();
}

void ProfileScreenController::back() {
  if (m_actions.back) m_actions.back();
}

// Uses headerAction() again, so a tap does what the current tab's button stands for. Logout is
// only requested here; confirmLogout() carries it out once the user agrees.
void ProfileScreenController::headerActionTapped() {
  const QString action = headerAction();
  if (action == QLatin1String("logout")) emit logoutConfirmRequested();
  if (action == QLatin1String("qrScan") && m_actions.pushRoute) m_actions.pushRoute(QStringLiteral("/qr-scanner"));
}

// "editPhone" opens the sheet of kind "phone", and so on. An unknown action, or a tap while nobody
// is signed in, opens nothing.
void ProfileScreenController::editRowTapped(const QString& action) {
  static const QHash<QString, QString> kinds{{QStringLiteral("editProfile"), QStringLiteral("profile")},
                                             {QStringLiteral("editTelegram"), QStringLiteral("telegram")},
                                             {QStringLiteral("editPhone"), QStringLiteral("phone")},
                                             {QStringLiteral("editLocation"), QStringLiteral("location")}};
  const auto kind = kinds.constFind(action);
  if (kind != kinds.cend() && user()) emit editSheetRequested(kind.value());
}

// Returns null when signed out. The sheet has no parent, so the caller has to take ownership of
// it. Its update callback captures this controller, which must therefore still exist when a save
// starts.
ProfileEditSheet* ProfileScreenController::editSheet(const QString& kind) {
  const std::optional<User> account = user();
  if (!account) return nullptr;
  ProfileEditSheet::Actions actions{[this](ProfileUpdate update) { return m_provider.updateProfile(std::move(update)); },
                                    m_actions.refreshUser};
  return new ProfileEditSheet(kind, *account, m_language.name(), std::move(actions));
}

// Deletion is handed to the security tab, so that both places that offer it share one flow.
void ProfileScreenController::accountRowTapped(const QString& action) {
  if (action == QLatin1String("logout")) emit logoutConfirmRequested();
  if (action == QLatin1String("deleteAccount")) m_securityTab->deleteAccountTapped();
}

void ProfileScreenController::confirmLogout() {
  if (m_actions.logout) m_actions.logout();
}

void ProfileScreenController::openAppLanguageSettings() {
  if (m_actions.pushRoute) m_actions.pushRoute(QStringLiteral("/settings"));
}

void ProfileScreenController::preferenceRowTapped(const QString& action) {
  if (action == QLatin1String("communicationLanguage")) emit communicationLanguageSelectorRequested();
  if (action == QLatin1String("appLanguage")) openAppLanguageSettings();
}

void ProfileScreenController::chooseCommunicationLanguage(const QString& code) {
  const auto chosen = SupportedLanguages::fromCode(code);
  // The flag lets one change run at a time: a second choice made while the first is being sent is
  // dropped, not queued.
  if (!chosen || !m_actions.languages || m_applyingLanguage) return;
  m_applyingLanguage = true;
  // Both values are parameters, not captures, so they are copied into the coroutine and stay valid
  // after this method returns.
  [](ProfileScreenController* self, SupportedLanguage language) -> QCoro::Task<void> {
    QPointer<ProfileScreenController> guard(self);
    self->m_actions.languages->setCommunicationLanguage(language);
    ProfileUpdate update;
    update.locale = language.code;
    // The choice is stored already; a failed update is the provider's error, not the sheet's.
    const auto answer = co_await self->m_provider.updateProfile(update);
    Q_UNUSED(answer);
    // The controller may have been deleted while the update was on its way, so no member may be
    // touched before this check.
    if (!guard) co_return;
    // Cleared before the signal, so a handler can start another choice straight away.
    self->m_applyingLanguage = false;
    if (self->m_actions.refreshUser) self->m_actions.refreshUser();
    emit self->communicationLanguageSet(self->m_language.texts().communicationLanguageSet(language.nativeName));
  }(this, *chosen);
}

// The profile refresh is started first and awaited only after the bandwidth load has begun, so the
// two can overlap. refreshFinished marks the end of the profile refresh alone; the bandwidth and
// account reloads may still be running then.
void ProfileScreenController::pullToRefresh() {
  [](ProfileScreenController* self) -> QCoro::Task<void> {
    QPointer<ProfileScreenController> guard(self);
    QCoro::Task<void> profile = self->m_provider.refresh();
    if (self->m_actions.loadPlanBandwidth) self->m_actions.loadPlanBandwidth();
    co_await std::move(profile);
    if (!guard) co_return;
    if (self->m_actions.refreshUser) self->m_actions.refreshUser();
    emit self->refreshFinished();
  }(this);
}

// Reacts only to the step from connected to disconnected. Repeated reports of the same state do
// nothing, which is why the previous state is compared before it is overwritten.
void ProfileScreenController::connectionChanged(bool connected) {
  if (m_wasConnected && !connected) m_provider.onVpnDisconnected();
  m_wasConnected = connected;
}

}  // namespace brelmx

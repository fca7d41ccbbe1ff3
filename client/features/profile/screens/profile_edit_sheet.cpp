/*
 * Holds the working copy of the account's fields while one edit sheet is open, and saves it on
 * request. The kind text chooses both the labels shown and the fields sent. The constructor fills
 * the copy from the user, the choose methods change it and emit changed, and save() turns it into
 * an update and runs it asynchronously. A successful save asks the sheet to close; a failed one
 * leaves it open with the input kept.
 */
#include "features/profile/screens/profile_edit_sheet.h"

#include <QRegularExpression>

#include "app_localizations.h"
#include "core/utils/country_localizer.h"

namespace brelmx {

ProfileEditSheet::ProfileEditSheet(QString kind, const User& user, const QString& language, Actions actions,
                                   QObject* parent)
    : QObject(parent), m_kind(std::move(kind)), m_actions(std::move(actions)) {
  m_language.set(language);
  m_displayName = user.displayName.value_or(QString());
  m_firstName = user.firstName.value_or(QString());
  m_lastName = user.lastName.value_or(QString());
  m_telegram = user.telegramUsername.value_or(QString());
  // splitPhone() gives a country even for an absent phone, so m_dialCountry is non-null from here
  // on and is used below without a test.
  const auto [dial, local] = ProfileCountry::splitPhone(user.phone);
  m_dialCountry = dial;
  m_localNumber = local;
  m_city = user.city.value_or(QString());
  m_street = user.address.value_or(QString());
  m_postalCode = user.postalCode.value_or(QString());
  // The stored country may be a code or an English name. Text that matches neither gives null, and
  // country() then returns an empty map.
  if (user.country) m_country = ProfileCountry::matching(*user.country);
  m_state = user.state.value_or(QString());
}

void ProfileEditSheet::setLanguage(const QString& language) {
  if (m_language.set(language)) emit changed();
}

QVariantMap ProfileEditSheet::texts() const {
  const auto& t = m_language.texts();
  QVariantMap texts{{"cancel", t.cancel()},
                    {"save", t.save()},
                    {"phoneNumber", t.phoneNumber()},
                    {"enterPhoneNumber", t.enterPhoneNumber()},
                    {"selectCountryCode", t.selectCountryCode()},
                    {"selectCountry", t.selectCountry()},
                    {"selectState", t.selectStateProvince()}};
  // The last branch, for location, also takes a kind that none of the tests name. pendingUpdate()
  // has the same chain, so a new kind must be added in both places.
  if (m_kind == QLatin1String("profile")) {
    texts.insert({{"title", t.editProfile()},
                  {"icon", QStringLiteral("assets/icons/pen.svg")},
                  {"basicInfo", t.basicInfo()},
                  {"displayName", t.displayName()},
                  {"firstName", t.firstName()},
                  {"lastName", t.lastName()},
                  {"contact", t.contactSection()},
                  {"telegram", t.telegramUsername()}});
  } else if (m_kind == QLatin1String("telegram")) {
    texts.insert({{"title", t.telegram()}, {"icon", QStringLiteral("assets/icons/plain.svg")}, {"telegram", t.telegram()}});
  } else if (m_kind == QLatin1String("phone")) {
    texts.insert({{"title", t.phoneNumber()},
                  {"icon", QStringLiteral("assets/icons/phone_rounded.svg")},
                  {"note", t.usedForWhatsApp()}});
  } else {
    texts.insert({{"title", t.locationSection()},
                  {"icon", QStringLiteral("assets/icons/map_point.svg")},
                  {"city", t.cityLabel()},
                  {"postalCode", t.postalCodeLabel()},
                  {"street", t.streetLabel()}});
  }
  return texts;
}

QString ProfileEditSheet::countryName(const ProfileCountry& entry) const {
  const QString code = QLatin1String(entry.code);
  const QString localised = CountryLocalizer::getCountryName(code, m_language.texts());
  // A result equal to the code is taken to mean that no localised name exists, and the table's
  // English name is used instead.
  return localised == code ? QString::fromUtf8(entry.name) : localised;
}

QVariantMap ProfileEditSheet::dialCountry() const {
  return {{"code", QLatin1String(m_dialCountry->code)},
          {"flag", m_dialCountry->flag()},
          {"dialCode", QLatin1String(m_dialCountry->dialCode)}};
}

QVariantMap ProfileEditSheet::country() const {
  if (!m_country) return {};
  return {{"code", QLatin1String(m_country->code)}, {"flag", m_country->flag()}, {"name", QString::fromUtf8(m_country->name)}};
}

QVariantList ProfileEditSheet::countryRows(bool dialCodes) const {
  // Both pickers share these rows and differ in the entry marked as selected. Comparing addresses
  // works because the pointers lead into the same static table, and it tells the United States
  // from Canada although both have "+1".
  const ProfileCountry* chosen = dialCodes ? m_dialCountry : m_country;
  QVariantList rows;
  for (const ProfileCountry& entry : ProfileCountry::all()) {
    rows.append(QVariantMap{{"code", QLatin1String(entry.code)},
                            {"flag", entry.flag()},
                            {"name", countryName(entry)},
                            {"dialCode", QLatin1String(entry.dialCode)},
                            {"selected", chosen == &entry}});
  }
  return rows;
}

QVariantList ProfileEditSheet::stateRows() const {
  QVariantList rows;
  // m_country can be null, so the loop below depends on hasStates() being false in that case.
  if (!hasStates()) return rows;
  for (const QString& name : m_country->states()) rows.append(QVariantMap{{"name", name}, {"selected", name == m_state}});
  return rows;
}

void ProfileEditSheet::chooseDialCountry(const QString& code) {
  // An unknown code keeps the earlier choice, so the pointer stays non-null.
  if (const ProfileCountry* entry = ProfileCountry::byCode(code)) m_dialCountry = entry;
  emit changed();
}

void ProfileEditSheet::chooseCountry(const QString& code) {
  const ProfileCountry* entry = ProfileCountry::byCode(code);
  if (!entry) return;
  m_country = entry;
  // The old state belongs to the country chosen before, so it must not be saved with the new one.
  // Choosing the same country again clears it too.
  m_state.clear();
  emit changed();
}

void ProfileEditSheet::chooseState(const QString& name) {
  // Accepts a name only in the exact spelling of the chosen country's list, which keeps state and
  // country consistent.
  if (!hasStates() || !m_country->states().contains(name)) return;
  m_state = name;
  emit changed();
}

// Sets the fields that belong to the kind of sheet and leaves the rest of the update as
// constructed, so a phone edit carries no city or name.
ProfileUpdate ProfileEditSheet::pendingUpdate() const {
  ProfileUpdate update;
  // An empty local number gives an empty phone text without the dial code.
  const QString phone = ProfileCountry::composePhone(QLatin1String(m_dialCountry->dialCode), m_localNumber);
  if (m_kind == QLatin1String("profile")) {
    update.displayName = m_displayName;
    update.firstName = m_firstName;
    update.lastName = m_lastName;
    update.phone = phone;
    update.telegramUsername = m_telegram;
  } else if (m_kind == QLatin1String("telegram")) {
    static const QRegularExpression leadingAt(QStringLiteral("^@+"));
    // Trimming comes first because the pattern is anchored to the start: " @@name" becomes
    // "@@name" and then "name". An @ further on is kept.
    update.telegramUsername = m_telegram.trimmed().remove(leadingAt);
  } else if (m_kind == QLatin1String("phone")) {
    update.phone = phone;
  } else {
    // The table's code is sent even if the account held a name, so "Germany" is saved as "DE".
    // Without a chosen country the field is left unset.
    if (m_country) update.country = QLatin1String(m_country->code);
    update.city = m_city;
    update.address = m_street;
    update.postalCode = m_postalCode;
    update.state = m_state;
  }
  return update;
}

void ProfileEditSheet::save() {
  // While a save is pending a second tap does nothing, so the same edit is not sent twice.
  if (m_busy || !m_actions.update) return;
  // Must come before run(), which starts at once and may clear the flag before it returns.
  m_busy = true;
  emit changed();
  run(pendingUpdate());
}

QCoro::Task<void> ProfileEditSheet::run(ProfileUpdate update) {
  const Lifetime::Watch watch = m_lifetime.watch();
  const std::optional<User> saved = co_await m_actions.update(std::move(update));
  // The sheet may be gone when the update finishes; members may be used again only after this
  // test.
  if (!watch.alive()) co_return;
  // Cleared before the outcome is looked at, so the user can try again after a failure.
  m_busy = false;
  emit changed();
  if (!saved) {
    emit snackbar(m_language.texts().errorOccurredTryAgain(), QStringLiteral("error"));
    co_return;
  }
  if (m_actions.refreshUser) m_actions.refreshUser();
  emit snackbar(m_language.texts().profileUpdated(), QStringLiteral("success"));
  emit closeRequested();
}

}  // namespace brelmx

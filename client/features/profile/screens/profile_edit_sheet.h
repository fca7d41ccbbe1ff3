#pragma once

#include <QCoroTask>
#include <QObject>
#include <QtQml/qqmlregistration.h>
#include <QVariantList>
#include <QVariantMap>
#include <functional>
#include <optional>

#include "core/utils/lifetime.h"
#include "data/models/user.h"
#include "features/profile/profile_update.h"
#include "features/profile/screens/profile_countries.h"
#include "presentation/localization/screen_language.h"

namespace brelmx {

// One of the profile's four edit sheets ("profile", "telegram", "phone", "location"), prefilled
// from the account: its inputs, the dial country, the location's country and state, and the save.
// A save that fails keeps the sheet open with the error message; one that works closes it,
// reloads the account and says so. A field the user empties is sent as "", which clears it.
class ProfileEditSheet : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("made by ProfileScreenController")
  Q_PROPERTY(QString kind READ kind CONSTANT)
  Q_PROPERTY(QString language READ language WRITE setLanguage NOTIFY changed)
  Q_PROPERTY(QVariantMap texts READ texts NOTIFY changed)
  Q_PROPERTY(bool busy READ busy NOTIFY changed)
  Q_PROPERTY(QString displayName MEMBER m_displayName NOTIFY changed)
  Q_PROPERTY(QString firstName MEMBER m_firstName NOTIFY changed)
  Q_PROPERTY(QString lastName MEMBER m_lastName NOTIFY changed)
  Q_PROPERTY(QString telegram MEMBER m_telegram NOTIFY changed)
  Q_PROPERTY(QString localNumber MEMBER m_localNumber NOTIFY changed)
  Q_PROPERTY(QString city MEMBER m_city NOTIFY changed)
  Q_PROPERTY(QString street MEMBER m_street NOTIFY changed)
  Q_PROPERTY(QString postalCode MEMBER m_postalCode NOTIFY changed)
  // {code, flag, dialCode} of the phone's country.
  Q_PROPERTY(QVariantMap dialCountry READ dialCountry NOTIFY changed)
  // {code, flag, name} of the location's country, empty when none is chosen.
  Q_PROPERTY(QVariantMap country READ country NOTIFY changed)
  Q_PROPERTY(QString state READ state NOTIFY changed)
  Q_PROPERTY(bool hasStates READ hasStates NOTIFY changed)

 public:
  struct Actions {
    // PUT "/users/me"; none when it failed.
    std::function<QCoro::Task<std::optional<User>>(ProfileUpdate)> update;
    std::function<void()> refreshUser;
  };

  ProfileEditSheet(QString kind, const User& user, const QString& language, Actions actions, QObject* parent = nullptr);

  const QString& kind() const { return m_kind; }
  const QString& language() const { return m_language.name(); }
  void setLanguage(const QString& language);
  QVariantMap texts() const;
  bool busy() const { return m_busy; }
  QVariantMap dialCountry() const;
  QVariantMap country() const;
  const QString& state() const { return m_state; }
  bool hasStates() const { return m_country && m_country->hasStates; }

  // The picker's rows {code, flag, name, dialCode, selected}: dial-code mode marks the phone's
  // country, location mode the location's.
  Q_INVOKABLE QVariantList countryRows(bool dialCodes) const;
  // The chosen country's states {name, selected}; empty without a country that has them.
  Q_INVOKABLE QVariantList stateRows() const;
  Q_INVOKABLE void chooseDialCountry(const QString& code);
  // A choice clears the state, also when the same country is chosen again.
  Q_INVOKABLE void chooseCountry(const QString& code);
  Q_INVOKABLE void chooseState(const QString& name);
  // Ignored while a save runs.
  Q_INVOKABLE void save();

  // What a save sends, from the inputs as they are now.
  ProfileUpdate pendingUpdate() const;

 signals:
  void changed();
  // The save worked: the sheet closes.
  void closeRequested();
  // "success" or "error".
  void snackbar(const QString& message, const QString& type);

 private:
  QCoro::Task<void> run(ProfileUpdate update);
  QString countryName(const ProfileCountry& entry) const;

  QString m_kind;
  ScreenLanguage m_language;
  Actions m_actions;
  Lifetime m_lifetime;
  bool m_busy = false;
  QString m_displayName;
  QString m_firstName;
  QString m_lastName;
  QString m_telegram;
  QString m_localNumber;
  QString m_city;
  QString m_street;
  QString m_postalCode;
  const ProfileCountry* m_dialCountry = nullptr;
  const ProfileCountry* m_country = nullptr;
  QString m_state;
};

}  // namespace brelmx

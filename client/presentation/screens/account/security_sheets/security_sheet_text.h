#pragma once

#include <QDateTime>
#include <QString>
#include <optional>

#include "core/error/message_lookup.h"
#include "data/models/login_activity.h"
#include "data/models/login_session.h"

namespace brelmx::security_sheet_text {

// The title of a sign-in event: its type's message, or the type as received.
QString localizedEventType(const LoginActivity& event, const MessageLookup& messages);
// The text of an event's method: its message, a fixed name, or the method as received.
QString localizedAuthMethod(const LoginActivity& event, const MessageLookup& messages);
// The icon of an operating system or platform text ("assets/icons/…svg").
QString deviceIcon(const std::optional<QString>& platform);
// How long ago `when` was from `now`: just now, minutes, hours, days up to six, then the date.
QString formatDate(const QDateTime& when, const QDateTime& now, const MessageLookup& messages,
                   const QString& languageCode);

// The name of a session's device: its name, else its system, else "Unknown device".
QString sessionName(const LoginSession& session, const MessageLookup& messages);
// The address and the place, those present, joined by " • ".
QString sessionDetail(const LoginSession& session);

// The six-digit code field: digits only, at most six, whatever was typed or pasted.
QString codeFieldText(const QString& typed);

// The change-password form's messages under its three fields, empty where the field passes.
struct PasswordFormErrors {
  QString current;
  QString next;
  QString confirmation;
  bool ok() const { return current.isEmpty() && next.isEmpty() && confirmation.isEmpty(); }
};
PasswordFormErrors validatePasswordForm(const QString& current, const QString& next, const QString& confirmation,
                                        const MessageLookup& messages);

}  // namespace brelmx::security_sheet_text

/*
 * Turns an account record into the name line and the initials that stand for the user, taking the
 * first and last name together when both have text and otherwise falling back step by step to the
 * e-mail and then to fixed text.
 */
#include "features/profile/screens/profile_identity.h"

#include <QStringList>

#include "data/models/record_json.h"
#include "data/models/user.h"

namespace brelmx {

QString ProfileIdentity::displayLine(const User& user) {
  if (hasText(user.firstName) && hasText(user.lastName)) return *user.firstName + QLatin1Char(' ') + *user.lastName;
  if (user.displayName) return *user.displayName;
  if (user.username) return *user.username;
  return emailLocalPart(user.email);
}

QString ProfileIdentity::initials(const User& user) {
  if (hasText(user.firstName) && hasText(user.lastName)) {
    return (user.firstName->left(1) + user.lastName->left(1)).toUpper();
  }
  if (hasText(user.displayName)) {
    // Skipping empty parts keeps stray spaces from giving a blank initial: " ann  lee" becomes
    // "AL".
    const QStringList words = user.displayName->split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (words.size() >= 2) return (words[0].left(1) + words[1].left(1)).toUpper();
    if (words.size() == 1) return words[0].left(1).toUpper();
  }
  if (!user.email.isEmpty()) return user.email.left(1).toUpper();
  return QStringLiteral("U");
}

QString ProfileIdentity::emailLocalPart(const QString& email) {
  if (email.isEmpty()) return QStringLiteral("User");
  const QStringList pieces = email.split(QLatin1Char('@'));
  // "@host" splits into an empty first piece and a text without "@" into one piece, so both give
  // "User".
  return pieces.size() >= 2 && !pieces[0].isEmpty() ? pieces[0] : QStringLiteral("User");
}

}  // namespace brelmx

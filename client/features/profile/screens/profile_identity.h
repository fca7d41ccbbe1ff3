#pragma once

#include <QString>

namespace brelmx {

struct User;

// How the profile header names the signed-in user.
class ProfileIdentity {
 public:
  ProfileIdentity() = delete;

  // "First Last" when both are present, else the display name, the username or the e-mail's
  // local part, skipping only absent values (a present empty display name gives "").
  static QString displayLine(const User& user);
  // One or two upper-case letters; "U" when nothing names the user.
  static QString initials(const User& user);
  // The text before "@", or "User".
  static QString emailLocalPart(const QString& email);
};

}  // namespace brelmx

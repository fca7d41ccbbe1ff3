#pragma once

#include <QString>
#include <QtQml/qqmlregistration.h>

namespace brelmx {

// The account's card at the top of the profile tab; empty while no account is known.
struct ProfileIdentityCard {
  Q_GADGET
  QML_VALUE_TYPE(profileIdentityCard)
  Q_PROPERTY(QString initials MEMBER initials)
  Q_PROPERTY(QString displayLine MEMBER displayLine)
  Q_PROPERTY(QString email MEMBER email)
  Q_PROPERTY(bool verified MEMBER verified)
  Q_PROPERTY(QString verifiedText MEMBER verifiedText)
  // Empty for an ordinary user.
  Q_PROPERTY(QString role MEMBER role)
  Q_PROPERTY(QString editText MEMBER editText)

 public:
  QString initials;
  QString displayLine;
  QString email;
  bool verified = false;
  QString verifiedText;
  QString role;
  QString editText;
  bool operator==(const ProfileIdentityCard&) const = default;
};

// The membership card; `plain` (only the tier name) while the account's age is unknown.
struct ProfileMembershipCard {
  Q_GADGET
  QML_VALUE_TYPE(profileMembershipCard)
  Q_PROPERTY(bool plain MEMBER plain)
  Q_PROPERTY(QString tierName MEMBER tierName)
  Q_PROPERTY(QString icon MEMBER icon)
  // "diamond", "platinum", "gold", "silver" or "bronze".
  Q_PROPERTY(QString colour MEMBER colour)
  Q_PROPERTY(QString memberLabel MEMBER memberLabel)
  Q_PROPERTY(QString tenure MEMBER tenure)
  Q_PROPERTY(QString withUs MEMBER withUs)
  Q_PROPERTY(QString since MEMBER since)

 public:
  bool plain = true;
  QString tierName;
  QString icon;
  QString colour;
  QString memberLabel;
  QString tenure;
  QString withUs;
  QString since;
  bool operator==(const ProfileMembershipCard&) const = default;
};

// The titles of the profile tab's sections.
struct ProfileSectionTitles {
  Q_GADGET
  QML_VALUE_TYPE(profileSectionTitles)
  Q_PROPERTY(QString contact MEMBER contact CONSTANT)
  Q_PROPERTY(QString preferences MEMBER preferences CONSTANT)
  Q_PROPERTY(QString location MEMBER location CONSTANT)
  Q_PROPERTY(QString account MEMBER account CONSTANT)

 public:
  QString contact;
  QString preferences;
  QString location;
  QString account;
  bool operator==(const ProfileSectionTitles&) const = default;
};

}  // namespace brelmx

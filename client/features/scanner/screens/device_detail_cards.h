#pragma once

#include <QtQmlIntegration/qqmlintegration.h>
#include <QString>
#include <QStringList>
#include <QVariantList>

namespace brelmx {

// The cards of the device page as the screen binds them. Rows of a card stay lists of maps.
// Each card compares by value, so the page announces one only when it changed.

// The device's icon, name, type and address, its badges and its vendor.
struct DeviceDetailHero {
  Q_GADGET
  QML_ANONYMOUS
  Q_PROPERTY(QString name MEMBER name CONSTANT)
  Q_PROPERTY(QString subtitle MEMBER subtitle CONSTANT)
  Q_PROPERTY(QString icon MEMBER icon CONSTANT)
  Q_PROPERTY(bool online MEMBER online CONSTANT)
  Q_PROPERTY(QString role MEMBER role CONSTANT)
  Q_PROPERTY(QVariantList badges MEMBER badges CONSTANT)
  Q_PROPERTY(QString vendor MEMBER vendor CONSTANT)

 public:
  QString name;
  QString subtitle;
  QString icon;
  bool online = false;
  QString role;
  // Rows of {label, icon, role}: the status first, then gateway and at risk where they apply.
  QVariantList badges;
  // Empty when none is known.
  QString vendor;

  bool operator==(const DeviceDetailHero&) const = default;
};

// The section titles, upper-cased.
struct DeviceDetailSections {
  Q_GADGET
  QML_ANONYMOUS
  Q_PROPERTY(QString network MEMBER network CONSTANT)
  Q_PROPERTY(QString security MEMBER security CONSTANT)
  Q_PROPERTY(QString ports MEMBER ports CONSTANT)
  Q_PROPERTY(QString notes MEMBER notes CONSTANT)
  Q_PROPERTY(QString actions MEMBER actions CONSTANT)

 public:
  QString network;
  QString security;
  // Empty without open ports.
  QString ports;
  QString notes;
  QString actions;

  bool operator==(const DeviceDetailSections&) const = default;
};

// The risk banner, the two figures and the warning of found vulnerabilities.
struct DeviceDetailSecurity {
  Q_GADGET
  QML_ANONYMOUS
  Q_PROPERTY(QString title MEMBER title CONSTANT)
  Q_PROPERTY(QString role MEMBER role CONSTANT)
  Q_PROPERTY(QString icon MEMBER icon CONSTANT)
  Q_PROPERTY(QString subtitle MEMBER subtitle CONSTANT)
  Q_PROPERTY(QVariantList stats MEMBER stats CONSTANT)
  Q_PROPERTY(QString warning MEMBER warning CONSTANT)

 public:
  QString title;
  QString role;
  QString icon;
  QString subtitle;
  // Rows of {value, label, icon, role}: the open ports, then the vulnerabilities.
  QVariantList stats;
  // Empty without vulnerabilities.
  QString warning;

  bool operator==(const DeviceDetailSecurity&) const = default;
};

// The stored name, notes and tags, or the hint that there are none.
struct DeviceDetailNotesCard {
  Q_GADGET
  QML_ANONYMOUS
  Q_PROPERTY(bool hasContent MEMBER hasContent CONSTANT)
  Q_PROPERTY(QString emptyText MEMBER emptyText CONSTANT)
  Q_PROPERTY(QString ipWarning MEMBER ipWarning CONSTANT)
  Q_PROPERTY(QString nameLabel MEMBER nameLabel CONSTANT)
  Q_PROPERTY(QString name MEMBER name CONSTANT)
  Q_PROPERTY(QString notesLabel MEMBER notesLabel CONSTANT)
  Q_PROPERTY(QString notes MEMBER notes CONSTANT)
  Q_PROPERTY(QString tagsLabel MEMBER tagsLabel CONSTANT)
  Q_PROPERTY(QStringList tags MEMBER tags CONSTANT)
  Q_PROPERTY(QString button MEMBER button CONSTANT)

 public:
  bool hasContent = false;
  // Only without content.
  QString emptyText;
  // The rest only with content; the warning is empty for notes kept by the hardware address.
  QString ipWarning;
  QString nameLabel;
  QString name;
  QString notesLabel;
  QString notes;
  QString tagsLabel;
  QStringList tags;
  QString button;

  bool operator==(const DeviceDetailNotesCard&) const = default;
};

// The texts of the rename dialog and the name it starts with.
struct DeviceDetailRenameDialog {
  Q_GADGET
  QML_ANONYMOUS
  Q_PROPERTY(QString title MEMBER title CONSTANT)
  Q_PROPERTY(QString message MEMBER message CONSTANT)
  Q_PROPERTY(QString hint MEMBER hint CONSTANT)
  Q_PROPERTY(QString cancel MEMBER cancel CONSTANT)
  Q_PROPERTY(QString save MEMBER save CONSTANT)
  Q_PROPERTY(QString initial MEMBER initial CONSTANT)

 public:
  QString title;
  QString message;
  QString hint;
  QString cancel;
  QString save;
  QString initial;
  bool operator==(const DeviceDetailRenameDialog&) const = default;
};

// The notes form's sheet title and subtitle.
struct DeviceDetailNotesSheet {
  Q_GADGET
  QML_ANONYMOUS
  Q_PROPERTY(QString title MEMBER title CONSTANT)
  Q_PROPERTY(QString subtitle MEMBER subtitle CONSTANT)

 public:
  QString title;
  QString subtitle;
  bool operator==(const DeviceDetailNotesSheet&) const = default;
};

}  // namespace brelmx

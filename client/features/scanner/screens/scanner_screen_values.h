#pragma once

#include <QString>
#include <QtQmlIntegration/qqmlintegration.h>

namespace brelmx {

// The screen's header pill for the current tab: its title, icon and colour role.
struct ScannerScreenHeader {
  Q_GADGET
  QML_ANONYMOUS
  Q_PROPERTY(QString title MEMBER title CONSTANT)
  Q_PROPERTY(QString icon MEMBER icon CONSTANT)
  Q_PROPERTY(QString role MEMBER role CONSTANT)

 public:
  QString title;
  QString icon;
  QString role;
  bool operator==(const ScannerScreenHeader&) const = default;
};

// A labelled choice with its icon, chosen or not: a tab of the bottom bar, an order of the sort
// sheet.
struct ScannerOption {
  Q_GADGET
  QML_VALUE_TYPE(scannerOption)
  Q_PROPERTY(QString label MEMBER label CONSTANT)
  Q_PROPERTY(QString icon MEMBER icon CONSTANT)
  Q_PROPERTY(bool selected MEMBER selected CONSTANT)

 public:
  QString label;
  QString icon;
  bool selected = false;
  bool operator==(const ScannerOption&) const = default;
};

}  // namespace brelmx

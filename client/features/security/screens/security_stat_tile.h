#pragma once

#include <QObject>
#include <QString>
#include <QtQmlIntegration/qqmlintegration.h>

namespace brelmx {

// A figure of the threat statistics: its label, the figure as shown, its icon and colour role.
// The dashboard and the threat feed both show them.
struct SecurityStatTile {
  Q_GADGET
  QML_VALUE_TYPE(securityStatTile)
  Q_PROPERTY(QString label MEMBER label CONSTANT)
  Q_PROPERTY(QString value MEMBER value CONSTANT)
  Q_PROPERTY(QString icon MEMBER icon CONSTANT)
  Q_PROPERTY(QString tone MEMBER tone CONSTANT)

 public:
  QString label;
  QString value;
  QString icon;
  QString tone;

  bool operator==(const SecurityStatTile&) const = default;
};

}  // namespace brelmx

#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace brelmx {

// One row of the device's hardware sheet: the part, the model and its pill.
struct MeshHardwareRow {
  Q_GADGET
  QML_VALUE_TYPE(meshHardwareRow)
  Q_PROPERTY(QString label MEMBER label)
  Q_PROPERTY(QString value MEMBER value)
  Q_PROPERTY(QString badge MEMBER badge)

 public:
  QString label;
  QString value;
  QString badge;
  bool operator==(const MeshHardwareRow&) const = default;
};

}  // namespace brelmx

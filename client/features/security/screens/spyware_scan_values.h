#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <QtQmlIntegration/qqmlintegration.h>

namespace brelmx {

// What the spyware check's cards read field by field.

// A detected app: its kind, its risk as shown and its first three threats.
struct SpywareThreat {
  Q_GADGET
  QML_VALUE_TYPE(spywareThreat)
  Q_PROPERTY(QString name MEMBER name CONSTANT)
  Q_PROPERTY(QString packageName MEMBER packageName CONSTANT)
  Q_PROPERTY(QString kind MEMBER kind CONSTANT)
  Q_PROPERTY(QString risk MEMBER risk CONSTANT)
  Q_PROPERTY(QStringList threats MEMBER threats CONSTANT)

 public:
  QString name;
  QString packageName;
  QString kind;
  QString risk;
  QStringList threats;

  bool operator==(const SpywareThreat&) const = default;
};

// A phase of the check: `state` is "done", "running" or "pending".
struct SpywarePhase {
  Q_GADGET
  QML_VALUE_TYPE(spywarePhase)
  Q_PROPERTY(QString name MEMBER name CONSTANT)
  Q_PROPERTY(QString description MEMBER description CONSTANT)
  Q_PROPERTY(QString icon MEMBER icon CONSTANT)
  Q_PROPERTY(QString state MEMBER state CONSTANT)

 public:
  QString name;
  QString description;
  QString icon;
  QString state;

  bool operator==(const SpywarePhase&) const = default;
};

}  // namespace brelmx

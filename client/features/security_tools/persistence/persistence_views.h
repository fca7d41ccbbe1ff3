#pragma once

#include <QObject>
#include <QString>
#include <QtQmlIntegration/qqmlintegration.h>
#include <QVariantList>

namespace brelmx::security_tools {

// What the persistence scanner's rows, cards and details read field by field.

// A location the scan walks: while scanning `current` marks the one under way and `done` the
// ones behind it. The empty state's chips read only its id, name and icon.
struct PersistenceCategoryView {
  Q_GADGET
  QML_VALUE_TYPE(persistenceCategoryView)
  Q_PROPERTY(QString id MEMBER id CONSTANT)
  Q_PROPERTY(QString name MEMBER name CONSTANT)
  Q_PROPERTY(QString icon MEMBER icon CONSTANT)
  Q_PROPERTY(bool current MEMBER current CONSTANT)
  Q_PROPERTY(bool done MEMBER done CONSTANT)
  Q_PROPERTY(int count MEMBER count CONSTANT)
  Q_PROPERTY(QString countText MEMBER countText CONSTANT)

 public:
  QString id;
  QString name;
  QString icon;
  bool current = false;
  bool done = false;
  int count = 0;
  QString countText;

  bool operator==(const PersistenceCategoryView&) const = default;
};

// A finding as its card and its details sheet show it; `serial` is what quarantine takes.
struct PersistenceItemView {
  Q_GADGET
  QML_VALUE_TYPE(persistenceItemView)
  Q_PROPERTY(int serial MEMBER serial CONSTANT)
  Q_PROPERTY(QString name MEMBER name CONSTANT)
  Q_PROPERTY(QString categoryName MEMBER categoryName CONSTANT)
  Q_PROPERTY(QString path MEMBER path CONSTANT)
  Q_PROPERTY(QString description MEMBER description CONSTANT)
  Q_PROPERTY(QString riskLevel MEMBER riskLevel CONSTANT)
  Q_PROPERTY(QString riskLabel MEMBER riskLabel CONSTANT)
  Q_PROPERTY(bool isSuspicious MEMBER isSuspicious CONSTANT)
  // ToolDetailLine values.
  Q_PROPERTY(QVariantList details MEMBER details CONSTANT)

 public:
  int serial = 0;
  QString name;
  QString categoryName;
  QString path;
  QString description;
  QString riskLevel;
  QString riskLabel;
  bool isSuspicious = false;
  QVariantList details;

  bool operator==(const PersistenceItemView&) const = default;
};

}  // namespace brelmx::security_tools

#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <QtQmlIntegration/qqmlintegration.h>

namespace brelmx::security_tools {

// What the digital footprint's tiles and cards read field by field.

// A figure of the breakdown with its colour role.
struct FootprintTile {
  Q_GADGET
  QML_VALUE_TYPE(footprintTile)
  Q_PROPERTY(QString label MEMBER label CONSTANT)
  Q_PROPERTY(QString figure MEMBER figure CONSTANT)
  Q_PROPERTY(QString tone MEMBER tone CONSTANT)

 public:
  QString label;
  QString figure;
  QString tone;

  bool operator==(const FootprintTile&) const = default;
};

// A category of exposure: its icon asset, colour role, count as shown and the items it opens to.
struct FootprintCategoryView {
  Q_GADGET
  QML_VALUE_TYPE(footprintCategoryView)
  Q_PROPERTY(QString name MEMBER name CONSTANT)
  Q_PROPERTY(QString description MEMBER description CONSTANT)
  Q_PROPERTY(QString icon MEMBER icon CONSTANT)
  Q_PROPERTY(QString tone MEMBER tone CONSTANT)
  Q_PROPERTY(QString count MEMBER count CONSTANT)
  Q_PROPERTY(QStringList items MEMBER items CONSTANT)

 public:
  QString name;
  QString description;
  QString icon;
  QString tone;
  QString count;
  QStringList items;

  bool operator==(const FootprintCategoryView&) const = default;
};

// A data broker: what it exposes, its risk level and that level's colour role.
struct FootprintBrokerView {
  Q_GADGET
  QML_VALUE_TYPE(footprintBrokerView)
  Q_PROPERTY(QString name MEMBER name CONSTANT)
  Q_PROPERTY(QString exposes MEMBER exposes CONSTANT)
  Q_PROPERTY(QString riskLevel MEMBER riskLevel CONSTANT)
  Q_PROPERTY(QString tone MEMBER tone CONSTANT)

 public:
  QString name;
  QString exposes;
  QString riskLevel;
  QString tone;

  bool operator==(const FootprintBrokerView&) const = default;
};

// A social account: found or not, its exposure level and its icon asset.
struct FootprintAccountView {
  Q_GADGET
  QML_VALUE_TYPE(footprintAccountView)
  Q_PROPERTY(QString platform MEMBER platform CONSTANT)
  Q_PROPERTY(bool found MEMBER found CONSTANT)
  Q_PROPERTY(QString level MEMBER level CONSTANT)
  Q_PROPERTY(QString icon MEMBER icon CONSTANT)

 public:
  QString platform;
  bool found = false;
  QString level;
  QString icon;

  bool operator==(const FootprintAccountView&) const = default;
};

}  // namespace brelmx::security_tools

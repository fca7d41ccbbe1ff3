#pragma once

#include <QObject>
#include <QString>
#include <QtQmlIntegration/qqmlintegration.h>

namespace brelmx {

// A catalogue model as its card shows it: `progress` runs from 0 to 1 while it downloads.
struct ModelCardView {
  Q_GADGET
  QML_VALUE_TYPE(modelCardView)
  Q_PROPERTY(QString id MEMBER id CONSTANT)
  Q_PROPERTY(QString name MEMBER name CONSTANT)
  Q_PROPERTY(QString description MEMBER description CONSTANT)
  Q_PROPERTY(QString sizeLine MEMBER sizeLine CONSTANT)
  Q_PROPERTY(QString icon MEMBER icon CONSTANT)
  Q_PROPERTY(bool downloaded MEMBER downloaded CONSTANT)
  Q_PROPERTY(bool downloading MEMBER downloading CONSTANT)
  Q_PROPERTY(double progress MEMBER progress CONSTANT)

 public:
  QString id;
  QString name;
  QString description;
  QString sizeLine;
  QString icon;
  bool downloaded = false;
  bool downloading = false;
  double progress = 0;

  bool operator==(const ModelCardView&) const = default;
};

}  // namespace brelmx

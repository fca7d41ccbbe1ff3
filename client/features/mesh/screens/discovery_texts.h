#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace brelmx {

// The discovery page's and its sheet's titles that read the same in every language.
struct DiscoveryTexts {
  Q_GADGET
  QML_VALUE_TYPE(discoveryTexts)
  Q_PROPERTY(QString title MEMBER title)
  Q_PROPERTY(QString errorTitle MEMBER errorTitle)
  Q_PROPERTY(QString devicesTitle MEMBER devicesTitle)
  Q_PROPERTY(QString model MEMBER model)

 public:
  QString title;
  QString errorTitle;
  QString devicesTitle;
  QString model;
  bool operator==(const DiscoveryTexts&) const = default;
};

}  // namespace brelmx

#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace brelmx {

// The bridge settings page's card of the bridge in use; `shown` is false when there is none
// (bridge mode off, or no bridge known).
struct ChosenBridge {
  Q_GADGET
  QML_VALUE_TYPE(chosenBridge)
  Q_PROPERTY(bool shown MEMBER shown)
  // "recommended" or "selected".
  Q_PROPERTY(QString badge MEMBER badge)
  Q_PROPERTY(QString badgeText MEMBER badgeText)
  Q_PROPERTY(QString flag MEMBER flag)
  Q_PROPERTY(QString country MEMBER country)
  Q_PROPERTY(bool online MEMBER online)
  Q_PROPERTY(QString onlineText MEMBER onlineText)
  // Empty when unknown.
  Q_PROPERTY(QString latency MEMBER latency)

 public:
  bool shown = false;
  QString badge;
  QString badgeText;
  QString flag;
  QString country;
  bool online = false;
  QString onlineText;
  QString latency;
  bool operator==(const ChosenBridge&) const = default;
};

}  // namespace brelmx

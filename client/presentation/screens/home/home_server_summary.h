#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace brelmx {

// What the home page's server card shows: the server a connect uses, or the connected one;
// empty when there is none.
struct HomeServerSummary {
  Q_GADGET
  QML_VALUE_TYPE(homeServerSummary)
  Q_PROPERTY(bool empty MEMBER empty)
  Q_PROPERTY(QString flag MEMBER flag)
  Q_PROPERTY(QString country MEMBER country)
  Q_PROPERTY(QString location MEMBER location)
  Q_PROPERTY(QString latency MEMBER latency)
  // "dim", "accent", "neutral", "warning" or "danger".
  Q_PROPERTY(QString signal MEMBER signal)
  Q_PROPERTY(bool connected MEMBER connected)

 public:
  bool empty = true;
  QString flag;
  QString country;
  QString location;
  QString latency;
  QString signal;
  bool connected = false;
  bool operator==(const HomeServerSummary&) const = default;
};

}  // namespace brelmx

#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace brelmx {

// The nodes tab above and below its cards: the account's nodes with how many are online and
// what they earned, the header's pill, and the progress towards the million-node goal.
struct MeshNodesSummary {
  Q_GADGET
  QML_VALUE_TYPE(meshNodesSummary)
  Q_PROPERTY(bool active MEMBER active)
  Q_PROPERTY(QString title MEMBER title)
  Q_PROPERTY(QString subtitle MEMBER subtitle)
  Q_PROPERTY(QString count MEMBER count)
  Q_PROPERTY(QString online MEMBER online)
  Q_PROPERTY(bool anyOnline MEMBER anyOnline)
  Q_PROPERTY(QString earned MEMBER earned)
  Q_PROPERTY(QString headerPill MEMBER headerPill)
  Q_PROPERTY(QString growthTotal MEMBER growthTotal)
  Q_PROPERTY(QString growthPercent MEMBER growthPercent)
  Q_PROPERTY(double growthFraction MEMBER growthFraction)

 public:
  // The account has nodes.
  bool active = false;
  QString title;
  QString subtitle;
  QString count;
  QString online;
  bool anyOnline = false;
  QString earned;
  QString headerPill;
  QString growthTotal;
  QString growthPercent;
  double growthFraction = 0;
  bool operator==(const MeshNodesSummary&) const = default;
};

}  // namespace brelmx

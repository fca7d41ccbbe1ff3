#pragma once

#include <QObject>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace brelmx {

// One contribution card of the overview: what it counts, its figure, what it earned, its icon
// and its tone ("lime", "pink" or "grey").
struct MeshContribution {
  Q_GADGET
  QML_VALUE_TYPE(meshContribution)
  Q_PROPERTY(QString label MEMBER label)
  Q_PROPERTY(QString value MEMBER value)
  Q_PROPERTY(QString badge MEMBER badge)
  Q_PROPERTY(QString icon MEMBER icon)
  Q_PROPERTY(QString accent MEMBER accent)

 public:
  QString label;
  QString value;
  QString badge;
  QString icon;
  QString accent;
  bool operator==(const MeshContribution&) const = default;
};

// The overview tab: the account's contribution state and earnings, its nodes and networks, the
// contribution cards (MeshContribution values) and the global network's figures.
struct MeshOverview {
  Q_GADGET
  QML_VALUE_TYPE(meshOverview)
  Q_PROPERTY(bool contributing MEMBER contributing)
  Q_PROPERTY(QString statusTitle MEMBER statusTitle)
  Q_PROPERTY(QString statusSubtitle MEMBER statusSubtitle)
  Q_PROPERTY(QString pending MEMBER pending)
  Q_PROPERTY(QString totalEarned MEMBER totalEarned)
  Q_PROPERTY(QString myMeshValue MEMBER myMeshValue)
  Q_PROPERTY(QString myMeshCaption MEMBER myMeshCaption)
  Q_PROPERTY(QString networksValue MEMBER networksValue)
  Q_PROPERTY(QString earningsPill MEMBER earningsPill)
  Q_PROPERTY(QVariantList contributions MEMBER contributions)
  Q_PROPERTY(QString aiPill MEMBER aiPill)
  Q_PROPERTY(QVariantList aiContributions MEMBER aiContributions)
  Q_PROPERTY(bool showPendingCard MEMBER showPendingCard)
  Q_PROPERTY(QString pendingCard MEMBER pendingCard)
  Q_PROPERTY(QString globalTotal MEMBER globalTotal)
  Q_PROPERTY(QString globalOnline MEMBER globalOnline)
  Q_PROPERTY(QString globalBandwidth MEMBER globalBandwidth)
  Q_PROPERTY(QString healthText MEMBER healthText)
  Q_PROPERTY(double healthFraction MEMBER healthFraction)

 public:
  bool contributing = false;
  QString statusTitle;
  QString statusSubtitle;
  QString pending;
  QString totalEarned;
  QString myMeshValue;
  QString myMeshCaption;
  QString networksValue;
  QString earningsPill;
  QVariantList contributions;
  QString aiPill;
  QVariantList aiContributions;
  bool showPendingCard = false;
  QString pendingCard;
  QString globalTotal;
  QString globalOnline;
  QString globalBandwidth;
  QString healthText;
  double healthFraction = 0;
  bool operator==(const MeshOverview&) const = default;
};

}  // namespace brelmx

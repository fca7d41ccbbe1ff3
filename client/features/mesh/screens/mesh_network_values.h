#pragma once

#include <QObject>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace brelmx {

// One network of the networks tab; `index` is its place in the provider's list.
struct MeshNetworkCard {
  Q_GADGET
  QML_VALUE_TYPE(meshNetworkCard)
  Q_PROPERTY(int index MEMBER index)
  Q_PROPERTY(QString name MEMBER name)
  Q_PROPERTY(QString type MEMBER type)
  Q_PROPERTY(QString members MEMBER members)
  Q_PROPERTY(QString description MEMBER description)

 public:
  int index = 0;
  QString name;
  QString type;
  QString members;
  QString description;
  bool operator==(const MeshNetworkCard&) const = default;
};

// The networks tab: their count in the language's digits and their cards (MeshNetworkCard values).
struct MeshNetworksSummary {
  Q_GADGET
  QML_VALUE_TYPE(meshNetworksSummary)
  Q_PROPERTY(QString count MEMBER count)
  Q_PROPERTY(QVariantList cards MEMBER cards)

 public:
  QString count;
  QVariantList cards;
  bool operator==(const MeshNetworksSummary&) const = default;
};

// One peer of a network's details sheet.
struct MeshPeerRow {
  Q_GADGET
  QML_VALUE_TYPE(meshPeerRow)
  Q_PROPERTY(QString name MEMBER name)
  Q_PROPERTY(QString subtitle MEMBER subtitle)
  Q_PROPERTY(bool online MEMBER online)

 public:
  QString name;
  QString subtitle;
  bool online = false;
  bool operator==(const MeshPeerRow&) const = default;
};

// A network's details sheet; its peers are MeshPeerRow values.
struct MeshNetworkDetails {
  Q_GADGET
  QML_VALUE_TYPE(meshNetworkDetails)
  Q_PROPERTY(QString name MEMBER name)
  Q_PROPERTY(QString peersLine MEMBER peersLine)
  Q_PROPERTY(QString joinCode MEMBER joinCode)
  Q_PROPERTY(QString type MEMBER type)
  Q_PROPERTY(QString cidr MEMBER cidr)
  Q_PROPERTY(QString description MEMBER description)
  Q_PROPERTY(QVariantList peers MEMBER peers)

 public:
  QString name;
  QString peersLine;
  QString joinCode;
  QString type;
  QString cidr;
  QString description;
  QVariantList peers;
  bool operator==(const MeshNetworkDetails&) const = default;
};

}  // namespace brelmx

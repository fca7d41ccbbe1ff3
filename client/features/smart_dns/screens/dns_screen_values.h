#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace brelmx {

// The streaming tab's region button: whether a region is chosen, and its text.
struct DnsRegionButton {
  Q_GADGET
  QML_VALUE_TYPE(dnsRegionButton)
  Q_PROPERTY(bool selected MEMBER selected)
  Q_PROPERTY(QString text MEMBER text)

 public:
  bool selected = false;
  QString text;
  bool operator==(const DnsRegionButton&) const = default;
};

// The two addresses the setup card shows, each with its server's latency caption (empty when
// no known server answers at the address).
struct DnsCardAddresses {
  Q_GADGET
  QML_VALUE_TYPE(dnsCardAddresses)
  Q_PROPERTY(QString primary MEMBER primary)
  Q_PROPERTY(QString primaryCaption MEMBER primaryCaption)
  Q_PROPERTY(QString secondary MEMBER secondary)
  Q_PROPERTY(QString secondaryCaption MEMBER secondaryCaption)

 public:
  QString primary;
  QString primaryCaption;
  QString secondary;
  QString secondaryCaption;
  bool operator==(const DnsCardAddresses&) const = default;
};

}  // namespace brelmx

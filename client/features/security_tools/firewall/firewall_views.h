#pragma once

#include <QObject>
#include <QString>
#include <QtQmlIntegration/qqmlintegration.h>

namespace brelmx::security_tools {

// What the firewall's rows, row menu, details dialog and editor read field by field.

// A rule as its row and its details show it: `selected` while picked in selection mode; the
// details also carry the status text, the rows whether selection mode is on.
struct FirewallRuleView {
  Q_GADGET
  QML_VALUE_TYPE(firewallRuleView)
  Q_PROPERTY(QString id MEMBER id CONSTANT)
  Q_PROPERTY(QString name MEMBER name CONSTANT)
  Q_PROPERTY(QString description MEMBER description CONSTANT)
  Q_PROPERTY(QString action MEMBER action CONSTANT)
  Q_PROPERTY(QString protocol MEMBER protocol CONSTANT)
  Q_PROPERTY(QString port MEMBER port CONSTANT)
  Q_PROPERTY(QString source MEMBER source CONSTANT)
  Q_PROPERTY(QString destination MEMBER destination CONSTANT)
  Q_PROPERTY(bool enabled MEMBER enabled CONSTANT)
  Q_PROPERTY(bool isSystem MEMBER isSystem CONSTANT)
  Q_PROPERTY(QString appPath MEMBER appPath CONSTANT)
  Q_PROPERTY(bool isSuspicious MEMBER isSuspicious CONSTANT)
  Q_PROPERTY(bool selected MEMBER selected CONSTANT)
  Q_PROPERTY(bool selectionMode MEMBER selectionMode CONSTANT)
  Q_PROPERTY(QString status MEMBER status CONSTANT)

 public:
  QString id;
  QString name;
  QString description;
  QString action;
  QString protocol;
  QString port;
  QString source;
  QString destination;
  bool enabled = false;
  bool isSystem = false;
  QString appPath;
  bool isSuspicious = false;
  bool selected = false;
  bool selectionMode = false;
  QString status;

  bool operator==(const FirewallRuleView&) const = default;
};

// The editor's opening values; `editing` when it edits a rule rather than adds one.
struct FirewallDraftView {
  Q_GADGET
  QML_VALUE_TYPE(firewallDraftView)
  Q_PROPERTY(QString name MEMBER name CONSTANT)
  Q_PROPERTY(QString description MEMBER description CONSTANT)
  Q_PROPERTY(QString port MEMBER port CONSTANT)
  Q_PROPERTY(QString action MEMBER action CONSTANT)
  Q_PROPERTY(QString protocol MEMBER protocol CONSTANT)
  Q_PROPERTY(bool outbound MEMBER outbound CONSTANT)
  Q_PROPERTY(bool editing MEMBER editing CONSTANT)

 public:
  QString name;
  QString description;
  QString port;
  QString action;
  QString protocol;
  bool outbound = false;
  bool editing = false;

  bool operator==(const FirewallDraftView&) const = default;
};

}  // namespace brelmx::security_tools

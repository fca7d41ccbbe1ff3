#pragma once

#include <QObject>
#include <QString>
#include <QtQmlIntegration/qqmlintegration.h>
#include <QVariantList>

namespace brelmx::security_tools {

// What the network monitor's rows, tabs, chips and details panel read field by field.

// A connection as its row and the details panel show it; `local` and `remote` are address:port.
struct NetworkConnectionView {
  Q_GADGET
  QML_VALUE_TYPE(networkConnectionView)
  Q_PROPERTY(QString id MEMBER id CONSTANT)
  Q_PROPERTY(QString processName MEMBER processName CONSTANT)
  Q_PROPERTY(int pid MEMBER pid CONSTANT)
  Q_PROPERTY(QString local MEMBER local CONSTANT)
  Q_PROPERTY(QString remote MEMBER remote CONSTANT)
  Q_PROPERTY(QString remoteHost MEMBER remoteHost CONSTANT)
  Q_PROPERTY(QString protocol MEMBER protocol CONSTANT)
  Q_PROPERTY(QString state MEMBER state CONSTANT)
  Q_PROPERTY(QString received MEMBER received CONSTANT)
  Q_PROPERTY(QString sent MEMBER sent CONSTANT)
  Q_PROPERTY(QString country MEMBER country CONSTANT)
  Q_PROPERTY(bool isSuspicious MEMBER isSuspicious CONSTANT)
  Q_PROPERTY(QString pidLine MEMBER pidLine CONSTANT)
  Q_PROPERTY(QString stateTone MEMBER stateTone CONSTANT)
  Q_PROPERTY(QString tileIcon MEMBER tileIcon CONSTANT)
  Q_PROPERTY(bool selected MEMBER selected CONSTANT)

 public:
  QString id;
  QString processName;
  int pid = 0;
  QString local;
  QString remote;
  QString remoteHost;
  QString protocol;
  QString state;
  QString received;
  QString sent;
  QString country;
  bool isSuspicious = false;
  QString pidLine;
  QString stateTone;
  QString tileIcon;
  bool selected = false;

  bool operator==(const NetworkConnectionView&) const = default;
};

// A process with its connections and traffic, as its row shows it.
struct NetworkProcessView {
  Q_GADGET
  QML_VALUE_TYPE(networkProcessView)
  Q_PROPERTY(QString name MEMBER name CONSTANT)
  Q_PROPERTY(int pid MEMBER pid CONSTANT)
  Q_PROPERTY(int connectionCount MEMBER connectionCount CONSTANT)
  Q_PROPERTY(QString pidLine MEMBER pidLine CONSTANT)
  Q_PROPERTY(QString connectionsCaption MEMBER connectionsCaption CONSTANT)
  Q_PROPERTY(QString received MEMBER received CONSTANT)
  Q_PROPERTY(QString sent MEMBER sent CONSTANT)
  Q_PROPERTY(QString icon MEMBER icon CONSTANT)

 public:
  QString name;
  int pid = 0;
  int connectionCount = 0;
  QString pidLine;
  QString connectionsCaption;
  QString received;
  QString sent;
  QString icon;

  bool operator==(const NetworkProcessView&) const = default;
};

// A tab with its count in plain digits, `current` while it is shown.
struct NetworkTab {
  Q_GADGET
  QML_VALUE_TYPE(networkTab)
  Q_PROPERTY(QString value MEMBER value CONSTANT)
  Q_PROPERTY(QString label MEMBER label CONSTANT)
  Q_PROPERTY(QString badge MEMBER badge CONSTANT)
  Q_PROPERTY(bool current MEMBER current CONSTANT)

 public:
  QString value;
  QString label;
  QString badge;
  bool current = false;

  bool operator==(const NetworkTab&) const = default;
};

// A filter chip: `badge` in plain digits, empty for none; `alert` while it counts any.
struct NetworkFilterChip {
  Q_GADGET
  QML_VALUE_TYPE(networkFilterChip)
  Q_PROPERTY(QString value MEMBER value CONSTANT)
  Q_PROPERTY(QString label MEMBER label CONSTANT)
  Q_PROPERTY(bool chosen MEMBER chosen CONSTANT)
  Q_PROPERTY(QString badge MEMBER badge CONSTANT)
  Q_PROPERTY(bool alert MEMBER alert CONSTANT)

 public:
  QString value;
  QString label;
  bool chosen = false;
  QString badge;
  bool alert = false;

  bool operator==(const NetworkFilterChip&) const = default;
};

// A section of the details panel.
struct NetworkDetailSection {
  Q_GADGET
  QML_VALUE_TYPE(networkDetailSection)
  Q_PROPERTY(QString title MEMBER title CONSTANT)
  // ToolDetailLine values.
  Q_PROPERTY(QVariantList items MEMBER items CONSTANT)

 public:
  QString title;
  QVariantList items;

  bool operator==(const NetworkDetailSection&) const = default;
};

}  // namespace brelmx::security_tools

#pragma once

#include <QtQmlIntegration/qqmlintegration.h>
#include <QString>
#include <QVariantList>

namespace brelmx {

// The cards of the internet tab as the screen binds them. Rows of a card stay lists of maps.

// The external address, its provider and place, or why there are none.
struct InternetHeroCard {
  Q_GADGET
  QML_ANONYMOUS
  Q_PROPERTY(bool connected MEMBER connected CONSTANT)
  Q_PROPERTY(QString role MEMBER role CONSTANT)
  Q_PROPERTY(QString statusRole MEMBER statusRole CONSTANT)
  Q_PROPERTY(QString status MEMBER status CONSTANT)
  Q_PROPERTY(QString title MEMBER title CONSTANT)
  Q_PROPERTY(bool loading MEMBER loading CONSTANT)
  Q_PROPERTY(bool hasInfo MEMBER hasInfo CONSTANT)
  Q_PROPERTY(QString emptyText MEMBER emptyText CONSTANT)
  Q_PROPERTY(QString externalIpLabel MEMBER externalIpLabel CONSTANT)
  Q_PROPERTY(QString externalIp MEMBER externalIp CONSTANT)
  Q_PROPERTY(QString ispLabel MEMBER ispLabel CONSTANT)
  Q_PROPERTY(QString isp MEMBER isp CONSTANT)
  Q_PROPERTY(QString locationLabel MEMBER locationLabel CONSTANT)
  Q_PROPERTY(QString location MEMBER location CONSTANT)

 public:
  bool connected = false;
  QString role;
  QString statusRole;
  QString status;
  QString title;
  bool loading = false;
  bool hasInfo = false;
  // Only without information.
  QString emptyText;
  // The rest only with information.
  QString externalIpLabel;
  QString externalIp;
  QString ispLabel;
  QString isp;
  QString locationLabel;
  QString location;
  bool operator==(const InternetHeroCard&) const = default;
};

// A section's heading.
struct InternetSection {
  Q_GADGET
  QML_ANONYMOUS
  Q_PROPERTY(QString title MEMBER title CONSTANT)
  Q_PROPERTY(QString icon MEMBER icon CONSTANT)

 public:
  QString title;
  QString icon;
  bool operator==(const InternetSection&) const = default;
};

// A measurement's button: its text and whether its measurement runs.
struct InternetTestButton {
  Q_GADGET
  QML_ANONYMOUS
  Q_PROPERTY(QString text MEMBER text CONSTANT)
  Q_PROPERTY(bool busy MEMBER busy CONSTANT)
  Q_PROPERTY(bool enabled MEMBER enabled CONSTANT)

 public:
  QString text;
  bool busy = false;
  bool enabled = true;
  bool operator==(const InternetTestButton&) const = default;
};

// One reading of the speed test.
struct InternetReadout {
  Q_GADGET
  QML_ANONYMOUS
  Q_PROPERTY(QString icon MEMBER icon CONSTANT)
  Q_PROPERTY(QString value MEMBER value CONSTANT)
  Q_PROPERTY(QString unit MEMBER unit CONSTANT)
  Q_PROPERTY(QString label MEMBER label CONSTANT)
  Q_PROPERTY(QString role MEMBER role CONSTANT)

 public:
  QString icon;
  QString value;
  QString unit;
  QString label;
  QString role;
  bool operator==(const InternetReadout&) const = default;
};

// The speed test's button and, once one ended, its three readings or why it has none.
struct InternetSpeedCard {
  Q_GADGET
  QML_ANONYMOUS
  Q_PROPERTY(InternetTestButton button MEMBER button CONSTANT)
  Q_PROPERTY(bool showResults MEMBER showResults CONSTANT)
  Q_PROPERTY(QString failure MEMBER failure CONSTANT)
  Q_PROPERTY(InternetReadout download MEMBER download CONSTANT)
  Q_PROPERTY(InternetReadout upload MEMBER upload CONSTANT)
  Q_PROPERTY(InternetReadout ping MEMBER ping CONSTANT)

 public:
  InternetTestButton button;
  bool showResults = false;
  // Empty unless the last test failed.
  QString failure;
  InternetReadout download;
  InternetReadout upload;
  InternetReadout ping;
  bool operator==(const InternetSpeedCard&) const = default;
};

// The connectivity test's rows and button.
struct InternetConnectivityCard {
  Q_GADGET
  QML_ANONYMOUS
  Q_PROPERTY(QVariantList rows MEMBER rows CONSTANT)
  Q_PROPERTY(InternetTestButton button MEMBER button CONSTANT)

 public:
  // Rows of {title, passed, role, icon, chip, response}.
  QVariantList rows;
  InternetTestButton button;
  bool operator==(const InternetConnectivityCard&) const = default;
};

// The traceroute's field hint, button and hops.
struct InternetTraceCard {
  Q_GADGET
  QML_ANONYMOUS
  Q_PROPERTY(QString hint MEMBER hint CONSTANT)
  Q_PROPERTY(InternetTestButton button MEMBER button CONSTANT)
  Q_PROPERTY(QVariantList hops MEMBER hops CONSTANT)

 public:
  QString hint;
  InternetTestButton button;
  // Rows of {number, timedOut, role} with {text} for a timed-out hop, else {name, ip, latency, latencyRole}.
  QVariantList hops;
  bool operator==(const InternetTraceCard&) const = default;
};

}  // namespace brelmx

#pragma once

#include <QColor>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QtQmlIntegration/qqmlintegration.h>

namespace brelmx {

// The rows of the threat feed that its delegates and sheets read field by field.

// An indicator of the feed as its card and its detail sheet show it. On the card `tags` holds at
// most five and `firstSeen` is empty; the detail has every tag and the first-seen date.
struct ThreatView {
  Q_GADGET
  QML_VALUE_TYPE(threatView)
  Q_PROPERTY(QString id MEMBER id CONSTANT)
  Q_PROPERTY(QString type MEMBER type CONSTANT)
  Q_PROPERTY(QString typeIcon MEMBER typeIcon CONSTANT)
  Q_PROPERTY(QString value MEMBER value CONSTANT)
  Q_PROPERTY(QString severity MEMBER severity CONSTANT)
  Q_PROPERTY(QColor severityColor MEMBER severityColor CONSTANT)
  Q_PROPERTY(QString source MEMBER source CONSTANT)
  Q_PROPERTY(QStringList tags MEMBER tags CONSTANT)
  Q_PROPERTY(QString age MEMBER age CONSTANT)
  Q_PROPERTY(QString firstSeen MEMBER firstSeen CONSTANT)

 public:
  QString id;
  QString type;
  QString typeIcon;
  QString value;
  QString severity;
  QColor severityColor;
  QString source;
  QStringList tags;
  QString age;
  QString firstSeen;

  bool operator==(const ThreatView&) const = default;
};

// A severity the feed can be filtered by, in its colour.
struct ThreatSeverityChip {
  Q_GADGET
  QML_VALUE_TYPE(threatSeverityChip)
  Q_PROPERTY(QString value MEMBER value CONSTANT)
  Q_PROPERTY(QString label MEMBER label CONSTANT)
  Q_PROPERTY(QColor color MEMBER color CONSTANT)

 public:
  QString value;
  QString label;
  QColor color;

  bool operator==(const ThreatSeverityChip&) const = default;
};

// A labelled value with its icon: an indicator type the feed can be filtered by, or an indicator
// the lookup tab offers to try.
struct ThreatOption {
  Q_GADGET
  QML_VALUE_TYPE(threatOption)
  Q_PROPERTY(QString value MEMBER value CONSTANT)
  Q_PROPERTY(QString label MEMBER label CONSTANT)
  Q_PROPERTY(QString icon MEMBER icon CONSTANT)

 public:
  QString value;
  QString label;
  QString icon;

  bool operator==(const ThreatOption&) const = default;
};

// The verdict of a lookup; `shown` is false until one has come back.
struct ThreatLookupView {
  Q_GADGET
  QML_VALUE_TYPE(threatLookupView)
  Q_PROPERTY(bool shown MEMBER shown CONSTANT)
  Q_PROPERTY(QString indicator MEMBER indicator CONSTANT)
  Q_PROPERTY(bool malicious MEMBER malicious CONSTANT)
  Q_PROPERTY(QString score MEMBER score CONSTANT)
  Q_PROPERTY(QStringList sources MEMBER sources CONSTANT)
  Q_PROPERTY(QStringList tags MEMBER tags CONSTANT)

 public:
  bool shown = false;
  QString indicator;
  bool malicious = false;
  QString score;
  QStringList sources;
  QStringList tags;

  bool operator==(const ThreatLookupView&) const = default;
};

}  // namespace brelmx

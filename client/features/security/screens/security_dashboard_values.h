#pragma once

#include <QObject>
#include <QString>
#include <QtQmlIntegration/qqmlintegration.h>

namespace brelmx {

// The rows of the security dashboard that its delegates read field by field.

// A part of the severity bar: its colour role and its share of the bar, 0 to 1.
struct SecuritySeveritySegment {
  Q_GADGET
  QML_VALUE_TYPE(securitySeveritySegment)
  Q_PROPERTY(QString tone MEMBER tone CONSTANT)
  Q_PROPERTY(double share MEMBER share CONSTANT)

 public:
  QString tone;
  double share = 0;

  bool operator==(const SecuritySeveritySegment&) const = default;
};

// A severity under the bar with its count.
struct SecuritySeverityLabel {
  Q_GADGET
  QML_VALUE_TYPE(securitySeverityLabel)
  Q_PROPERTY(QString name MEMBER name CONSTANT)
  Q_PROPERTY(QString count MEMBER count CONSTANT)
  Q_PROPERTY(QString tone MEMBER tone CONSTANT)

 public:
  QString name;
  QString count;
  QString tone;

  bool operator==(const SecuritySeverityLabel&) const = default;
};

// A protection toggle: `name` is what `setProtection` takes.
struct SecurityProtection {
  Q_GADGET
  QML_VALUE_TYPE(securityProtection)
  Q_PROPERTY(QString name MEMBER name CONSTANT)
  Q_PROPERTY(QString title MEMBER title CONSTANT)
  Q_PROPERTY(QString description MEMBER description CONSTANT)
  Q_PROPERTY(QString icon MEMBER icon CONSTANT)
  Q_PROPERTY(bool on MEMBER on CONSTANT)

 public:
  QString name;
  QString title;
  QString description;
  QString icon;
  bool on = false;

  bool operator==(const SecurityProtection&) const = default;
};

// One of the latest checks: flagged when it found a scam or a malicious link.
struct SecurityActivity {
  Q_GADGET
  QML_VALUE_TYPE(securityActivity)
  Q_PROPERTY(QString icon MEMBER icon CONSTANT)
  Q_PROPERTY(bool flagged MEMBER flagged CONSTANT)
  Q_PROPERTY(QString title MEMBER title CONSTANT)
  Q_PROPERTY(QString detail MEMBER detail CONSTANT)
  Q_PROPERTY(QString age MEMBER age CONSTANT)

 public:
  QString icon;
  bool flagged = false;
  QString title;
  QString detail;
  QString age;

  bool operator==(const SecurityActivity&) const = default;
};

}  // namespace brelmx

#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <QtQmlIntegration/qqmlintegration.h>

namespace brelmx {

// What the Pegasus check's cards read field by field.

// A row of the scanning card: its label and whether its step is done.
struct PegasusStep {
  Q_GADGET
  QML_VALUE_TYPE(pegasusStep)
  Q_PROPERTY(QString label MEMBER label CONSTANT)
  Q_PROPERTY(bool done MEMBER done CONSTANT)

 public:
  QString label;
  bool done = false;

  bool operator==(const PegasusStep&) const = default;
};

// The verdict as the results card shows it; `shown` is false while there is none.
struct PegasusView {
  Q_GADGET
  QML_VALUE_TYPE(pegasusView)
  Q_PROPERTY(bool shown MEMBER shown CONSTANT)
  Q_PROPERTY(bool detected MEMBER detected CONSTANT)
  Q_PROPERTY(QString riskScore MEMBER riskScore CONSTANT)
  Q_PROPERTY(bool riskHigh MEMBER riskHigh CONSTANT)
  Q_PROPERTY(QString indicatorCount MEMBER indicatorCount CONSTANT)
  Q_PROPERTY(bool hasIndicators MEMBER hasIndicators CONSTANT)
  Q_PROPERTY(QStringList indicators MEMBER indicators CONSTANT)
  Q_PROPERTY(QStringList processes MEMBER processes CONSTANT)
  Q_PROPERTY(QStringList packages MEMBER packages CONSTANT)
  Q_PROPERTY(QString recommendation MEMBER recommendation CONSTANT)
  Q_PROPERTY(QString lastScanned MEMBER lastScanned CONSTANT)

 public:
  bool shown = false;
  bool detected = false;
  QString riskScore;
  bool riskHigh = false;
  QString indicatorCount;
  bool hasIndicators = false;
  QStringList indicators;
  QStringList processes;
  QStringList packages;
  QString recommendation;
  QString lastScanned;

  bool operator==(const PegasusView&) const = default;
};

}  // namespace brelmx

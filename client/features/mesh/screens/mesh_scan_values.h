#pragma once

#include <QObject>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace brelmx {

// One device of the shown scan: its icon, name, address line and open ports ("" for none).
struct MeshScanDevice {
  Q_GADGET
  QML_VALUE_TYPE(meshScanDevice)
  Q_PROPERTY(QString icon MEMBER icon)
  Q_PROPERTY(QString title MEMBER title)
  Q_PROPERTY(QString subtitle MEMBER subtitle)
  Q_PROPERTY(QString ports MEMBER ports)

 public:
  QString icon;
  QString title;
  QString subtitle;
  QString ports;
  bool operator==(const MeshScanDevice&) const = default;
};

// The scan tab: whether a scan is being started, the shown scan's title, state line and its
// tone ("pink", "lime" or "red"; no scan shown when `shown` is false), and its devices.
struct MeshScanSummary {
  Q_GADGET
  QML_VALUE_TYPE(meshScanSummary)
  Q_PROPERTY(bool scanning MEMBER scanning)
  Q_PROPERTY(bool shown MEMBER shown)
  Q_PROPERTY(QString title MEMBER title)
  Q_PROPERTY(QString line MEMBER line)
  Q_PROPERTY(QString tint MEMBER tint)
  // MeshScanDevice values.
  Q_PROPERTY(QVariantList devices MEMBER devices)

 public:
  bool scanning = false;
  bool shown = false;
  QString title;
  QString line;
  QString tint;
  QVariantList devices;
  bool operator==(const MeshScanSummary&) const = default;
};

}  // namespace brelmx

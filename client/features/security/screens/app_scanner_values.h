#pragma once

#include <QColor>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QtQmlIntegration/qqmlintegration.h>
#include <QVariantList>

namespace brelmx {

// The rows of the app scanner that its cards, sort menu and detail sheet read field by field.

// An order of the sort menu, `current` while it is the one in force.
struct AppSortOption {
  Q_GADGET
  QML_VALUE_TYPE(appSortOption)
  Q_PROPERTY(QString value MEMBER value CONSTANT)
  Q_PROPERTY(QString label MEMBER label CONSTANT)
  Q_PROPERTY(QString icon MEMBER icon CONSTANT)
  Q_PROPERTY(bool current MEMBER current CONSTANT)

 public:
  QString value;
  QString label;
  QString icon;
  bool current = false;

  bool operator==(const AppSortOption&) const = default;
};

// A permission of the detail sheet's list, `dangerous` when the verdict names it so.
struct AppPermission {
  Q_GADGET
  QML_VALUE_TYPE(appPermission)
  Q_PROPERTY(QString text MEMBER text CONSTANT)
  Q_PROPERTY(bool dangerous MEMBER dangerous CONSTANT)

 public:
  QString text;
  bool dangerous = false;

  bool operator==(const AppPermission&) const = default;
};

// The verdict on one app. A result card holds the first two threats and no flags or
// permissions; the detail sheet's holds them all.
struct AppScanView {
  Q_GADGET
  QML_VALUE_TYPE(appScanView)
  Q_PROPERTY(QString packageName MEMBER packageName CONSTANT)
  Q_PROPERTY(QString name MEMBER name CONSTANT)
  Q_PROPERTY(QString initial MEMBER initial CONSTANT)
  Q_PROPERTY(bool threatening MEMBER threatening CONSTANT)
  Q_PROPERTY(QColor riskColor MEMBER riskColor CONSTANT)
  Q_PROPERTY(QString riskLevel MEMBER riskLevel CONSTANT)
  Q_PROPERTY(QString riskScore MEMBER riskScore CONSTANT)
  Q_PROPERTY(QString hundred MEMBER hundred CONSTANT)
  Q_PROPERTY(QStringList threats MEMBER threats CONSTANT)
  Q_PROPERTY(bool malicious MEMBER malicious CONSTANT)
  Q_PROPERTY(bool spyware MEMBER spyware CONSTANT)
  Q_PROPERTY(bool stalkerware MEMBER stalkerware CONSTANT)
  Q_PROPERTY(QStringList dangerousPermissions MEMBER dangerousPermissions CONSTANT)
  // AppPermission values.
  Q_PROPERTY(QVariantList permissions MEMBER permissions CONSTANT)
  Q_PROPERTY(QString permissionsTitle MEMBER permissionsTitle CONSTANT)
  Q_PROPERTY(QString morePermissions MEMBER morePermissions CONSTANT)

 public:
  QString packageName;
  QString name;
  QString initial;
  bool threatening = false;
  QColor riskColor;
  QString riskLevel;
  QString riskScore;
  QString hundred;
  QStringList threats;
  bool malicious = false;
  bool spyware = false;
  bool stalkerware = false;
  QStringList dangerousPermissions;
  QVariantList permissions;
  QString permissionsTitle;
  QString morePermissions;

  bool operator==(const AppScanView&) const = default;
};

}  // namespace brelmx

#pragma once

#include <QtQmlIntegration/qqmlintegration.h>
#include <QString>
#include <QVariantList>

namespace brelmx {

// The cards of the devices tab as the screen binds them. A card that has nothing to show has
// `shown` false and its other fields empty. Rows that a delegate reads field by field are value
// types; the other rows stay lists of maps.

// The network the host is on, or the hint to connect to one.
struct ScannerStatusHeader {
  Q_GADGET
  QML_ANONYMOUS
  Q_PROPERTY(bool connected MEMBER connected CONSTANT)
  Q_PROPERTY(QString role MEMBER role CONSTANT)
  Q_PROPERTY(QString title MEMBER title CONSTANT)
  Q_PROPERTY(QString onlineLabel MEMBER onlineLabel CONSTANT)
  Q_PROPERTY(QString localIp MEMBER localIp CONSTANT)
  Q_PROPERTY(QString cidr MEMBER cidr CONSTANT)
  Q_PROPERTY(QString hint MEMBER hint CONSTANT)
  Q_PROPERTY(bool loading MEMBER loading CONSTANT)

 public:
  bool connected = false;
  QString role;
  QString title;
  QString onlineLabel;
  QString localIp;
  QString cidr;
  QString hint;
  bool loading = false;
  bool operator==(const ScannerStatusHeader&) const = default;
};

// One figure of the score card: its value, what it counts and its colour role.
struct ScannerScoreFigure {
  Q_GADGET
  QML_ANONYMOUS
  Q_PROPERTY(QString value MEMBER value CONSTANT)
  Q_PROPERTY(QString label MEMBER label CONSTANT)
  Q_PROPERTY(QString role MEMBER role CONSTANT)

 public:
  QString value;
  QString label;
  QString role;
  bool operator==(const ScannerScoreFigure&) const = default;
};

// One finding of the score: its icon and colour role, title and severity, and on the sheet of
// all findings its description; `affected` is empty when it names no device.
struct ScannerFinding {
  Q_GADGET
  QML_VALUE_TYPE(scannerFinding)
  Q_PROPERTY(QString icon MEMBER icon CONSTANT)
  Q_PROPERTY(QString role MEMBER role CONSTANT)
  Q_PROPERTY(QString title MEMBER title CONSTANT)
  Q_PROPERTY(QString severity MEMBER severity CONSTANT)
  Q_PROPERTY(QString description MEMBER description CONSTANT)
  Q_PROPERTY(QString affected MEMBER affected CONSTANT)

 public:
  QString icon;
  QString role;
  QString title;
  QString severity;
  QString description;
  QString affected;
  bool operator==(const ScannerFinding&) const = default;
};

// The network's score with its band, two figures and the first three findings.
struct ScannerScoreCard {
  Q_GADGET
  QML_ANONYMOUS
  Q_PROPERTY(bool shown MEMBER shown CONSTANT)
  Q_PROPERTY(int score MEMBER score CONSTANT)
  Q_PROPERTY(QString grade MEMBER grade CONSTANT)
  Q_PROPERTY(QString role MEMBER role CONSTANT)
  Q_PROPERTY(QString bandIcon MEMBER bandIcon CONSTANT)
  Q_PROPERTY(QString label MEMBER label CONSTANT)
  Q_PROPERTY(QString title MEMBER title CONSTANT)
  Q_PROPERTY(ScannerScoreFigure atRisk MEMBER atRisk CONSTANT)
  Q_PROPERTY(ScannerScoreFigure critical MEMBER critical CONSTANT)
  Q_PROPERTY(QVariantList recommendations MEMBER recommendations CONSTANT)
  Q_PROPERTY(QString recommendationsTitle MEMBER recommendationsTitle CONSTANT)
  Q_PROPERTY(QString viewAll MEMBER viewAll CONSTANT)

 public:
  bool shown = false;
  int score = 0;
  QString grade;
  QString role;
  QString bandIcon;
  QString label;
  QString title;
  ScannerScoreFigure atRisk;
  ScannerScoreFigure critical;
  // ScannerFinding values, without their descriptions.
  QVariantList recommendations;
  QString recommendationsTitle;
  // Empty while the card lists every finding.
  QString viewAll;
  bool operator==(const ScannerScoreCard&) const = default;
};

// The sheet of every finding of the score.
struct ScannerRecommendationsSheet {
  Q_GADGET
  QML_ANONYMOUS
  Q_PROPERTY(QString title MEMBER title CONSTANT)
  Q_PROPERTY(QString icon MEMBER icon CONSTANT)
  Q_PROPERTY(QVariantList rows MEMBER rows CONSTANT)

 public:
  QString title;
  QString icon;
  // ScannerFinding values.
  QVariantList rows;
  bool operator==(const ScannerRecommendationsSheet&) const = default;
};

// A scan's row of the recent scans and the history sheet: its range and "<n> Devices - <kind>",
// the status icon and role, the grade and, among the recent scans, when it ran.
struct ScannerScanRow {
  Q_GADGET
  QML_VALUE_TYPE(scannerScanRow)
  Q_PROPERTY(QString scanId MEMBER scanId CONSTANT)
  Q_PROPERTY(QString title MEMBER title CONSTANT)
  Q_PROPERTY(QString subtitle MEMBER subtitle CONSTANT)
  Q_PROPERTY(QString icon MEMBER icon CONSTANT)
  Q_PROPERTY(QString role MEMBER role CONSTANT)
  Q_PROPERTY(QString grade MEMBER grade CONSTANT)
  Q_PROPERTY(QString date MEMBER date CONSTANT)

 public:
  QString scanId;
  QString title;
  QString subtitle;
  QString icon;
  QString role;
  QString grade;
  QString date;
  bool operator==(const ScannerScanRow&) const = default;
};

// The first scans of the kept history.
struct ScannerRecentScans {
  Q_GADGET
  QML_ANONYMOUS
  Q_PROPERTY(bool shown MEMBER shown CONSTANT)
  Q_PROPERTY(QString title MEMBER title CONSTANT)
  Q_PROPERTY(QVariantList rows MEMBER rows CONSTANT)

 public:
  bool shown = false;
  QString title;
  // ScannerScanRow values.
  QVariantList rows;
  bool operator==(const ScannerRecentScans&) const = default;
};

// One figure of the running or the latest scan; the running one's have no icon or role.
struct ScannerScanStat {
  Q_GADGET
  QML_VALUE_TYPE(scannerScanStat)
  Q_PROPERTY(QString label MEMBER label CONSTANT)
  Q_PROPERTY(QString icon MEMBER icon CONSTANT)
  Q_PROPERTY(QString value MEMBER value CONSTANT)
  Q_PROPERTY(QString role MEMBER role CONSTANT)

 public:
  QString label;
  QString icon;
  QString value;
  QString role;
  bool operator==(const ScannerScanStat&) const = default;
};

// The scan in progress: its range, how far it is and what it found so far.
struct ScannerActiveScan {
  Q_GADGET
  QML_ANONYMOUS
  Q_PROPERTY(bool shown MEMBER shown CONSTANT)
  Q_PROPERTY(QString title MEMBER title CONSTANT)
  Q_PROPERTY(QString range MEMBER range CONSTANT)
  Q_PROPERTY(double progress MEMBER progress CONSTANT)
  Q_PROPERTY(QString percent MEMBER percent CONSTANT)
  Q_PROPERTY(QVariantList stats MEMBER stats CONSTANT)

 public:
  bool shown = false;
  QString title;
  QString range;
  double progress = 0;
  // Empty until the host reports progress.
  QString percent;
  // ScannerScanStat values: found, online and the scan type.
  QVariantList stats;
  bool operator==(const ScannerActiveScan&) const = default;
};

// One scan type of the scan control.
struct ScannerScanChip {
  Q_GADGET
  QML_VALUE_TYPE(scannerScanChip)
  Q_PROPERTY(QString label MEMBER label CONSTANT)
  Q_PROPERTY(QString icon MEMBER icon CONSTANT)
  Q_PROPERTY(QString hint MEMBER hint CONSTANT)
  Q_PROPERTY(bool selected MEMBER selected CONSTANT)

 public:
  QString label;
  QString icon;
  QString hint;
  bool selected = false;
  bool operator==(const ScannerScanChip&) const = default;
};

// One status filter of the device list: online, offline or at risk.
struct ScannerStatusButton {
  Q_GADGET
  QML_VALUE_TYPE(scannerStatusButton)
  Q_PROPERTY(QString key MEMBER key CONSTANT)
  Q_PROPERTY(QString label MEMBER label CONSTANT)
  Q_PROPERTY(QString icon MEMBER icon CONSTANT)
  Q_PROPERTY(QString role MEMBER role CONSTANT)
  Q_PROPERTY(bool selected MEMBER selected CONSTANT)

 public:
  QString key;
  QString label;
  QString icon;
  QString role;
  bool selected = false;
  bool operator==(const ScannerStatusButton&) const = default;
};

// One device-type filter of the device list; `type` is the DeviceType's place.
struct ScannerTypeChip {
  Q_GADGET
  QML_VALUE_TYPE(scannerTypeChip)
  Q_PROPERTY(int type MEMBER type CONSTANT)
  Q_PROPERTY(QString label MEMBER label CONSTANT)
  Q_PROPERTY(QString icon MEMBER icon CONSTANT)
  Q_PROPERTY(bool selected MEMBER selected CONSTANT)

 public:
  int type = 0;
  QString label;
  QString icon;
  bool selected = false;
  bool operator==(const ScannerTypeChip&) const = default;
};

// The range field, the three scan types and the start button.
struct ScannerScanControl {
  Q_GADGET
  QML_ANONYMOUS
  Q_PROPERTY(QString title MEMBER title CONSTANT)
  Q_PROPERTY(QString subtitle MEMBER subtitle CONSTANT)
  Q_PROPERTY(QString rangeLabel MEMBER rangeLabel CONSTANT)
  Q_PROPERTY(QString hint MEMBER hint CONSTANT)
  Q_PROPERTY(QVariantList chips MEMBER chips CONSTANT)
  Q_PROPERTY(QString button MEMBER button CONSTANT)
  Q_PROPERTY(bool busy MEMBER busy CONSTANT)
  Q_PROPERTY(bool enabled MEMBER enabled CONSTANT)

 public:
  QString title;
  QString subtitle;
  QString rangeLabel;
  QString hint;
  // ScannerScanChip values.
  QVariantList chips;
  QString button;
  bool busy = false;
  bool enabled = false;
  bool operator==(const ScannerScanControl&) const = default;
};

// The last scan's results.
struct ScannerLatestScan {
  Q_GADGET
  QML_ANONYMOUS
  Q_PROPERTY(bool shown MEMBER shown CONSTANT)
  Q_PROPERTY(QString title MEMBER title CONSTANT)
  Q_PROPERTY(QString statusIcon MEMBER statusIcon CONSTANT)
  Q_PROPERTY(QString statusRole MEMBER statusRole CONSTANT)
  Q_PROPERTY(QString subtitle MEMBER subtitle CONSTANT)
  Q_PROPERTY(QString grade MEMBER grade CONSTANT)
  Q_PROPERTY(QString gradeRole MEMBER gradeRole CONSTANT)
  Q_PROPERTY(QVariantList stats MEMBER stats CONSTANT)

 public:
  bool shown = false;
  QString title;
  QString statusIcon;
  QString statusRole;
  QString subtitle;
  QString grade;
  QString gradeRole;
  // ScannerScanStat values.
  QVariantList stats;
  bool operator==(const ScannerLatestScan&) const = default;
};

// The device list's title, router link, filters and sort; its cards are a list model of their own.
struct ScannerDeviceList {
  Q_GADGET
  QML_ANONYMOUS
  Q_PROPERTY(QString title MEMBER title CONSTANT)
  Q_PROPERTY(QString routerLabel MEMBER routerLabel CONSTANT)
  Q_PROPERTY(QString routerAddress MEMBER routerAddress CONSTANT)
  Q_PROPERTY(QString filtersLabel MEMBER filtersLabel CONSTANT)
  Q_PROPERTY(bool filtersActive MEMBER filtersActive CONSTANT)
  Q_PROPERTY(QString filterCount MEMBER filterCount CONSTANT)
  Q_PROPERTY(bool filtersOpen MEMBER filtersOpen CONSTANT)
  Q_PROPERTY(QString sortLabel MEMBER sortLabel CONSTANT)
  Q_PROPERTY(bool sortAscending MEMBER sortAscending CONSTANT)
  Q_PROPERTY(QString statusLabel MEMBER statusLabel CONSTANT)
  Q_PROPERTY(QVariantList statusButtons MEMBER statusButtons CONSTANT)
  Q_PROPERTY(QString typesLabel MEMBER typesLabel CONSTANT)
  Q_PROPERTY(QString clearAllLabel MEMBER clearAllLabel CONSTANT)
  Q_PROPERTY(QVariantList types MEMBER types CONSTANT)
  Q_PROPERTY(bool noResults MEMBER noResults CONSTANT)
  Q_PROPERTY(QString noResultsText MEMBER noResultsText CONSTANT)
  Q_PROPERTY(QString clearFiltersLabel MEMBER clearFiltersLabel CONSTANT)

 public:
  QString title;
  QString routerLabel;
  // Empty without a gateway among the devices.
  QString routerAddress;
  QString filtersLabel;
  bool filtersActive = false;
  QString filterCount;
  bool filtersOpen = false;
  QString sortLabel;
  bool sortAscending = true;
  QString statusLabel;
  // ScannerStatusButton values.
  QVariantList statusButtons;
  QString typesLabel;
  // Empty while no type is chosen.
  QString clearAllLabel;
  // ScannerTypeChip values.
  QVariantList types;
  bool noResults = false;
  QString noResultsText;
  QString clearFiltersLabel;
  bool operator==(const ScannerDeviceList&) const = default;
};

// The port-forwarding offer while some device has open ports.
struct ScannerSpotlight {
  Q_GADGET
  QML_ANONYMOUS
  Q_PROPERTY(bool shown MEMBER shown CONSTANT)
  Q_PROPERTY(QString title MEMBER title CONSTANT)
  Q_PROPERTY(QString badge MEMBER badge CONSTANT)
  Q_PROPERTY(QString text MEMBER text CONSTANT)
  Q_PROPERTY(QString button MEMBER button CONSTANT)
  Q_PROPERTY(QString learnMore MEMBER learnMore CONSTANT)

 public:
  bool shown = false;
  QString title;
  QString badge;
  QString text;
  QString button;
  QString learnMore;
  bool operator==(const ScannerSpotlight&) const = default;
};

}  // namespace brelmx

#pragma once

#include <QCoroTask>
#include <QObject>
#include <QtQml/qqmlregistration.h>
#include <QString>
#include <QVariantList>
#include <vector>

#include "features/security/screens/app_scanner_values.h"
#include "core/utils/clock.h"
#include "core/utils/lifetime.h"
#include "features/security/records/app_scan_result.h"
#include "presentation/localization/screen_language.h"

namespace brelmx {

class AppSecurityProvider;

// The app scanner's run and its list view: the 15 sample apps stepped through at 150 ms each on
// the client's clock, then one analysis request, and the verdicts filtered and sorted. A
// demonstration on sample data; destroying the controller during the steps sends nothing.
class AppScannerController : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("made by SecurityFeature")
  Q_PROPERTY(bool isScanning READ isScanning NOTIFY changed)
  Q_PROPERTY(double scanProgress READ scanProgress NOTIFY changed)
  Q_PROPERTY(QString scanStatusKey READ scanStatusKey NOTIFY changed)
  Q_PROPERTY(int scannedApps READ scannedApps NOTIFY changed)
  Q_PROPERTY(int totalApps READ totalApps NOTIFY changed)
  Q_PROPERTY(QString currentApp READ currentApp NOTIFY changed)
  Q_PROPERTY(QString selectedFilter READ selectedFilter WRITE setSelectedFilter NOTIFY changed)
  Q_PROPERTY(QString sortBy READ sortBy WRITE setSortBy NOTIFY changed)
  Q_PROPERTY(QVariantList sortOptions READ sortOptions NOTIFY changed)
  Q_PROPERTY(bool isDemonstration READ isDemonstration CONSTANT)
  Q_PROPERTY(QString language READ language WRITE setLanguage NOTIFY changed)
  Q_PROPERTY(bool hasResults READ hasResults NOTIFY changed)
  Q_PROPERTY(int threatCount READ threatCount NOTIFY changed)
  Q_PROPERTY(QVariantList figures READ figures NOTIFY changed)
  Q_PROPERTY(QVariantList results READ results NOTIFY changed)
  Q_PROPERTY(QString progressText READ progressText NOTIFY changed)
  Q_PROPERTY(QString summaryText READ summaryText NOTIFY changed)

 public:
  static constexpr std::chrono::milliseconds kStepDelay{150};
  static constexpr int kPermissionsShown = 10;

  AppScannerController(AppSecurityProvider& provider, Clock& clock, QObject* parent = nullptr);
  ~AppScannerController() override;

  bool isScanning() const { return m_isScanning; }
  double scanProgress() const { return m_scanProgress; }
  const QString& scanStatusKey() const { return m_scanStatusKey; }
  int scannedApps() const { return m_scannedApps; }
  int totalApps() const { return m_totalApps; }
  const QString& currentApp() const { return m_currentApp; }
  const QString& selectedFilter() const { return m_selectedFilter; }
  const QString& sortBy() const { return m_sortBy; }
  bool isDemonstration() const { return true; }
  void setSelectedFilter(const QString& filter);
  void setSortBy(const QString& sortBy);

  QString language() const { return m_language.name(); }
  void setLanguage(const QString& language);
  bool hasResults() const;
  int threatCount() const;
  // Total, threats and safe, in the language's digits.
  QVariantList figures() const;
  // The provider's verdicts as the cards show them, filtered and sorted.
  QVariantList results() const;
  QVariantList sortOptions() const;
  // "12 / 15 apps" while scanning.
  QString progressText() const;
  // The hero's line while no scan runs.
  QString summaryText() const;

  Q_INVOKABLE void startScan();
  Q_INVOKABLE void comingSoon(const QString& messageKey);
  // Everything the detail sheet shows of the verdict for that package.
  Q_INVOKABLE brelmx::AppScanView detail(const QString& packageName) const;
  // Each occurrence of "android.permission." taken out.
  static QString permissionText(const QString& permission);

  // The provider's verdicts that pass the filter, in the chosen order.
  static std::vector<AppScanResult> filteredResults(std::vector<AppScanResult> results, const QString& filter,
                                                    const QString& sortBy);
  static QString displayName(const AppScanResult& result);
  // The display name's first character upper-cased; "?" for an empty name.
  static QString initial(const QString& displayName);
  static nlohmann::ordered_json sampleApps();

 signals:
  void changed();
  void messageShown(const QString& message);

 private:
  QCoro::Task<void> run();
  // What a result card shows of the verdict, without its threats.
  static AppScanView cardView(const QString& languageCode, const AppScanResult& result);

  AppSecurityProvider& m_provider;
  Clock& m_clock;
  bool m_isScanning = false;
  double m_scanProgress = 0;
  QString m_scanStatusKey;
  int m_scannedApps = 0;
  int m_totalApps = 0;
  QString m_currentApp;
  QString m_selectedFilter = QStringLiteral("all");
  QString m_sortBy = QStringLiteral("risk");
  ScreenLanguage m_language;
  Lifetime m_lifetime;
};

}  // namespace brelmx

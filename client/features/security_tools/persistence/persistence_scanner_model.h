#pragma once

#include <QHash>
#include <QList>
#include <QObject>
#include <memory>

#include "features/security_tools/persistence/persistence_item.h"

namespace brelmx {
class Clock;
class ClockTimer;
class MessageLookup;
}  // namespace brelmx

namespace brelmx::security_tools {

class RandomSource;

// The persistence scanner's simulated scan: six locations, 800 ms each, with made-up
// findings; nothing on the system is read.
class PersistenceScannerModel : public QObject {
  Q_OBJECT

 public:
  static constexpr int kStepMs = 800;

  PersistenceScannerModel(const MessageLookup& messages, Clock& clock, std::unique_ptr<RandomSource> random,
                          QObject* parent = nullptr);
  ~PersistenceScannerModel() override;

  static const QList<ScanCategory>& categories();
  QString categoryName(const QString& id) const;
  // The results grid is wide, with three columns, above 1200.
  static int columnsForWidth(qreal width) { return width > 1200 ? 3 : 2; }

  // Ignored while a scan runs.
  void startScan();
  bool scanning() const { return m_scanning; }
  bool scanComplete() const { return m_complete; }
  double progress() const { return m_progress; }
  const QString& status() const { return m_status; }
  int currentCategoryIndex() const { return m_currentIndex; }
  const QList<PersistenceItem>& results() const { return m_results; }
  // What the scan found per location; quarantine does not lower it.
  int categoryCount(const QString& id) const { return m_counts.value(id, 0); }
  int threatCount() const;

  const QString& severityFilter() const { return m_severity; }
  void setSeverityFilter(const QString& severity);
  const QString& categoryFilter() const { return m_category; }
  void setCategoryFilter(const QString& category);
  bool threatsOnly() const { return m_threatsOnly; }
  void setThreatsOnly(bool on);
  QList<PersistenceItem> filteredItems() const;

  // Drops the finding from the results; true when it was there.
  bool quarantine(int serial);

 signals:
  void changed();

 private:
  void beginCategory();
  void finishCategory();
  QList<PersistenceItem> makeItems(const ScanCategory& category);

  const MessageLookup& m_messages;
  std::unique_ptr<RandomSource> m_random;
  std::unique_ptr<ClockTimer> m_step;
  bool m_scanning = false;
  bool m_complete = false;
  double m_progress = 0;
  QString m_status;
  int m_currentIndex = 0;
  QList<PersistenceItem> m_results;
  QHash<QString, int> m_counts;
  QString m_severity = QStringLiteral("all");
  QString m_category = QStringLiteral("all");
  bool m_threatsOnly = false;
  int m_nextSerial = 1;
};

}  // namespace brelmx::security_tools

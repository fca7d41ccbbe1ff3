#pragma once

#include <QObject>
#include <QQmlEngine>
#include <QVariantList>

#include "features/security_tools/persistence/persistence_scanner_model.h"
#include "features/security_tools/tool_messages.h"

namespace brelmx::security_tools {

// The persistence scanner screen's decisions over its model: the scan card's status and
// tone, the category rows, the filter options with their texts, the result cards and what
// the main pane shows.
class PersistenceScannerController : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString language READ language WRITE setLanguage NOTIFY changed)
  Q_PROPERTY(bool scanning READ scanning NOTIFY changed)
  Q_PROPERTY(bool scanComplete READ scanComplete NOTIFY changed)
  Q_PROPERTY(qreal progress READ progress NOTIFY changed)
  Q_PROPERTY(QString percentText READ percentText NOTIFY changed)
  Q_PROPERTY(QString statusText READ statusText NOTIFY changed)
  Q_PROPERTY(bool showsThreats READ showsThreats NOTIFY changed)
  Q_PROPERTY(QString scanButtonText READ scanButtonText NOTIFY changed)
  Q_PROPERTY(int totalCount READ totalCount NOTIFY changed)
  Q_PROPERTY(int threatCount READ threatCount NOTIFY changed)
  Q_PROPERTY(QVariantList categories READ categories NOTIFY changed)
  Q_PROPERTY(QVariantList infoCategories READ infoCategories NOTIFY changed)
  Q_PROPERTY(QString severityFilter READ severityFilter NOTIFY changed)
  Q_PROPERTY(QString categoryFilter READ categoryFilter NOTIFY changed)
  Q_PROPERTY(bool threatsOnly READ threatsOnly NOTIFY changed)
  Q_PROPERTY(QStringList severityValues READ severityValues CONSTANT)
  Q_PROPERTY(QStringList severityTexts READ severityTexts NOTIFY changed)
  Q_PROPERTY(QStringList categoryValues READ categoryValues CONSTANT)
  Q_PROPERTY(QStringList categoryTexts READ categoryTexts NOTIFY changed)
  Q_PROPERTY(QVariantList items READ items NOTIFY changed)
  Q_PROPERTY(QString itemCountText READ itemCountText NOTIFY changed)
  Q_PROPERTY(QString content READ content NOTIFY changed)

 public:
  PersistenceScannerController(Clock& clock, std::unique_ptr<RandomSource> random, QObject* parent = nullptr);
  explicit PersistenceScannerController(QObject* parent = nullptr);

  PersistenceScannerModel& model() { return m_model; }
  const QString& language() const { return m_messages.language(); }
  void setLanguage(const QString& language);
  bool scanning() const { return m_model.scanning(); }
  bool scanComplete() const { return m_model.scanComplete(); }
  qreal progress() const { return m_model.progress(); }
  QString percentText() const;
  QString statusText() const;
  // The scan card turns to the danger colour once a finished scan has found threats.
  bool showsThreats() const { return m_model.scanComplete() && m_model.threatCount() > 0; }
  QString scanButtonText() const;
  int totalCount() const { return static_cast<int>(m_model.results().size()); }
  int threatCount() const { return m_model.threatCount(); }
  QVariantList categories() const;
  QVariantList infoCategories() const;
  const QString& severityFilter() const { return m_model.severityFilter(); }
  const QString& categoryFilter() const { return m_model.categoryFilter(); }
  bool threatsOnly() const { return m_model.threatsOnly(); }
  // The filter values and, in the same order, the texts they show.
  static QStringList severityValues();
  QStringList severityTexts() const;
  static QStringList categoryValues();
  QStringList categoryTexts() const;
  QVariantList items() const;
  QString itemCountText() const;
  // "empty" before a scan has finished, "noMatch" when the filters hide every finding, else "grid".
  QString content() const;

  // A count in the screen's digits.
  Q_INVOKABLE QString formatted(int value) const { return number(value); }
  Q_INVOKABLE static int columnsForWidth(qreal width) { return PersistenceScannerModel::columnsForWidth(width); }
  Q_INVOKABLE void startScan() { m_model.startScan(); }
  Q_INVOKABLE void setSeverityFilter(const QString& value) { m_model.setSeverityFilter(value); }
  Q_INVOKABLE void setCategoryFilter(const QString& value) { m_model.setCategoryFilter(value); }
  Q_INVOKABLE void toggleThreatsOnly() { m_model.setThreatsOnly(!m_model.threatsOnly()); }
  Q_INVOKABLE void quarantine(int serial);

 signals:
  void changed();
  void messageShown(const QString& text, const QString& type);

 private:
  QString text(const QString& key, const QStringList& args = {}) const;
  QString number(int value) const;
  QString optionText(const QString& value, const QString& label, bool isCategory) const;

  ToolMessages m_messages;
  PersistenceScannerModel m_model;
};

}  // namespace brelmx::security_tools

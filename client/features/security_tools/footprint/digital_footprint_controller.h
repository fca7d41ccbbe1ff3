#pragma once

#include <QObject>
#include <QQmlEngine>
#include <QVariantList>
#include <memory>

#include "features/security_tools/footprint/digital_footprint_model.h"
#include "features/security_tools/tool_messages.h"

namespace brelmx::security_tools {

// The digital-footprint screen's decisions over its model: the hero card's state, title, tone and
// button, the exposure ring, and the result sections as entries the delegates read.
class DigitalFootprintController : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString language READ language WRITE setLanguage NOTIFY changed)
  Q_PROPERTY(bool analyzing READ analyzing NOTIFY changed)
  Q_PROPERTY(bool analysisComplete READ analysisComplete NOTIFY changed)
  Q_PROPERTY(qreal progress READ progress NOTIFY changed)
  Q_PROPERTY(QString heroTitle READ heroTitle NOTIFY changed)
  Q_PROPERTY(QString heroSubtitle READ heroSubtitle NOTIFY changed)
  Q_PROPERTY(QString heroTone READ heroTone NOTIFY changed)
  Q_PROPERTY(QString scoreText READ scoreText NOTIFY changed)
  Q_PROPERTY(qreal ringProgress READ ringProgress NOTIFY changed)
  Q_PROPERTY(QString buttonText READ buttonText NOTIFY changed)
  Q_PROPERTY(QString buttonIcon READ buttonIcon NOTIFY changed)
  Q_PROPERTY(QString body READ body NOTIFY changed)
  Q_PROPERTY(QVariantList breakdown READ breakdown NOTIFY changed)
  Q_PROPERTY(QVariantList categories READ categories NOTIFY changed)
  Q_PROPERTY(QVariantList dataBrokers READ dataBrokers NOTIFY changed)
  Q_PROPERTY(QVariantList socialAccounts READ socialAccounts NOTIFY changed)
  Q_PROPERTY(QVariantList optOutGuide READ optOutGuide NOTIFY changed)

 public:
  DigitalFootprintController(Clock& clock, std::unique_ptr<RandomSource> random, QObject* parent = nullptr);
  explicit DigitalFootprintController(QObject* parent = nullptr);

  const QString& language() const { return m_messages.language(); }
  void setLanguage(const QString& language);
  bool analyzing() const { return m_model.analyzing(); }
  bool analysisComplete() const { return m_model.analysisComplete(); }
  qreal progress() const { return m_model.progress(); }
  QString heroTitle() const;
  QString heroSubtitle() const;
  // "success", "pink" or "danger": the level's colour once a result exists, else success.
  QString heroTone() const;
  // The score in plain decimal digits; empty before the first result.
  QString scoreText() const;
  qreal ringProgress() const { return m_model.analysisComplete() ? m_model.exposureScore() / 100.0 : 0; }
  QString buttonText() const;
  QString buttonIcon() const;
  // Below the hero: "results" once an analysis completed, "intro" before any while none runs,
  // "none" during the first analysis.
  QString body() const;
  QVariantList breakdown() const;
  QVariantList categories() const;
  QVariantList dataBrokers() const;
  QVariantList socialAccounts() const;
  QVariantList optOutGuide() const;

  static QString toneOf(FootprintRole role);
  // "High" in danger, "Medium" in pink, any other level in success.
  static QString riskTone(const QString& riskLevel);

  Q_INVOKABLE void startAnalysis() { m_model.startAnalysis(); }

 signals:
  void changed();

 private:
  QString text(const QString& key, const QStringList& args = {}) const;

  ToolMessages m_messages;
  DigitalFootprintModel m_model;
};

}  // namespace brelmx::security_tools

#pragma once

#include <QCoroTask>
#include <QObject>
#include <QtQml/qqmlregistration.h>
#include <QString>
#include <QVariantList>

#include "core/utils/clock.h"
#include "core/utils/lifetime.h"
#include "presentation/localization/screen_language.h"

namespace brelmx {

class AppSecurityProvider;

// The spyware scan's run: six phases of 1500 ms on the client's clock, then one stalkerware
// check of a fixed sample package list. A demonstration on sample data: this machine's packages
// are never read. Destroying the controller during the phases ends the run unsent.
class SpywareScanController : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("made by SecurityFeature")
  Q_PROPERTY(bool isScanning READ isScanning NOTIFY changed)
  Q_PROPERTY(int currentPhase READ currentPhase NOTIFY changed)
  Q_PROPERTY(double progress READ progress NOTIFY changed)
  Q_PROPERTY(QString statusKey READ statusKey NOTIFY changed)
  Q_PROPERTY(bool isDemonstration READ isDemonstration CONSTANT)
  Q_PROPERTY(QString language READ language WRITE setLanguage NOTIFY changed)
  Q_PROPERTY(QVariantList detected READ detected NOTIFY changed)
  Q_PROPERTY(bool hasAppResults READ hasAppResults NOTIFY changed)
  Q_PROPERTY(QString percentText READ percentText NOTIFY changed)
  Q_PROPERTY(QVariantList phases READ phases NOTIFY changed)

 public:
  static constexpr int kPhaseCount = 6;
  static constexpr std::chrono::milliseconds kPhaseDelay{1500};

  SpywareScanController(AppSecurityProvider& provider, Clock& clock, QObject* parent = nullptr);
  ~SpywareScanController() override;

  bool isScanning() const { return m_isScanning; }
  int currentPhase() const { return m_currentPhase; }
  // From 0 to 1.
  double progress() const { return m_progress; }
  // The message key of the running phase's description, then of the completion.
  const QString& statusKey() const { return m_statusKey; }
  bool isDemonstration() const { return true; }

  // The phases' name and description keys, in order.
  static QString phaseNameKey(int phase);
  static QString phaseDescriptionKey(int phase);

  QString language() const { return m_language.name(); }
  void setLanguage(const QString& language);
  // The detected apps as the threat cards show them.
  QVariantList detected() const;
  // The app scanner's verdicts exist: a clean check then shows the clean card.
  bool hasAppResults() const;
  // The whole percent in the language's digits, then "%".
  QString percentText() const;
  // Each phase's name, description, icon and state ("done", "running" or "pending").
  QVariantList phases() const;

  Q_INVOKABLE void startScan();

 signals:
  void changed();

 private:
  QCoro::Task<void> run();

  AppSecurityProvider& m_provider;
  Clock& m_clock;
  bool m_isScanning = false;
  int m_currentPhase = 0;
  double m_progress = 0;
  QString m_statusKey;
  ScreenLanguage m_language;
  Lifetime m_lifetime;
};

}  // namespace brelmx

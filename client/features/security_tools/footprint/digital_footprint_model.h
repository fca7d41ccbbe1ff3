#pragma once

#include <QList>
#include <QObject>
#include <memory>

#include "features/security_tools/footprint/footprint_records.h"

namespace brelmx {
class Clock;
class ClockTimer;
class MessageLookup;
}  // namespace brelmx

namespace brelmx::security_tools {

class RandomSource;

// The digital-footprint tool's simulated analysis: four timed steps, then a random score
// from 35 to 79 over fixed sample lists; nothing is looked up anywhere.
class DigitalFootprintModel : public QObject {
  Q_OBJECT

 public:
  static constexpr int kMinScore = 35;
  static constexpr int kMaxScore = 79;

  DigitalFootprintModel(const MessageLookup& messages, Clock& clock, std::unique_ptr<RandomSource> random,
                        QObject* parent = nullptr);
  ~DigitalFootprintModel() override;

  // Ignored while an analysis runs.
  void startAnalysis();
  bool analyzing() const { return m_analyzing; }
  bool analysisComplete() const { return m_complete; }
  double progress() const { return m_progress; }
  const QString& currentStep() const { return m_step; }
  int exposureScore() const { return m_score; }
  const QList<FootprintCategory>& categories() const { return m_categories; }
  const QList<DataBroker>& dataBrokers() const { return m_brokers; }
  const QList<SocialMediaAccount>& socialAccounts() const { return m_accounts; }

  // "Found 12 exposures across 4 categories", from the generated categories.
  QString summary() const;
  static FootprintRole roleForScore(int score);
  // lowExposure, moderateExposure or highExposure.
  static QString levelKeyForScore(int score);

 signals:
  void changed();

 private:
  void runStep();
  void generateResults();

  const MessageLookup& m_messages;
  std::unique_ptr<RandomSource> m_random;
  std::unique_ptr<ClockTimer> m_timer;
  int m_stepIndex = 0;
  bool m_analyzing = false;
  bool m_complete = false;
  double m_progress = 0;
  QString m_step;
  int m_score = 0;
  QList<FootprintCategory> m_categories;
  QList<DataBroker> m_brokers;
  QList<SocialMediaAccount> m_accounts;
};

}  // namespace brelmx::security_tools

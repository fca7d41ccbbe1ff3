#pragma once

#include <QCoroTask>
#include <QObject>
#include <optional>
#include <vector>

#include "core/utils/lifetime.h"
#include "features/security/records/scam_stats.h"
#include "features/security/records/sms_analysis_result.h"
#include "features/security/records/url_analysis_result.h"
#include "features/security/vozu_zadur_api.h"

namespace brelmx {

// The scam guard's state: text-message and link verdicts with their histories (newest first,
// at most 100 each, in memory only), the scam statistics and the four protection toggles.
class VozuZadurProvider : public QObject {
  Q_OBJECT

 public:
  static constexpr std::size_t kHistoryLimit = 100;

  explicit VozuZadurProvider(BrelmGuardClient& client, QObject* parent = nullptr);
  ~VozuZadurProvider() override;

  const std::vector<SMSAnalysisResult>& smsHistory() const { return m_smsHistory; }
  const std::vector<URLAnalysisResult>& urlHistory() const { return m_urlHistory; }
  const std::optional<SMSAnalysisResult>& smsResult() const { return m_smsResult; }
  const std::optional<URLAnalysisResult>& urlResult() const { return m_urlResult; }
  bool isAnalyzingSms() const { return m_isAnalyzingSms; }
  bool isAnalyzingUrl() const { return m_isAnalyzingUrl; }
  const std::optional<ScamStats>& stats() const { return m_stats; }
  bool isLoadingStats() const { return m_isLoadingStats; }
  bool smsProtection() const { return m_smsProtection; }
  bool urlProtection() const { return m_urlProtection; }
  bool qrProtection() const { return m_qrProtection; }
  bool callProtection() const { return m_callProtection; }

  QCoro::Task<void> initialize();
  QCoro::Task<void> loadStats();
  QCoro::Task<void> loadProtectionSettings();
  // Sets exactly the given toggles once the service accepted them.
  QCoro::Task<void> updateProtectionSettings(std::optional<bool> smsProtection, std::optional<bool> urlProtection,
                                             std::optional<bool> qrProtection, std::optional<bool> callProtection);
  // Nothing while another analysis of the same kind runs or when the request failed.
  QCoro::Task<std::optional<SMSAnalysisResult>> analyzeSMS(QString message, QString sender);
  QCoro::Task<std::optional<URLAnalysisResult>> analyzeURL(QString url);
  QCoro::Task<void> checkSms(QString message);
  QCoro::Task<void> checkUrl(QString url);
  QCoro::Task<void> checkEmail(QString content);
  // Drops the signed-out account's checks (the messages and links it pasted), figures and
  // protection choices; answers still on their way are dropped.
  void resetForSignOut();

 signals:
  void changed();

 private:
  BrelmGuardClient& m_client;
  VozuZadurApi m_api;
  std::vector<SMSAnalysisResult> m_smsHistory;
  std::vector<URLAnalysisResult> m_urlHistory;
  std::optional<SMSAnalysisResult> m_smsResult;
  std::optional<URLAnalysisResult> m_urlResult;
  bool m_isAnalyzingSms = false;
  bool m_isAnalyzingUrl = false;
  std::optional<ScamStats> m_stats;
  bool m_isLoadingStats = false;
  bool m_smsProtection = true;
  bool m_urlProtection = true;
  bool m_qrProtection = true;
  bool m_callProtection = true;
  Lifetime m_lifetime;
};

}  // namespace brelmx

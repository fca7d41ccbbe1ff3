#pragma once

#include <QCoroTask>
#include <QString>
#include <optional>

#include "features/security/brelmguard_client.h"

namespace brelmx {

// The scam guard's calls: text-message and link analyses, scam statistics and the protection
// toggles. Nothing is caught.
class VozuZadurApi {
 public:
  using Json = BrelmGuardClient::Json;

  explicit VozuZadurApi(BrelmGuardClient& client) : m_client(client) {}

  QCoro::Task<Json> analyzeSMS(QString message, QString sender);
  QCoro::Task<Json> analyzeURL(QString url);
  QCoro::Task<Json> getProtectionStatus();
  QCoro::Task<Json> getDetectionStats();
  // Only the given toggles go into the body.
  QCoro::Task<void> updateProtectionSettings(std::optional<bool> smsProtection, std::optional<bool> urlProtection,
                                             std::optional<bool> qrProtection, std::optional<bool> callProtection);

 private:
  BrelmGuardClient& m_client;
};

}  // namespace brelmx

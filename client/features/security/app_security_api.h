#pragma once

#include <QCoroTask>
#include <QStringList>

#include "features/security/brelmguard_client.h"

namespace brelmx {

// The service's app analysis, Pegasus check and stalkerware check. Nothing is caught.
class AppSecurityApi {
 public:
  using Json = BrelmGuardClient::Json;

  explicit AppSecurityApi(BrelmGuardClient& client) : m_client(client) {}

  // The app objects go out unchanged; yields the objects under "results".
  QCoro::Task<Json> batchAnalyze(Json apps);
  QCoro::Task<Json> checkPegasus(Json deviceInfo, QStringList installedPackages, QStringList runningProcesses);
  // Yields the objects under "detected".
  QCoro::Task<Json> checkStalkerware(QStringList installedPackages);

 private:
  BrelmGuardClient& m_client;
};

}  // namespace brelmx

#pragma once

#include <QCoroTask>
#include <QString>
#include <nlohmann/json.hpp>
#include <optional>

namespace brelmx {

class RestApiClient;

// The backend's "/bridges" endpoints; every call is signed in.
class BridgesApi {
 public:
  using Json = nlohmann::ordered_json;

  explicit BridgesApi(RestApiClient& client) : m_client(client) {}

  // The list under "data", else under "bridges", else empty; a non-list there fails.
  QCoro::Task<Json> getBridgeServers();
  // The "data" object or the whole answer; null on any failure.
  QCoro::Task<Json> getRecommendedBridge();
  QCoro::Task<Json> getBridgeSettings();
  // Sends only the arguments given, under snake-case keys; a numeric id goes as a number.
  QCoro::Task<Json> updateBridgeSettings(std::optional<bool> enabled, std::optional<QString> selectedBridgeId,
                                         std::optional<bool> autoSelect);

 private:
  RestApiClient& m_client;
};

}  // namespace brelmx

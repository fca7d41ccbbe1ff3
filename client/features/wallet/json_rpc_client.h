#pragma once

#include <QNetworkAccessManager>
#include <QUrl>
#include <chrono>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include <QCoroTask>

#include "core/utils/lifetime.h"

namespace brelmx {

// The node answered with a JSON-RPC error; `what` is its message.
class JsonRpcError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The node could not be asked or gave no usable answer (unreachable, timed out, not JSON-RPC):
// what the chain holds is unknown.
class JsonRpcUnreachable : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// JSON-RPC 2.0 over HTTP POST to the chain's endpoint, each call bounded by a time-out.
class JsonRpcClient {
 public:
  static constexpr std::chrono::milliseconds defaultTimeout{20000};
  static constexpr qint64 maxAnswerBytes = 4 * 1024 * 1024;

  explicit JsonRpcClient(QUrl endpoint, std::chrono::milliseconds timeout = defaultTimeout);
  ~JsonRpcClient();

  // The "result" member of the answer.
  QCoro::Task<nlohmann::json> call(QString method, nlohmann::json params);

 private:
  QUrl m_endpoint;
  std::chrono::milliseconds m_timeout;
  QNetworkAccessManager m_network;
  qint64 m_nextId = 1;
  Lifetime m_lifetime;
};

}  // namespace brelmx

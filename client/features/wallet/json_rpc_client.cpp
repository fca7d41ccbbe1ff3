/*
 * Sends one JSON-RPC request per call and sorts the outcome into a result, an error reported by
 * the node, or an unusable answer. Calls share the network manager and the id counter, and each
 * suspends until its reply finishes. The lifetime member links a suspended call to the client's
 * destruction.
 */
#include "features/wallet/json_rpc_client.h"

#include <QNetworkReply>
#include <QNetworkRequest>
#include <QCoroSignal>
#include <memory>

namespace brelmx {

JsonRpcClient::JsonRpcClient(QUrl endpoint, std::chrono::milliseconds timeout)
    : m_endpoint(std::move(endpoint)), m_timeout(timeout) {}

JsonRpcClient::~JsonRpcClient() { m_lifetime.end(); }

QCoro::Task<nlohmann::json> JsonRpcClient::call(QString method, nlohmann::json params) {
  const auto watch = m_lifetime.watch();
  const nlohmann::json body = {{"jsonrpc", "2.0"}, {"id", m_nextId++}, {"method", method.toStdString()}, {"params", std::move(params)}};
  QNetworkRequest request(m_endpoint);
  request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
  request.setTransferTimeout(static_cast<int>(m_timeout.count()));
  // Released through deleteLater because the coroutine may resume from inside the reply's own
  // finished signal, where deleting it directly is not allowed.
  std::unique_ptr<QNetworkReply, void (*)(QNetworkReply*)> reply(
      m_network.post(request, QByteArray::fromStdString(body.dump())), [](QNetworkReply* r) { r->deleteLater(); });
  // A reply that has already finished will not signal again, so waiting on it would hang.
  if (!reply->isFinished()) co_await qCoro(reply.get(), &QNetworkReply::finished);
  // The client may have gone away during the wait, so this comes before members are used again.
  watch.ensureAlive();
  if (reply->error() == QNetworkReply::OperationCanceledError || reply->error() == QNetworkReply::TimeoutError)
    throw JsonRpcUnreachable(method.toStdString() + ": the node did not answer within " + std::to_string(m_timeout.count()) + " ms");
  // Asking for one byte over the limit tells an answer of exactly 4 MiB, which passes, from a
  // longer one.
  const QByteArray answer = reply->read(maxAnswerBytes + 1);
  if (answer.size() > maxAnswerBytes) throw JsonRpcUnreachable(method.toStdString() + ": the answer is too large");
  const auto json = nlohmann::json::parse(answer.toStdString(), nullptr, false);
  if (json.is_discarded() || !json.is_object()) {
    throw JsonRpcUnreachable(method.toStdString() + ": no JSON-RPC answer (" + reply->errorString().toStdString() + ")");
  }
  // A null error counts as no error.
  if (const auto error = json.find("error"); error != json.end() && !error->is_null()) {
    const auto message = error->is_object() ? error->find("message") : error->end();
    throw JsonRpcError(message != error->end() && message->is_string() ? message->get<std::string>() : error->dump());
  }
  const auto result = json.find("result");
  // Only a missing key fails; a null result is returned as it is.
  if (result == json.end()) throw JsonRpcUnreachable(method.toStdString() + ": the answer has no result");
  co_return *result;
}

}  // namespace brelmx

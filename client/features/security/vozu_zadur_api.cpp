/*
 * Turns each scam-guard call into one request on the shared client and hands the JSON answer back
 * through JsonReader::wholeObject. The settings update returns no data. Failures from the client
 * pass on to the awaiting caller.
 */
#include "features/security/vozu_zadur_api.h"

#include "core/utils/json_reader.h"

namespace brelmx {

QCoro::Task<VozuZadurApi::Json> VozuZadurApi::analyzeSMS(QString message, QString sender) {
  Json body = Json::object();
  body["message"] = message.toStdString();
  body["sender"] = sender.toStdString();
  const Json answer = co_await m_client.post(QStringLiteral("/scam/sms/analyze"), std::move(body));
  co_return JsonReader::wholeObject(answer);
}

QCoro::Task<VozuZadurApi::Json> VozuZadurApi::analyzeURL(QString url) {
  Json body = Json::object();
  body["url"] = url.toStdString();
  const Json answer = co_await m_client.post(QStringLiteral("/url/check"), std::move(body));
  co_return JsonReader::wholeObject(answer);
}

QCoro::Task<VozuZadurApi::Json> VozuZadurApi::getProtectionStatus() {
  const Json answer = co_await m_client.get(QStringLiteral("/scam/status"));
  co_return JsonReader::wholeObject(answer);
}

QCoro::Task<VozuZadurApi::Json> VozuZadurApi::getDetectionStats() {
  QUrlQuery query;
  // The period is fixed here; callers cannot choose another.
  query.addQueryItem(QStringLiteral("period"), QStringLiteral("30d"));
  const Json answer = co_await m_client.get(QStringLiteral("/scam/stats"), std::move(query));
  co_return JsonReader::wholeObject(answer);
}

QCoro::Task<void> VozuZadurApi::updateProtectionSettings(std::optional<bool> smsProtection,
                                                         std::optional<bool> urlProtection,
                                                         std::optional<bool> qrProtection,
                                                         std::optional<bool> callProtection) {
  // Starts as an explicit object, so a call with no toggles given still sends an object.
  Json body = Json::object();
  // Tests whether a value was given, not whether it is true. Passing false for SMS and nothing
  // else sends only "sms_protection": false, leaving the other three out of the body.
  if (smsProtection) body["sms_protection"] = *smsProtection;
  if (urlProtection) body["url_protection"] = *urlProtection;
  if (qrProtection) body["qr_protection"] = *qrProtection;
  if (callProtection) body["call_protection"] = *callProtection;
  co_await m_client.put(QStringLiteral("/scam/settings"), std::move(body));
}

}  // namespace brelmx

/*
 * Sends the AI service's requests through the REST client and turns the answers into records. Each
 * method awaits the client, picks the part of the body that holds the record and passes it to that
 * record's fromJson. The status call alone turns failures into a value; the others let them reach
 * the caller.
 */
#include "features/assistant/ai/ai_api.h"

#include "core/utils/clock.h"
#include "core/utils/json_reader.h"
#include "data/api/rest/rest_api_client.h"

namespace brelmx {

QCoro::Task<AIServiceStatus> AIApi::getServiceStatus() {
  m_log.debug(QStringLiteral("AIApi: Getting service status"));
  try {
    const RestApiClient::Json answer = co_await m_client.get(QStringLiteral("/ai/status"));
    co_return AIServiceStatus::fromJson(JsonReader::dataObjectElseWhole(answer));
  } catch (const std::exception& failure) {
    // The reading sits inside the try as well, so an answer of the wrong shape ends here just like
    // a failed request.
    m_log.debug(QStringLiteral("AIApi: Service status check failed - ") + QString::fromUtf8(failure.what()));
    // Both flags default to false, which callers read as not available.
    AIServiceStatus unavailable;
    unavailable.statusMessage = QStringLiteral("Service unavailable");
    co_return unavailable;
  }
}

QCoro::Task<AIUsageStats> AIApi::getUsageStats() {
  m_log.debug(QStringLiteral("AIApi: Getting usage stats"));
  const RestApiClient::Json answer = co_await m_client.get(QStringLiteral("/ai/stats"));
  co_return AIUsageStats::fromJson(JsonReader::dataObjectElseWhole(answer));
}

QCoro::Task<AICredits> AIApi::getCredits() {
  m_log.debug(QStringLiteral("AIApi: Getting credits balance"));
  const RestApiClient::Json answer = co_await m_client.get(QStringLiteral("/ai/credits"));
  co_return AICredits::fromJson(JsonReader::dataObjectElseWhole(answer));
}

QCoro::Task<AIMessage> AIApi::sendMessage(QString content) {
  m_log.debug(QStringLiteral("AIApi: Sending message"));
  // The doubled braces build an object with one member; a single pair would build an array of two
  // strings.
  RestApiClient::Json body{{"content", content.toStdString()}};
  const RestApiClient::Json answer = co_await m_client.post(QStringLiteral("/ai/message"), std::move(body));
  // The clock is read after the wait, so a reply without a timestamp gets its arrival time, not
  // the time of sending.
  co_return AIMessage::fromJson(JsonReader::dataObjectElseWhole(answer), m_clock.now());
}

}  // namespace brelmx

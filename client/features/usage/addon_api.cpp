/*
 * Fetches the data allowance, the device allowance and the add-ons over REST and turns the answers
 * into records. Each call awaits the client, picks the object to read and hands it to the record's
 * `fromJson`; an exception from either step reaches whoever awaits the task.
 */
#include "features/usage/addon_api.h"

#include <QUrlQuery>

#include "core/utils/clock.h"
#include "core/utils/json_reader.h"

namespace brelmx {

QCoro::Task<UserBandwidth> AddonApi::getBandwidthStatus() {
  const RestApiClient::Json answer = co_await m_client.get(QStringLiteral("/bandwidth/status"));
  co_return UserBandwidth::fromJson(JsonReader::dataObjectElseWhole(answer));
}

QCoro::Task<DeviceUsageStats> AddonApi::getDeviceStats() {
  const RestApiClient::Json answer = co_await m_client.get(QStringLiteral("/device-addons/stats"));
  co_return DeviceUsageStats::fromJson(JsonReader::dataObjectElseWhole(answer));
}

QCoro::Task<std::vector<BandwidthAddon>> AddonApi::getBandwidthAddons() {
  QUrlQuery query;
  query.addQueryItem(QStringLiteral("include_expired"), QStringLiteral("false"));
  const RestApiClient::Json answer = co_await m_client.get(QStringLiteral("/bandwidth/addons"), query);
  const JsonReader reply(JsonReader::dataObjectElseWhole(answer));
  std::vector<BandwidthAddon> addons;
  const QDateTime now = m_clock.now();
  // Without a list the call succeeds with an empty vector. One `now`, read after the answer came,
  // dates every element that lacks a creation date.
  if (const auto* list = reply.objectList({"addons"})) {
    for (const auto& element : *list) addons.push_back(BandwidthAddon::fromJson(element, now));
  }
  co_return addons;
}

}  // namespace brelmx

#include "features/scanner/api/scanner_api.h"

#include <QUrlQuery>

#include "core/utils/json_reader.h"
#include "data/api/rest/path_segment.h"

namespace brelmx {

QCoro::Task<ScannerApi::Json> ScannerApi::getScanHistory() {
  QUrlQuery query;
  query.addQueryItem(QStringLiteral("page"), QStringLiteral("0"));
  query.addQueryItem(QStringLiteral("size"), QStringLiteral("20"));
  const Json answer = co_await m_client.get(QStringLiteral("/scanner/history"), std::move(query));
  co_return JsonReader::wholeObject(answer);
}

QCoro::Task<ScannerApi::Json> ScannerApi::getScanDevices(QString scanId) {
  const QString path = QStringLiteral("/scanner/scans/") + pathSegment(scanId) + QStringLiteral("/devices");
  const Json answer = co_await m_client.get(path);
  if (!answer.is_array()) throw JsonTypeError("the scan's devices are not a list");
  co_return answer;
}

QCoro::Task<ScannerApi::Json> ScannerApi::syncScanResults(Json body) {
  const Json answer = co_await m_client.post(QStringLiteral("/scanner/sync"), std::move(body));
  co_return JsonReader::wholeObject(answer);
}

QCoro::Task<ScannerApi::Json> ScannerApi::updateDevice(QString customName, QString deviceId) {
  const QString path = QStringLiteral("/scanner/devices/") + pathSegment(deviceId);
  Json body = Json::object();
  body["custom_name"] = customName.toStdString();
  const Json answer = co_await m_client.put(path, std::move(body));
  co_return JsonReader::wholeObject(answer);
}

}  // namespace brelmx

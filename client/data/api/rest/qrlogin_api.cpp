#include "data/api/rest/qrlogin_api.h"

#include "data/api/rest/path_segment.h"

namespace brelmx {

QCoro::Task<QrLoginApi::Json> QrLoginApi::generateQrCode() {
  co_return co_await m_client.post(QStringLiteral("/qr-login/generate"), nullptr, true);
}

QCoro::Task<QrLoginApi::Json> QrLoginApi::checkQrLoginStatus(QString sessionId) {
  const QString path = QStringLiteral("/qr-login/status/") + pathSegment(sessionId);
  const QUrlQuery noQuery;
  co_return co_await m_client.get(path, noQuery, true);
}

QCoro::Task<QrLoginApi::Json> QrLoginApi::confirmQrLogin(QString qrCode) {
  Json body{{"qr_code", qrCode.toStdString()}};
  co_return co_await m_client.post(QStringLiteral("/qr-login/confirm"), std::move(body));
}

QCoro::Task<QrLoginApi::Json> QrLoginApi::validateDirectQr(QString sessionId, DeviceFacts device) {
  Json body{{"session_id", sessionId.toStdString()}};
  if (!device.deviceId.isEmpty()) body["device_id"] = device.deviceId.toStdString();
  if (!device.platform.isEmpty()) body["platform"] = device.platform.toStdString();
  if (!device.pushToken.isEmpty()) body["fcm_token"] = device.pushToken.toStdString();
  co_return co_await m_client.post(QStringLiteral("/qr-login/validate-direct"), std::move(body), true);
}

}  // namespace brelmx

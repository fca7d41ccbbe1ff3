#include "data/api/rest/users_api.h"

#include <QTextStream>

#include "core/utils/value_text.h"
#include "data/api/rest/path_segment.h"

namespace brelmx {

namespace {

void usersApiConsole(const QString& line) { QTextStream(stdout) << line << Qt::endl; }

}  // namespace

UsersApi::Json UsersApi::unwrapObject(const Json& answer) {
  auto data = answer.is_object() ? answer.find("data") : answer.end();
  return data != answer.end() && data->is_object() ? *data : answer;
}

UsersApi::Json UsersApi::unwrapList(const Json& answer) {
  auto data = answer.is_object() ? answer.find("data") : answer.end();
  return data != answer.end() && data->is_array() ? *data : Json::array();
}

QCoro::Task<UsersApi::Json> UsersApi::getProfile() {
  co_return unwrapObject(co_await m_client.get(QStringLiteral("/users/me")));
}

QCoro::Task<UsersApi::Json> UsersApi::getProfileWithToken(QString accessToken) {
  co_return unwrapObject(co_await m_client.getWithToken(QStringLiteral("/users/me"), std::move(accessToken)));
}

QCoro::Task<UsersApi::Json> UsersApi::updateProfile(Json changes) {
  co_return unwrapObject(co_await m_client.put(QStringLiteral("/users/me"), std::move(changes)));
}

QCoro::Task<UsersApi::Json> UsersApi::registerDevice(QString appVersion, QString deviceId, QString deviceName,
                                                     QString pushToken, QString platform) {
  Json body{{"device_id", deviceId.toStdString()}};
  if (!platform.isEmpty()) body["platform"] = platform.toStdString();
  if (!deviceName.isEmpty()) body["device_name"] = deviceName.toStdString();
  if (!pushToken.isEmpty()) body["fcm_token"] = pushToken.toStdString();
  body["app_version"] = appVersion.toStdString();
  co_return unwrapObject(co_await m_client.post(QStringLiteral("/users/me/devices"), std::move(body)));
}

QCoro::Task<UsersApi::Json> UsersApi::getDevices() {
  usersApiConsole(QStringLiteral("UsersApi: GET /users/me/devices"));
  try {
    Json devices = unwrapList(co_await m_client.get(QStringLiteral("/users/me/devices")));
    usersApiConsole(QStringLiteral("UsersApi: %1 devices").arg(devices.size()));
    co_return devices;
  } catch (const std::exception& e) {
    usersApiConsole(QStringLiteral("UsersApi: getDevices failed: %1").arg(exceptionText(e)));
    throw;
  }
}

QCoro::Task<void> UsersApi::deleteDevice(QString deviceId) {
  const QString segment = idPathSegment(deviceId);
  co_await m_client.del(QStringLiteral("/users/me/devices/") + segment);
}

QCoro::Task<void> UsersApi::deleteAccount() {
  usersApiConsole(QStringLiteral("UsersApi: DELETE /users/me/account"));
  try {
    co_await m_client.del(QStringLiteral("/users/me/account"));
    usersApiConsole(QStringLiteral("UsersApi: account deleted"));
  } catch (const std::exception& e) {
    usersApiConsole(QStringLiteral("UsersApi: deleteAccount failed: %1").arg(exceptionText(e)));
    throw;
  }
}

QCoro::Task<UsersApi::Json> UsersApi::summary(QString path) {
  try {
    co_return unwrapObject(co_await m_client.get(path));
  } catch (const std::exception&) {
  }
  co_return Json::object();
}

QCoro::Task<UsersApi::Json> UsersApi::getVpnUsageStats() { return summary(QStringLiteral("/users/me/stats")); }
QCoro::Task<UsersApi::Json> UsersApi::getBandwidthStatus() { return summary(QStringLiteral("/bandwidth/status")); }
QCoro::Task<UsersApi::Json> UsersApi::getReferralStats() { return summary(QStringLiteral("/referral/stats")); }
QCoro::Task<UsersApi::Json> UsersApi::getReferralInfo() { return summary(QStringLiteral("/referral/code")); }
QCoro::Task<UsersApi::Json> UsersApi::getDeviceStats() { return summary(QStringLiteral("/device-addons/stats")); }

QCoro::Task<UsersApi::Json> UsersApi::getProvisionedDevices() {
  QUrlQuery query;
  query.addQueryItem(QStringLiteral("limit"), QStringLiteral("20"));
  query.addQueryItem(QStringLiteral("offset"), QStringLiteral("0"));
  try {
    co_return unwrapList(co_await m_client.get(QStringLiteral("/devices/"), query));
  } catch (const std::exception&) {
  }
  co_return Json::array();
}

QCoro::Task<UsersApi::Json> UsersApi::getActiveConnections() {
  const Json active = co_await summary(QStringLiteral("/connections/active"));
  auto connections = active.is_object() ? active.find("connections") : active.end();
  co_return connections != active.end() && connections->is_array() ? *connections : Json::array();
}

QCoro::Task<std::optional<QString>> UsersApi::registerConnection(QString protocol, QString serverCountry, qint64 serverId,
                                                                 QString serverName) {
  Json body{{"server_id", serverId},
            {"server_name", serverName.toStdString()},
            {"server_country", serverCountry.toStdString()},
            {"protocol", protocol.toStdString()},
            {"device", "unknown"},
            {"platform", "linux"}};
  try {
    const Json answer = unwrapObject(co_await m_client.post(QStringLiteral("/connections/register"), std::move(body)));
    auto id = answer.is_object() ? answer.find("connection_id") : answer.end();
    if (id != answer.end() && id->is_string()) co_return QString::fromStdString(id->get<std::string>());
  } catch (const std::exception&) {
  }
  co_return std::nullopt;
}

QCoro::Task<void> UsersApi::disconnectConnections() {
  Json body{{"reason", "user_disconnect"}};
  try {
    co_await m_client.post(QStringLiteral("/connections/disconnect"), std::move(body));
  } catch (const std::exception&) {
  }
}

}  // namespace brelmx

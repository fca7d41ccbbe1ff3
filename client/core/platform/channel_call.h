#pragma once

#include <QCoroTask>
#include <QString>
#include <QVariant>
#include <QVariantMap>
#include <nlohmann/json.hpp>

namespace brelmx {

// One call on `com.brelm.vpn/vpn` whose failure becomes PlainException(prefix + cause).
QCoro::Task<QVariant> callVpnChannel(QString method, QVariant arguments, QString failurePrefix);
// A disconnect method: the answer read by `read`; any failure is logged under `module` and
// gives false.
QCoro::Task<bool> callVpnDisconnect(QString method, bool (*read)(const QVariant&), QString module);
// A statistics method: its three keys, or the zero statistics map on any failure.
QCoro::Task<QVariantMap> callVpnStatistics(QString method);
// The text of a failure caught by a wrapper, without "Exception: ".
QString causeOf(const std::exception& e);
// A connect map in the channel's value form (maps, lists, texts, integers, booleans, null).
QVariant toChannelValue(const nlohmann::ordered_json& json);
// A connect map as it goes to the host: with "killSwitch" true when the user chose the kill
// switch, so the service raises it with the server's address before it dials anything.
QVariant connectArguments(nlohmann::ordered_json map);

}  // namespace brelmx

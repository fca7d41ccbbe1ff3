#pragma once

#include <QCoroTask>
#include <QString>
#include <QVariant>

namespace brelmx {

// One call on `com.brelm.vpn/vpn` whose failure becomes PlainException(prefix + cause).
QCoro::Task<QVariant> callVpnChannel(QString method, QVariant arguments, QString failurePrefix);
// The text of a failure caught by a wrapper, without "Exception: ".
QString causeOf(const std::exception& e);

}  // namespace brelmx

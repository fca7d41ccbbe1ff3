#include "core/services/wireguard_handshake.h"

#include <QMetaType>

namespace brelmx {

std::optional<std::chrono::seconds> latestHandshakeAge(const QVariantMap& status) {
  const QVariant age = status.value(QStringLiteral("lastHandshakeAge"));
  const int type = age.metaType().id();
  if (type != QMetaType::Int && type != QMetaType::LongLong && type != QMetaType::Double) return std::nullopt;
  bool whole = false;
  const qlonglong seconds = age.toString().toLongLong(&whole);
  if (!whole || seconds < 0) return std::nullopt;
  return std::chrono::seconds(seconds);
}

bool handshakeTooOld(std::optional<std::chrono::seconds> age) { return age && *age > kWireGuardRejectAfter; }

}  // namespace brelmx

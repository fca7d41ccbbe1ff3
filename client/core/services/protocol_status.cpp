#include "core/services/protocol_status.h"

namespace brelmx {

QString textForm(ProtocolStatus status) {
  switch (status) {
    case ProtocolStatus::working: return QStringLiteral("ProtocolStatus.working");
    case ProtocolStatus::slow: return QStringLiteral("ProtocolStatus.slow");
    case ProtocolStatus::blocked: return QStringLiteral("ProtocolStatus.blocked");
    case ProtocolStatus::unknown: return QStringLiteral("ProtocolStatus.unknown");
  }
  return QStringLiteral("ProtocolStatus.unknown");
}

}  // namespace brelmx

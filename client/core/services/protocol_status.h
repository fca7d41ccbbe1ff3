#pragma once

#include <QString>

namespace brelmx {

// What one probe of a disguise profile found: an answer within the working limit, a later
// answer, no usable answer, or no probe at all (signed out).
enum class ProtocolStatus { working, slow, blocked, unknown };

// "ProtocolStatus.working": the form log lines use.
QString textForm(ProtocolStatus status);

}  // namespace brelmx

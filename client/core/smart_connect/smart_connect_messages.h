#pragma once

#include <QString>

#include "core/error/message_lookup.h"

namespace brelmx {

// The text the progress view shows for a Smart Connect status line: the known English lines
// through their message keys, any other line (or one whose key is missing) unchanged.
QString localizeSmartConnectMessage(const QString& message, const MessageLookup& messages);

}  // namespace brelmx

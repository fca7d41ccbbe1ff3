#pragma once

#include <QString>
#include <optional>

#include "core/error/message_lookup.h"

namespace brelmx {

// The localised message of a stored error or status key; an unknown key (or a plain text)
// comes back unchanged and no key gives empty text.
QString localizeErrorKey(const MessageLookup& localizations, const std::optional<QString>& key);

}  // namespace brelmx

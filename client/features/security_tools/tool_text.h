#pragma once

#include <QString>
#include <QStringList>

#include "core/error/message_lookup.h"

namespace brelmx::security_tools {

// A message of the tools' sample data; a key the catalogue lacks shows as itself.
inline QString toolText(const MessageLookup& messages, const QString& key, const QStringList& args = {}) {
  return messages.message(key, args).value_or(key);
}

// A result of the sample data, marked as one: it is never a finding about this user or machine.
inline QString sampleResult(const MessageLookup& messages, const QString& result) {
  return toolText(messages, QStringLiteral("sampleResult"), {result});
}

}  // namespace brelmx::security_tools

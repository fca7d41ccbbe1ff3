#pragma once

#include <QString>

namespace brelmx {

// Hides the credentials a log line may carry before it leaves the process: UUID-shaped
// identifiers (VLESS user ids are credentials) keep their first group only, bearer tokens go
// entirely. Everything the client prints or hands out as a log goes through it.
QString maskLogSecrets(const QString& text);

}  // namespace brelmx

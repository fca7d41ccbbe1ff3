#pragma once

#include <QString>
#include <QStringList>

namespace brelmx {

// Hides the credentials a log line may carry before it leaves the process: UUID-shaped
// identifiers (VLESS user ids are credentials) keep their first group only, bearer tokens, JSON
// web tokens and the values of secret-named keys ("token=…", "password: …") go entirely.
// Everything the client prints or hands out as a log goes through it.
QString maskLogSecrets(const QString& text);

// For a log a person reads or passes on: the credentials as above, and what identifies the user
// or the servers. IPv4 addresses keep their first octet, IPv6 addresses their first group, host
// names their last label; e-mail addresses and user ids given as "user_id=…" go entirely; every
// value of `identifying` (names no pattern recognises, such as server names) keeps its first
// character. Values shorter than three characters are not searched for.
QString maskLogForSharing(const QString& text, const QStringList& identifying = {});

}  // namespace brelmx

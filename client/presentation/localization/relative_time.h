#pragma once

#include <QDateTime>
#include <QString>

namespace brelmx {

namespace l10n {
class AppLocalizations;
}

// How long ago a moment was, truncated to whole units: "Just now" under a minute (or for a
// moment in the future), then minutes, hours and days.
QString relativeTime(const QDateTime& moment, const QDateTime& now, const l10n::AppLocalizations& texts);

}  // namespace brelmx

#pragma once

#include <QDateTime>
#include <QString>

namespace brelmx {

namespace l10n {
class AppLocalizations;
}

// What a moment seven days or more ago reads as: still days, whole weeks, or its local date as
// day/month/year.
enum class BeyondAWeek { Days, Weeks, Date };

// How long ago a moment was, truncated to whole units: "Just now" under a minute (or for a
// moment in the future or none at all), then minutes, hours and days.
QString relativeTime(const QDateTime& moment, const QDateTime& now, const l10n::AppLocalizations& texts,
                     BeyondAWeek beyond = BeyondAWeek::Days);

}  // namespace brelmx

/*
 * Checks the wording relativeTime() gives for the span between a moment and a "now" passed in by
 * the caller. A table covers the unit boundaries in English and Persian, and separate tests cover
 * the date form and an invalid moment. Since now is a parameter, the spans don't depend on when
 * the tests run.
 */
#include "core/utils/relative_time.h"

#include <gtest/gtest.h>

#include "app_localizations.h"

namespace brelmx {
namespace BRELM_TEST_FILE {

const QDateTime kNow = QDateTime::fromString(QStringLiteral("2026-03-01T12:00:00Z"), Qt::ISODate);

// The beyond mode matters only from seven days on: 6 days 23 hours reads "6d ago" with Weeks and
// Date alike, while 13 days is "1w ago" (13 / 7 = 1) with Weeks and "13d ago" with Days.
struct Case {
  qint64 secondsAgo;
  BeyondAWeek beyond;
  const char* en;
  const char* fa;
};

// Whole units, the fraction dropped; a moment ahead of the clock reads as now.
const Case kCases[] = {
    {-300, BeyondAWeek::Weeks, "Just now", "همین حالا"},
    {0, BeyondAWeek::Days, "Just now", "همین حالا"},
    {59, BeyondAWeek::Weeks, "Just now", "همین حالا"},
    {60, BeyondAWeek::Weeks, "1m ago", "1 دقیقه پیش"},
    {3599, BeyondAWeek::Days, "59m ago", "59 دقیقه پیش"},
    {3600, BeyondAWeek::Date, "1h ago", "1 ساعت پیش"},
    {86399, BeyondAWeek::Days, "23h ago", "23 ساعت پیش"},
    {86400, BeyondAWeek::Date, "1d ago", "1 روز پیش"},
    {6 * 86400 + 23 * 3600, BeyondAWeek::Weeks, "6d ago", "6 روز پیش"},
    {6 * 86400 + 23 * 3600, BeyondAWeek::Date, "6d ago", "6 روز پیش"},
    {7 * 86400, BeyondAWeek::Weeks, "1w ago", "1 هفته پیش"},
    {13 * 86400, BeyondAWeek::Weeks, "1w ago", "1 هفته پیش"},
    {13 * 86400, BeyondAWeek::Days, "13d ago", "13 روز پیش"},
    {15 * 86400, BeyondAWeek::Weeks, "2w ago", "2 هفته پیش"},
};

TEST(RelativeTime, EnglishAndPersian) {
  const l10n::AppLocalizationsEn en;
  const l10n::AppLocalizationsFa fa;
  for (const Case& c : kCases) {
    const QDateTime moment = kNow.addSecs(-c.secondsAgo);
    EXPECT_EQ(relativeTime(moment, kNow, en, c.beyond), QString::fromUtf8(c.en)) << c.secondsAgo;
    EXPECT_EQ(relativeTime(moment, kNow, fa, c.beyond), QString::fromUtf8(c.fa)) << c.secondsAgo;
  }
}

// From seven days the date of the moment's own day where the user is, in the same digits
// for every language.
TEST(RelativeTime, DateFromAWeek) {
  const l10n::AppLocalizationsEn en;
  const l10n::AppLocalizationsFa fa;
  const QDateTime week = kNow.addDays(-7);
  // The expected day is worked out in the machine's own time zone, as noon UTC on 22 February can
  // already be the 23rd far to the east.
  const QDate local = week.toLocalTime().date();
  const QString date = QStringLiteral("%1/%2/%3").arg(local.day()).arg(local.month()).arg(local.year());
  EXPECT_EQ(relativeTime(week, kNow, en, BeyondAWeek::Date), date);
  EXPECT_EQ(relativeTime(week, kNow, fa, BeyondAWeek::Date), date);
  // Day comes before month, and neither is padded with a zero.
  EXPECT_EQ(relativeTime(QDateTime(QDate(2024, 3, 5), QTime(10, 0), Qt::UTC), kNow, en, BeyondAWeek::Date),
            QStringLiteral("5/3/2024"));
}

TEST(RelativeTime, NoMomentReadsAsNow) {
  const l10n::AppLocalizationsEn en;
  // A default-constructed QDateTime is invalid; it must give the "just now" text even in Date
  // mode, which has no date to print.
  EXPECT_EQ(relativeTime(QDateTime(), kNow, en, BeyondAWeek::Weeks), en.justNow());
  EXPECT_EQ(relativeTime(QDateTime(), kNow, en, BeyondAWeek::Date), en.justNow());
}

}  // namespace BRELM_TEST_FILE
}  // namespace brelmx

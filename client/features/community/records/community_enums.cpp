/*
 * Turns the community enums into their wire words and back, and gives categories and badges their
 * display text. The name tables are indexed by enumerator value: wireName reads them by position,
 * and memberNamed searches them for the reverse direction. Text that matches no word becomes a
 * default member instead of an error, so a record with a new word can still be read.
 */
#include "features/community/records/community_enums.h"

namespace brelmx::community {

namespace {

// Position is the only link to the enum: protocolHelp has value 1 and its word sits at index 1. A
// member inserted in the enum without a word at the same place gives the later members wrong
// names, and nothing fails to compile.
constexpr std::array<const char*, 7> kCategoryNames{"connectionIssues", "protocolHelp",    "regionalTips", "streamingGaming",
                                                    "billingAccount",   "featureRequests", "general"};
constexpr std::array<const char*, 3> kStatusNames{"open", "answered", "closed"};
constexpr std::array<const char*, 6> kBadgeNames{"newMember", "helper", "expert", "guru", "legend", "staff"};
constexpr std::array<const char*, 3> kPeriodNames{"weekly", "monthly", "allTime"};
constexpr std::array<const char*, 4> kSortNames{"recent", "popular", "unanswered", "mostVotes"};

// The index of the matching word is cast to the enumerator. For kStatusNames, "closed" matches at
// index 2 and gives PostStatus::closed, while "Closed" matches nothing and gives the fallback.
template <typename Enum, std::size_t N>
Enum memberNamed(const std::array<const char*, N>& names, const QString& text, Enum fallback) {
  for (std::size_t i = 0; i < N; ++i) {
    if (text == QLatin1String(names[i])) return static_cast<Enum>(i);
  }
  return fallback;
}

}  // namespace

// The at() call throws std::out_of_range for a value beyond the table instead of reading past its
// end.
QString wireName(CommunityCategory value) { return QLatin1String(kCategoryNames.at(static_cast<std::size_t>(value))); }
QString wireName(PostStatus value) { return QLatin1String(kStatusNames.at(static_cast<std::size_t>(value))); }
QString wireName(BadgeType value) { return QLatin1String(kBadgeNames.at(static_cast<std::size_t>(value))); }
QString wireName(LeaderboardPeriod value) { return QLatin1String(kPeriodNames.at(static_cast<std::size_t>(value))); }
QString wireName(PostSortBy value) { return QLatin1String(kSortNames.at(static_cast<std::size_t>(value))); }

CommunityCategory communityCategoryFromString(const QString& text) {
  return memberNamed(kCategoryNames, text, CommunityCategory::general);
}

PostStatus postStatusFromString(const std::optional<QString>& text) {
  return text ? memberNamed(kStatusNames, *text, PostStatus::open) : PostStatus::open;
}

BadgeType badgeTypeFromString(const std::optional<QString>& text) {
  return text ? memberNamed(kBadgeNames, *text, BadgeType::newMember) : BadgeType::newMember;
}

QString displayName(CommunityCategory value) {
  switch (value) {
    case CommunityCategory::connectionIssues: return QStringLiteral("Connection Issues");
    case CommunityCategory::protocolHelp: return QStringLiteral("Protocol Help");
    case CommunityCategory::regionalTips: return QStringLiteral("Regional Tips");
    case CommunityCategory::streamingGaming: return QStringLiteral("Streaming & Gaming");
    case CommunityCategory::billingAccount: return QStringLiteral("Billing & Account");
    case CommunityCategory::featureRequests: return QStringLiteral("Feature Requests");
    // The general case leaves the switch and shares the final return with values outside the enum.
    // With no default label, a compiler that warns about unhandled members can point out a new
    // one.
    case CommunityCategory::general: break;
  }
  return QStringLiteral("General");
}

QString icon(CommunityCategory value) {
  switch (value) {
    case CommunityCategory::connectionIssues: return QStringLiteral("\U0001F50C");
    case CommunityCategory::protocolHelp: return QStringLiteral("\U0001F4E1");
    case CommunityCategory::regionalTips: return QStringLiteral("\U0001F30D");
    case CommunityCategory::streamingGaming: return QStringLiteral("\U0001F3AE");
    case CommunityCategory::billingAccount: return QStringLiteral("\U0001F4B3");
    case CommunityCategory::featureRequests: return QStringLiteral("\U0001F4A1");
    case CommunityCategory::general: break;
  }
  return QStringLiteral("\U0001F4AC");
}

QString icon(BadgeType value) {
  switch (value) {
    case BadgeType::newMember: break;
    case BadgeType::helper: return QStringLiteral("\U0001F91D");
    case BadgeType::expert: return QStringLiteral("\u2B50");
    case BadgeType::guru: return QStringLiteral("\U0001F3C6");
    case BadgeType::legend: return QStringLiteral("\U0001F451");
    // The trailing U+FE0F asks for the coloured emoji form of the shield.
    case BadgeType::staff: return QStringLiteral("\U0001F6E1\uFE0F");
  }
  return QStringLiteral("\U0001F331");
}

}  // namespace brelmx::community

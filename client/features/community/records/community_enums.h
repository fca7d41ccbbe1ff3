#pragma once

#include <QString>
#include <array>
#include <optional>

namespace brelmx::community {

// Members in display order: every list of chips is built in this order.
enum class CommunityCategory { connectionIssues, protocolHelp, regionalTips, streamingGaming, billingAccount, featureRequests, general };
enum class PostStatus { open, answered, closed };
enum class BadgeType { newMember, helper, expert, guru, legend, staff };
enum class LeaderboardPeriod { weekly, monthly, allTime };
enum class PostSortBy { recent, popular, unanswered, mostVotes };

inline constexpr std::array kCommunityCategories{
    CommunityCategory::connectionIssues, CommunityCategory::protocolHelp,   CommunityCategory::regionalTips,
    CommunityCategory::streamingGaming,  CommunityCategory::billingAccount, CommunityCategory::featureRequests,
    CommunityCategory::general};

// The wire names are the members' own, compared case-sensitively.
QString wireName(CommunityCategory value);
QString wireName(PostStatus value);
QString wireName(BadgeType value);
QString wireName(LeaderboardPeriod value);
QString wireName(PostSortBy value);

// A word that names no member reads as `general`.
CommunityCategory communityCategoryFromString(const QString& text);
// Absent or unknown words read as `open` and `newMember`.
PostStatus postStatusFromString(const std::optional<QString>& text);
BadgeType badgeTypeFromString(const std::optional<QString>& text);

// Fixed English names and emoji; these are not translated.
QString displayName(CommunityCategory value);
QString icon(CommunityCategory value);
QString icon(BadgeType value);

}  // namespace brelmx::community

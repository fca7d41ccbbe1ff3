/*
 * Holds the sheet's edited category, status and sort apart from the provider's filter. Chips are
 * rebuilt from these members on each read, and a selection changes a member and emits changed.
 * Apply hands the provider a new filter made from them.
 */
#include "features/community/screens/community_filter_sheet.h"

#include <array>
#include <utility>

#include "features/community/community_provider.h"
#include "features/community/screens/community_choices.h"

namespace brelmx::community {

namespace {

constexpr std::array<std::pair<PostSortBy, const char*>, 4> kSorts{{{PostSortBy::recent, "Most Recent"},
                                                                     {PostSortBy::popular, "Most Popular"},
                                                                     {PostSortBy::unanswered, "Unanswered"},
                                                                     {PostSortBy::mostVotes, "Most Votes"}}};
constexpr std::array<std::pair<PostStatus, const char*>, 3> kStatuses{
    {{PostStatus::open, "Open"}, {PostStatus::answered, "Answered"}, {PostStatus::closed, "Closed"}}};

// An empty choice equals no member, so every chip comes out unselected; that is how "All" leaves
// the status row.
template <typename Member, std::size_t N>
QVariantList chipsOf(const std::array<std::pair<Member, const char*>, N>& members, std::optional<Member> chosen) {
  QVariantList chips;
  for (const auto& [member, label] : members) {
    chips.append(choice(QString::fromLatin1(label), chosen == member));
  }
  return chips;
}

}  // namespace

// The filter values are copied once, so later changes to the provider's filter do not reach an
// open sheet. The provider is held by reference and must outlive it.
CommunityFilterSheet::CommunityFilterSheet(CommunityProvider& provider, QObject* parent)
    : QObject(parent),
      m_provider(provider),
      m_category(provider.filter().category),
      m_status(provider.filter().status),
      m_sort(provider.filter().sortBy) {}

QVariantList CommunityFilterSheet::sortChips() const { return chipsOf(kSorts, std::optional(m_sort)); }

QVariantList CommunityFilterSheet::statusChips() const { return chipsOf(kStatuses, m_status); }

void CommunityFilterSheet::selectSort(int index) {
  if (index < 0 || index >= static_cast<int>(kSorts.size())) return;
  // The index is the chip's position, since sortChips is built from the same table.
  m_sort = kSorts[static_cast<std::size_t>(index)].first;
  emit changed();
}

void CommunityFilterSheet::selectStatus(int index) {
  if (index >= static_cast<int>(kStatuses.size())) return;
  // The check above stops only indexes that are too large, because a negative one is a real choice
  // here.
  if (index < 0) {
    m_status.reset();
  } else {
    m_status = kStatuses[static_cast<std::size_t>(index)].first;
  }
  emit changed();
}

void CommunityFilterSheet::apply() {
  // Starts from a default filter, not the provider's current one, so whatever the sheet does not
  // edit is reset.
  PostFilter filter;
  filter.category = m_category;
  filter.status = m_status;
  filter.sortBy = m_sort;
  m_provider.setFilter(filter);
}

void CommunityFilterSheet::clear() { m_provider.clearFilter(); }

}  // namespace brelmx::community

#pragma once

#include "features/community/records/community_author.h"
#include "features/community/records/community_post.h"
#include "features/community/screens/community_screen_values.h"

namespace brelmx::l10n {
class AppLocalizations;
}

namespace brelmx::community {

// The author's display name, or the username when there is none.
QString shownName(const CommunityAuthor& author);
// The avatar's letter: the shown name's first character in upper case; none for an empty name.
QString avatarLetter(const CommunityAuthor& author);

// One card of the question feed, the same on the community screen and in the search results.
CommunityPostCardValue postCard(const CommunityPost& post, const l10n::AppLocalizations& texts);

}  // namespace brelmx::community

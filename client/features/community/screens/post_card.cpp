/*
 * Maps a community post to the ready-to-show texts of its card, with plain functions that keep no
 * state.
 */
#include "features/community/screens/post_card.h"

#include "app_localizations.h"

namespace brelmx::community {

// The username steps in only when the optional holds nothing; a display name that is present but
// empty stays empty, and avatarLetter then gives no letter.
QString shownName(const CommunityAuthor& author) { return author.displayName.value_or(author.username); }

QString avatarLetter(const CommunityAuthor& author) {
  const QString name = shownName(author);
  return name.isEmpty() ? QString() : name.left(1).toUpper();
}

// Keeps at most the first three tags, fewer if the post has fewer. Counts are plain digits without
// grouping, so 1234 becomes "1234".
CommunityPostCardValue postCard(const CommunityPost& post, const l10n::AppLocalizations& texts) {
  return {.id = post.id,
          .title = post.title,
          .answered = post.hasAcceptedAnswer,
          .statusLabel = post.hasAcceptedAnswer ? texts.answeredLabel() : texts.ticketStatusOpen(),
          .categoryIcon = icon(post.category),
          .trending = post.isTrending,
          .tags = post.tags.mid(0, 3),
          .letter = avatarLetter(post.author),
          .author = shownName(post.author),
          .views = QString::number(post.viewCount),
          .answers = QString::number(post.answerCount),
          .votes = QString::number(post.voteCount)};
}

}  // namespace brelmx::community

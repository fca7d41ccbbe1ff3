#include "features/community/screens/post_card.h"

#include "app_localizations.h"

namespace brelmx::community {

QString shownName(const CommunityAuthor& author) { return author.displayName.value_or(author.username); }

QString avatarLetter(const CommunityAuthor& author) {
  const QString name = shownName(author);
  return name.isEmpty() ? QString() : name.left(1).toUpper();
}

QVariantMap postCard(const CommunityPost& post, const l10n::AppLocalizations& texts) {
  return {{QStringLiteral("id"), post.id},
          {QStringLiteral("title"), post.title},
          {QStringLiteral("answered"), post.hasAcceptedAnswer},
          {QStringLiteral("statusLabel"), post.hasAcceptedAnswer ? texts.answeredLabel() : texts.ticketStatusOpen()},
          {QStringLiteral("categoryIcon"), icon(post.category)},
          {QStringLiteral("trending"), post.isTrending},
          {QStringLiteral("tags"), QStringList(post.tags.mid(0, 3))},
          {QStringLiteral("letter"), avatarLetter(post.author)},
          {QStringLiteral("author"), shownName(post.author)},
          {QStringLiteral("views"), QString::number(post.viewCount)},
          {QStringLiteral("answers"), QString::number(post.answerCount)},
          {QStringLiteral("votes"), QString::number(post.voteCount)}};
}

}  // namespace brelmx::community

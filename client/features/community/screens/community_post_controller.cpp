/*
 * Backs the page of one question, named by m_postId for the controller's whole life. Posts,
 * answers and votes live in the provider; this class turns them into display values on each read
 * and passes user actions back. Provider changes are relayed as its own changed signal. Its
 * coroutines check a lifetime watch after each wait, because the page may be gone by then.
 */
#include "features/community/screens/community_post_controller.h"

#include "app_localizations.h"
#include "core/utils/clock.h"
#include "features/community/community_provider.h"
#include "features/community/screens/community_choices.h"
#include "features/community/screens/post_card.h"
#include "features/support/markdown/article_markdown.h"
#include "presentation/navigation/app_navigator.h"
#include "presentation/theme/rtl_helper.h"

namespace brelmx::community {

namespace {

QString voteTone(qint64 count) {
  if (count > 0) return QStringLiteral("positive");
  return count < 0 ? QStringLiteral("negative") : QStringLiteral("zero");
}

// Posts are drawn as plain-text blocks: no HTML, no fetched image, nothing to follow.
QVariantList blocksOf(const QString& markdown) {
  return ArticleMarkdown::toVariant(ArticleMarkdown::render(markdown, ArticleMarkdown::Variant::helpCentre));
}

}  // namespace

// The provider, navigator and clock are held by reference and must outlive the controller.
CommunityPostController::CommunityPostController(CommunityProvider& provider, AppNavigator& navigator, Clock& clock,
                                                 std::function<QString()> userId, QString postId, QObject* parent)
    : QObject(parent),
      m_provider(provider),
      m_navigator(navigator),
      m_clock(clock),
      m_userId(std::move(userId)),
      m_postId(std::move(postId)) {
  connect(&m_provider, &CommunityProvider::changed, this, &CommunityPostController::changed);
}

// Ends the lifetime so that a reload or sendAnswer still waiting returns without touching the
// destroyed object's members.
CommunityPostController::~CommunityPostController() { m_lifetime.end(); }

void CommunityPostController::setLanguage(const QString& language) {
  if (m_language.set(language)) emit changed();
}

// The provider has one current post, which may belong to another page, so the id is compared
// first. The pointer leads into the provider's own data: use it at once and do not keep it across
// a co_await.
const CommunityPost* CommunityPostController::shownPost() const {
  const auto& current = m_provider.currentPost();
  return current && current->id == m_postId ? &*current : nullptr;
}

// A post already held stays on view during a reload, as loading is considered only when there is
// none.
QString CommunityPostController::view() const {
  if (shownPost()) return QStringLiteral("post");
  return m_provider.isLoading() ? QStringLiteral("loading") : QStringLiteral("notFound");
}

// Divisions drop the remainder: 3599 seconds give 59 minutes and 7200 give 2 hours. From seven
// days on the date is shown instead. A creation time ahead of the clock gives a negative
// difference and reads as just now.
QString CommunityPostController::postTime(const QDateTime& createdAt, const QDateTime& now) const {
  const qint64 seconds = createdAt.secsTo(now);
  const auto& t = m_language.texts();
  if (seconds < 60) return t.justNow();
  if (seconds < 3600) return t.minutesAgo(seconds / 60);
  if (seconds < 86400) return t.hoursAgo(seconds / 3600);
  if (seconds < 7 * 86400) return t.daysAgo(seconds / 86400);
  return ui::RtlHelper::formatDate(m_language.code(), createdAt);
}

// Unlike postTime this never changes to a date: an answer 30 days old still reads as 30 days.
QString CommunityPostController::answerTime(const QDateTime& createdAt, const QDateTime& now) const {
  const qint64 seconds = createdAt.secsTo(now);
  const auto& t = m_language.texts();
  if (seconds < 60) return t.justNow();
  if (seconds < 3600) return t.minutesAgo(seconds / 60);
  if (seconds >= 86400) return t.daysAgo(seconds / 86400);
  return t.hoursAgo(seconds / 3600);
}

CommunityPostPage CommunityPostController::post() const {
  const CommunityPost* post = shownPost();
  // Without a shown post the page is a default one, so callers need no null check.
  if (!post) return {};
  QStringList tags;
  for (const QString& tag : post->tags) tags.append(QLatin1Char('#') + tag);
  const CommunityAuthor& author = post->author;
  return {.id = post->id,
          .category = categoryLabel(post->category),
          .time = postTime(post->createdAt, m_clock.now()),
          .title = post->title,
          .blocks = blocksOf(post->content),
          .tags = tags,
          .letter = avatarLetter(author),
          .author = shownName(author),
          .badge = author.badge ? author.badge->icon() : QString(),
          .staff = author.isStaff,
          .reputation = m_language.texts().nReputation(author.reputation),
          .votes = QString::number(post->voteCount),
          .voteTone = voteTone(post->voteCount),
          .bookmarked = post->isBookmarked};
}

QVariantList CommunityPostController::answers() const {
  const CommunityPost* post = shownPost();
  if (!post) return {};
  // Calling an empty std::function would throw, so a missing user source counts as no user.
  const QString user = m_userId ? m_userId() : QString();
  // Only the question's author may accept. The check for an empty user keeps an unknown user from
  // matching an empty author id.
  const bool mayAccept = !user.isEmpty() && post->author.id == user;
  // Read once so that all cards measure their age from the same moment.
  const QDateTime now = m_clock.now();
  QVariantList list;
  for (const CommunityAnswer& answer : m_provider.answers()) {
    // The provider may still hold the answers of another question.
    if (answer.postId != m_postId) continue;
    list.append(QVariant::fromValue(CommunityAnswerCard{.id = answer.id,
                                                        .blocks = blocksOf(answer.content),
                                                        .accepted = answer.isAccepted,
                                                        .letter = avatarLetter(answer.author),
                                                        .author = shownName(answer.author),
                                                        .original = answer.author.id == post->author.id,
                                                        .time = answerTime(answer.createdAt, now),
                                                        .canAccept = mayAccept && !answer.isAccepted,
                                                        .votes = QString::number(answer.voteCount),
                                                        .voteTone = voteTone(answer.voteCount),
                                                        .up = answer.isUpvotedByUser,
                                                        .down = answer.isDownvotedByUser}));
  }
  return list;
}

QString CommunityPostController::answersHeader() const {
  // Counts the answers listed on the page, not the post's own answerCount, so the header agrees
  // with the cards below it.
  return m_language.texts().nAnswers(static_cast<qint64>(answers().size()));
}

bool CommunityPostController::answered() const {
  const CommunityPost* post = shownPost();
  return post && post->hasAcceptedAnswer;
}

bool CommunityPostController::answersLoading() const {
  // True only while there is nothing to list, so a reload does not replace visible answers with a
  // loading state.
  return m_provider.isLoadingAnswers() && answers().isEmpty();
}

// Neither load is waited for. If the answers come first, answers() stays empty until the post is
// there too.
void CommunityPostController::start() {
  m_provider.loadPost(m_postId);
  m_provider.loadAnswers(m_postId);
}

QCoro::Task<void> CommunityPostController::reload() {
  // The watch is taken before the first wait, as asking m_lifetime for it afterwards could touch a
  // destroyed object.
  const Lifetime::Watch alive = m_lifetime.watch();
  m_refreshing = true;
  emit changed();
  co_await m_provider.loadPost(m_postId);
  // Each wait needs its own check, since the controller can be destroyed during either load.
  if (!alive.alive()) co_return;
  co_await m_provider.loadAnswers(m_postId);
  if (!alive.alive()) co_return;
  m_refreshing = false;
  emit changed();
}

void CommunityPostController::votePost(bool up) {
  if (shownPost()) m_provider.votePost(m_postId, up);
}

void CommunityPostController::voteAnswer(const QString& answerId, bool up) { m_provider.voteAnswer(answerId, up); }

void CommunityPostController::accept(const QString& answerId) { m_provider.acceptAnswer(answerId); }

void CommunityPostController::toggleBookmark() {
  if (shownPost()) m_provider.toggleBookmark(m_postId);
}

void CommunityPostController::share() {
  emit message(m_language.texts().shareFeatureComingSoon(), QStringLiteral("info"));
}

// The text is taken by value, so the coroutine owns its copy while it is suspended. The result is
// true only when the provider created the answer.
QCoro::Task<bool> CommunityPostController::sendAnswer(QString text) {
  const QString content = text.trimmed();
  if (content.isEmpty()) {
    emit message(m_language.texts().pleaseWriteAnswer(), QStringLiteral("warning"));
    co_return false;
  }
  // A second send while one is under way returns false and posts nothing. The flag is set before
  // the wait, which is what closes the gap between two quick taps.
  if (m_submitting) co_return false;
  const Lifetime::Watch alive = m_lifetime.watch();
  m_submitting = true;
  emit changed();
  const auto created = co_await m_provider.createAnswer(content, m_postId);
  if (!alive.alive()) co_return false;
  // Cleared before the result is examined, so a failed send can be tried again.
  m_submitting = false;
  emit changed();
  // On failure neither answerSent nor the success message is emitted.
  if (!created) co_return false;
  emit answerSent();
  emit message(m_language.texts().answerPosted(), QStringLiteral("success"));
  co_return true;
}

void CommunityPostController::back() { m_navigator.pop(); }

}  // namespace brelmx::community

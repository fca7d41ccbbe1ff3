/*
 * Holds the draft of a question and sends it to the provider once both texts pass their checks.
 * The setters store what was typed and emit changed, from which the chips, tags and preview are
 * computed again. Errors are stored only when post runs, so typing alone never brings one up. post
 * is a coroutine that can outlive the screen, which is why m_lifetime guards its second half.
 */
#include "features/community/screens/new_post_controller.h"

#include "app_localizations.h"
#include "features/community/community_provider.h"
#include "features/community/screens/community_choices.h"
#include "presentation/navigation/app_navigator.h"

namespace brelmx::community {

NewPostController::NewPostController(CommunityProvider& provider, AppNavigator& navigator, QObject* parent)
    : QObject(parent), m_provider(provider), m_navigator(navigator) {}

NewPostController::~NewPostController() { m_lifetime.end(); }

void NewPostController::setLanguage(const QString& language) {
  if (m_language.set(language)) emit changed();
}

QVariantList NewPostController::categoryChips() const {
  QVariantList chips;
  for (CommunityCategory category : kCommunityCategories) chips.append(categoryChoice(category, category == m_category));
  return chips;
}

QVariantMap NewPostController::preview() const {
  const QString title = m_title.trimmed();
  const QString details = m_details.trimmed();
  // Tags alone give no preview; one of the two texts must have something besides spaces. Details
  // of 201 characters are then cut to 200 plus three dots, while exactly 200 stay whole.
  if (title.isEmpty() && details.isEmpty()) return {};
  QStringList tags;
  for (const QString& tag : m_tags) tags.append(QLatin1Char('#') + tag);
  return {{QStringLiteral("category"), icon(m_category) + QLatin1Char(' ') + displayName(m_category)},
          {QStringLiteral("title"), title},
          {QStringLiteral("details"),
           details.size() > kPreviewLength ? details.left(kPreviewLength) + QStringLiteral("...") : details},
          {QStringLiteral("tags"), tags}};
}

QString NewPostController::validateTitle(const QString& text) const {
  const QString title = text.trimmed();
  if (title.isEmpty()) return m_language.texts().pleaseEnterTitle();
  // Counts the trimmed text, so ten typed characters with two spaces at the end count as 8 and are
  // refused; exactly 10 pass.
  return title.size() < 10 ? m_language.texts().titleMinLength() : QString();
}

QString NewPostController::validateDetails(const QString& text) const {
  const QString details = text.trimmed();
  if (details.isEmpty()) return m_language.texts().pleaseDescribeQuestion();
  return details.size() < 30 ? m_language.texts().provideMoreDetailsMin30() : QString();
}

void NewPostController::selectCategory(int index) {
  // An index outside the list changes nothing, so the form keeps its present category.
  if (index < 0 || index >= static_cast<int>(kCommunityCategories.size())) return;
  m_category = kCommunityCategories[static_cast<std::size_t>(index)];
  emit changed();
}

void NewPostController::setTitle(const QString& text) {
  m_title = text.left(kTitleMaxLength);
  emit changed();
}

void NewPostController::setDetails(const QString& text) {
  m_details = text;
  emit changed();
}

// Trimming and lower-casing come before the duplicate check: after " WiFi " is stored as "wifi", a
// later "WIFI" is refused. The false result covers blank, repeated and surplus tags alike.
bool NewPostController::addTag(const QString& text) {
  const QString tag = text.trimmed().toLower();
  if (tag.isEmpty() || m_tags.contains(tag) || !canAddTag()) return false;
  m_tags.append(tag);
  emit changed();
  return true;
}

void NewPostController::removeTag(int index) {
  if (index < 0 || index >= m_tags.size()) return;
  m_tags.removeAt(index);
  emit changed();
}

QCoro::Task<bool> NewPostController::post() {
  // Both checks run before the m_submitting test, so a second press during a send still refreshes
  // the error texts but creates no second question.
  m_titleError = validateTitle(m_title);
  m_detailsError = validateDetails(m_details);
  emit changed();
  if (!m_titleError.isEmpty() || !m_detailsError.isEmpty() || m_submitting) co_return false;
  // Taken before the wait: the controller may be destroyed while createPost is pending, and after
  // that no member may be touched, not even to clear m_submitting.
  const Lifetime::Watch alive = m_lifetime.watch();
  m_submitting = true;
  emit changed();
  const auto created = co_await m_provider.createPost(m_category, m_details.trimmed(), m_tags, m_title.trimmed());
  if (!alive.alive()) co_return false;
  m_submitting = false;
  emit changed();
  if (!created) {
    if (const auto& error = m_provider.error()) emit message(m_language.texts().errorWithMessage(*error), QStringLiteral("error"));
    co_return false;
  }
  emit message(m_language.texts().questionPostedSuccessfully(), QStringLiteral("success"));
  m_navigator.pop();
  co_return true;
}

void NewPostController::back() { m_navigator.pop(); }

}  // namespace brelmx::community

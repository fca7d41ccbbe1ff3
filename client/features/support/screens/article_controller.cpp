#include "features/support/screens/article_controller.h"

#include "app_localizations.h"
#include "features/support/support_provider.h"
#include "presentation/navigation/app_navigator.h"

namespace brelmx {

ArticleController::ArticleController(SupportProvider& provider, AppNavigator& navigator, QString slug, QObject* parent)
    : QObject(parent), m_provider(provider), m_navigator(navigator), m_slug(std::move(slug)) {
  connect(&m_provider, &SupportProvider::changed, this, &ArticleController::changed);
}

ArticleController::~ArticleController() { m_lifetime.end(); }

void ArticleController::setLanguage(const QString& language) {
  if (m_language.set(language)) emit changed();
}

QCoro::Task<void> ArticleController::submit(bool helpful) {
  const Lifetime::Watch alive = m_lifetime.watch();
  const bool accepted = co_await sendFeedback(helpful);
  // An answer that arrives after the screen went is dropped.
  if (!alive.alive() || !accepted) co_return;
  m_feedback = helpful ? QStringLiteral("yes") : QStringLiteral("no");
  emit changed();
}

void ArticleController::openRoute(const QString& route) {
  if (route == QLatin1String("/support/chat") || route == QLatin1String("/support/tickets/new")) {
    m_navigator.pushNamed(route);
  }
}

void ArticleController::back() { m_navigator.pop(); }

QString ArticleController::view() const {
  if (m_provider.state() == SupportProvider::State::loading) return QStringLiteral("loading");
  return holdsArticle() ? QStringLiteral("article") : QStringLiteral("error");
}

QString ArticleController::errorText() const {
  return m_provider.error().value_or(m_language.texts().failedToLoadArticle());
}

}  // namespace brelmx

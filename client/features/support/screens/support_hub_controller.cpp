/*
 * Feeds the support hub from the provider and carries out its searches, navigation and diagnostics
 * hand-offs. Typed text is kept here and reaches the provider through a restartable timer, while
 * m_searchPending fills the gap until the provider reports that it is searching. Opening a chat
 * channel takes two steps: the channel is remembered and a question is emitted, then
 * answerIncludeDiagnostics() does the work. Desktop actions go through the Host functions, so they
 * can be replaced; failures and clipboard copies are reported by the snackbar signal.
 */
#include "features/support/screens/support_hub_controller.h"

#include <QDesktopServices>

#include "app_localizations.h"
#include "core/platform/desktop_share.h"
#include "core/utils/backend_l10n.h"
#include "core/utils/clock_timer.h"
#include "features/support/diagnostics/diagnostics_collector.h"
#include "features/support/screens/support_links.h"
#include "features/support/screens/support_screen_values.h"
#include "features/support/support_provider.h"
#include "presentation/navigation/app_navigator.h"
#include "presentation/theme/rtl_helper.h"

namespace brelmx {

namespace {

constexpr std::chrono::milliseconds kSearchDelay{250};
constexpr int kSnackbarMs = 3000;

}  // namespace

SupportHubController::SupportHubController(SupportProvider& provider, DiagnosticsCollector& diagnostics,
                                           AppNavigator& navigator, Host host, Clock& clock, QObject* parent)
    : QObject(parent),
      m_provider(provider),
      m_diagnostics(diagnostics),
      m_navigator(navigator),
      m_host(std::move(host)),
      m_debounce(clock.createTimer(this)) {
  // One timeout per start; search() starts it again on every non-empty change of the text.
  m_debounce->setSingleShot(true);
  connect(m_debounce.get(), &ClockTimer::timeout, this, [this] { sendSearch(); });
  connect(&m_provider, &SupportProvider::changed, this, &SupportHubController::changed);
}

// Defined here because destroying the unique_ptr needs the complete ClockTimer, which the header
// only forward-declares.
SupportHubController::~SupportHubController() = default;

SupportHubController::Host SupportHubController::systemHost() {
  // The share function always answers false, which sends shareDiagnostics() to the clipboard.
  // openUrl and clipboard are called without a test, so any other Host must fill in both; only
  // share may be left empty.
  return {[](const QUrl& url) { return QDesktopServices::openUrl(url); },
          [](const QString& text) {
            copyTextToClipboard(text);
          },
          [](const QString&, const QString&) { return false; }};
}

void SupportHubController::setLanguage(const QString& language) {
  if (m_language.set(language)) emit changed();
}

// The typed text counts at once, before the timer has passed it on; the provider's query counts
// even when nothing was typed here.
bool SupportHubController::searching() const { return !m_provider.searchQuery().isEmpty() || !m_typed.isEmpty(); }

bool SupportHubController::resultsHeaderVisible() const {
  // The pending flag keeps the header up during the delay, before isSearching() can be true.
  return !m_provider.docsSearchResults().isEmpty() || m_provider.isSearching() || m_searchPending;
}

QString SupportHubController::resultsCount() const {
  return m_language.texts().nResults(int(m_provider.docsSearchResults().size()));
}

QVariantList SupportHubController::results() const {
  QVariantList list;
  for (const DocsSearchResult& result : m_provider.docsSearchResults()) {
    list.append(QVariant::fromValue(SupportArticleLink{.slug = result.article.slug,
                                                       .title = BackendL10n::docsTitle(result.article.title, m_language.code()),
                                                       .summary = result.article.summary}));
  }
  return list;
}

bool SupportHubController::categoriesLoading() const { return m_provider.state() == SupportProvider::State::loading; }

QVariantList SupportHubController::categories() const {
  QVariantList list;
  const QString code = m_language.code();
  // At most the first four, in the provider's order; mid() returns fewer when fewer are held.
  for (const DocsHelpCategory& category : m_provider.docsCategories().mid(0, 4)) {
    list.append(QVariant::fromValue(SupportCategoryCard{
        .slug = category.slug,
        .name = BackendL10n::docsCategoryName(category.name, m_language.lookup(), code),
        .description = BackendL10n::docsCategoryDescription(category.name, category.description, m_language.lookup(), code),
        .icon = category.svgIconPath(),
        .count = ui::RtlHelper::formatNumber(code, category.articleCount),
        .pink = category.slug == QLatin1String("troubleshoot")}));
  }
  return list;
}

QString SupportHubController::telegramSubtitle() const {
  // Uses the same handle rule as the link, so the name shown is the one that gets opened, fallback
  // included.
  return QLatin1Char('@') + SupportLinks::telegramHandle(m_provider.channelStatus().telegramUsername);
}

bool SupportHubController::hasWhatsApp() const { return m_provider.channelStatus().whatsappNumber.has_value(); }

QString SupportHubController::whatsAppNumber() const { return m_provider.channelStatus().whatsappNumber.value_or(QString()); }

bool SupportHubController::liveAgentsOnline() const { return m_provider.channelStatus().liveAgentsOnline; }

QString SupportHubController::waitPill() const {
  const qint64 wait = m_provider.channelStatus().estimatedWaitMinutes;
  // 0 gives an empty text and so no pill; 1 is the first wait shown.
  return wait < 1 ? QString() : m_language.texts().minWait(int(wait));
}

QVariantList SupportHubController::popularArticles() const {
  QVariantList list;
  int position = 0;
  for (const DocsHelpArticleSummary& article : m_provider.docsFeaturedArticles()) {
    // Tones alternate by position, starting with pink: rows 0, 2 and 4 are pink, 1 and 3 are not.
    list.append(QVariant::fromValue(
        SupportPopularArticle{.slug = article.slug,
                              .title = BackendL10n::docsTitle(article.title, m_language.code()),
                              .category = BackendL10n::docsCategoryName(article.categoryName, m_language.lookup()),
                              .featured = article.isFeatured,
                              .pink = position % 2 == 0}));
    ++position;
  }
  return list;
}

int SupportHubController::ticketBadge() const { return m_provider.activeTicketCount(); }

void SupportHubController::start(const QString& locale) {
  if (m_provider.docsCategories().isEmpty()) m_provider.initialize(locale);
  // Requested at every opening, even when the documentation is already held, because the badge
  // counts active tickets.
  m_provider.loadTickets();
}

void SupportHubController::search(const QString& text) {
  // Stored first, since sendSearch() reads the member and not an argument.
  m_typed = text;
  if (text.isEmpty()) {
    // Stopped, or a timeout left from the previous keystroke would send the empty text a second
    // time.
    m_debounce->stop();
    m_searchPending = false;
    sendSearch();
    return;
  }
  // Shorter than the provider searches: the no-results card at once, no request.
  m_searchPending = text.trimmed().size() >= 2;
  // Restarts the wait, so "d", "dn", "dns" typed quickly send only "dns". It runs for short texts
  // too: " a " trims to one character and is not marked pending, yet still goes to the provider.
  m_debounce->start(kSearchDelay);
  // Needed because only members of this class have changed so far; the provider has nothing to
  // announce yet.
  emit changed();
}

void SupportHubController::sendSearch() {
  // Cleared before the call, so a changed signal raised during it already finds the provider's own
  // searching state in charge.
  m_searchPending = false;
  m_provider.searchDocsArticles(m_typed);
}

void SupportHubController::clearSearch() {
  // Timer and local state are reset before the provider is told, so no late timeout follows and
  // listeners see an empty field.
  m_debounce->stop();
  m_typed.clear();
  m_searchPending = false;
  m_provider.clearSearch();
}

void SupportHubController::openRoute(const QString& route) {
  static const QStringList kRoutes{QStringLiteral("/support/chat"), QStringLiteral("/support/tickets"),
                                   QStringLiteral("/support/help-center"), QStringLiteral("/support/live-chat")};
  // Only the four listed routes are followed; any other text from QML is ignored.
  if (kRoutes.contains(route)) m_navigator.pushNamed(route);
}

void SupportHubController::openDocsCategory(const QString& slug) {
  if (!slug.isEmpty()) m_navigator.pushNamed(QStringLiteral("/support/docs-category"), slug);
}

void SupportHubController::openDocsArticle(const QString& slug) {
  if (!slug.isEmpty()) m_navigator.pushNamed(QStringLiteral("/support/docs-article"), slug);
}

void SupportHubController::chooseTab(const QString& tab) {
  if (tab != QLatin1String("legal")) return;
  m_navigator.pop();
  m_navigator.pushNamed(QStringLiteral("/legal"));
}

void SupportHubController::back() { m_navigator.pop(); }

QString SupportHubController::diagnosticsContext() const {
  return DiagnosticsCollector::diagnosticsText(m_diagnostics.collectSync());
}

void SupportHubController::openTelegram() {
  // Set before the signal, because a directly connected slot may answer during the emit. Opening
  // another channel before the answer replaces this one.
  m_pending = HandOff::telegram;
  emit includeDiagnosticsAsked();
}

void SupportHubController::openWhatsApp() {
  if (!hasWhatsApp()) return;
  m_pending = HandOff::whatsApp;
  emit includeDiagnosticsAsked();
}

void SupportHubController::answerIncludeDiagnostics(bool include) {
  // Taking the value and resetting it together makes each question count once: a second answer
  // finds none and does nothing.
  const HandOff handOff = std::exchange(m_pending, HandOff::none);
  const auto& texts = m_language.texts();
  if (handOff == HandOff::whatsApp) {
    // The message travels inside the link, so the diagnostics replace the greeting and no
    // clipboard is involved.
    const QString message = include ? diagnosticsContext() : QStringLiteral("Hi, I need help with BrelmVPN.");
    if (!m_host.openUrl(SupportLinks::whatsApp(whatsAppNumber(), message))) {
      emit snackbar(texts.couldNotOpenWhatsApp(), QStringLiteral("error"), kSnackbarMs);
    }
  } else if (handOff == HandOff::telegram) {
    // This link carries no text, so the diagnostics are copied first, ready to paste once the chat
    // opens. Without them the link is opened directly.
    if (include) {
      m_host.clipboard(diagnosticsContext());
      emit snackbar(texts.diagnosticsCopiedPasteTelegram(), QStringLiteral("success"), kSnackbarMs);
    }
    if (!m_host.openUrl(SupportLinks::telegram(m_provider.channelStatus().telegramUsername))) {
      emit snackbar(texts.couldNotOpenTelegram(), QStringLiteral("error"), kSnackbarMs);
    }
  }
}

void SupportHubController::shareDiagnostics() {
  const QString text = diagnosticsContext();
  // An unset share function and one that returns false both end at the clipboard.
  if (m_host.share && m_host.share(text, QStringLiteral("BrelmVPN Diagnostics"))) return;
  m_host.clipboard(text);
  emit snackbar(m_language.texts().diagnosticsCopiedToClipboard(), QStringLiteral("info"), kSnackbarMs);
}

}  // namespace brelmx

/*
 * Presents the provider's tutorials as a grid with category chips and search. The controller keeps
 * the chosen category, the language and the refresh flag, while the tutorials and the loading
 * state stay in the provider, whose changed signal is passed on. Chip choices, searches and
 * refreshes end in loadTutorials with m_category, so a search stays within the chosen category.
 */
#include "features/community/screens/tutorial_list_controller.h"

#include <QUrl>
#include <array>

#include "app_localizations.h"
#include "core/network/qml_network_access.h"
#include "features/community/community_provider.h"
#include "features/community/screens/community_screen_values.h"
#include "presentation/navigation/app_navigator.h"
#include "presentation/theme/rtl_helper.h"

namespace brelmx::community {

namespace {

struct TutorialCategory {
  const char* value;  // none for "All"
  bool lime;
};
// The order is shared with the labels in categoryChips and with the index given to selectCategory;
// a change here must be made in the labels too.
constexpr std::array<TutorialCategory, 5> kCategories{{{nullptr, false},
                                                       {"getting-started", true},
                                                       {"protocols", true},
                                                       {"troubleshooting", false},
                                                       {"advanced", false}}};

std::optional<QString> valueOf(const TutorialCategory& category) {
  // No value stands for "All", which equals an m_category that was never set, so that chip starts
  // out selected.
  if (!category.value) return std::nullopt;
  return QString::fromLatin1(category.value);
}

}  // namespace

TutorialListController::TutorialListController(CommunityProvider& provider, AppNavigator& navigator, QObject* parent)
    : QObject(parent), m_provider(provider), m_navigator(navigator) {
  connect(&m_provider, &CommunityProvider::changed, this, &TutorialListController::changed);
}

TutorialListController::~TutorialListController() { m_lifetime.end(); }

void TutorialListController::setLanguage(const QString& language) {
  if (m_language.set(language)) emit changed();
}

QVariantList TutorialListController::categoryChips() const {
  const auto& t = m_language.texts();
  const std::array<QString, 5> labels{t.categoryAll(), t.categoryGettingStarted(), t.categoryProtocols(),
                                      t.categoryTroubleshooting(), t.categoryAdvanced()};
  QVariantList chips;
  for (std::size_t i = 0; i < kCategories.size(); ++i) {
    // For example, with m_category "protocols" only index 2 compares equal and is marked selected.
    chips.append(QVariant::fromValue(TutorialCategoryChip{
        .label = labels[i], .selected = valueOf(kCategories[i]) == m_category, .lime = kCategories[i].lime}));
  }
  return chips;
}

QString TutorialListController::view() const {
  // Tutorials already held win over the loading state, so the grid is not replaced by "loading" as
  // long as the provider still has a list.
  if (!m_provider.tutorials().empty()) return QStringLiteral("grid");
  return m_provider.isLoading() ? QStringLiteral("loading") : QStringLiteral("empty");
}

QVariantList TutorialListController::tutorials() const {
  const QString code = m_language.code();
  QVariantList list;
  for (const VideoTutorial& tutorial : m_provider.tutorials()) {
    // Parsed only for the check; the card receives the address as the provider gave it.
    const QUrl thumbnail(tutorial.thumbnailUrl);
    list.append(QVariant::fromValue(TutorialCard{
        .id = tutorial.id,
        .title = tutorial.title,
        // Pictures come only as the QML network rule fetches them; anything else stays the placeholder.
        .thumbnail = QmlNetworkAccessFactory::allowsRemoteImage(thumbnail) ? tutorial.thumbnailUrl : QString(),
        .duration = tutorial.formattedDuration(),
        .downloaded = tutorial.isDownloaded,
        .views = ui::RtlHelper::formatNumber(code, tutorial.viewCount),
        .chapters = tutorial.chapters.empty()
                        ? QString()
                        : ui::RtlHelper::formatNumber(code, static_cast<qint64>(tutorial.chapters.size()))}));
  }
  return list;
}

// Passes no category, which fits the unset m_category of a new controller.
void TutorialListController::start() { m_provider.loadTutorials(); }

void TutorialListController::selectCategory(int index) {
  // An index outside the five chips is ignored, so neither the selection nor the list changes.
  if (index < 0 || index >= static_cast<int>(kCategories.size())) return;
  m_category = valueOf(kCategories[static_cast<std::size_t>(index)]);
  // Emitted before the load so that the new chip shows as selected without waiting for the answer.
  emit changed();
  m_provider.loadTutorials(m_category);
}

void TutorialListController::submitSearch(const QString& text) { m_provider.loadTutorials(m_category, text); }

void TutorialListController::clearSearch() { m_provider.loadTutorials(m_category); }

// The text is taken by value because the coroutine goes on after its caller has returned; a
// reference could by then point to a string that is gone.
QCoro::Task<void> TutorialListController::reload(QString text) {
  const Lifetime::Watch alive = m_lifetime.watch();
  m_refreshing = true;
  emit changed();
  co_await m_provider.loadTutorials(m_category, text);
  // The controller may have been destroyed during the wait. The destructor ends m_lifetime, and
  // the flag must not be written after that.
  if (!alive.alive()) co_return;
  m_refreshing = false;
  emit changed();
}

void TutorialListController::openTutorial(const QString& id) {
  if (!id.isEmpty()) m_navigator.pushNamed(QStringLiteral("/support/tutorial"), id);
}

void TutorialListController::back() { m_navigator.pop(); }

}  // namespace brelmx::community

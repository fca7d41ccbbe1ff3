/*
 * Runs the page of one tutorial and mediates between its clip and a player outside this class.
 * load asks the provider for the tutorial and has a TutorialClip fetch its video; the local file
 * then goes out through changed. The player reports back through playerReady, playerProgress,
 * playerBuffering and playerFailed, while this class answers with play, pause and seek requests.
 * m_initialised marks a player that is set up, and m_failed, once set, keeps a later playerReady
 * from counting.
 */
#include "features/community/screens/tutorial_player_controller.h"

#include <QDebug>

#include "app_localizations.h"
#include "core/utils/clock.h"
#include "features/community/community_provider.h"
#include "features/community/screens/tutorial_clip.h"
#include "presentation/navigation/app_navigator.h"
#include "presentation/theme/rtl_helper.h"

namespace brelmx::community {

TutorialPlayerController::TutorialPlayerController(CommunityProvider& provider, AppNavigator& navigator, Clock& clock,
                                                   QString tutorialId, QObject* parent)
    : QObject(parent),
      m_provider(provider),
      m_navigator(navigator),
      m_tutorialId(std::move(tutorialId)),
      m_hideTimer(clock.createTimer(this)) {
  m_hideTimer->setSingleShot(true);
  connect(m_hideTimer.get(), &ClockTimer::timeout, this, [this] {
    // While paused the controls stay on screen: the timeout passes without effect, and a later
    // play, seek or tap that shows them starts the timer again.
    if (!m_initialised || !m_playing) return;
    m_controlsShown = false;
    emit changed();
  });
  connect(&m_provider, &CommunityProvider::changed, this, &TutorialPlayerController::changed);
}

TutorialPlayerController::~TutorialPlayerController() { m_lifetime.end(); }

void TutorialPlayerController::setLanguage(const QString& language) {
  if (m_language.set(language)) emit changed();
}

// One opened earlier is another screen's: its page, chapters and download dialog are not shown here.
const VideoTutorial* TutorialPlayerController::shownTutorial() const {
  // The provider holds one current tutorial for all its users, hence the match by id. The pointer
  // refers to the provider's object and is not owned, so callers ask again each time instead of
  // keeping it.
  const auto& current = m_provider.currentTutorial();
  return current && current->id == m_tutorialId ? &*current : nullptr;
}

QString TutorialPlayerController::view() const {
  // A matching tutorial is shown even while the provider is loading something else.
  if (shownTutorial()) return QStringLiteral("tutorial");
  return m_provider.isLoading() ? QStringLiteral("loading") : QStringLiteral("notFound");
}

// The loop runs to the end and the last chapter already started wins, which relies on chapters
// sorted by start. With starts at 0, 60 and 150 seconds, position 90000 ms gives index 1. Before
// the first start, or before the player is ready, the result is -1 and no row is active.
int TutorialPlayerController::activeChapter() const {
  const VideoTutorial* tutorial = shownTutorial();
  if (!tutorial || !m_initialised) return -1;
  int active = -1;
  for (std::size_t i = 0; i < tutorial->chapters.size(); ++i) {
    if (m_positionMs >= tutorial->chapters[i].startSeconds * 1000) active = static_cast<int>(i);
  }
  return active;
}

TutorialPage TutorialPlayerController::tutorial() const {
  const VideoTutorial* tutorial = shownTutorial();
  if (!tutorial) return {};
  // Worked out once for all rows, so at most one of them is marked active.
  const int active = activeChapter();
  QVariantList chapters;
  for (std::size_t i = 0; i < tutorial->chapters.size(); ++i) {
    const VideoChapter& chapter = tutorial->chapters[i];
    chapters.append(QVariant::fromValue(TutorialChapterRow{.title = chapter.title,
                                                           .start = chapter.formattedStartTime(),
                                                           .startMs = static_cast<double>(chapter.startSeconds * 1000),
                                                           .active = static_cast<int>(i) == active}));
  }
  return {.title = tutorial->title,
          .description = tutorial->description,
          // Western digits in every language, as the page has always shown them.
          .views = QString::number(tutorial->viewCount) + QLatin1Char(' ') + m_language.texts().views(),
          .duration = tutorial->formattedDuration(),
          .downloaded = tutorial->isDownloaded,
          .chapters = chapters};
}

// Both times are cut to whole seconds: 61999 ms counts as 61 seconds.
QString TutorialPlayerController::timeText() const {
  const auto& t = m_language.texts();
  return ui::RtlHelper::formatDuration(t, m_positionMs / 1000) + QStringLiteral(" / ") +
         ui::RtlHelper::formatDuration(t, m_lengthMs / 1000);
}

QString TutorialPlayerController::sizeEstimate(qint64 durationSeconds) const {
  // Counts 10 megabytes for each full minute, and the division comes first, so 390 seconds are 6
  // minutes and 60 megabytes, while anything under a minute gives 0. From 1000 on the figure is
  // shown in gigabytes with one decimal: 7200 seconds give 1200, shown as 1.2.
  const qint64 megabytes = durationSeconds / 60 * 10;
  if (megabytes >= 1000) {
    return ui::RtlHelper::formatDouble(m_language.code(), static_cast<double>(megabytes) / 1000.0, 1) +
           m_language.texts().gigabytesUnit();
  }
  return ui::RtlHelper::formatNumber(m_language.code(), megabytes) + m_language.texts().megabytesUnit();
}

QString TutorialPlayerController::downloadQuestion() const {
  const VideoTutorial* tutorial = shownTutorial();
  // Empty when this page's tutorial is not the provider's current one.
  return tutorial ? m_language.texts().downloadVideoQuestion(tutorial->title, sizeEstimate(tutorial->durationSeconds))
                  : QString();
}

QCoro::Task<void> TutorialPlayerController::load() {
  const Lifetime::Watch alive = m_lifetime.watch();
  const auto loaded = co_await m_provider.loadTutorial(m_tutorialId);
  // Checked in this order because nothing of the controller may be used once it is gone. A
  // tutorial that did not load ends here without fail; view then tells what to show.
  if (!alive.alive() || !loaded) co_return;
  const QUrl url(loaded->videoUrl);
  // Only https reaches the player; anything else leaves the video area loading.
  if (url.scheme() != QLatin1String("https") || url.host().isEmpty()) {
    fail(QStringLiteral("refuse the clip"), QStringLiteral("it is not on https"));
    co_return;
  }
  // Set before the fetch begins; playerReady ignores the player as long as this is empty.
  m_source = url;
  emit changed();
  m_clip = std::make_unique<TutorialClip>();
  // Both signals are connected before fetch is called, since fetch can emit failed before it
  // returns.
  connect(m_clip.get(), &TutorialClip::ready, this, [this](const QUrl& file) {
    m_clipFile = file;
    emit changed();
  });
  connect(m_clip.get(), &TutorialClip::failed, this,
          [this](const QString& reason) { fail(QStringLiteral("fetch the clip"), reason); });
  m_clip->fetch(url);
}

void TutorialPlayerController::playerBuffering(bool buffering) {
  if (buffering == m_buffering) return;
  m_buffering = buffering;
  emit changed();
}

void TutorialPlayerController::playerFailed(const QString& error) { fail(QStringLiteral("open the clip"), error); }

void TutorialPlayerController::fail(const QString& what, const QString& reason) {
  qWarning().noquote() << "TutorialPlayer: Failed to" << what + QStringLiteral(":") << reason;
  // Each failure is logged, but only the first changes the state and notifies the page.
  if (m_failed) return;
  m_failed = true;
  emit changed();
}

// Qt 6.4's FFmpeg backend reports the media loaded after it failed to open them, so a set-up
// that follows a failure is not one.
void TutorialPlayerController::playerReady() {
  if (m_initialised || m_source.isEmpty() || m_failed) return;
  m_initialised = true;
  emit changed();
  emit playRequested();
  // The view is recorded when the player is first ready, not when the page opens, so a clip that
  // fails before then is not counted.
  if (!m_viewRecorded) {
    m_viewRecorded = true;
    m_provider.recordVideoView(m_tutorialId);
  }
  restartHideTimer();
}

void TutorialPlayerController::playerProgress(qint64 positionMs, qint64 lengthMs, bool playing) {
  // Reports that repeat the known state are dropped, because each changed signal makes bound
  // properties such as the chapter list be computed again.
  if (positionMs == m_positionMs && lengthMs == m_lengthMs && playing == m_playing) return;
  m_positionMs = positionMs;
  m_lengthMs = lengthMs;
  m_playing = playing;
  emit changed();
}

void TutorialPlayerController::restartHideTimer() {
  // Stopping first gives the controls the full kHideAfter from the latest action, whatever was
  // left of the earlier run.
  m_hideTimer->stop();
  m_hideTimer->start(kHideAfter);
}

void TutorialPlayerController::tapped() {
  m_controlsShown = !m_controlsShown;
  emit changed();
  if (m_controlsShown) restartHideTimer();
}

// Only asks the player; m_playing changes when playerProgress reports it. A pause starts no timer,
// since the controls are meant to stay while paused.
void TutorialPlayerController::playPressed() {
  if (m_playing) {
    emit pauseRequested();
    return;
  }
  emit playRequested();
  restartHideTimer();
}

void TutorialPlayerController::seekTo(qint64 positionMs) {
  // A seek before the player is ready is dropped, not kept for later, though the hide timer still
  // restarts.
  if (m_initialised) emit seekRequested(positionMs);
  restartHideTimer();
}

void TutorialPlayerController::toggleFullscreen() {
  m_fullscreen = !m_fullscreen;
  emit changed();
}

void TutorialPlayerController::downloadPressed() {
  const VideoTutorial* tutorial = shownTutorial();
  // Asks nothing for a tutorial already downloaded or not shown here; otherwise the question
  // carries the title and the estimated size.
  if (tutorial && !tutorial->isDownloaded) emit downloadDialogRequested(downloadQuestion());
}

void TutorialPlayerController::back() { m_navigator.pop(); }

}  // namespace brelmx::community

#pragma once

#include <QCoroTask>
#include <QObject>
#include <QUrl>
#include <QVariantList>
#include <memory>

#include "core/utils/lifetime.h"
#include "presentation/localization/screen_language.h"

namespace brelmx {
class AppNavigator;
class Clock;
class ClockTimer;
}  // namespace brelmx

namespace brelmx::community {

class CommunityProvider;
struct VideoTutorial;

// The tutorial player's decisions; the view owns the platform's media player and reports its
// set-up, position, length and play state here. Only an https source is handed to the player
// (the client keeps no downloads, so a local path is never used). The view is recorded once,
// when the set-up completes; the controls hide 3 s after the last tap, seek or start of play.
class TutorialPlayerController : public QObject {
  Q_OBJECT
  Q_PROPERTY(QString language READ language WRITE setLanguage NOTIFY changed)
  // "loading", "notFound" or "tutorial".
  Q_PROPERTY(QString view READ view NOTIFY changed)
  // {title, description, views, duration, downloaded, chapters: [{title, start, startMs, active}]}.
  Q_PROPERTY(QVariantMap tutorial READ tutorial NOTIFY changed)
  // Empty until the tutorial arrives, and for any source that is not https.
  Q_PROPERTY(QUrl source READ source NOTIFY changed)
  Q_PROPERTY(bool initialised READ initialised NOTIFY changed)
  Q_PROPERTY(bool controlsShown READ controlsShown NOTIFY changed)
  Q_PROPERTY(bool fullscreen READ fullscreen NOTIFY changed)
  Q_PROPERTY(QString timeText READ timeText NOTIFY changed)

 public:
  static constexpr std::chrono::milliseconds kHideAfter{3000};

  TutorialPlayerController(CommunityProvider& provider, AppNavigator& navigator, Clock& clock, QString tutorialId,
                           QObject* parent = nullptr);
  ~TutorialPlayerController() override;

  QString language() const { return m_language.name(); }
  void setLanguage(const QString& language);
  QString view() const;
  QVariantMap tutorial() const;
  QUrl source() const { return m_source; }
  bool initialised() const { return m_initialised; }
  bool controlsShown() const { return m_controlsShown; }
  bool fullscreen() const { return m_fullscreen; }
  QString timeText() const;
  bool viewRecorded() const { return m_viewRecorded; }
  // The index of the playing chapter; -1 before the first or while not set up.
  int activeChapter() const;
  // The download dialog's size: 10 MB per whole minute, in gigabytes from 1000 MB.
  QString sizeEstimate(qint64 durationSeconds) const;
  Q_INVOKABLE QString downloadQuestion() const;

  Q_INVOKABLE void start() { load(); }
  // From the media player.
  Q_INVOKABLE void playerReady();
  Q_INVOKABLE void playerProgress(qint64 positionMs, qint64 lengthMs, bool playing);
  // The view's requests.
  Q_INVOKABLE void tapped();
  Q_INVOKABLE void playPressed();
  Q_INVOKABLE void seekTo(qint64 positionMs);
  Q_INVOKABLE void toggleFullscreen();
  Q_INVOKABLE void back();

  QCoro::Task<void> load();

 signals:
  void changed();
  // The view starts, pauses or seeks its player.
  void playRequested();
  void pauseRequested();
  void seekRequested(qint64 positionMs);

 private:
  const VideoTutorial* shownTutorial() const;
  void restartHideTimer();

  CommunityProvider& m_provider;
  AppNavigator& m_navigator;
  const QString m_tutorialId;
  ScreenLanguage m_language;
  std::unique_ptr<ClockTimer> m_hideTimer;
  QUrl m_source;
  bool m_initialised = false;
  bool m_controlsShown = true;
  bool m_fullscreen = false;
  bool m_viewRecorded = false;
  bool m_playing = false;
  qint64 m_positionMs = 0;
  qint64 m_lengthMs = 0;
  Lifetime m_lifetime;
};

}  // namespace brelmx::community

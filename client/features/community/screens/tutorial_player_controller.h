#pragma once

#include <QCoroTask>
#include <QObject>
#include <QtQml/qqmlregistration.h>
#include <QUrl>
#include <QVariantList>
#include <memory>

#include "core/utils/lifetime.h"
#include "features/community/screens/community_screen_values.h"
#include "presentation/localization/screen_language.h"

namespace brelmx {
class AppNavigator;
class Clock;
class ClockTimer;
}  // namespace brelmx

namespace brelmx::community {

class CommunityProvider;
class TutorialClip;
struct VideoTutorial;

// The tutorial player's decisions; the view owns the platform's media player and reports its
// set-up, position, length and play state here. Only an https source is accepted (the client
// keeps no downloads, so a local path is never used); it is fetched by TutorialClip and the
// player reads the fetched file. The page shows the provider's tutorial only when it is this
// screen's. The view is recorded once, when the set-up completes; the controls hide 3 s after
// the last tap, seek or start of play.
class TutorialPlayerController : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("made by CommunityFeature")
  Q_PROPERTY(QString language READ language WRITE setLanguage NOTIFY changed)
  // "loading", "notFound" or "tutorial".
  Q_PROPERTY(QString view READ view NOTIFY changed)
  Q_PROPERTY(brelmx::community::TutorialPage tutorial READ tutorial NOTIFY changed)
  // Empty until the tutorial arrives, and for any source that is not https.
  Q_PROPERTY(QUrl source READ source NOTIFY changed)
  // The fetched clip that the player opens; empty until the fetch has ended well.
  Q_PROPERTY(QUrl clipFile READ clipFile NOTIFY changed)
  Q_PROPERTY(bool buffering READ buffering NOTIFY changed)
  // The clip was refused, could not be fetched or could not be opened; the video area stays in
  // its loading state all the same.
  Q_PROPERTY(bool failed READ failed NOTIFY changed)
  Q_PROPERTY(bool playing READ playing NOTIFY changed)
  Q_PROPERTY(qint64 positionMs READ positionMs NOTIFY changed)
  Q_PROPERTY(qint64 lengthMs READ lengthMs NOTIFY changed)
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
  TutorialPage tutorial() const;
  QUrl source() const { return m_source; }
  QUrl clipFile() const { return m_clipFile; }
  bool buffering() const { return m_buffering; }
  bool failed() const { return m_failed; }
  bool playing() const { return m_playing; }
  qint64 positionMs() const { return m_positionMs; }
  qint64 lengthMs() const { return m_lengthMs; }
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
  Q_INVOKABLE void playerBuffering(bool buffering);
  // The player could not open the clip: the screen stays in its loading state.
  Q_INVOKABLE void playerFailed(const QString& error);
  // The view's requests.
  Q_INVOKABLE void tapped();
  Q_INVOKABLE void playPressed();
  Q_INVOKABLE void seekTo(qint64 positionMs);
  Q_INVOKABLE void toggleFullscreen();
  // The title bar's download button: the dialog opens unless the tutorial is downloaded.
  Q_INVOKABLE void downloadPressed();
  Q_INVOKABLE void back();

  QCoro::Task<void> load();

 signals:
  void changed();
  // The view starts, pauses or seeks its player.
  void playRequested();
  void pauseRequested();
  void seekRequested(qint64 positionMs);
  void downloadDialogRequested(const QString& question);

 private:
  const VideoTutorial* shownTutorial() const;
  void fail(const QString& what, const QString& reason);
  void restartHideTimer();

  CommunityProvider& m_provider;
  AppNavigator& m_navigator;
  const QString m_tutorialId;
  ScreenLanguage m_language;
  std::unique_ptr<ClockTimer> m_hideTimer;
  std::unique_ptr<TutorialClip> m_clip;
  QUrl m_source;
  QUrl m_clipFile;
  bool m_buffering = false;
  bool m_failed = false;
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

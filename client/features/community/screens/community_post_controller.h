#pragma once

#include <QCoroTask>
#include <QObject>
#include <QtQml/qqmlregistration.h>
#include <QVariantList>
#include <functional>

#include "core/utils/lifetime.h"
#include "features/community/screens/community_screen_values.h"
#include "presentation/localization/screen_language.h"

namespace brelmx {
class AppNavigator;
class Clock;
}  // namespace brelmx

namespace brelmx::community {

class CommunityProvider;
struct CommunityPost;

// One question with its answers. The provider's opened question shows only while its id is
// this screen's: a question opened earlier never stands in for this one.
class CommunityPostController : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("made by CommunityFeature")
  Q_PROPERTY(QString language READ language WRITE setLanguage NOTIFY changed)
  // "loading", "notFound" or "post".
  Q_PROPERTY(QString view READ view NOTIFY changed)
  // Empty unless the view is "post".
  Q_PROPERTY(brelmx::community::CommunityPostPage post READ post NOTIFY changed)
  Q_PROPERTY(QString answersHeader READ answersHeader NOTIFY changed)
  Q_PROPERTY(bool answered READ answered NOTIFY changed)
  Q_PROPERTY(bool answersLoading READ answersLoading NOTIFY changed)
  // `communityAnswerCard`s.
  Q_PROPERTY(QVariantList answers READ answers NOTIFY changed)
  Q_PROPERTY(bool submitting READ submitting NOTIFY changed)
  Q_PROPERTY(bool refreshing READ refreshing NOTIFY changed)

 public:
  // `userId` gives the signed-in account's id, empty when no one is signed in.
  CommunityPostController(CommunityProvider& provider, AppNavigator& navigator, Clock& clock,
                          std::function<QString()> userId, QString postId, QObject* parent = nullptr);
  ~CommunityPostController() override;

  QString language() const { return m_language.name(); }
  void setLanguage(const QString& language);
  QString view() const;
  CommunityPostPage post() const;
  QString answersHeader() const;
  bool answered() const;
  bool answersLoading() const;
  QVariantList answers() const;
  bool submitting() const { return m_submitting; }
  bool refreshing() const { return m_refreshing; }

  // The question's and the answer's time labels, measured up to `now`.
  QString postTime(const QDateTime& createdAt, const QDateTime& now) const;
  QString answerTime(const QDateTime& createdAt, const QDateTime& now) const;

  // Both loads together, not awaited.
  Q_INVOKABLE void start();
  Q_INVOKABLE void refresh() { reload(); }
  Q_INVOKABLE void votePost(bool up);
  Q_INVOKABLE void voteAnswer(const QString& answerId, bool up);
  Q_INVOKABLE void accept(const QString& answerId);
  Q_INVOKABLE void toggleBookmark();
  Q_INVOKABLE void share();
  // A blank text is refused with a warning and sends nothing; a sent one empties the field.
  Q_INVOKABLE void submitAnswer(const QString& text) { sendAnswer(text); }
  Q_INVOKABLE void back();

  QCoro::Task<void> reload();
  // True when the answer was created.
  QCoro::Task<bool> sendAnswer(QString text);

 signals:
  void changed();
  void answerSent();
  // A snackbar of "success", "warning" or "info".
  void message(const QString& text, const QString& type);

 private:
  const CommunityPost* shownPost() const;

  CommunityProvider& m_provider;
  AppNavigator& m_navigator;
  Clock& m_clock;
  std::function<QString()> m_userId;
  const QString m_postId;
  ScreenLanguage m_language;
  bool m_submitting = false;
  bool m_refreshing = false;
  Lifetime m_lifetime;
};

}  // namespace brelmx::community

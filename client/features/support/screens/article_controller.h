#pragma once

#include <QCoroTask>
#include <QObject>
#include <QtQml/qqmlregistration.h>
#include <QString>

#include "core/utils/lifetime.h"
#include "features/support/screens/screen_texts.h"

namespace brelmx {

class AppNavigator;
class SupportProvider;

// What the two article screens share: the provider and the navigator, the screen's own slug
// and language, this visit's answer to "Was this article helpful?" and the ways on.
class ArticleController : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("made by SupportFeature")
  Q_PROPERTY(QString language READ language WRITE setLanguage NOTIFY changed)
  // "" until an answer is accepted, then "yes" or "no".
  Q_PROPERTY(QString feedback READ feedback NOTIFY changed)
  // "loading" while the provider loads (whatever it loads), "article" while it holds this
  // screen's article, else "error".
  Q_PROPERTY(QString view READ view NOTIFY changed)
  Q_PROPERTY(QString errorText READ errorText NOTIFY changed)

 public:
  ArticleController(SupportProvider& provider, AppNavigator& navigator, QString slug, QObject* parent);
  ~ArticleController() override;

  QString language() const { return m_language.name(); }
  void setLanguage(const QString& language);
  QString feedback() const { return m_feedback; }
  QString view() const;
  // The provider's error, else "Failed to load article".
  QString errorText() const;

  Q_INVOKABLE void answer(bool helpful) { submit(helpful); }
  // The assistant chat or the new-ticket form.
  Q_INVOKABLE void openRoute(const QString& route);
  Q_INVOKABLE void back();

 signals:
  void changed();
  void snackbar(const QString& message, const QString& type, int durationMs);

 protected:
  // Sends the answer about the shown article; true when it was accepted. No article: false.
  virtual QCoro::Task<bool> sendFeedback(bool helpful) = 0;
  virtual bool holdsArticle() const = 0;

  SupportProvider& m_provider;
  AppNavigator& m_navigator;
  const QString m_slug;
  ScreenTexts m_language;
  Lifetime m_lifetime;

 private:
  QCoro::Task<void> submit(bool helpful);

  QString m_feedback;
};

}  // namespace brelmx

#pragma once

#include <QCoroTask>
#include <QObject>
#include <QtQml/qqmlregistration.h>
#include <QUrl>
#include <QVariantList>
#include <functional>

#include "features/support/screens/article_controller.h"

namespace brelmx {

class AppNavigator;
struct DocsHelpArticle;
class SupportProvider;

// One documentation article: the provider's current one while it is the article of this
// screen's slug, its body as Markdown blocks, the feedback question, up to three related
// articles and the page on the site (opened only when it is https on the site's host).
// The base is named in full: the QML type registration finds a base class only by its full name.
class DocsArticleController : public brelmx::ArticleController {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("made by SupportFeature")
  Q_PROPERTY(QString title READ title NOTIFY changed)
  Q_PROPERTY(QString summary READ summary NOTIFY changed)
  Q_PROPERTY(QString categoryName READ categoryName NOTIFY changed)
  // "pink" for troubleshooting, else "lime"; the hero icon by category.
  Q_PROPERTY(bool pink READ pink NOTIFY changed)
  Q_PROPERTY(QString categoryIcon READ categoryIcon NOTIFY changed)
  Q_PROPERTY(QString readingTime READ readingTime NOTIFY changed)
  Q_PROPERTY(QVariantList blocks READ blocks NOTIFY changed)
  Q_PROPERTY(QStringList tags READ tags NOTIFY changed)
  Q_PROPERTY(QVariantList related READ related NOTIFY changed)

 public:
  using UrlOpener = std::function<bool(const QUrl&)>;

  DocsArticleController(SupportProvider& provider, AppNavigator& navigator, QString slug, UrlOpener openUrl,
                        QObject* parent = nullptr);
  // Clears the provider's article only when it is still this screen's.
  ~DocsArticleController() override;

  QString title() const;
  QString summary() const;
  QString categoryName() const;
  bool pink() const;
  QString categoryIcon() const;
  QString readingTime() const;
  QVariantList blocks() const;
  QStringList tags() const;
  QVariantList related() const;

  Q_INVOKABLE void start();
  Q_INVOKABLE void openInBrowser();
  Q_INVOKABLE void openRelated(const QString& slug);

 private:
  QCoro::Task<bool> sendFeedback(bool helpful) override;
  bool holdsArticle() const override { return article() != nullptr; }
  // The provider's article when it is this screen's, else none.
  const DocsHelpArticle* article() const;

  UrlOpener m_openUrl;
};

}  // namespace brelmx

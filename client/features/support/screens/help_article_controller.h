#pragma once

#include <QCoroTask>
#include <QObject>
#include <QtQml/qqmlregistration.h>
#include <QVariantList>
#include <functional>

#include "features/support/screens/article_controller.h"

namespace brelmx {

class AppNavigator;
class SupportProvider;
struct HelpArticle;

// One help-centre article: the provider's current one while it is this screen's slug, its
// reading time, views and helpful share, its body as Markdown blocks and the feedback question.
// The base is named in full: the QML type registration finds a base class only by its full name.
class HelpArticleController : public brelmx::ArticleController {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("made by SupportFeature")
  Q_PROPERTY(QString title READ title NOTIFY changed)
  Q_PROPERTY(QString categoryName READ categoryName NOTIFY changed)
  Q_PROPERTY(QString readingTime READ readingTime NOTIFY changed)
  Q_PROPERTY(QString views READ views NOTIFY changed)
  // Empty without a helpful vote.
  Q_PROPERTY(QString helpful READ helpful NOTIFY changed)
  Q_PROPERTY(QVariantList blocks READ blocks NOTIFY changed)
  Q_PROPERTY(QStringList tags READ tags NOTIFY changed)

 public:
  // Hands a message and its subject to the desktop's share facility.
  using Share = std::function<void(const QString& text, const QString& subject)>;
  HelpArticleController(SupportProvider& provider, AppNavigator& navigator, QString slug, Share share,
                        QObject* parent = nullptr);
  ~HelpArticleController() override;

  QString title() const;
  QString categoryName() const;
  QString readingTime() const;
  QString views() const;
  QString helpful() const;
  QVariantList blocks() const;
  QStringList tags() const;

  Q_INVOKABLE void start();
  // The article's title and summary, under the title as subject; nothing before it loaded.
  Q_INVOKABLE bool share();

 private:
  QCoro::Task<bool> sendFeedback(bool helpful) override;
  bool holdsArticle() const override { return article() != nullptr; }
  const HelpArticle* article() const;

  Share m_share;
};

}  // namespace brelmx

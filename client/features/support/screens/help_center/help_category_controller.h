#pragma once

#include <QCoroTask>
#include <QObject>
#include <QtQml/qqmlregistration.h>
#include <QVariantList>
#include <optional>

#include "core/utils/lifetime.h"
#include "features/support/records/help_category.h"
#include "features/support/records/help_article.h"
#include "features/support/screens/screen_texts.h"

namespace brelmx {

class AppNavigator;
class SupportProvider;

// The articles of one help-centre category. The category is the provider's of that slug at
// each load, else a stand-in named by the slug; the screen does not follow the provider.
class HelpCategoryController : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("made by SupportFeature")
  Q_PROPERTY(QString language READ language WRITE setLanguage NOTIFY changed)
  // "loading", "empty" or "articles".
  Q_PROPERTY(QString view READ view NOTIFY changed)
  Q_PROPERTY(QString title READ title NOTIFY changed)
  Q_PROPERTY(QVariantList articles READ articles NOTIFY changed)

 public:
  HelpCategoryController(SupportProvider& provider, AppNavigator& navigator, QString slug, QObject* parent = nullptr);
  ~HelpCategoryController() override;

  QString language() const { return m_language.name(); }
  void setLanguage(const QString& language);
  QString view() const;
  QString title() const;
  QVariantList articles() const;

  QCoro::Task<void> load();
  // Also the pull-to-refresh: the list gives way to the indicator until the load ends.
  Q_INVOKABLE void start() { load(); }
  Q_INVOKABLE void openArticle(const QString& slug);
  Q_INVOKABLE void contactSupport();
  Q_INVOKABLE void back();

 signals:
  void changed();

 private:
  SupportProvider& m_provider;
  AppNavigator& m_navigator;
  const QString m_slug;
  ScreenTexts m_language;
  bool m_loading = true;
  std::optional<HelpCategory> m_category;
  QList<HelpArticle> m_articles;
  Lifetime m_lifetime;
};

}  // namespace brelmx

#pragma once

#include <QCoroTask>
#include <QObject>
#include <QtQml/qqmlregistration.h>
#include <QVariantList>

#include "core/utils/lifetime.h"
#include "features/support/records/docs_help_article.h"
#include "features/support/screens/screen_texts.h"

namespace brelmx {

class AppNavigator;
class SupportProvider;

// The articles of one documentation category, loaded in the help language; the category's
// name and description from the provider's categories, else from its slug.
class DocsCategoryController : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("made by SupportFeature")
  Q_PROPERTY(QString language READ language WRITE setLanguage NOTIFY changed)
  // "loading", "error", "empty" or "articles".
  Q_PROPERTY(QString view READ view NOTIFY changed)
  Q_PROPERTY(QString errorText READ errorText NOTIFY changed)
  Q_PROPERTY(QString name READ name NOTIFY changed)
  Q_PROPERTY(QString description READ description NOTIFY changed)
  Q_PROPERTY(QString count READ count NOTIFY changed)
  Q_PROPERTY(bool pink READ pink CONSTANT)
  Q_PROPERTY(QString icon READ icon CONSTANT)
  Q_PROPERTY(QVariantList articles READ articles NOTIFY changed)

 public:
  DocsCategoryController(SupportProvider& provider, AppNavigator& navigator, QString slug, QObject* parent = nullptr);
  ~DocsCategoryController() override;

  // "getting-started" gives "Getting Started"; "vpn--setup" gives "Vpn  Setup".
  static QString formatSlug(const QString& slug);

  QString language() const { return m_language.name(); }
  void setLanguage(const QString& language);
  QString view() const;
  QString errorText() const;
  QString name() const;
  QString description() const;
  QString count() const;
  bool pink() const { return m_slug == QLatin1String("troubleshoot"); }
  QString icon() const;
  QVariantList articles() const;

  QCoro::Task<void> load();
  Q_INVOKABLE void start() { load(); }
  Q_INVOKABLE void openArticle(const QString& slug);
  Q_INVOKABLE void back();

 signals:
  void changed();

 private:
  SupportProvider& m_provider;
  AppNavigator& m_navigator;
  const QString m_slug;
  ScreenTexts m_language;
  bool m_loading = true;
  std::optional<QString> m_error;
  QList<DocsHelpArticleSummary> m_articles;
  Lifetime m_lifetime;
};

}  // namespace brelmx

#pragma once

#include <QCoroTask>
#include <QObject>
#include <QtQml/qqmlregistration.h>
#include <QVariantList>

#include "core/utils/lifetime.h"
#include "features/support/screens/screen_texts.h"

namespace brelmx {

class AppNavigator;
class SupportProvider;
struct HelpCategory;

// The help centre's home: the backend's featured articles and categories, or the results of
// the search text the provider holds (one text shared with the hub's documentation search).
class HelpCenterController : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("made by SupportFeature")
  Q_PROPERTY(QString language READ language WRITE setLanguage NOTIFY changed)
  // Any search text, spaces included, shows the results alone.
  Q_PROPERTY(bool searchMode READ searchMode NOTIFY changed)
  Q_PROPERTY(QString searchText READ searchText NOTIFY changed)
  // "loading", "empty" or "list".
  Q_PROPERTY(QString categoriesView READ categoriesView NOTIFY changed)
  Q_PROPERTY(QVariantList categories READ categories NOTIFY changed)
  Q_PROPERTY(QVariantList featured READ featured NOTIFY changed)
  Q_PROPERTY(QVariantList results READ results NOTIFY changed)
  Q_PROPERTY(bool noResults READ noResults NOTIFY changed)
  Q_PROPERTY(bool refreshing READ refreshing NOTIFY changed)

 public:
  HelpCenterController(SupportProvider& provider, AppNavigator& navigator, QObject* parent = nullptr);
  ~HelpCenterController() override;

  // The icon of a category's icon word, an asset path.
  static QString categoryIcon(const HelpCategory& category);

  QString language() const { return m_language.name(); }
  void setLanguage(const QString& language);
  bool searchMode() const;
  QString searchText() const;
  QString categoriesView() const;
  QVariantList categories() const;
  QVariantList featured() const;
  QVariantList results() const;
  bool noResults() const;
  bool refreshing() const { return m_refreshing; }

  // Opening: the categories and the featured articles side by side, unless the provider holds
  // categories already.
  Q_INVOKABLE void start();
  Q_INVOKABLE void refresh() { reload(); }
  QCoro::Task<void> reload();
  Q_INVOKABLE void search(const QString& text);
  Q_INVOKABLE void openCategory(const QString& slug);
  Q_INVOKABLE void openArticle(const QString& slug);
  Q_INVOKABLE void chooseTab(const QString& tab);
  Q_INVOKABLE void back();

 signals:
  void changed();

 private:
  SupportProvider& m_provider;
  AppNavigator& m_navigator;
  ScreenTexts m_language;
  bool m_refreshing = false;
  Lifetime m_lifetime;
};

}  // namespace brelmx

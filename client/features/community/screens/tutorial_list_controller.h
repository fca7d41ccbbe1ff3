#pragma once

#include <QCoroTask>
#include <QObject>
#include <QtQml/qqmlregistration.h>
#include <QVariantList>
#include <optional>

#include "core/utils/lifetime.h"
#include "presentation/localization/screen_language.h"

namespace brelmx {
class AppNavigator;
}

namespace brelmx::community {

class CommunityProvider;

// The video tutorial catalogue: five category chips, the search text as submitted and the grid
// of one page. Thumbnails are offered only from https addresses; any other shows the placeholder.
class TutorialListController : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("made by CommunityFeature")
  Q_PROPERTY(QString language READ language WRITE setLanguage NOTIFY changed)
  // `tutorialCategoryChip`s.
  Q_PROPERTY(QVariantList categoryChips READ categoryChips NOTIFY changed)
  // "loading", "empty" or "grid".
  Q_PROPERTY(QString view READ view NOTIFY changed)
  // `tutorialCard`s.
  Q_PROPERTY(QVariantList tutorials READ tutorials NOTIFY changed)
  Q_PROPERTY(bool refreshing READ refreshing NOTIFY changed)

 public:
  TutorialListController(CommunityProvider& provider, AppNavigator& navigator, QObject* parent = nullptr);
  ~TutorialListController() override;

  QString language() const { return m_language.name(); }
  void setLanguage(const QString& language);
  QVariantList categoryChips() const;
  QString view() const;
  QVariantList tutorials() const;
  bool refreshing() const { return m_refreshing; }

  Q_INVOKABLE void start();
  // 0 is "All"; the search text stays in the field but is not sent.
  Q_INVOKABLE void selectCategory(int index);
  Q_INVOKABLE void submitSearch(const QString& text);
  Q_INVOKABLE void clearSearch();
  Q_INVOKABLE void refresh(const QString& text) { reload(text); }
  Q_INVOKABLE void openTutorial(const QString& id);
  Q_INVOKABLE void back();

  QCoro::Task<void> reload(QString text);

 signals:
  void changed();

 private:
  CommunityProvider& m_provider;
  AppNavigator& m_navigator;
  ScreenLanguage m_language;
  std::optional<QString> m_category;
  bool m_refreshing = false;
  Lifetime m_lifetime;
};

}  // namespace brelmx::community

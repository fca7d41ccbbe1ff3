#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>
#include <QVariantList>

#include "presentation/localization/screen_language.h"

namespace brelmx {
class AppNavigator;
}

namespace brelmx::community {

class CommunityProvider;

// The community search page: the server's search of one page by the submitted text, shown as
// the feed's cards. It only replaces the provider's filter; closing it restores nothing.
class CommunitySearch : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("made by CommunityScreenController")
  // "suggestions" while typing, "enterTerm" for an empty submit, then "loading", "noResults" or
  // "results" as the provider stands.
  Q_PROPERTY(QString view READ view NOTIFY changed)
  Q_PROPERTY(QString noResultsText READ noResultsText NOTIFY changed)
  // `communityPostCard`s.
  Q_PROPERTY(QVariantList results READ results NOTIFY changed)

 public:
  CommunitySearch(CommunityProvider& provider, AppNavigator& navigator, const QString& language,
                  QObject* parent = nullptr);

  QString view() const;
  QString noResultsText() const;
  QVariantList results() const;

  Q_INVOKABLE void queryEdited();
  // The clear button: with results shown, the empty text's prompt takes their place.
  Q_INVOKABLE void clearQuery();
  // An empty text sends nothing.
  Q_INVOKABLE void submit(const QString& query);
  Q_INVOKABLE void openPost(const QString& id);

 signals:
  void changed();

 private:
  CommunityProvider& m_provider;
  AppNavigator& m_navigator;
  ScreenLanguage m_language;
  bool m_submitted = false;
  QString m_query;
};

}  // namespace brelmx::community

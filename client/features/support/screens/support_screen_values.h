#pragma once

#include <QString>
#include <QtQmlIntegration/qqmlintegration.h>

namespace brelmx {

// A documentation article to open: a search result, an article of a category, a related one.
// Related articles have no summary.
struct SupportArticleLink {
  Q_GADGET
  QML_VALUE_TYPE(supportArticleLink)
  Q_PROPERTY(QString slug MEMBER slug CONSTANT)
  Q_PROPERTY(QString title MEMBER title CONSTANT)
  Q_PROPERTY(QString summary MEMBER summary CONSTANT)

 public:
  QString slug;
  QString title;
  QString summary;
  bool operator==(const SupportArticleLink&) const = default;
};

// A category card of the support hub or the help centre; the help centre's are never pink.
struct SupportCategoryCard {
  Q_GADGET
  QML_VALUE_TYPE(supportCategoryCard)
  Q_PROPERTY(QString slug MEMBER slug CONSTANT)
  Q_PROPERTY(QString name MEMBER name CONSTANT)
  Q_PROPERTY(QString description MEMBER description CONSTANT)
  Q_PROPERTY(QString icon MEMBER icon CONSTANT)
  // The count of articles, as the card shows it.
  Q_PROPERTY(QString count MEMBER count CONSTANT)
  Q_PROPERTY(bool pink MEMBER pink CONSTANT)

 public:
  QString slug;
  QString name;
  QString description;
  QString icon;
  QString count;
  bool pink = false;
  bool operator==(const SupportCategoryCard&) const = default;
};

// A popular article of the support hub, pink and lime in turn.
struct SupportPopularArticle {
  Q_GADGET
  QML_VALUE_TYPE(supportPopularArticle)
  Q_PROPERTY(QString slug MEMBER slug CONSTANT)
  Q_PROPERTY(QString title MEMBER title CONSTANT)
  Q_PROPERTY(QString category MEMBER category CONSTANT)
  Q_PROPERTY(bool featured MEMBER featured CONSTANT)
  Q_PROPERTY(bool pink MEMBER pink CONSTANT)

 public:
  QString slug;
  QString title;
  QString category;
  bool featured = false;
  bool pink = false;
  bool operator==(const SupportPopularArticle&) const = default;
};

// A help-centre article of a list: a featured one, one of a category or a search result. The
// search results carry no summary and no share of helpful votes; only they carry the views.
struct HelpArticleRow {
  Q_GADGET
  QML_VALUE_TYPE(helpArticleRow)
  Q_PROPERTY(QString slug MEMBER slug CONSTANT)
  Q_PROPERTY(QString title MEMBER title CONSTANT)
  Q_PROPERTY(QString summary MEMBER summary CONSTANT)
  // The reading time, as the row shows it.
  Q_PROPERTY(QString minutes MEMBER minutes CONSTANT)
  // Empty when no vote found it helpful.
  Q_PROPERTY(QString helpful MEMBER helpful CONSTANT)
  Q_PROPERTY(QString views MEMBER views CONSTANT)

 public:
  QString slug;
  QString title;
  QString summary;
  QString minutes;
  QString helpful;
  QString views;
  bool operator==(const HelpArticleRow&) const = default;
};

}  // namespace brelmx

#pragma once

#include <QString>
#include <QStringList>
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

// A level of the status page: the overall one, a component's or a region's. Its colour role is
// "lime", "pink" or "red"; only regions carry a load, with its own role.
struct StatusLevelRow {
  Q_GADGET
  QML_VALUE_TYPE(statusLevelRow)
  Q_PROPERTY(QString label MEMBER label CONSTANT)
  Q_PROPERTY(QString tone MEMBER tone CONSTANT)
  Q_PROPERTY(QString icon MEMBER icon CONSTANT)
  Q_PROPERTY(QString name MEMBER name CONSTANT)
  Q_PROPERTY(QString message MEMBER message CONSTANT)
  Q_PROPERTY(QString load MEMBER load CONSTANT)
  Q_PROPERTY(QString loadTone MEMBER loadTone CONSTANT)

 public:
  QString label;
  QString tone;
  QString icon;
  QString name;
  QString message;
  QString load;
  QString loadTone;
  bool operator==(const StatusLevelRow&) const = default;
};

// An incident of the status page.
struct StatusIncidentCard {
  Q_GADGET
  QML_VALUE_TYPE(statusIncidentCard)
  Q_PROPERTY(QString status MEMBER status CONSTANT)
  Q_PROPERTY(QString tone MEMBER tone CONSTANT)
  Q_PROPERTY(QString updated MEMBER updated CONSTANT)
  Q_PROPERTY(QString title MEMBER title CONSTANT)
  Q_PROPERTY(QString description MEMBER description CONSTANT)
  // The latest update's message; empty for none.
  Q_PROPERTY(QString latest MEMBER latest CONSTANT)
  Q_PROPERTY(QStringList regions MEMBER regions CONSTANT)

 public:
  QString status;
  QString tone;
  QString updated;
  QString title;
  QString description;
  QString latest;
  QStringList regions;
  bool operator==(const StatusIncidentCard&) const = default;
};

// A status chip of the ticket list; its accent is a colour role.
struct TicketFilterChip {
  Q_GADGET
  QML_VALUE_TYPE(ticketFilterChip)
  Q_PROPERTY(QString label MEMBER label CONSTANT)
  Q_PROPERTY(QString accent MEMBER accent CONSTANT)
  Q_PROPERTY(bool selected MEMBER selected CONSTANT)

 public:
  QString label;
  QString accent;
  bool selected = false;
  bool operator==(const TicketFilterChip&) const = default;
};

// A card of the ticket list. Only a high or urgent ticket names its priority; the others leave
// the priority's fields empty.
struct TicketCard {
  Q_GADGET
  QML_VALUE_TYPE(ticketCard)
  // A double, as the QML hands it back: Qt 6.4's qmllint has no type for a qint64.
  Q_PROPERTY(double id MEMBER id CONSTANT)
  Q_PROPERTY(QString number MEMBER number CONSTANT)
  Q_PROPERTY(QString subject MEMBER subject CONSTANT)
  Q_PROPERTY(QString tone MEMBER tone CONSTANT)
  Q_PROPERTY(QString status MEMBER status CONSTANT)
  // Empty for none.
  Q_PROPERTY(QString replies MEMBER replies CONSTANT)
  Q_PROPERTY(QString date MEMBER date CONSTANT)
  Q_PROPERTY(bool unread MEMBER unread CONSTANT)
  Q_PROPERTY(QString category MEMBER category CONSTANT)
  Q_PROPERTY(QString categoryIcon MEMBER categoryIcon CONSTANT)
  Q_PROPERTY(QString priority MEMBER priority CONSTANT)
  Q_PROPERTY(QString priorityTone MEMBER priorityTone CONSTANT)
  Q_PROPERTY(QString priorityIcon MEMBER priorityIcon CONSTANT)

 public:
  double id = 0;
  QString number;
  QString subject;
  QString tone;
  QString status;
  QString replies;
  QString date;
  bool unread = false;
  QString category;
  QString categoryIcon;
  QString priority;
  QString priorityTone;
  QString priorityIcon;
  bool operator==(const TicketCard&) const = default;
};

// A message of a ticket's conversation: the user's description first, then the replies.
struct TicketMessageRow {
  Q_GADGET
  QML_VALUE_TYPE(ticketMessageRow)
  Q_PROPERTY(QString content MEMBER content CONSTANT)
  Q_PROPERTY(bool mine MEMBER mine CONSTANT)
  Q_PROPERTY(QString author MEMBER author CONSTANT)
  Q_PROPERTY(bool staff MEMBER staff CONSTANT)
  Q_PROPERTY(QString time MEMBER time CONSTANT)

 public:
  QString content;
  bool mine = false;
  QString author;
  bool staff = false;
  QString time;
  bool operator==(const TicketMessageRow&) const = default;
};

// A guide the troubleshooter offers: its category's name, the estimate and the success rate as
// the card shows them.
struct TroubleshootFlowCard {
  Q_GADGET
  QML_VALUE_TYPE(troubleshootFlowCard)
  Q_PROPERTY(QString title MEMBER title CONSTANT)
  Q_PROPERTY(QString description MEMBER description CONSTANT)
  Q_PROPERTY(QString category MEMBER category CONSTANT)
  Q_PROPERTY(QString minutes MEMBER minutes CONSTANT)
  Q_PROPERTY(QString rate MEMBER rate CONSTANT)

 public:
  QString title;
  QString description;
  QString category;
  QString minutes;
  QString rate;
  bool operator==(const TroubleshootFlowCard&) const = default;
};

}  // namespace brelmx

/*
 * Maps the ticket and article enumerations to their wire words and the ticket ones to translated
 * labels. Each enumeration has one table that serves both directions, so a word is spelled in one
 * place. Incoming text is brought to the table's letter case before the search, while outgoing
 * words are taken from the table unchanged.
 */
#include "features/support/records/ticket_enums.h"

#include <array>
#include <utility>

#include "app_localizations.h"

namespace brelmx {

namespace {

// Each entry names its enumerator, so the order here is free and need not follow the declaration.
constexpr std::array<std::pair<TicketStatus, const char*>, 6> kStatusWords{{
    {TicketStatus::open, "OPEN"},
    {TicketStatus::inProgress, "IN_PROGRESS"},
    {TicketStatus::waitingCustomer, "WAITING_CUSTOMER"},
    {TicketStatus::waitingStaff, "WAITING_STAFF"},
    {TicketStatus::resolved, "RESOLVED"},
    {TicketStatus::closed, "CLOSED"},
}};

constexpr std::array<std::pair<TicketPriority, const char*>, 4> kPriorityWords{{
    {TicketPriority::low, "LOW"},
    {TicketPriority::medium, "MEDIUM"},
    {TicketPriority::high, "HIGH"},
    {TicketPriority::urgent, "URGENT"},
}};

constexpr std::array<std::pair<ArticleStatus, const char*>, 3> kArticleWords{{
    {ArticleStatus::draft, "draft"},
    {ArticleStatus::published, "published"},
    {ArticleStatus::archived, "archived"},
}};

// Finds the word by searching for the value; one without an entry gives a null string.
template <typename Enum, std::size_t N>
QString wordOf(const std::array<std::pair<Enum, const char*>, N>& table, Enum value) {
  for (const auto& [entry, word] : table) {
    if (entry == value) return QString::fromLatin1(word);
  }
  return {};
}

// The inverse search. It compares exactly, so the caller must pass the word in the table's own
// letter case.
template <typename Enum, std::size_t N>
Enum valueOf(const std::array<std::pair<Enum, const char*>, N>& table, const QString& word, Enum fallback) {
  for (const auto& [entry, known] : table) {
    if (word == QLatin1String(known)) return entry;
  }
  return fallback;
}

}  // namespace

TicketStatus ticketStatusFromString(const std::optional<QString>& text) {
  // "in_progress" becomes "IN_PROGRESS" and is found. Missing text becomes an empty string, which
  // matches no entry and so takes the fallback.
  return valueOf(kStatusWords, text.value_or(QString()).toUpper(), TicketStatus::open);
}

TicketPriority ticketPriorityFromString(const std::optional<QString>& text) {
  return valueOf(kPriorityWords, text.value_or(QString()).toUpper(), TicketPriority::medium);
}

ArticleStatus articleStatusFromString(const std::optional<QString>& text) {
  // Lowered, not raised as above, because the article words are stored in lower case: "Published"
  // is found as "published".
  return valueOf(kArticleWords, text.value_or(QString()).toLower(), ArticleStatus::draft);
}

QString wireWord(TicketStatus status) { return wordOf(kStatusWords, status); }
QString wireWord(TicketPriority priority) { return wordOf(kPriorityWords, priority); }
QString wireWord(ArticleStatus status) { return wordOf(kArticleWords, status); }

QString localizedName(TicketStatus status, const l10n::AppLocalizations& texts) {
  // Without a default label, compilers can warn when a new enumerator has no case here.
  switch (status) {
    case TicketStatus::open:
      return texts.ticketStatusOpen();
    case TicketStatus::inProgress:
      return texts.ticketStatusInProgress();
    case TicketStatus::waitingCustomer:
      return texts.ticketStatusWaitingCustomer();
    case TicketStatus::waitingStaff:
      return texts.ticketStatusWaitingStaff();
    case TicketStatus::resolved:
      return texts.ticketStatusResolved();
    case TicketStatus::closed:
      return texts.ticketStatusClosed();
  }
  // Reached only by a value outside the enumeration, which gets a null string as its label.
  return {};
}

QString localizedName(TicketPriority priority, const l10n::AppLocalizations& texts) {
  switch (priority) {
    case TicketPriority::low:
      return texts.ticketPriorityLow();
    case TicketPriority::medium:
      return texts.ticketPriorityMedium();
    case TicketPriority::high:
      return texts.ticketPriorityHigh();
    case TicketPriority::urgent:
      return texts.ticketPriorityUrgent();
  }
  return {};
}

}  // namespace brelmx

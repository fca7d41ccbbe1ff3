#pragma once

#include <QString>
#include <optional>

namespace brelmx {

namespace l10n {
class AppLocalizations;
}

// The states of a support ticket, in their declared order; on the wire as upper-case words.
enum class TicketStatus { open, inProgress, waitingCustomer, waitingStaff, resolved, closed };
enum class TicketPriority { low, medium, high, urgent };
enum class ArticleStatus { draft, published, archived };

// Upper-cased before the comparison; anything unknown (or nothing) is `open`.
TicketStatus ticketStatusFromString(const std::optional<QString>& text);
// Upper-cased; anything but LOW, HIGH and URGENT is `medium`.
TicketPriority ticketPriorityFromString(const std::optional<QString>& text);
// Lower-cased; anything but published and archived is `draft`.
ArticleStatus articleStatusFromString(const std::optional<QString>& text);

QString wireWord(TicketStatus status);
QString wireWord(TicketPriority priority);
QString wireWord(ArticleStatus status);

QString localizedName(TicketStatus status, const l10n::AppLocalizations& texts);
QString localizedName(TicketPriority priority, const l10n::AppLocalizations& texts);

}  // namespace brelmx

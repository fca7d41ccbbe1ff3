/*
 * Maps the engine's state and values to the words, image paths and colour role names that the home
 * page shows. The functions keep nothing between calls: HomeController passes in the current
 * values and the localized texts, so equal input gives equal output. Header and status card have
 * separate functions because they word some states differently. Failure messages, durations and
 * region names are turned into readable text here too.
 */
#include "presentation/screens/home/home_format.h"

#include <QRegularExpression>
#include <algorithm>
#include <initializer_list>
#include <QStringList>

#include "app_localizations.h"
#include "presentation/screens/servers/server_list_controller.h"
#include "rtl_helper.h"

namespace brelmx {

// Six connection states become five: reconnecting is drawn as connecting. The switch has no
// default, so a compiler that checks enum switches can point out a state added later.
ConnectionStatus HomeFormat::indicatorStatus(ConnectionState state) {
  switch (state) {
    case ConnectionState::connected:
      return ConnectionStatus::connected;
    case ConnectionState::connecting:
    case ConnectionState::reconnecting:
      return ConnectionStatus::connecting;
    case ConnectionState::disconnecting:
      return ConnectionStatus::disconnecting;
    case ConnectionState::error:
      return ConnectionStatus::error;
    case ConnectionState::disconnected:
      break;
  }
  return ConnectionStatus::disconnected;
}

// Connected and error have one image for both themes; only the connecting and idle images have a
// light variant. Disconnected in the light theme gives assets/logo/brelm-idle-light.svg, in the
// dark theme the same path without -light. Disconnecting shares the connecting image.
QString HomeFormat::emblemAsset(ConnectionStatus status, bool dark) {
  const QString light = dark ? QString() : QStringLiteral("-light");
  switch (status) {
    case ConnectionStatus::connected:
      return QStringLiteral("assets/logo/brelm-connected.svg");
    case ConnectionStatus::connecting:
    case ConnectionStatus::disconnecting:
      return QStringLiteral("assets/logo/brelm-connecting%1.svg").arg(light);
    case ConnectionStatus::error:
      return QStringLiteral("assets/logo/brelm-state-error.svg");
    case ConnectionStatus::disconnected:
      break;
  }
  return QStringLiteral("assets/logo/brelm-idle%1.svg").arg(light);
}

QString HomeFormat::headerStatusText(ConnectionState state, const l10n::AppLocalizations& l) {
  switch (state) {
    case ConnectionState::connected:
      return l.connected();
    case ConnectionState::connecting:
    case ConnectionState::reconnecting:
      return l.connectingVpn();
    case ConnectionState::disconnecting:
      return l.disconnectingVpn();
    // Covers the error state as well: the header then only says that there is no connection, and
    // the failure itself is left to statusText and subtitle.
    default:
      return l.notConnected();
  }
}

QString HomeFormat::headerDotRole(ConnectionState state) {
  if (state == ConnectionState::connected) return QStringLiteral("accent");
  if (state == ConnectionState::connecting || state == ConnectionState::reconnecting ||
      state == ConnectionState::disconnecting) {
    return QStringLiteral("neutral");
  }
  return QStringLiteral("dim");
}

std::optional<QString> HomeFormat::formattedServerLocation(const std::optional<QString>& countryName,
                                                           const std::optional<QString>& cityName,
                                                           const std::optional<QString>& serverName,
                                                           const std::optional<QString>& serverIp,
                                                           const l10n::AppLocalizations& l) {
  if (!countryName && !cityName && !serverName) return std::nullopt;
  QStringList parts;
  // A name of up to three characters is left out, so a bare code such as DE does not pass for a
  // country name.
  if (countryName && countryName->size() > 3) parts << *countryName;
  // For a city state both names can be equal; Singapore is then shown once and not twice.
  if (cityName && !cityName->isEmpty() && cityName != countryName) parts << *cityName;
  if (!parts.isEmpty()) return parts.join(l.listSeparator());
  // Reached when neither name could be used. The address goes before the server's name.
  return serverIp ? serverIp : serverName;
}

QString HomeFormat::headerLocationLine(ConnectionState state, const std::optional<QString>& formattedLocation,
                                       const l10n::AppLocalizations& l) {
  if (state == ConnectionState::connected && formattedLocation) return *formattedLocation;
  if (state == ConnectionState::connecting || state == ConnectionState::reconnecting) return l.pleaseWait();
  return l.tapToggleToConnect();
}

QString HomeFormat::statusText(ConnectionState state, const l10n::AppLocalizations& l) {
  switch (state) {
    case ConnectionState::connecting:
      return l.connectingVpn();
    case ConnectionState::connected:
      return l.protected_();
    case ConnectionState::disconnecting:
      return l.disconnectingVpn();
    case ConnectionState::reconnecting:
      return l.reconnectingVpn();
    case ConnectionState::error:
      return l.connectionFailed();
    case ConnectionState::disconnected:
      break;
  }
  return l.notProtected();
}

QString HomeFormat::statusRole(ConnectionState state) {
  switch (state) {
    case ConnectionState::connected:
      return QStringLiteral("accent");
    case ConnectionState::error:
      return QStringLiteral("danger");
    case ConnectionState::disconnected:
      return QStringLiteral("dim");
    // Covers connecting, reconnecting and disconnecting, the states that are on their way to
    // another.
    default:
      return QStringLiteral("neutral");
  }
}

QString HomeFormat::subtitle(ConnectionState state, const std::optional<BrelmXServer>& currentServer,
                             const std::optional<TrafficVerificationResult>& verification,
                             VerificationStatus verificationStatus, const std::optional<QString>& errorMessage,
                             const l10n::AppLocalizations& l) {
  if (state == ConnectionState::connected && currentServer) {
    // The address the traffic check found goes before everything else, even if the status still
    // says verifying. The server's own address is the last resort, also after a check that found
    // none.
    if (verification && verification->vpnIp) return *verification->vpnIp;
    if (verificationStatus == VerificationStatus::verifying) return l.verifyingConnection();
    return currentServer->ipAddress;
  }
  if (state == ConnectionState::connecting || state == ConnectionState::reconnecting) {
    return l.establishingSecureTunnel();
  }
  if (state != ConnectionState::error) return l.tapToggleToConnect();
  // Without a message from the engine the general error text is used; with one, failureText picks
  // a localized text, so the raw message does not appear here.
  return errorMessage ? failureText(*errorMessage, l) : l.error();
}

// The first matching group wins, so the order counts. "network is unreachable" also contains
// "unreachable" from the server group and must be tested earlier; "dial tcp: i/o timeout" is
// reported as a timeout because that test comes before "dial tcp". A message that matches no group
// gets the generic text.
QString HomeFormat::failureText(const QString& engineMessage, const l10n::AppLocalizations& l) {
  const auto mentions = [&engineMessage](std::initializer_list<const char*> marks) {
    return std::any_of(marks.begin(), marks.end(), [&engineMessage](const char* mark) {
      return engineMessage.contains(QLatin1String(mark), Qt::CaseInsensitive);
    });
  };
  if (mentions({"authentication token", "authentication failed", "please login", "401", "unauthor"}))
    return l.errorSessionExpired();
  if (mentions({"network is unreachable", "no network", "host not found", "could not resolve", "no such host"}))
    return l.errorNetworkConnection();
  if (mentions({"timed out", "timeout"})) return l.errorRequestTimeout();
  if (mentions({"refused", "unreachable", "no route", "dial tcp", "503", "502", "500"})) return l.errorServerError();
  return l.errorGeneric();
}

// Expects zero or more seconds. For 3725 the hours are 1, the minutes 62 - 60 = 2 and the seconds
// 3725 - 3720 = 5. Once there are hours, the smaller units are shown even when they are 0, so 3600
// gives 1, 0 and 0.
QString HomeFormat::formatDuration(qint64 seconds, const QString& languageCode, const l10n::AppLocalizations& l) {
  const qint64 h = seconds / 3600;
  const qint64 m = seconds / 60 - 60 * h;
  const qint64 s = seconds - 60 * (seconds / 60);
  const auto number = [&](qint64 n) { return ui::RtlHelper::formatNumber(languageCode, n); };
  if (h >= 1) {
    return number(h) + l.hourAbbrev() + QLatin1Char(' ') + number(m) + l.minuteAbbrev() + QLatin1Char(' ') + number(s) +
           l.secondAbbrev();
  }
  if (m >= 1) return number(m) + l.minuteAbbrev() + QLatin1Char(' ') + number(s) + l.secondAbbrev();
  return number(s) + l.secondAbbrev();
}

// Each bound belongs to the weaker level: 49 ms is accent, 50 neutral, 100 warning and 200 danger.
QString HomeFormat::signalRole(const std::optional<int>& latencyMs) {
  if (!latencyMs) return QStringLiteral("dim");
  if (*latencyMs < 50) return QStringLiteral("accent");
  if (*latencyMs < 100) return QStringLiteral("neutral");
  if (*latencyMs < 200) return QStringLiteral("warning");
  return QStringLiteral("danger");
}

QString HomeFormat::locationText(const BrelmXServer& server, const l10n::AppLocalizations& l) {
  // The list's rules, except that a bare region is shown as words.
  const QString text = ServerListController::locationText(server, l);
  // Equal texts mean that the list's rules came down to the raw region; any other text is kept
  // unchanged.
  if (server.region && !server.region->isEmpty() && text == *server.region) return readableRegion(*server.region);
  return text;
}

// Puts spaces where a lower-case letter meets a capital and where a letter meets a digit, then
// capitalizes each word: usEast1 becomes "us East 1" and then "Us East 1".
QString HomeFormat::readableRegion(const QString& region) {
  static const QRegularExpression lowerUpper(QStringLiteral("([a-z])([A-Z])"));
  static const QRegularExpression letterDigit(QStringLiteral("([A-Za-z])([0-9])"));
  // Matches the empty place before a capital, so the split removes no character. It also parts a
  // digit from a following capital, which the two patterns above do not: east1West ends as "East 1
  // West".
  static const QRegularExpression beforeCapital(QStringLiteral("(?=[A-Z])"));
  QString spaced = region;
  spaced.replace(lowerUpper, QStringLiteral("\\1 \\2"));
  spaced.replace(letterDigit, QStringLiteral("\\1 \\2"));
  QStringList words;
  for (const QString& piece : spaced.split(beforeCapital)) {
    // Skipping empty parts matters when the region begins with a capital: the split then yields an
    // empty first piece, which must not become a word.
    for (const QString& word : piece.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
      words << word.left(1).toUpper() + word.mid(1);
    }
  }
  return words.join(QLatin1Char(' '));
}

}  // namespace brelmx

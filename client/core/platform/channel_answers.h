#pragma once

#include <QString>
#include <QVariant>
#include <QVariantMap>

namespace brelmx {

// How the channel wrappers read the host's answers and events.
struct ChannelAnswers {
  // A map whose "error" is a non-empty text throws PlainException with that text.
  static bool wireGuardConnected(const QVariant& answer);
  static bool vlessConnected(const QVariant& answer);
  static bool brelmConnectConnected(const QVariant& answer);
  static bool sshSucceeded(const QVariant& answer);
  static bool disconnected(const QVariant& answer);

  // Exactly "bytesSent", "bytesReceived" (0 when absent) and "state" (empty when absent).
  static QVariantMap statistics(const QVariant& answer);
  static QVariantMap zeroStatistics();

  // A text event as it is, a map's "state" text, "unknown" for anything else.
  static QString stateText(const QVariant& event);
  // As stateText, but what has no state text is given in its text form.
  static QString sshStateText(const QVariant& event);
  // The VLESS diagnostic lines: a text as it is, a list joined by line feeds, null as
  // "No logs available".
  static QString debugLines(const QVariant& answer);
  // Any channel value in its text form (a map or list as compact JSON).
  static QString textForm(const QVariant& value);
  // Whether a channel value is a map.
  static bool isMap(const QVariant& value);
};

}  // namespace brelmx

/*
 * Turns the loosely typed values the host sends back into booleans, statistics and display texts.
 * The connect and disconnect readers take a bare boolean as the whole answer and otherwise look
 * into a map, giving false for other types; they differ in which keys they trust and in what
 * order. The text readers fall back on one shared conversion for values with no fixed shape.
 * Nothing here keeps state, so the functions can be called in any order and passed as plain
 * function pointers.
 */
#include "core/platform/channel_answers.h"

#include <QJsonDocument>

#include "core/error/plain_exception.h"

namespace brelmx {

namespace {

bool isBool(const QVariant& v) { return v.typeId() == QMetaType::Bool; }
bool isText(const QVariant& v) { return v.typeId() == QMetaType::QString; }
// Strict on type: the text "true" or the number 1 under the key counts as false, as does an absent
// key.
bool isTrue(const QVariantMap& map, const char* key) {
  const QVariant v = map.value(QLatin1String(key));
  return isBool(v) && v.toBool();
}
bool textIs(const QVariantMap& map, const char* key, const char* text) {
  const QVariant v = map.value(QLatin1String(key));
  return isText(v) && v.toString() == QLatin1String(text);
}
// The conversion's own flag decides, so an absent key or a text such as "n/a" gives 0, while the
// text "42" still gives 42.
qint64 integerOf(const QVariantMap& map, const char* key) {
  bool ok = false;
  const qint64 value = map.value(QLatin1String(key)).toLongLong(&ok);
  return ok ? value : 0;
}

}  // namespace

bool ChannelAnswers::wireGuardConnected(const QVariant& answer) {
  if (isBool(answer)) return answer.toBool();
  if (!isMap(answer)) return false;
  const QVariantMap map = answer.toMap();
  const QVariant error = map.value(QStringLiteral("error"));
  // Checked before the success keys, so a map with both "success" true and an error text throws
  // instead of reporting a connection. An empty error text counts as no error.
  if (isText(error) && !error.toString().isEmpty()) throw PlainException(error.toString());
  return isTrue(map, "success") || textIs(map, "state", "connected");
}

// The state text outranks "success": {"success": true, "state": "connecting"} gives false, since
// the tunnel is not up yet. Only a map with neither of the two states is judged by "success".
bool ChannelAnswers::vlessConnected(const QVariant& answer) {
  if (isBool(answer)) return answer.toBool();
  if (!isMap(answer)) return false;
  const QVariantMap map = answer.toMap();
  if (textIs(map, "state", "connected")) return true;
  if (textIs(map, "state", "connecting")) return false;
  return isTrue(map, "success");
}

bool ChannelAnswers::brelmConnectConnected(const QVariant& answer) {
  if (isBool(answer)) return answer.toBool();
  if (!isMap(answer)) return false;
  const QVariantMap map = answer.toMap();
  return isTrue(map, "success") || textIs(map, "state", "connected");
}

bool ChannelAnswers::sshSucceeded(const QVariant& answer) {
  if (isBool(answer)) return answer.toBool();
  return isMap(answer) && isTrue(answer.toMap(), "success");
}

bool ChannelAnswers::disconnected(const QVariant& answer) {
  if (isBool(answer)) return answer.toBool();
  if (!isMap(answer)) return false;
  const QVariantMap map = answer.toMap();
  return isTrue(map, "success") || textIs(map, "state", "disconnected");
}

QVariantMap ChannelAnswers::statistics(const QVariant& answer) {
  // A value that is not a map converts to an empty one, which is how zeroStatistics gets its zeros
  // and empty state from the same code.
  const QVariantMap map = answer.toMap();
  const QVariant state = map.value(QStringLiteral("state"));
  return {{QStringLiteral("bytesSent"), integerOf(map, "bytesSent")},
          {QStringLiteral("bytesReceived"), integerOf(map, "bytesReceived")},
          {QStringLiteral("state"), isText(state) ? state.toString() : QString()}};
}

QVariantMap ChannelAnswers::zeroStatistics() { return statistics(QVariant()); }

QString ChannelAnswers::stateText(const QVariant& event) {
  if (isText(event)) return event.toString();
  const QVariant state = event.toMap().value(QStringLiteral("state"));
  if (isMap(event) && isText(state)) return state.toString();
  return QStringLiteral("unknown");
}

QString ChannelAnswers::sshStateText(const QVariant& event) {
  if (isText(event)) return event.toString();
  if (isMap(event)) {
    const QVariantMap map = event.toMap();
    // Tests for the key, not for a text: a state of 3 gives "3" and a null state gives "null",
    // where stateText would give "unknown". A map without the key is written out whole by the last
    // line.
    if (map.contains(QStringLiteral("state"))) return textForm(map.value(QStringLiteral("state")));
  }
  return textForm(event);
}

QString ChannelAnswers::debugLines(const QVariant& answer) {
  if (answer.isNull()) return QStringLiteral("No logs available");
  if (answer.typeId() == QMetaType::QStringList) return answer.toStringList().join(QLatin1Char('\n'));
  if (answer.typeId() == QMetaType::QVariantList) {
    QStringList lines;
    // Entries may be of mixed types, so each is converted by itself; a null entry becomes a line
    // reading "null".
    for (const QVariant& line : answer.toList()) lines.append(textForm(line));
    return lines.join(QLatin1Char('\n'));
  }
  return textForm(answer);
}

QString ChannelAnswers::textForm(const QVariant& value) {
  // Must come first: an invalid QVariant would otherwise reach toString and give an empty text.
  if (value.isNull()) return QStringLiteral("null");
  if (isMap(value) || value.typeId() == QMetaType::QVariantList) {
    return QString::fromUtf8(QJsonDocument::fromVariant(value).toJson(QJsonDocument::Compact));
  }
  if (isBool(value)) return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
  return value.toString();
}

bool ChannelAnswers::isMap(const QVariant& value) { return value.typeId() == QMetaType::QVariantMap; }

}  // namespace brelmx

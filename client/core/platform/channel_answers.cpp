#include "core/platform/channel_answers.h"

#include "core/error/plain_exception.h"

namespace brelmx {

namespace {

bool isMap(const QVariant& v) { return v.typeId() == QMetaType::QVariantMap; }
bool isBool(const QVariant& v) { return v.typeId() == QMetaType::Bool; }
bool isTrue(const QVariantMap& map, const char* key) {
  const QVariant v = map.value(QLatin1String(key));
  return isBool(v) && v.toBool();
}
bool textIs(const QVariantMap& map, const char* key, const char* text) {
  const QVariant v = map.value(QLatin1String(key));
  return v.typeId() == QMetaType::QString && v.toString() == QLatin1String(text);
}

}  // namespace

bool ChannelAnswers::wireGuardConnected(const QVariant& answer) {
  if (isBool(answer)) return answer.toBool();
  if (!isMap(answer)) return false;
  const QVariantMap map = answer.toMap();
  const QVariant error = map.value(QStringLiteral("error"));
  if (error.typeId() == QMetaType::QString && !error.toString().isEmpty()) throw PlainException(error.toString());
  return isTrue(map, "success") || textIs(map, "state", "connected");
}

bool ChannelAnswers::vlessConnected(const QVariant& answer) {
  if (isBool(answer)) return answer.toBool();
  if (!isMap(answer)) return false;
  const QVariantMap map = answer.toMap();
  if (textIs(map, "state", "connected")) return true;
  if (textIs(map, "state", "connecting")) return false;
  return isTrue(map, "success");
}

bool ChannelAnswers::disconnected(const QVariant& answer) {
  if (isBool(answer)) return answer.toBool();
  if (!isMap(answer)) return false;
  const QVariantMap map = answer.toMap();
  return isTrue(map, "success") || textIs(map, "state", "disconnected");
}

}  // namespace brelmx

/*
 * Reads video chapters and formats lengths of time for chapters and tutorials.
 */
#include "features/community/records/video_chapter.h"

#include "core/utils/json_reader.h"

namespace brelmx::community {

QString minutesAndSeconds(qint64 seconds) {
  const qint64 whole = std::max<qint64>(seconds, 0);
  // The seconds are padded to two digits with zeros: 65 gives 1:05. Negative input was raised to 0
  // and gives 0:00.
  return QStringLiteral("%1:%2").arg(whole / 60).arg(whole % 60, 2, 10, QLatin1Char('0'));
}

VideoChapter VideoChapter::fromJson(const nlohmann::ordered_json& json) {
  const JsonReader r(json);
  VideoChapter chapter;
  chapter.title = r.requiredText({"title"});
  chapter.startSeconds = r.integer({"start_seconds"}).value_or(0);
  // Stays empty when absent, so an unknown end differs from an end at 0.
  chapter.endSeconds = r.integer({"end_seconds"});
  return chapter;
}

}  // namespace brelmx::community

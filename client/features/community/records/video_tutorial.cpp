/*
 * Reads a video tutorial together with its chapters. The texts that identify and describe it, both
 * URLs and both dates are required; the remaining values have defaults or stay empty.
 */
#include "features/community/records/video_tutorial.h"

#include "features/community/records/record_reading.h"

namespace brelmx::community {

VideoTutorial VideoTutorial::fromJson(const nlohmann::ordered_json& json) {
  const JsonReader r(json);
  VideoTutorial tutorial;
  tutorial.id = r.requiredText({"id"});
  tutorial.title = r.requiredText({"title"});
  tutorial.description = r.requiredText({"description"});
  tutorial.thumbnailUrl = r.requiredText({"thumbnail_url"});
  tutorial.videoUrl = r.requiredText({"video_url"});
  tutorial.durationSeconds = r.integer({"duration_seconds"}).value_or(0);
  // The chapters keep the order of the JSON list, with no sorting by start time. A chapter without
  // a title fails the whole tutorial.
  tutorial.chapters = readRecordList<VideoChapter>(r, "chapters");
  tutorial.tags = r.textList({"tags"}).value_or(QStringList());
  tutorial.category = r.text({"category"});
  tutorial.viewCount = r.integer({"view_count"}).value_or(0);
  tutorial.isDownloaded = r.flag({"is_downloaded"}).value_or(false);
  tutorial.localPath = r.text({"local_path"});
  tutorial.createdAt = r.requiredDate({"created_at"});
  tutorial.updatedAt = r.requiredDate({"updated_at"});
  return tutorial;
}

}  // namespace brelmx::community

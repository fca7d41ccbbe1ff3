/*
 * Makes the tutorial clip and thumbnails with ffmpeg on first request and returns their bytes.
 * clip() and thumbnail() choose a file name and ffmpeg arguments, ensure() creates the file if it
 * is missing, and readAll() loads it. The file on disk is the only cache, so it also serves later
 * runs that use the same directory.
 */
#include "api/tutorial_media.h"

#include "api/api_context.h"
#include "core/command.h"
#include "core/json_reply.h"

#include <unistd.h>

#include <array>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace brelmvpn::devserver {

namespace {

// Times are in milliseconds because of the 1/1000 time base; the last END, 150000, equals the
// clip's 150 seconds and must follow its duration.
constexpr const char* kChapters =
    ";FFMETADATA1\n"
    "title=BrelmVPN tutorial\n"
    "[CHAPTER]\nTIMEBASE=1/1000\nSTART=0\nEND=60000\ntitle=Introduction\n"
    "[CHAPTER]\nTIMEBASE=1/1000\nSTART=60000\nEND=120000\ntitle=Settings\n"
    "[CHAPTER]\nTIMEBASE=1/1000\nSTART=120000\nEND=150000\ntitle=Troubleshooting\n";

constexpr std::array<const char*, 4> kPatterns{"testsrc2", "smptehdbars", "rgbtestsrc", "pal100bars"};

std::string readAll(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  // A file that cannot be opened also ends here, since the failed stream state remains set; the
  // message gives the name without its directory.
  if (!in) throw HttpError(500, "cannot read " + file.filename().string(), "media_unreadable");
  return bytes.str();
}

}  // namespace

std::filesystem::path mediaDirectory(const std::filesystem::path& stateDir) {
  const char* shared = std::getenv("BRELM_DEVSERVER_MEDIA_DIR");
  // A variable that is set but empty counts as unset.
  return shared && *shared ? std::filesystem::path(shared) : stateDir / "media";
}

std::filesystem::path TutorialMedia::ensure(const std::string& name, std::vector<std::string> args,
                                            const std::string& metadata) {
  // Lets one thread at a time check and create, so requests in this process never run ffmpeg twice
  // for one file.
  std::lock_guard lock(m_mutex);
  const std::filesystem::path target = m_dir / name;
  // Only the name is compared: changed arguments take effect once the old file is deleted or the
  // name changes.
  if (std::filesystem::exists(target)) return target;
  std::filesystem::create_directories(m_dir);
  // ffmpeg picks the format by the extension, so the private names keep it.
  const std::string own = ".part" + std::to_string(::getpid());
  const std::filesystem::path part = m_dir / (target.stem().string() + own + target.extension().string());
  const std::filesystem::path side = m_dir / (target.stem().string() + own + ".ffmeta");
  if (!metadata.empty()) {
    // The temporary stream closes at the end of this statement, so the metadata is on disk before
    // ffmpeg starts.
    std::ofstream(side, std::ios::trunc) << metadata;
    for (std::string& arg : args) {
      if (arg == "{metadata}") arg = side.string();
    }
  }
  std::vector<std::string> argv{"ffmpeg", "-nostdin", "-y", "-loglevel", "error"};
  argv.insert(argv.end(), args.begin(), args.end());
  argv.push_back(part.string());
  const CommandOutput made = runCommand(argv);
  // Removing a file that was never written is not an error, so runs without metadata need no
  // check.
  std::filesystem::remove(side);
  if (made.exitCode != 0) {
    std::filesystem::remove(part);
    throw HttpError(500, "ffmpeg could not make " + name + ": " + made.output, "media_failed");
  }
  std::filesystem::rename(part, target);
  return target;
}

std::string TutorialMedia::clip() {
  // The maps refer to inputs by order: 0 is the picture, 1 the tone and 2 the chapters.
  return readAll(ensure("tutorial.mp4",
                        {"-f",
                         "lavfi",
                         "-i",
                         "testsrc2=size=320x180:rate=10:duration=150",
                         "-f",
                         "lavfi",
                         "-i",
                         "sine=frequency=440:sample_rate=22050:duration=150",
                         "-i",
                         "{metadata}",
                         "-map",
                         "0:v",
                         "-map",
                         "1:a",
                         "-map_metadata",
                         "2",
                         "-map_chapters",
                         "2",
                         "-af",
                         "volume=0.1",
                         "-c:v",
                         "libx264",
                         "-preset",
                         "veryfast",
                         "-crf",
                         "32",
                         "-pix_fmt",
                         "yuv420p",
                         "-g",
                         "30",
                         "-c:a",
                         "aac",
                         "-b:a",
                         "32k",
                         "-movflags",
                         "+faststart"},
                        kChapters));
}

std::string TutorialMedia::thumbnail(std::size_t variant) {
  // The remainder keeps any variant in range: 5 % 4 is 1, which gives smptehdbars.
  const char* pattern = kPatterns[variant % kPatterns.size()];
  return readAll(ensure("thumbnail-" + std::string(pattern) + ".png",
                        {"-f", "lavfi", "-i", std::string(pattern) + "=size=320x180", "-frames:v", "1"}));
}

}  // namespace brelmvpn::devserver

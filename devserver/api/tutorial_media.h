#pragma once

#include <cstdint>
#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

namespace brelmvpn::devserver {

struct RouteRequest;

// Where the media are made and kept: $BRELM_DEVSERVER_MEDIA_DIR (tests share one for the build
// tree), else "media" in the state directory.
std::filesystem::path mediaDirectory(const std::filesystem::path& stateDir);

// The tutorials' clip and thumbnails, made with ffmpeg the first time they are asked for and kept
// in a directory (several servers may share one: each file is renamed into place whole).
class TutorialMedia {
 public:
  explicit TutorialMedia(std::filesystem::path dir) : m_dir(std::move(dir)) {}

  // 150 s of a 320 x 180 test pattern with a quiet tone and the chapters of the seeded
  // tutorials at 0, 60 and 120 s, as MP4 (H.264, AAC). Throws when ffmpeg fails.
  std::string clip();
  // A 320 x 180 PNG of one of a few test patterns, picked by `variant`. Throws when ffmpeg fails.
  std::string thumbnail(std::size_t variant);

 private:
  // The file `name` of the directory, made by ffmpeg with `args` (input and codec options; the
  // output path is appended) when it is not there yet. `metadata`, when given, is written to a
  // private file for the run, which "{metadata}" in `args` names.
  std::filesystem::path ensure(const std::string& name, std::vector<std::string> args,
                               const std::string& metadata = {});

  std::filesystem::path m_dir;
  std::mutex m_mutex;
};

}  // namespace brelmvpn::devserver

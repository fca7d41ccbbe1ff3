/*
 * Publishes the process id by writing a temporary file and renaming it into place, and takes the
 * file away again at shutdown.
 */
#include "pid_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>

namespace brelmvpn::service {

core::Result<void> writePIDFile(const ServicePaths& paths) {
  std::error_code ec;
  std::filesystem::create_directories(paths.runDir(), ec);
  if (ec) return core::Error("create run dir: " + ec.message());
  // Creating the directory applies the umask, so the mode is set outright afterwards.
  std::filesystem::permissions(paths.runDir(), std::filesystem::perms(0755), ec);

  // Written beside and renamed over, so a reader never sees half a number; O_NOFOLLOW so a
  // planted link cannot redirect a root write.
  const std::string tmp = paths.pidFile() + ".tmp";
  ::unlink(tmp.c_str());
  // O_EXCL makes the open fail if the name has reappeared since the unlink, so the file written is
  // one created here.
  const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
  if (fd < 0) return core::Error(std::string("open ") + tmp + ": " + std::strerror(errno));
  const std::string text = std::to_string(::getpid());
  // A short write counts as a failure, so a cut-off number is not renamed into place.
  const bool written = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
  ::fchmod(fd, 0644);
  ::close(fd);
  if (!written || ::rename(tmp.c_str(), paths.pidFile().c_str()) != 0) {
    // Saved first, because the unlink may overwrite errno.
    const int err = errno;
    ::unlink(tmp.c_str());
    return core::Error(std::string("write ") + paths.pidFile() + ": " + std::strerror(err));
  }
  return {};
}

void removePIDFile(const ServicePaths& paths) { ::unlink(paths.pidFile().c_str()); }

}  // namespace brelmvpn::service

/*
 * Formats log lines and sends them to one process-wide destination: a sink, syslog or standard
 * error. The target and the sink are globals behind one mutex, which also keeps the lines of
 * different threads apart. write() formats before it takes the lock, then lets a set sink win over
 * the target. Until a target is chosen, lines go to standard error with date and time.
 */
#include "internal/core/logger.h"

#include <sys/socket.h>
#include <sys/un.h>
#include <syslog.h>
#include <unistd.h>

#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <mutex>

namespace brelmvpn::core {
namespace {

std::mutex g_mutex;
Logger::Target g_target = Logger::Target::stderrPlain;
Logger::Sink g_sink;

// Runs vsnprintf twice, first to measure and then to write. A va_list can be walked only once,
// hence the copy for the first pass. A formatting error and an empty result both give an empty
// string.
std::string vformat(const char* format, va_list args) {
  va_list copy;
  va_copy(copy, args);
  const int n = std::vsnprintf(nullptr, 0, format, copy);
  va_end(copy);
  if (n <= 0) return {};
  // One byte more for the terminating zero, which the resize below cuts off.
  std::string out(static_cast<std::size_t>(n) + 1, '\0');
  std::vsnprintf(out.data(), out.size(), format, args);
  out.resize(static_cast<std::size_t>(n));
  return out;
}

std::string timestamp() {
  std::time_t t = std::time(nullptr);
  std::tm tm{};
  localtime_r(&t, &tm);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y/%m/%d %H:%M:%S", &tm);
  return buf;
}

const char* baseName(const char* path) {
  const char* slash = std::strrchr(path, '/');
  return slash ? slash + 1 : path;
}

}  // namespace

// On failure the earlier target stays in use. The tag must stay valid while syslog is used, since
// openlog may keep the pointer.
Result<void> Logger::useSyslog(const char* tag) {
  // openlog never reports failure, so probe the daemon's socket first: a service whose
  // logs vanish silently is worse than one that refuses to start.
  const int fd = ::socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return Error(std::strerror(errno));
  sockaddr_un addr{};
  addr.sun_family = AF_UNIX;
  std::strncpy(addr.sun_path, "/dev/log", sizeof addr.sun_path - 1);
  const int rc = ::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
  // Saved before close(), which may overwrite errno.
  const int err = errno;
  ::close(fd);
  if (rc != 0) return Error(std::string("dial unixgram /dev/log: ") + std::strerror(err));
  std::lock_guard lock(g_mutex);
  ::openlog(tag, LOG_PID, LOG_DAEMON);
  g_target = Target::syslog;
  return {};
}

void Logger::useStderr(bool withSourcePosition) {
  std::lock_guard lock(g_mutex);
  g_target = withSourcePosition ? Target::stderrDebug : Target::stderrPlain;
}

void Logger::setSink(Sink sink) {
  std::lock_guard lock(g_mutex);
  g_sink = std::move(sink);
}

void Logger::write(const char* file, int line, const char* format, ...) {
  va_list args;
  va_start(args, format);
  const std::string message = vformat(format, args);
  va_end(args);

  std::lock_guard lock(g_mutex);
  // The sink runs with the mutex held, so it must not log or change the target itself.
  if (g_sink) {
    g_sink(message);
    return;
  }
  switch (g_target) {
    // The message goes in as an argument, since a percent sign in it would otherwise be read as a
    // format.
    case Target::syslog:
      ::syslog(LOG_INFO, "%s", message.c_str());
      break;
    case Target::stderrDebug:
      std::fprintf(stderr, "%s %s:%d: %s\n", timestamp().c_str(), baseName(file), line, message.c_str());
      break;
    case Target::stderrPlain:
      std::fprintf(stderr, "%s %s\n", timestamp().c_str(), message.c_str());
      break;
  }
}

std::string strprintf(const char* format, ...) {
  va_list args;
  va_start(args, format);
  std::string out = vformat(format, args);
  va_end(args);
  return out;
}

}  // namespace brelmvpn::core

#pragma once

#include <sys/types.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

namespace brelm::lab {

// The two hosts of the network lab.
enum class Host { cli, srv };

const char* namespaceName(Host host);
const char* addressV4(Host host);
// An address of lab-srv outside every private range (a documentation prefix), for a server
// that no LAN exception covers.
const char* publicAddressV4();
const char* addressV6(Host host);

struct CommandResult {
  int exitCode = -1;
  std::string output;  // standard output and standard error, interleaved
};

// Runs a program (argument vector, no shell) inside the host's namespace and waits for it.
CommandResult run(Host host, const std::vector<std::string>& argv);

// True when a TCP connection from the host's namespace to address:port is accepted now.
bool acceptsTcp(Host from, const std::string& address, int port);

// Runs `body` in a child process that has entered the host's network namespace; returns the
// child's exit status (the body's return value), or -1 when the child could not be started.
int runInside(Host host, const std::function<int()>& body);

// A program kept running in a lab namespace for the life of the object (servers, peers).
class BackgroundProcess {
 public:
  BackgroundProcess(Host host, const std::vector<std::string>& argv);
  // As above, with its standard output and error appended to `outputFile`.
  BackgroundProcess(Host host, const std::vector<std::string>& argv, const std::string& outputFile);
  ~BackgroundProcess();
  BackgroundProcess(const BackgroundProcess&) = delete;
  BackgroundProcess& operator=(const BackgroundProcess&) = delete;

  bool running() const;
  pid_t pid() const { return m_pid; }
  // Sends SIGTERM, then SIGKILL after `graceMs`, and reaps the process.
  void stop(int graceMs = 2000);

 private:
  pid_t m_pid = -1;
};

// Waits until `up` holds for a program just started. A loaded machine can take seconds to start
// one, so only the program's exit or `limit` passing is a failure: the returned reason ("it
// exited", "not up after 30 s"); empty once it is up.
std::string awaitStart(const BackgroundProcess& process, const std::function<bool()>& up,
                       std::chrono::seconds limit = std::chrono::seconds(30));

// True when the calling process is inside lab-cli or lab-srv.
bool inLabNamespace();

// Aborts the test run when called outside the lab's namespaces: code that changes routes, DNS
// or the firewall calls this first, so a mistake can never touch the machine's own network.
void requireLabNamespace();

}  // namespace brelm::lab

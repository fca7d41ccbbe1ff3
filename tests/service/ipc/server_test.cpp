#include "internal/ipc/server.h"

#include <gmock/gmock.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <filesystem>
#include <fstream>
#include <thread>

#include "internal/core/command_runner.h"
#include "server_harness.h"
#include "temp_dir.h"
#include "unix_client.h"

namespace brelmvpn::ipc {
namespace BRELM_TEST_FILE {

using namespace std::chrono_literals;
using testing::ServerHarness;
using testing::UnixClient;

// Replies with the request's method and payload, so tests see exactly what was decoded.
std::optional<Message> echo(const Message& request) {
  return NewResponse(request.ID, Json{{"method", request.Method}, {"payload", request.Payload}});
}

std::string request(const std::string& id, const std::string& method, const std::string& payload = "{}") {
  return R"({"id":")" + id + R"(","type":"request","method":")" + method + R"(","payload":)" + payload + "}";
}

std::string idOf(const std::optional<std::string>& line) {
  if (!line) return "<none>";
  return Json::parse(*line).at("id").get<std::string>();
}

TEST(IpcServer, TwoRequestsInOneWriteGetTwoRepliesInOrder) {
  ServerHarness h(echo);
  UnixClient c(h.socketPath());
  ASSERT_TRUE(c.connected());
  ASSERT_TRUE(c.send(request("a", "ping") + request("b", "getStatus")));
  const auto first = c.readLine();
  const auto second = c.readLine();
  EXPECT_EQ(idOf(first), "a");
  EXPECT_EQ(idOf(second), "b");
  EXPECT_EQ(Json::parse(*second)["payload"]["method"], "getStatus");
}

TEST(IpcServer, RequestSplitOverThreeWritesIsAnsweredOnce) {
  ServerHarness h(echo);
  UnixClient c(h.socketPath());
  const std::string whole = request("split", "ping", R"({"k":"v"})");
  const std::size_t third = whole.size() / 3;
  ASSERT_TRUE(c.send(whole.substr(0, third)));
  std::this_thread::sleep_for(20ms);
  ASSERT_TRUE(c.send(whole.substr(third, third)));
  std::this_thread::sleep_for(20ms);
  ASSERT_TRUE(c.send(whole.substr(2 * third)));
  EXPECT_EQ(idOf(c.readLine()), "split");
  ASSERT_TRUE(c.send(request("next", "ping")));
  EXPECT_EQ(idOf(c.readLine()), "next");  // no second reply to the split request came first
}

TEST(IpcServer, ClientSilentForTwiceTheReadDeadlineKeepsItsPartialRequest) {
  ServerHarness h(echo);
  UnixClient c(h.socketPath());
  const std::string whole = request("late", "ping");
  ASSERT_TRUE(c.send(whole.substr(0, 10)));
  for (int i = 0; i < 2; ++i) {
    ASSERT_TRUE(h.waitForSleepers(1));
    h.clock().advance(30s);
    std::this_thread::sleep_for(20ms);
  }
  ASSERT_TRUE(c.send(whole.substr(10)));
  EXPECT_EQ(idOf(c.readLine()), "late");
}

struct BadInput {
  const char* name;
  std::string bytes;
};

class IpcServerBadInput : public ::testing::TestWithParam<BadInput> {};

TEST_P(IpcServerBadInput, ClosesTheConnectionWithoutAReply) {
  ServerHarness h(echo);
  UnixClient c(h.socketPath());
  c.send(GetParam().bytes);  // the server may hang up before the last byte
  EXPECT_TRUE(c.closedByPeer());
}

INSTANTIATE_TEST_SUITE_P(
    Rows, IpcServerBadInput,
    ::testing::Values(BadInput{"numericId", R"({"id":5,"type":"request","method":"ping"})"},
                      BadInput{"notJson", "hello"}, BadInput{"brokenObject", R"({"id" "x"})"},
                      BadInput{"fractionalTimestamp", R"({"id":"x","type":"request","method":"ping","timestamp":1.5})"},
                      BadInput{"overCap", R"({"id":")" + std::string((1u << 20) + 16, 'a') + R"("})"}),
    [](const auto& row) { return std::string(row.param.name); });

TEST(IpcServer, EventsAndResponsesFromAClientGetNoReply) {
  ServerHarness h(echo);
  UnixClient c(h.socketPath());
  ASSERT_TRUE(c.send(R"({"id":"e","type":"event","method":"ping"})"
                     R"({"id":"r","type":"Request","method":"ping"})" +
                     request("p", "ping")));
  EXPECT_EQ(idOf(c.readLine()), "p");
}

TEST(IpcServer, KeysMatchWithoutLetterCaseAndTheLastDuplicateWins) {
  ServerHarness h(echo);
  UnixClient c(h.socketPath());
  ASSERT_TRUE(c.send(R"({"ID":"upper","Type":"request","METHOD":"first","method":"second"})"));
  const auto line = c.readLine();
  ASSERT_TRUE(line);
  EXPECT_EQ(idOf(line), "upper");
  EXPECT_EQ(Json::parse(*line)["payload"]["method"], "second");
}

TEST(IpcServer, MarkupCharactersGoOutAsUnicodeEscapes) {
  ServerHarness h(echo);
  UnixClient c(h.socketPath());
  ASSERT_TRUE(c.send(request("html", "x", R"({"text":"<b>&"})")));
  const auto line = c.readLine();
  ASSERT_TRUE(line);
  EXPECT_THAT(*line, ::testing::HasSubstr(R"(\u003cb\u003e\u0026)"));
  EXPECT_THAT(*line, ::testing::Not(::testing::HasSubstr("<")));
  EXPECT_EQ(Json::parse(*line)["payload"]["payload"]["text"], "<b>&");
}

TEST(IpcServer, SocketIsOwnerAndGroupReadWriteOnly) {
  ServerHarness h(echo);
  struct stat st {};
  ASSERT_EQ(::stat(h.socketPath().c_str(), &st), 0);
  EXPECT_TRUE(S_ISSOCK(st.st_mode));
  EXPECT_EQ(st.st_mode & 0777, 0660u);
}

TEST(IpcServer, PeerWithAnotherUidIsClosedWithZeroBytesWritten) {
  ServerHarness h(echo);
  // Let the foreign user reach the socket file, so that only the peer check stands between.
  ASSERT_EQ(::chmod(h.dir().c_str(), 0755), 0);
  ASSERT_EQ(::chmod((h.dir() + "/run").c_str(), 0755), 0);
  ASSERT_EQ(::chmod(h.socketPath().c_str(), 0666), 0);
  ASSERT_EQ(h.server().allowedUIDs().count(65534), 0u);

  core::CommandRunner runner;
  auto foreign = runner.runChecked({"setpriv", "--reuid=65534", "--regid=65534", "--clear-groups", IPC_PROBE_PATH,
                                    h.socketPath()});
  ASSERT_TRUE(foreign) << foreign.error().message();
  EXPECT_EQ(*foreign, "0\n");

  auto own = runner.runChecked({IPC_PROBE_PATH, h.socketPath()});
  ASSERT_TRUE(own) << own.error().message();
  EXPECT_NE(*own, "0\n");
}

struct GroupPeerRow {
  const char* name;
  std::vector<std::string> credentials;  // setpriv's options besides the uid
  bool admitted;
};

class GroupPeer : public ::testing::TestWithParam<GroupPeerRow> {};

// The socket's group admits whoever holds it when connecting, though the uid is on no list
// and the server started before that peer existed.
TEST_P(GroupPeer, IsJudgedByTheGroupsItConnectsWith) {
  const group* users = ::getgrnam("users");
  ASSERT_TRUE(users != nullptr && users->gr_gid == 100) << "the rows name the group users by its gid 100";
  ipc::ServerOptions options;
  options.socketGroup = "users";
  ServerHarness h(echo, options);
  ASSERT_EQ(::chmod(h.dir().c_str(), 0755), 0);
  ASSERT_EQ(::chmod((h.dir() + "/run").c_str(), 0755), 0);
  ASSERT_EQ(::chmod(h.socketPath().c_str(), 0666), 0);
  ASSERT_EQ(h.server().allowedUIDs().count(65534), 0u);

  std::vector<std::string> argv{"setpriv", "--reuid=65534"};
  argv.insert(argv.end(), GetParam().credentials.begin(), GetParam().credentials.end());
  argv.insert(argv.end(), {IPC_PROBE_PATH, h.socketPath()});
  auto probed = core::CommandRunner().runChecked(argv);
  ASSERT_TRUE(probed) << probed.error().message();
  if (GetParam().admitted) {
    EXPECT_NE(*probed, "0\n");
  } else {
    EXPECT_EQ(*probed, "0\n");
  }
}

INSTANTIATE_TEST_SUITE_P(
    Rows, GroupPeer,
    ::testing::Values(GroupPeerRow{"supplementaryGroup", {"--regid=65534", "--groups=100"}, true},
                      GroupPeerRow{"primaryGroup", {"--regid=100", "--clear-groups"}, true},
                      GroupPeerRow{"otherGroups", {"--regid=65534", "--groups=65534"}, false},
                      GroupPeerRow{"noGroups", {"--regid=65534", "--clear-groups"}, false}),
    [](const auto& row) { return std::string(row.param.name); });

struct AllowListRow {
  const char* name;
  const char* env;
  std::vector<std::string> runUserDirs;
  std::set<std::uint32_t> expected;
};

class AllowList : public ::testing::TestWithParam<AllowListRow> {};

TEST_P(AllowList, ComesFromTheVariableElseFromASingleDesktopSession) {
  const brelm::testing::TempDir tmp("brelmvpn-runuser");
  const std::string dir = tmp.path().string();
  for (const auto& d : GetParam().runUserDirs) std::filesystem::create_directory(dir + "/" + d);
  std::ofstream(dir + "/2000");  // a plain file never counts as a session
  EXPECT_EQ(Server::defaultAllowedUIDs(GetParam().env, dir), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, AllowList,
    ::testing::Values(AllowListRow{"envWithJunk", " 1000, x ,1001", {"1002"}, {0, 1000, 1001}},
                      AllowListRow{"envTooLarge", "4294967296,7", {}, {0, 7}},
                      AllowListRow{"blankEnvOneSession", "  ", {"1000"}, {0, 1000}},
                      AllowListRow{"unsetTwoSessions", nullptr, {"1000", "1001"}, {0}},
                      AllowListRow{"unsetOnlyRootAndNames", nullptr, {"0", "gdm"}, {0}}),
    [](const auto& row) { return std::string(row.param.name); });

TEST(IpcServer, WithOneClientBlockedTheHundredAndFirstEventIsDroppedAndTheRestArriveInOrder) {
  ServerHarness h(echo);
  UnixClient blocked(h.socketPath());
  UnixClient reader(h.socketPath());
  ASSERT_TRUE(blocked.send(request("a", "ping")));
  ASSERT_TRUE(reader.send(request("b", "ping")));
  ASSERT_EQ(idOf(blocked.readLine()), "a");
  ASSERT_EQ(idOf(reader.readLine()), "b");

  // Far more than the socket buffers hold: the broadcaster stalls on the client that does not read.
  ASSERT_TRUE(h.server().BroadcastEvent("big", Json{{"blob", std::string(8u << 20, 'x')}}));
  ASSERT_TRUE(h.waitForSleepers(3));  // two read deadlines and the stalled write's deadline

  for (int i = 1; i <= 100; ++i) EXPECT_TRUE(h.server().BroadcastEvent("e", Json{{"n", i}})) << i;
  EXPECT_FALSE(h.server().BroadcastEvent("e", Json{{"n", 101}}));

  auto collect = [](UnixClient& c, std::vector<int>& seen) {
    auto big = c.readLine();
    if (!big || Json::parse(*big)["method"] != "big") return;
    for (int i = 0; i < 100; ++i) {
      auto line = c.readLine();
      if (!line) return;
      seen.push_back(Json::parse(*line)["payload"]["n"].get<int>());
    }
  };
  std::vector<int> fromReader;
  std::vector<int> fromBlocked;
  std::thread readerThread([&] { collect(reader, fromReader); });
  collect(blocked, fromBlocked);
  readerThread.join();

  std::vector<int> expected(100);
  for (int i = 0; i < 100; ++i) expected[i] = i + 1;
  EXPECT_EQ(fromBlocked, expected);
  EXPECT_EQ(fromReader, expected);
  EXPECT_FALSE(reader.readLine(200));  // the dropped one never comes
}

TEST(IpcServer, StopClosesClientsAndLeavesNoSocketFile) {
  auto h = std::make_unique<ServerHarness>(echo);
  const std::string path = h->socketPath();
  UnixClient c(path);
  ASSERT_TRUE(c.send(request("a", "ping")));
  ASSERT_TRUE(c.readLine());
  h->server().Stop();
  EXPECT_TRUE(c.closedByPeer());
  EXPECT_FALSE(std::filesystem::exists(path));
  h->server().Stop();  // a second Stop does nothing
}

TEST(IpcServer, StopEndsWhileABroadcastIsStalledOnAClient) {
  ServerHarness h(echo);
  UnixClient blocked(h.socketPath());
  ASSERT_TRUE(blocked.send(request("a", "ping")));
  ASSERT_EQ(idOf(blocked.readLine()), "a");
  ASSERT_TRUE(h.server().BroadcastEvent("big", Json{{"blob", std::string(8u << 20, 'x')}}));
  ASSERT_TRUE(h.waitForSleepers(2));  // the read deadline and the stalled write's deadline
  std::atomic<bool> stopped{false};
  std::thread stopper([&] {
    h.server().Stop();
    stopped = true;
  });
  for (int i = 0; i < 1000 && !stopped; ++i) std::this_thread::sleep_for(10ms);
  EXPECT_TRUE(stopped);
  // Should Stop hang, one more event wakes the broadcaster so the test can end.
  if (!stopped) h.server().BroadcastEvent("wake", Json::object());
  stopper.join();
}

TEST(IpcServer, StopWaitsForARequestStillBeingHandled) {
  std::mutex mu;
  std::condition_variable cv;
  bool entered = false;
  bool release = false;
  auto slow = [&](const Message& m) -> std::optional<Message> {
    std::unique_lock lock(mu);
    entered = true;
    cv.notify_all();
    cv.wait(lock, [&] { return release; });
    return NewResponse(m.ID, Json::object());
  };
  ServerHarness h(slow);
  UnixClient c(h.socketPath());
  ASSERT_TRUE(c.send(request("connect-1", "connect")));
  {
    std::unique_lock lock(mu);
    ASSERT_TRUE(cv.wait_for(lock, 10s, [&] { return entered; }));
  }
  std::atomic<bool> stopped{false};
  std::thread stopper([&] {
    h.server().Stop();
    stopped = true;
  });
  EXPECT_TRUE(c.closedByPeer());  // clients are closed at once...
  EXPECT_FALSE(stopped);          // ...but Stop waits for the handler
  {
    std::lock_guard lock(mu);
    release = true;
  }
  cv.notify_all();
  stopper.join();
  EXPECT_TRUE(stopped);
  EXPECT_FALSE(std::filesystem::exists(h.socketPath()));
}

TEST(IpcServer, StartReplacesAStaleSocketFileAndRefusesASecondStart) {
  ServerHarness h(echo);
  EXPECT_EQ(h.server().Start().error().message(), "server already running");
  h.server().Stop();
  std::ofstream(h.socketPath()) << "stale";
  ASSERT_TRUE(h.server().Start());
  UnixClient c(h.socketPath());
  ASSERT_TRUE(c.send(request("again", "ping")));
  EXPECT_EQ(idOf(c.readLine()), "again");
}

}  // namespace BRELM_TEST_FILE
}  // namespace brelmvpn::ipc

// The client as a user meets it: the time from starting brelmx to its first frame (under Xvfb, a
// fresh home each start; with the renderer the client chooses, which is the software scene graph
// where there is no render node, and with OpenGL on llvmpipe), the resident memory of the plain
// brelmx process once signed in (with each of those scene graphs, split by mapping),
// and for each protocol the time from the home page's tap to connected, with the end-to-end
// cases' rig (whose memory figure is this process's: the client with gtest and the rig).
// Prints figures; not a test. Each case runs with a keyring of its own (the client keeps its session
// in the Secret Service). Needs the lab and an X server: run as
//   scripts/lab/setup && scripts/xvfb start :87
//   DISPLAY=:87 QT_QPA_PLATFORM=xcb LIBGL_ALWAYS_SOFTWARE=1 QT_QUICK_CONTROLS_STYLE=Basic
//     scripts/lab/in-ns lab-cli build/ci/bench/bench_client
//   scripts/xvfb stop :87; scripts/lab/cleanup
// Each case runs in a process of its own (the client's start-up runs once per process).
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "brelmx_qml_plugins.h"
#include "client_e2e.h"
#include "core/services/preferences_helper.h"
#include "lab_measure.h"
#include "roads.h"

namespace brelmx::testing::e2e {
namespace {

constexpr int kColdStarts = 5;

// The scene graph a case runs the client with: the one it chooses itself, or one the user names.
struct SceneGraph {
  const char* name;
  const char* variable;  // nullptr: the client's own choice
  const char* value;
};
constexpr SceneGraph kOwnChoice{"own choice", nullptr, nullptr};
constexpr SceneGraph kOpenGL{"OpenGL", "QSG_RHI_BACKEND", "opengl"};
constexpr SceneGraph kSoftware{"software", "QT_QUICK_BACKEND", "software"};

void chooseSceneGraph(QProcessEnvironment& env, const SceneGraph& sceneGraph) {
  env.remove(QStringLiteral("QT_QUICK_BACKEND"));
  env.remove(QStringLiteral("QSG_RHI_BACKEND"));
  if (sceneGraph.variable) env.insert(QString::fromLatin1(sceneGraph.variable), QString::fromLatin1(sceneGraph.value));
}

struct ColdStart {
  qint64 firstFrameMs = -1;  // from the start until brelmx says its first frame is saved; -1: never
  qint64 quitMs = -1;        // from then until the process ended (it quits after that frame); -1: killed
};

ColdStart coldStart(const QString& home, const SceneGraph& sceneGraph) {
  QProcess client;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("HOME"), home);
  chooseSceneGraph(env, sceneGraph);
  client.setProcessEnvironment(env);
  QElapsedTimer took;
  took.start();
  client.start(QStringLiteral(BRELMX_BINARY), {QStringLiteral("--screenshot"), home + QStringLiteral("/first.png"),
                                               QStringLiteral("--quit-after-screenshot")});
  QByteArray out;
  while (client.waitForReadyRead(20000)) {
    out += client.readAllStandardOutput();
    if (out.contains("screenshot: ")) break;
  }
  ColdStart run;
  if (out.contains("screenshot: ")) run.firstFrameMs = took.elapsed();
  QElapsedTimer quitting;
  quitting.start();
  if (client.waitForFinished(20000)) {
    run.quitMs = quitting.elapsed();
  } else {
    client.kill();
  }
  return run;
}

// Median, best and worst of the runs, sorted in place.
std::string spread(std::vector<qint64>& runs) {
  std::sort(runs.begin(), runs.end());
  char line[96];
  std::snprintf(line, sizeof line, "median %lld ms, best %lld ms, worst %lld ms", static_cast<long long>(runs[runs.size() / 2]),
                static_cast<long long>(runs.front()), static_cast<long long>(runs.back()));
  return line;
}

// The development build's backend origin, free inside lab-cli.
constexpr const char* kDevOrigin = "http://127.0.0.1:8080";

QByteArray curl(const QStringList& args) {
  QProcess p;
  p.start(QStringLiteral("curl"), QStringList{QStringLiteral("-sS"), QStringLiteral("--max-time"), QStringLiteral("10")} + args);
  p.waitForFinished(15000);
  return p.readAllStandardOutput();
}

QByteArray devserverGet(const QString& path) { return curl({QString::fromLatin1(kDevOrigin) + path}); }

QByteArray devserverPost(const QString& path, const QJsonObject& body) {
  return curl({QStringLiteral("-H"), QStringLiteral("Content-Type: application/json"), QStringLiteral("-d"),
               QString::fromUtf8(QJsonDocument(body).toJson(QJsonDocument::Compact)), QString::fromLatin1(kDevOrigin) + path});
}

// Whether the devserver has answered a GET of `path` since the log was cleared.
bool devserverSaw(const QString& path) {
  const QJsonArray log = QJsonDocument::fromJson(devserverGet(QStringLiteral("/__dev/requests"))).array();
  return std::any_of(log.begin(), log.end(), [&](const QJsonValue& entry) {
    return entry[QStringLiteral("method")].toString() == QLatin1String("GET") && entry[QStringLiteral("path")].toString() == path;
  });
}

// /proc/<pid>/status's resident figures, in KiB.
struct Resident {
  long total = 0;
  long anon = 0;
  long file = 0;
  long shmem = 0;
};

Resident residentOf(qint64 pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  Resident r;
  std::string line;
  const std::map<std::string, long*> fields{{"VmRSS:", &r.total}, {"RssAnon:", &r.anon}, {"RssFile:", &r.file}, {"RssShmem:", &r.shmem}};
  while (std::getline(status, line)) {
    std::istringstream in(line);
    std::string key;
    in >> key;
    if (const auto field = fields.find(key); field != fields.end()) in >> *field->second;
  }
  return r;
}

// This process has no event loop: waits by polling.
bool pollUntil(const std::function<bool()>& done, int ms) {
  for (QElapsedTimer took; !took.isValid() || took.elapsed() < ms;) {
    if (!took.isValid()) took.start();
    if (done()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
  }
  return done();
}

// Resident KiB by mapping (a file's base name; "[anon]" for anonymous memory, heap included).
std::map<std::string, long> residentByMapping(qint64 pid) {
  std::ifstream smaps("/proc/" + std::to_string(pid) + "/smaps");
  std::map<std::string, long> by;
  std::string line;
  std::string current = "[anon]";
  while (std::getline(smaps, line)) {
    if (line.rfind("Rss:", 0) == 0) {
      by[current] += std::atol(line.c_str() + 4);
      continue;
    }
    // A mapping's header: "start-end perms offset dev inode [path]".
    const auto dash = line.find('-');
    if (dash == std::string::npos || dash == 0 || line.find(':') < dash) continue;
    std::istringstream header(line);
    std::string range, perms, offset, dev, inode, path;
    header >> range >> perms >> offset >> dev >> inode;
    std::getline(header >> std::ws, path);
    if (path.empty() || path == "[heap]" || path.rfind("[anon", 0) == 0) {
      current = "[anon]";
    } else {
      current = std::filesystem::path(path).filename().string();
    }
  }
  return by;
}

// Mesa's software rasteriser and the GL libraries it runs under.
bool glStack(const std::string& mapping) {
  for (const char* part : {"LLVM", "_dri", "gallium", "libGL", "libEGL", "glapi", "libdrm", "libgbm", "swrast"}) {
    if (mapping.find(part) != std::string::npos) return true;
  }
  return false;
}

// The plain program, signed in through a magic code handed over as a link, as a second start
// would hand it.
void plainClientSignedIn(const SceneGraph& sceneGraph) {
  QTemporaryDir dir;
  QProcess backend;
  backend.setStandardOutputFile(QProcess::nullDevice());
  backend.setStandardErrorFile(dir.filePath("devserver.log"));
  backend.start(QStringLiteral(DEVSERVER_BINARY),
                {QStringLiteral("--listen"), QStringLiteral("127.0.0.1:8080"), QStringLiteral("--state-dir"), dir.filePath("devserver"),
                 QStringLiteral("--demo-email"), QStringLiteral("demo@brelm.test"), QStringLiteral("--demo-password"),
                 QStringLiteral("demo-password")});
  ASSERT_TRUE(backend.waitForStarted(5000));
  ASSERT_TRUE(pollUntil([] { return !devserverGet(QStringLiteral("/api/v1/health")).isEmpty(); }, 10000)) << "no devserver";

  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  for (const char* variable : {"HOME", "XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_RUNTIME_DIR"}) {
    const QString path = dir.filePath(QString::fromLatin1(variable));
    QDir().mkpath(path);
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    env.insert(QString::fromLatin1(variable), path);
  }
  env.insert(QStringLiteral("BRELMVPN_SOCKET"), dir.filePath("no-service.sock"));
  chooseSceneGraph(env, sceneGraph);
  QProcess client;
  client.setProcessEnvironment(env);
  // Into a file: a pipe nobody reads would stop the client once full.
  const QString log = dir.filePath("client.log");
  client.setStandardOutputFile(log);
  client.setStandardErrorFile(log, QIODevice::Append);
  client.start(QStringLiteral(BRELMX_BINARY), {QStringLiteral("--screenshot"), dir.filePath("first.png")});
  const auto logged = [&log] {
    QFile file(log);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  };
  ASSERT_TRUE(pollUntil([&] { return logged().contains("screenshot: "); }, 20000)) << logged().constData();

  devserverPost(QStringLiteral("/api/v1/auth/magic-link/request"), {{QStringLiteral("email"), QStringLiteral("demo@brelm.test")}});
  const QJsonArray codes =
      QJsonDocument::fromJson(devserverGet(QStringLiteral("/__dev/magic-codes?email=demo@brelm.test"))).object()[QStringLiteral("data")].toArray();
  ASSERT_FALSE(codes.isEmpty());
  const QString code = codes.last()[QStringLiteral("code")].toString();
  curl({QStringLiteral("-X"), QStringLiteral("DELETE"), QString::fromLatin1(kDevOrigin) + QStringLiteral("/__dev/requests")});
  QProcess link;
  link.setProcessEnvironment(env);
  link.start(QStringLiteral(BRELMX_BINARY), {QStringLiteral("brelmvpn://magic-verify?code=") + code});
  ASSERT_TRUE(link.waitForFinished(10000) && link.exitCode() == 0) << link.readAll().constData();
  // The home page asks for the server list once it is shown.
  ASSERT_TRUE(pollUntil([] { return devserverSaw(QStringLiteral("/api/v1/servers")); }, 20000)) << "not signed in";
  // Settled: no growth of more than 256 KiB over two seconds (at most 30 s).
  Resident settled = residentOf(client.processId());
  for (int i = 0; i < 15; ++i) {
    std::this_thread::sleep_for(std::chrono::seconds(2));
    const Resident now = residentOf(client.processId());
    const bool still = now.total - settled.total < 256;
    settled = now;
    if (still) break;
  }
  long gl = 0;
  std::vector<std::pair<long, std::string>> largest;
  for (const auto& [mapping, kib] : residentByMapping(client.processId())) {
    if (glStack(mapping)) gl += kib;
    largest.emplace_back(kib, mapping);
  }
  std::sort(largest.rbegin(), largest.rend());
  std::printf("plain brelmx signed in (%s scene graph): resident %ld KiB (anonymous %ld, file-backed %ld, shared %ld); "
              "files of the GL stack %ld KiB\n",
              sceneGraph.name, settled.total, settled.anon, settled.file, settled.shmem, gl);
  std::printf("  largest:");
  for (std::size_t i = 0; i < std::min<std::size_t>(8, largest.size()); ++i) {
    std::printf(" %s %ld KiB%s", largest[i].second.c_str(), largest[i].first, i + 1 < std::min<std::size_t>(8, largest.size()) ? "," : "\n");
  }
  client.terminate();
  if (!client.waitForFinished(10000)) client.kill();
  backend.terminate();
  if (!backend.waitForFinished(10000)) backend.kill();
}

TEST(PlainClient, SignedInMemoryOwnChoice) { plainClientSignedIn(kOwnChoice); }

TEST(PlainClient, SignedInMemoryOpenGL) { plainClientSignedIn(kOpenGL); }

TEST(PlainClient, SignedInMemorySoftware) { plainClientSignedIn(kSoftware); }

class ClientBench : public ClientE2E, public ::testing::WithParamInterface<Road> {};

void coldStarts(const SceneGraph& sceneGraph) {
  std::vector<qint64> firstFrames;
  std::vector<qint64> quits;
  for (int i = 0; i < kColdStarts; ++i) {
    QTemporaryDir home;
    const ColdStart run = coldStart(home.path(), sceneGraph);
    firstFrames.push_back(run.firstFrameMs);
    quits.push_back(run.quitMs);
  }
  // The lab's resolver answers nothing, as a network that drops DNS: the quit must not wait for
  // look-ups still under way.
  std::printf("cold start to first frame (%s scene graph): %s; quit after it: %s (%d starts; -1: never / killed after 20 s)\n",
              sceneGraph.name, spread(firstFrames).c_str(), spread(quits).c_str(), kColdStarts);
}

TEST(ClientColdStart, ToFirstFrame) { coldStarts(kOwnChoice); }

TEST(ClientColdStart, ToFirstFrameOpenGL) { coldStarts(kOpenGL); }

TEST_P(ClientBench, SignedInMemoryAndConnectTime) {
  const Road& road = GetParam();
  if (road.offeredInSettings) PreferencesHelper::saveVpnProtocol(road.protocol);
  ASSERT_NO_FATAL_FAILURE(startRig(road.peers(), road.tunnelAddress));
  ASSERT_NO_FATAL_FAILURE(startClient());
  ASSERT_NO_FATAL_FAILURE(signInToHome());
  road.signedIn(*m_peers, accessToken());
  const long signedInKiB = brelm::bench::rssKiB("self");

  QElapsedTimer took;
  took.start();
  ASSERT_TRUE(connectOn(road));
  const qint64 connectMs = took.elapsed();
  std::printf("%s: resident memory after sign-in %ld KiB; tap to connected %lld ms\n", road.name, signedInKiB,
              static_cast<long long>(connectMs));
  ASSERT_TRUE(disconnectFromHome());
}

INSTANTIATE_TEST_SUITE_P(Roads, ClientBench, ::testing::ValuesIn(roads()),
                         [](const ::testing::TestParamInfo<Road>& road) { return std::string(road.param.name); });

}  // namespace
}  // namespace brelmx::testing::e2e

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  if (GTEST_FLAG_GET(filter) != "*") return RUN_ALL_TESTS();
  const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
  int failed = 0;
  const ::testing::UnitTest& all = *::testing::UnitTest::GetInstance();
  for (int s = 0; s < all.total_test_suite_count(); ++s) {
    const ::testing::TestSuite& suite = *all.GetTestSuite(s);
    for (int t = 0; t < suite.total_test_count(); ++t) {
      const std::string name = std::string(suite.name()) + "." + suite.GetTestInfo(t)->name();
      // Each case signs in and stores its session in a Secret Service of its own: a session left
      // by the case before would sign the next client in before the case expects it.
      const std::string command = std::string(BRELM_WITH_KEYRING) + " " + self + " --gtest_brief=1 --gtest_filter=" + name;
      if (std::system(command.c_str()) != 0) ++failed;
    }
  }
  return failed == 0 ? 0 : 1;
}

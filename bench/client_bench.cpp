// The client as a user meets it: the time from starting brelmx to its first frame (llvmpipe
// under Xvfb, a fresh home each start), its resident memory once signed in against the
// devserver, and for each protocol the time from the home page's tap to connected, with the
// end-to-end cases' rig. Prints figures; not a test. Needs the lab and an X server: run as
//   scripts/lab/setup && scripts/xvfb start :87
//   DISPLAY=:87 QT_QPA_PLATFORM=xcb LIBGL_ALWAYS_SOFTWARE=1 QT_QUICK_CONTROLS_STYLE=Basic
//     scripts/lab/in-ns lab-cli build/ci/bench/bench_client
//   scripts/xvfb stop :87; scripts/lab/cleanup
// Each case runs in a process of its own (the client's start-up runs once per process).
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "brelmx_qml_plugins.h"
#include "client_e2e.h"
#include "core/services/preferences_helper.h"
#include "lab_measure.h"
#include "roads.h"

namespace brelmx::testing::e2e {
namespace {

constexpr int kColdStarts = 5;

// Milliseconds from the start of brelmx until it says its first frame is saved; -1 when it
// never did.
qint64 coldStartMs(const QString& home) {
  QProcess client;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("HOME"), home);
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
  const qint64 ms = out.contains("screenshot: ") ? took.elapsed() : -1;
  if (!client.waitForFinished(10000)) client.kill();
  return ms;
}

class ClientBench : public ClientE2E, public ::testing::WithParamInterface<Road> {};

TEST(ClientColdStart, ToFirstFrame) {
  std::vector<qint64> runs;
  for (int i = 0; i < kColdStarts; ++i) {
    QTemporaryDir home;
    runs.push_back(coldStartMs(home.path()));
  }
  std::sort(runs.begin(), runs.end());
  std::printf("cold start to first frame: median %lld ms, best %lld ms, worst %lld ms (%d starts)\n",
              static_cast<long long>(runs[runs.size() / 2]), static_cast<long long>(runs.front()),
              static_cast<long long>(runs.back()), kColdStarts);
}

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
      const std::string command = self + " --gtest_brief=1 --gtest_filter=" + name;
      if (std::system(command.c_str()) != 0) ++failed;
    }
  }
  return failed == 0 ? 0 : 1;
}

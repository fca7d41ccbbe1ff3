/*
 * Checks how CommandRunner finds a program, hands over its arguments and reports the result. A
 * shell script named iptables stands in a temporary directory that serves as the search path, so
 * no firewall rule is touched.
 */
#include "internal/core/command_runner.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "temp_dir.h"

namespace brelmvpn::core {
namespace BRELM_TEST_FILE {

namespace fs = std::filesystem;

class CommandRunnerShims : public ::testing::Test {
 protected:
  void SetUp() override {
    // A recording shim: prints its arguments one per line, fails when asked to.
    std::ofstream shim(m_dir.path() / "iptables");
    // The brackets show where each argument begins and ends, and "oops" goes to stderr to show
    // that both streams are captured.
    shim << "#!/bin/sh\nfor a in \"$@\"; do echo \"[$a]\"; done\necho oops >&2\n[ \"$1\" = fail ] && exit 3\nexit 0\n";
    // Closing flushes the text, and Linux refuses to execute a file that is still open for
    // writing.
    shim.close();
    fs::permissions(m_dir.path() / "iptables", fs::perms(0755));
  }
  brelm::testing::TempDir m_dir{"brelmvpn-runner"};
};

TEST_F(CommandRunnerShims, ArgumentsArriveUnsplitAndUninterpreted) {
  CommandRunner runner(m_dir.path().string());
  auto out = runner.run({"iptables", "-A", "a b", "$(touch x)", ";", "*"});
  ASSERT_TRUE(out) << out.error().message();
  EXPECT_EQ(out->exitStatus, 0);
  EXPECT_EQ(out->output, "[-A]\n[a b]\n[$(touch x)]\n[;]\n[*]\noops\n");
  // A shell would have run $(touch x) and created this file.
  EXPECT_FALSE(fs::exists("x"));
}

TEST_F(CommandRunnerShims, CheckedRunReportsStatusAndTrimmedOutput) {
  CommandRunner runner(m_dir.path().string());
  auto out = runner.runChecked({"iptables", "fail", "-N", "CHAIN"});
  ASSERT_FALSE(out);
  EXPECT_EQ(out.error().message(), "iptables fail -N CHAIN: [fail]\n[-N]\n[CHAIN]\noops: exit status 3");
}

TEST_F(CommandRunnerShims, AProgramNotOnTheSearchPathIsAnError) {
  CommandRunner runner(m_dir.path().string());
  auto out = runner.run({"ip6tables", "-L"});
  ASSERT_FALSE(out);
  EXPECT_EQ(out.error().message(), "exec: \"ip6tables\": executable file not found in $PATH");
  // An empty argument list is reported as an error too.
  EXPECT_FALSE(runner.run({}));
}

}  // namespace BRELM_TEST_FILE
}  // namespace brelmvpn::core

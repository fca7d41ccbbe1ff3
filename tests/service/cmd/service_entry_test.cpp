#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "child_process.h"
#include "installer.h"
#include "temp_dir.h"

namespace brelmvpn::service {
namespace BRELM_TEST_FILE {

namespace fs = std::filesystem;
using testing::ChildProcess;
using ::testing::HasSubstr;

const std::string kService = SERVICE_BINARY;
const std::string kGolden = GOLDEN_DIR;

std::string readFile(const fs::path& p) {
  std::ifstream in(p);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// A temporary root for the system files and a directory of recording shims for the tools
// that -install and -uninstall run.
class InstallRoot : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(m_dir.path() / "root");
    fs::create_directories(m_dir.path() / "shims");
    for (const char* tool : {"systemctl", "groupadd", "usermod"}) {
      addShim(tool, "[ -n \"$SHIM_FAIL\" ] && [ \"$1\" = \"$SHIM_FAIL\" ] && exit 1\n");
    }
    // The firewall: "-S" lists $SHIM_RULES, a restore logs its script.
    for (const char* tool : {"iptables", "ip6tables"}) addShim(tool, "[ \"$1\" = -S ] && printf '%b' \"$SHIM_RULES\"\n");
    for (const char* tool : {"iptables-restore", "ip6tables-restore"}) addShim(tool, "cat >> \"$SHIM_LOG\"\n");
  }

  void addShim(const std::string& tool, const std::string& body) const {
    const fs::path path = m_dir.path() / "shims" / tool;
    std::ofstream shim(path);
    shim << "#!/bin/sh\necho \"" << tool << " $*\" >> \"$SHIM_LOG\"\n" << body << "exit 0\n";
    shim.close();
    fs::permissions(path, fs::perms(0755));
  }

  std::map<std::string, std::string> env(std::map<std::string, std::string> extra = {}) const {
    std::map<std::string, std::string> e{{"PATH", (m_dir.path() / "shims").string() + ":/usr/sbin:/usr/bin:/sbin:/bin"},
                                         {"SHIM_LOG", (m_dir.path() / "log").string()},
                                         {"BRELMVPN_TEST_ROOT", (m_dir.path() / "root").string()},
                                         {"PKEXEC_UID", ""},
                                         {"SUDO_UID", ""}};
    for (auto& [k, v] : extra) e[k] = v;
    return e;
  }
  fs::path unit() const { return m_dir.path() / "root/etc/systemd/system/brelmvpn-service.service"; }
  fs::path policy() const { return m_dir.path() / "root/usr/share/polkit-1/actions/com.brelmvpn.service.policy"; }
  std::string toolLog() const { return readFile(m_dir.path() / "log"); }

  brelm::testing::TempDir m_dir{"brelmvpn-install"};
};

TEST_F(InstallRoot, VersionPrintsExactlyTheVersionLineAndWinsOverInstall) {
  auto [status, out] = ChildProcess::run({kService, "-version", "-install"}, env());
  EXPECT_EQ(status, 0);
  EXPECT_EQ(out, "brelmvpn-service version 1.0.0\n");
  EXPECT_FALSE(fs::exists(unit()));
}

TEST_F(InstallRoot, InstallWritesTheGoldenUnitAndPolicyThatTheSystemToolsAccept) {
  auto [status, out] = ChildProcess::run({kService, "--install", "-socket", "/tmp/elsewhere.sock"},
                                         env({{"PKEXEC_UID", " 1000 "}, {"SUDO_UID", "1001"}}));
  ASSERT_EQ(status, 0) << out;
  EXPECT_THAT(out, HasSubstr("Service installed successfully\n"));

  std::string golden = readFile(kGolden + "/brelmvpn-service.service");
  golden.replace(golden.find("@EXECUTABLE@"), 12, fs::canonical(kService).string());
  EXPECT_EQ(readFile(unit()), golden);
  EXPECT_EQ(readFile(policy()), readFile(kGolden + "/com.brelmvpn.service.policy"));
  struct stat st {};
  ASSERT_EQ(::stat(unit().c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0644u);

  std::string tools = toolLog();
  // Whether uid 1000 has an account (and so a usermod line) depends on the machine.
  if (auto at = tools.find("usermod -a -G brelmvpn "); at != std::string::npos) tools.erase(at, tools.find('\n', at) + 1 - at);
  EXPECT_EQ(tools,
            "groupadd --system -f brelmvpn\n"
            "systemctl daemon-reload\n"
            "systemctl enable brelmvpn-service\n"
            "systemctl start brelmvpn-service\n");

  auto [verifyStatus, verifyOut] = ChildProcess::run({"systemd-analyze", "verify", unit().string()});
  EXPECT_EQ(verifyStatus, 0) << verifyOut;
  EXPECT_EQ(verifyOut, "") << "systemd-analyze warned";
  auto [xmlStatus, xmlOut] = ChildProcess::run(
      {"xmllint", "--noout", "--dtdvalid", "/usr/share/polkit-1/policyconfig-1.dtd", policy().string()});
  EXPECT_EQ(xmlStatus, 0) << xmlOut;
}

struct UIDRow {
  const char* name;
  const char* pkexec;
  const char* sudo;
  const char* expectedLine;  // empty: no environment line
};

class InstallEnvironmentLine : public InstallRoot, public ::testing::WithParamInterface<UIDRow> {};

TEST_P(InstallEnvironmentLine, ComesFromTheFirstNumericInstallingUser) {
  auto [status, out] = ChildProcess::run({kService, "-install"},
                                         env({{"PKEXEC_UID", GetParam().pkexec}, {"SUDO_UID", GetParam().sudo}}));
  ASSERT_EQ(status, 0) << out;
  const std::string text = readFile(unit());
  if (std::string(GetParam().expectedLine).empty()) {
    EXPECT_THAT(text, ::testing::Not(HasSubstr("Environment=")));
  } else {
    EXPECT_THAT(text, HasSubstr(std::string(GetParam().expectedLine) + "\nExecStart="));
  }
}

INSTANTIATE_TEST_SUITE_P(Rows, InstallEnvironmentLine,
                         ::testing::Values(UIDRow{"neither", "", "", ""}, UIDRow{"notNumbers", "abc", "-1", ""},
                                           UIDRow{"trimmed", " 42 ", "", "Environment=BRELMVPN_ALLOW_UIDS=42"},
                                           UIDRow{"pkexecWins", "7", "8", "Environment=BRELMVPN_ALLOW_UIDS=7"},
                                           UIDRow{"sudoWhenPkexecJunk", "x", "8", "Environment=BRELMVPN_ALLOW_UIDS=8"},
                                           UIDRow{"rootAddsRootToGroup", "0", "", "Environment=BRELMVPN_ALLOW_UIDS=0"}),
                         [](const auto& row) { return std::string(row.param.name); });

TEST_F(InstallRoot, InstallingUserIsAddedToTheSocketGroup) {
  auto [status, out] = ChildProcess::run({kService, "-install"}, env({{"SUDO_UID", "0"}}));
  ASSERT_EQ(status, 0) << out;
  EXPECT_THAT(toolLog(), HasSubstr("usermod -a -G brelmvpn root\n"));
}

TEST_F(InstallRoot, ThroughASymbolicLinkTheUnitRunsTheLinkTarget) {
  const fs::path link = m_dir.path() / "brelmvpn-link";
  fs::create_symlink(kService, link);
  auto [status, out] = ChildProcess::run({link.string(), "-install"}, env());
  ASSERT_EQ(status, 0) << out;
  EXPECT_THAT(readFile(unit()), HasSubstr("ExecStart=" + fs::canonical(kService).string() + "\n"));
}

TEST_F(InstallRoot, AFailedStartStillInstalls) {
  auto [status, out] = ChildProcess::run({kService, "-install"}, env({{"SHIM_FAIL", "start"}}));
  EXPECT_EQ(status, 0);
  EXPECT_THAT(out, HasSubstr("Warning: failed to start service: "));
  EXPECT_THAT(out, HasSubstr("Service installed successfully"));
}

TEST_F(InstallRoot, AFailedEnableFailsTheInstall) {
  auto [status, out] = ChildProcess::run({kService, "-install"}, env({{"SHIM_FAIL", "enable"}}));
  EXPECT_EQ(status, 1);
  EXPECT_THAT(out, HasSubstr("Failed to install service: failed to enable service: systemctl enable brelmvpn-service"));
}

TEST_F(InstallRoot, AProgramInAGroupWritableDirectoryIsRefused) {
  const fs::path dir = m_dir.path() / "shared";
  fs::create_directories(dir);
  fs::copy_file(kService, dir / "brelmvpn-service");
  fs::permissions(dir, fs::perms(0775));
  auto [status, out] = ChildProcess::run({(dir / "brelmvpn-service").string(), "-install"}, env());
  EXPECT_EQ(status, 1);
  EXPECT_THAT(out, HasSubstr("refusing to install: " + dir.string() + " is writable by group or others"));
  EXPECT_FALSE(fs::exists(unit()));
  EXPECT_EQ(toolLog(), "");
}

TEST_F(InstallRoot, UninstallRemovesTheFilesAndSucceedsWhenNothingIsInstalled) {
  auto [s1, o1] = ChildProcess::run({kService, "-uninstall"}, env());
  EXPECT_EQ(s1, 0) << o1;
  EXPECT_THAT(o1, HasSubstr("Service uninstalled successfully\n"));

  ASSERT_EQ(ChildProcess::run({kService, "-install"}, env()).first, 0);
  fs::create_directories(m_dir.path() / "root/var/run/brelmvpn");
  auto [s2, o2] = ChildProcess::run({kService, "-uninstall"}, env());
  EXPECT_EQ(s2, 0) << o2;
  EXPECT_FALSE(fs::exists(unit()));
  EXPECT_FALSE(fs::exists(policy()));
  EXPECT_FALSE(fs::exists(m_dir.path() / "root/var/run/brelmvpn"));
  EXPECT_THAT(toolLog(), HasSubstr("systemctl stop brelmvpn-service\nsystemctl disable brelmvpn-service\n"
                                   "systemctl daemon-reload\n"));
}

// The stop keeps the kill switch's rules, as for a restart; an uninstall takes them away after it.
TEST_F(InstallRoot, UninstallTakesTheKillSwitchsRulesAwayAfterTheStop) {
  auto [status, out] = ChildProcess::run(
      {kService, "-uninstall"}, env({{"SHIM_RULES", "-N BRELMVPN_KILLSWITCH\\n-A OUTPUT -j BRELMVPN_KILLSWITCH\\n"}}));
  EXPECT_EQ(status, 0) << out;
  const std::string removal = "*filter\n-D OUTPUT -j BRELMVPN_KILLSWITCH\n-F BRELMVPN_KILLSWITCH\n-X BRELMVPN_KILLSWITCH\nCOMMIT\n";
  const std::string log = toolLog();
  EXPECT_THAT(log, HasSubstr("iptables-restore --noflush\n" + removal)) << log;
  EXPECT_THAT(log, HasSubstr("ip6tables-restore --noflush\n" + removal)) << log;
  EXPECT_LT(log.find("systemctl stop"), log.find("iptables -S")) << log;
}

TEST(ServiceEntry, ANonRootStartEndsWithTheRootMessage) {
  auto [status, out] = ChildProcess::run({"setpriv", "--reuid=65534", "--regid=65534", "--clear-groups", kService});
  EXPECT_EQ(status, 1);
  EXPECT_THAT(out, HasSubstr("brelmvpn-service must run as root (required for TUN device and firewall management)"));
}

struct FlagRow {
  const char* name;
  std::vector<std::string> args;
  int status;
  const char* text;
};

class ServiceFlags : public ::testing::TestWithParam<FlagRow> {};

TEST_P(ServiceFlags, ParseErrorsAndHelp) {
  std::vector<std::string> argv{kService};
  argv.insert(argv.end(), GetParam().args.begin(), GetParam().args.end());
  auto [status, out] = ChildProcess::run(argv);
  EXPECT_EQ(status, GetParam().status);
  EXPECT_THAT(out, HasSubstr(GetParam().text));
  EXPECT_THAT(out, HasSubstr("Install systemd service"));
}

INSTANTIATE_TEST_SUITE_P(
    Rows, ServiceFlags,
    ::testing::Values(FlagRow{"unknown", {"-frobnicate"}, 2, "flag provided but not defined: -frobnicate"},
                      FlagRow{"badBool", {"-debug=maybe"}, 2, "invalid boolean value"},
                      FlagRow{"socketWithoutValue", {"-socket"}, 2, "flag needs an argument: -socket"},
                      FlagRow{"help", {"-h"}, 0, "IPC socket path"}, FlagRow{"longHelp", {"--help"}, 0, "Print version"}),
    [](const auto& row) { return std::string(row.param.name); });

TEST(FirstNonEmptyUID, TakesTheFirstTrimmedNumber) {
  EXPECT_EQ(firstNonEmptyUID({"", " 12 "}), "12");
  EXPECT_EQ(firstNonEmptyUID({"4294967296", "x", "9"}), "9");
  EXPECT_EQ(firstNonEmptyUID({" ", "-3"}), "");
}

}  // namespace BRELM_TEST_FILE
}  // namespace brelmvpn::service

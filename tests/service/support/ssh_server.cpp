/*
 * Prepares everything sshd needs in a temporary directory (host key, account files, configuration,
 * start script), adds the TUN devices and only then starts sshd in a mount namespace of its own.
 * The constructor returns once the client's host can connect, and throws otherwise. The password
 * can change while sshd runs, because the shadow file it sees is the one in that directory. The
 * destructor stops sshd before it deletes the devices and the files.
 */
#include "ssh_server.h"

#include <pwd.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace brelmvpn::testing {
namespace {

using brelm::lab::Host;
// The account's uid in the passwd file and the owner of the TUN devices. The two must agree, or
// the peer could not attach to its device.
constexpr const char* kUid = "64222";

// For setup steps that later ones depend on: a nonzero exit throws with the program's output.
std::string mustRun(const std::vector<std::string>& argv) {
  const auto r = brelm::lab::run(Host::srv, argv);
  if (r.exitCode != 0) throw std::runtime_error(argv[0] + " failed in lab-srv: " + r.output);
  return r.output;
}

// Truncates an existing file instead of replacing it, so its inode and mode stay, and closes it
// before returning.
void writeFile(const std::string& path, const std::string& text) { std::ofstream(path) << text; }

}  // namespace

SshServer::SshServer(const std::string& peerProgram, const std::string& password, int port,
                     const std::string& tunnelClientKey)
    : m_port(port), m_openSshTunnel(!tunnelClientKey.empty()) {
  char tmpl[] = "/tmp/brelm-sshd-XXXXXX";
  m_dir = ::mkdtemp(tmpl);
  std::filesystem::permissions(m_dir, std::filesystem::perms(0755));
  // sshd runs the peer as the test user, who cannot reach a build tree under a 0700 directory
  // (a checkout in /root): it runs a copy from this directory, which every user may enter.
  const std::string peer = m_dir + "/ssh_tunnel_peer";
  std::filesystem::copy_file(peerProgram, peer);
  std::filesystem::permissions(peer, std::filesystem::perms(0755));
  const std::string key = m_dir + "/host_key";
  mustRun({"ssh-keygen", "-q", "-t", "ed25519", "-N", "", "-C", "brelm-lab", "-f", key});
  // The line reads like "256 SHA256:… brelm-lab (ED25519)": the first word is dropped and the
  // second is the fingerprint.
  std::istringstream listed(mustRun({"ssh-keygen", "-l", "-E", "sha256", "-f", key + ".pub"}));
  std::string bits;
  listed >> bits >> m_fingerprint;

  // The passwd file bound over the machine's must still hold sshd's privilege separation user, so
  // its uid is taken from the machine.
  const passwd* privsep = ::getpwnam("sshd");
  if (!privsep) throw std::runtime_error("no sshd user: install openssh-server (scripts/install-deps.sh)");
  const std::string sshdUid = std::to_string(privsep->pw_uid);
  writeFile(m_dir + "/passwd", "root:x:0:0:root:/root:/bin/sh\nsshd:x:" + sshdUid +
                                   ":65534::/run/sshd:/usr/sbin/nologin\ntunnel:x:" + kUid + ":" + kUid +
                                   "::/:/bin/sh\n");
  writeFile(m_dir + "/group", std::string("root:x:0:\nnogroup:x:65534:\ntunnel:x:") + kUid + ":\n");
  // Creates the shadow file; later calls rewrite it and keep the 0600 set next.
  setPassword(password);
  std::filesystem::permissions(m_dir + "/shadow", std::filesystem::perms(0600));
  std::string keyLogin = "PubkeyAuthentication no\n";
  if (m_openSshTunnel) {
    writeFile(m_dir + "/authorized_keys", tunnelClientKey + "\n");
    std::filesystem::permissions(m_dir + "/authorized_keys", std::filesystem::perms(0644));
    keyLogin =
        "PubkeyAuthentication yes\nAuthorizedKeysFile " + m_dir + "/authorized_keys\nPermitTunnel point-to-point\n";
  }
  // ForceCommand runs the peer whatever the client asks for and leaves the request in
  // SSH_ORIGINAL_COMMAND, which the peer compares with "ip-tunnel". StrictModes is off because the
  // key file lies under /tmp, which others may write to.
  writeFile(m_dir + "/sshd_config",
            "Port " + std::to_string(port) + "\nListenAddress " + brelm::lab::addressV4(Host::srv) + "\nHostKey " +
                key +
                "\nPidFile none\nUsePAM no\nPasswordAuthentication yes\n"
                "KbdInteractiveAuthentication no\n" +
                keyLogin +
                "PermitRootLogin no\nAllowUsers tunnel\n"
                "PermitTTY no\nAllowTcpForwarding no\nX11Forwarding no\nStrictModes no\nLogLevel VERBOSE\n"
                "ForceCommand " +
                peer + " sshsrv0\n");
  // With set -e a failed mount ends the script before sshd starts with the machine's own accounts.
  // The device node sits on a fresh tmpfs, as /tmp may be mounted nodev. The final exec leaves no
  // shell between m_process and sshd.
  writeFile(m_dir + "/run.sh", "set -e\nmkdir -p /run/sshd\nmount --bind " + m_dir +
                                   "/passwd /etc/passwd\n"
                                   "mount --bind " +
                                   m_dir + "/shadow /etc/shadow\nmount --bind " + m_dir +
                                   "/group /etc/group\nmkdir -p " + m_dir + "/dev\nmount -t tmpfs tmpfs " + m_dir +
                                   "/dev\nmknod -m 0666 " + m_dir + "/dev/tun c 10 200\nmount --bind " + m_dir +
                                   "/dev/tun /dev/net/tun\nexec /usr/sbin/sshd -D -e -f " + m_dir + "/sshd_config 2>>" +
                                   m_dir + "/sshd.log\n");

  // The device is persistent and owned by the uid: the peer can attach without network admin
  // rights, and it outlives each session until the destructor deletes it.
  mustRun({"ip", "tuntap", "add", "dev", "sshsrv0", "mode", "tun", "user", kUid});
  mustRun({"ip", "addr", "add", "10.12.0.1/24", "dev", "sshsrv0"});
  mustRun({"ip", "link", "set", "sshsrv0", "up"});
  if (m_openSshTunnel) {
    // sshd attaches to it as the user, who may open a device made for its uid only.
    mustRun({"ip", "tuntap", "add", "dev", kOpenSshTunnelDevice, "mode", "tun", "user", kUid});
    mustRun({"ip", "addr", "add", kOpenSshTunnelAddress, "peer", kOpenSshTunnelPeer, "dev", kOpenSshTunnelDevice});
    mustRun({"ip", "link", "set", kOpenSshTunnelDevice, "up"});
  }
  // Private propagation keeps the script's bind mounts from reaching the machine's own mount
  // table.
  m_process = std::make_unique<brelm::lab::BackgroundProcess>(
      Host::srv, std::vector<std::string>{"unshare", "--mount", "--propagation", "private", "sh", m_dir + "/run.sh"});
  const std::string probe =
      "exec 3<>/dev/tcp/" + std::string(brelm::lab::addressV4(Host::srv)) + "/" + std::to_string(port);
  const std::string failed =
      brelm::lab::awaitStart(*m_process, [&] { return brelm::lab::run(Host::cli, {"bash", "-c", probe}).exitCode == 0; });
  if (!failed.empty()) throw std::runtime_error("sshd did not come up in lab-srv (" + failed + "): " + log());
}

void SshServer::setPassword(const std::string& password) const {
  // Prints a salted SHA-512 crypt hash and a newline, which would break the shadow entry in two if
  // it were kept.
  std::string hash = mustRun({"openssl", "passwd", "-6", password});
  hash.erase(hash.find_last_not_of("\r\n") + 1);
  // Rewritten in place: sshd's namespace has this very file bound over /etc/shadow.
  writeFile(m_dir + "/shadow",
            "root:*:19000:0:99999:7:::\nsshd:*:19000:0:99999:7:::\ntunnel:" + hash + ":19000:0:99999:7:::\n");
}

SshServer::~SshServer() {
  m_process->stop();
  // Sessions still open end with their connections.
  (void)brelm::lab::run(Host::srv, {"ip", "link", "del", "sshsrv0"});
  if (m_openSshTunnel) (void)brelm::lab::run(Host::srv, {"ip", "link", "del", kOpenSshTunnelDevice});
  std::filesystem::remove_all(m_dir);
}

// Empty when the log file cannot be opened.
std::string SshServer::log() const {
  std::ifstream in(m_dir + "/sshd.log");
  return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace brelmvpn::testing

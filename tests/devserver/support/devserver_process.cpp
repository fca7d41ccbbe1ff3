#include "devserver_process.h"

#include <boost/asio/connect.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/asio/write.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/ssl.hpp>

#include <signal.h>
#include <stdlib.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

extern char** environ;

namespace brelmvpn::devtest {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using asio::ip::tcp;

namespace {
constexpr auto kIoLimit = std::chrono::seconds(20);

std::string lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}

// Runs one exchange on a fresh connection over `stream`, bounded by kIoLimit.
template <class Stream, class Connect>
HttpReply exchange(asio::io_context& io, Stream& stream, Connect connect, const std::string& method,
                   const std::string& path, const std::string& body, const DevserverProcess::Headers& headers,
                   const std::string& host) {
  http::request<http::string_body> req{http::string_to_verb(method), path, 11};
  req.set(http::field::host, host);
  for (const auto& [name, value] : headers) req.set(name, value);
  if (!body.empty() && req.find(http::field::content_type) == req.end()) {
    req.set(http::field::content_type, "application/json");
  }
  req.body() = body;
  req.prepare_payload();
  req.keep_alive(false);

  HttpReply reply;
  std::string failure;
  beast::flat_buffer buffer;
  http::response_parser<http::string_body> parser;
  parser.body_limit(64 * 1024 * 1024);
  connect([&](const beast::error_code& connected) {
    if (connected) {
      failure = "connect: " + connected.message();
      return;
    }
    http::async_write(stream, req, [&](const beast::error_code& written, std::size_t) {
      if (written) {
        failure = "write: " + written.message();
        return;
      }
      http::async_read(stream, buffer, parser, [&](const beast::error_code& read, std::size_t) {
        if (read) failure = "read: " + read.message();
      });
    });
  });
  io.run_for(kIoLimit);
  if (!io.stopped()) failure = "no answer within the time limit";
  if (!failure.empty()) throw std::runtime_error(method + " " + path + ": " + failure);
  const auto& res = parser.get();
  reply.status = static_cast<int>(res.result_int());
  for (const auto& field : res) reply.headers[lower(std::string(field.name_string()))] = std::string(field.value());
  reply.body = res.body();
  return reply;
}

std::string readFile(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}
}  // namespace

DevserverProcess::DevserverProcess() : DevserverProcess(Options{}) {}

DevserverProcess::DevserverProcess(Options options)
    : m_options(std::move(options)), m_workDir("devserver-test") {
  m_stateDir = m_options.stateDir.empty() ? m_workDir.path() / "state" : m_options.stateDir;
  start();
}

DevserverProcess::~DevserverProcess() {
  stop();
}

std::string DevserverProcess::baseUrl() const { return "http://127.0.0.1:" + std::to_string(m_port); }

void DevserverProcess::restart() {
  stop();
  start();
}

void DevserverProcess::start() {
  const auto portFile = m_workDir.path() / "ports.json";
  std::filesystem::remove(portFile);
  // The tutorial media are made once for the build tree rather than once per server.
  ::setenv("BRELM_DEVSERVER_MEDIA_DIR", DEVSERVER_MEDIA_DIR, 0);
  std::vector<std::string> args{DEVSERVER_PATH,   "--listen",    "127.0.0.1:0",     "--state-dir",
                                m_stateDir.string(), "--port-file", portFile.string()};
  if (m_options.tls) {
    args.push_back("--tls-listen");
    args.push_back("127.0.0.1:0");
  }
  args.insert(args.end(), m_options.extraArgs.begin(), m_options.extraArgs.end());
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  const pid_t test = ::getpid();
  m_pid = ::fork();
  if (m_pid == 0) {
    // The server ends with the test: one left by a test that crashed kept the test's output open,
    // and ctest waited for it until the time-out. Nothing of the test's other open files goes
    // with it either (the lock file the run was started under).
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (::getppid() != test) ::_exit(127);
    ::close_range(3, ~0U, 0);
    ::execve(DEVSERVER_PATH, argv.data(), environ);
    ::_exit(127);
  }
  if (m_pid < 0) {
    m_pid = -1;
    throw std::runtime_error("cannot start " DEVSERVER_PATH);
  }
  // Wait for the port file, which the server writes once it is listening.
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (!std::filesystem::exists(portFile)) {
    int status = 0;
    if (waitpid(m_pid, &status, WNOHANG) == m_pid) {
      m_pid = -1;
      throw std::runtime_error("devserver exited during start-up");
    }
    if (std::chrono::steady_clock::now() > giveUp) throw std::runtime_error("devserver did not start listening");
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  const auto ports = nlohmann::json::parse(readFile(portFile));
  m_port = ports.at("http").get<std::uint16_t>();
  m_tlsPort = ports.contains("https") ? ports.at("https").get<std::uint16_t>() : 0;
}

void DevserverProcess::stop() {
  if (m_pid <= 0) return;
  kill(m_pid, SIGTERM);
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  int status = 0;
  while (waitpid(m_pid, &status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() > giveUp) {
      kill(m_pid, SIGKILL);
      waitpid(m_pid, &status, 0);
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  m_pid = -1;
}

HttpReply DevserverProcess::request(const std::string& method, const std::string& path, const std::string& body,
                                    const Headers& headers) const {
  asio::io_context io;
  beast::tcp_stream stream(io);
  const tcp::endpoint at(asio::ip::make_address("127.0.0.1"), m_port);
  return exchange(
      io, stream, [&](auto next) { stream.async_connect(at, next); }, method, path, body, headers,
      "127.0.0.1:" + std::to_string(m_port));
}

HttpReply DevserverProcess::requestTls(const std::string& method, const std::string& path, const std::string& caPem,
                                       const std::string& host) const {
  asio::io_context io;
  asio::ssl::context tls(asio::ssl::context::tls_client);
  tls.add_certificate_authority(asio::buffer(caPem));
  tls.set_verify_mode(asio::ssl::verify_peer);
  beast::ssl_stream<beast::tcp_stream> stream(io, tls);
  SSL_set_tlsext_host_name(stream.native_handle(), host.c_str());
  stream.set_verify_callback(asio::ssl::host_name_verification(host));
  const tcp::endpoint at(asio::ip::make_address("127.0.0.1"), m_tlsPort);
  return exchange(
      io, stream,
      [&](auto next) {
        beast::get_lowest_layer(stream).async_connect(at, [&stream, next](const beast::error_code& ec) {
          if (ec) return next(ec);
          stream.async_handshake(asio::ssl::stream_base::client, next);
        });
      },
      method, path, {}, {}, host);
}

int DevserverProcess::sendRaw(const std::string& bytes) const {
  const std::string answer = sendRawText(bytes);
  // "HTTP/1.1 400 Bad Request"
  if (answer.rfind("HTTP/1.1 ", 0) != 0 || answer.size() < 12) return 0;
  return std::stoi(answer.substr(9, 3));
}

std::string DevserverProcess::sendRawText(const std::string& bytes) const {
  asio::io_context io;
  tcp::socket socket(io);
  socket.connect(tcp::endpoint(asio::ip::make_address("127.0.0.1"), m_port));
  asio::write(socket, asio::buffer(bytes));
  socket.shutdown(tcp::socket::shutdown_send);
  std::string answer;
  beast::error_code ec;
  char buf[4096];
  for (;;) {
    const std::size_t n = socket.read_some(asio::buffer(buf), ec);
    answer.append(buf, n);
    if (ec) break;
  }
  return answer;
}

nlohmann::json DevserverProcess::requests(std::uint64_t since) const {
  const auto reply = request("GET", "/__dev/requests" + (since ? "?since=" + std::to_string(since) : std::string()));
  if (reply.status != 200) throw std::runtime_error("request log: HTTP " + std::to_string(reply.status));
  return reply.json();
}

}  // namespace brelmvpn::devtest

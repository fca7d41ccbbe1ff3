/*
 * Turns the optional transports file into a VlessTransports. For each part, read opens a Section,
 * which checks the fields as they are taken, so a bad file stops with an error instead of giving
 * half-filled settings.
 */
#include "api/vless_transports.h"

#include "core/json_reply.h"

#include <stdexcept>
#include <utility>

namespace brelmvpn::devserver {

namespace {

// One named part of the file. A missing part tests false, while one that isn't an object throws.
// Call port and text only after the test succeeds, as they use m_object unchecked.
class Section {
 public:
  Section(const Json& file, const char* name, std::string where) : m_where(std::move(where) + ": \"" + name + "\"") {
    const auto it = file.find(name);
    if (it == file.end()) return;
    if (!it->is_object()) throw std::runtime_error(m_where + " is not an object");
    m_object = &*it;
  }
  explicit operator bool() const { return m_object != nullptr; }

  int port() const {
    const auto it = m_object->find("port");
    // The type test must precede the comparisons, so that 443.0 or "443" is refused.
    if (it == m_object->end() || !it->is_number_integer() || *it < 1 || *it > 65535) {
      throw std::runtime_error(m_where + " needs \"port\", 1 to 65535");
    }
    return it->get<int>();
  }
  std::string text(const char* field) const {
    const auto it = m_object->find(field);
    if (it == m_object->end() || !it->is_string() || it->get_ref<const std::string&>().empty()) {
      throw std::runtime_error(m_where + " needs \"" + field + "\", a text");
    }
    return it->get<std::string>();
  }

 private:
  std::string m_where;
  // Points into the parsed file, which must outlive the Section.
  const Json* m_object = nullptr;
};

}  // namespace

VlessTransports VlessTransports::read(const std::optional<std::filesystem::path>& file) {
  VlessTransports transports;
  // Without a file, all parts stay empty.
  if (!file) return transports;
  const Json json = readJsonObjectFile(*file);
  const std::string where = file->string();
  if (const Section s(json, "reality", where); s) {
    transports.reality = Reality{s.port(), s.text("public_key"), s.text("short_id"), s.text("server_name")};
  }
  if (const Section s(json, "websocket", where); s) transports.webSocket = WebSocket{s.port(), s.text("path")};
  if (const Section s(json, "grpc", where); s) transports.grpc = Grpc{s.port(), s.text("service_name")};
  return transports;
}

}  // namespace brelmvpn::devserver

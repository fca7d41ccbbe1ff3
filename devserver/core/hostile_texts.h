#pragma once

#include "core/json_reply.h"

#include <string>

namespace brelmvpn::devserver {

// The hostile-text mode: every human text an answer carries (names, titles, messages, tags,
// descriptions, reasons, errors, chat lines) gets markup around it and an <img> that points
// at a tracker, so a client that reads outside text as markup shows it and fetches the picture.
// Identifiers, codes, addresses, numbers and times are left as they are: the client must still
// work, only its text is poisoned.
class HostileTexts {
 public:
  // `trackerOrigin` like "https://127.0.0.1:4443"; empty: the mode is off and nothing changes.
  explicit HostileTexts(std::string trackerOrigin);

  bool enabled() const { return !m_tracker.empty(); }
  // `text` with the markup and the tracker's picture around it.
  std::string dress(const std::string& text) const;
  // Every text field of `body`, at any depth, dressed in place.
  void rewrite(Json& body) const;
  // A JSON answer's body dressed; anything else (no JSON, off) comes back unchanged.
  void rewrite(Response& response) const;

  // Whether a member of this name holds text for people to read.
  static bool isTextField(const std::string& key);

 private:
  std::string m_tracker;
};

}  // namespace brelmvpn::devserver

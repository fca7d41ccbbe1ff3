#pragma once

#include <QString>
#include <cstdint>
#include <optional>
#include <variant>
#include <vector>

namespace brelmx {

// An IPv4 network the scanner may sweep: written as a strict dotted quad with a prefix length,
// inside a private or link-local block that one of this machine's interfaces is attached to,
// and no wider than a /22 so that one scan stays a home network's size.
class ScanRange {
 public:
  static constexpr int kWidestPrefix = 22;

  // Why a text is no range to scan; screens word each in the user's language.
  enum class Refusal { notARange, tooWide, notPrivate, interfacesUnlisted, notAttached };
  using Checked = std::variant<ScanRange, Refusal>;

  // The range, or the rule the text breaks.
  static Checked check(const QString& text);
  // As check, and also that an attached interface's network contains it.
  static Checked checkAttached(const QString& text);
  // The English reason the host and the logs give.
  static QString refusalText(Refusal reason, const QString& text);

  // The range, or nothing with `why` saying what is wrong with the text.
  static std::optional<ScanRange> parse(const QString& text, QString* why);
  // As parse, and also checks that an attached interface's network contains it.
  static std::optional<ScanRange> parseAttached(const QString& text, QString* why);

  std::uint32_t network() const { return m_network; }
  int prefix() const { return m_prefix; }
  // The addresses worth probing: every address but the network and broadcast ones (all of a
  // /31 or /32), in ascending order.
  std::vector<std::uint32_t> hosts() const;
  bool contains(std::uint32_t address) const;
  QString text() const;

  static QString addressText(std::uint32_t address);
  // A strict dotted quad: four decimal parts 0..255, no leading zeros, nothing else.
  static std::optional<std::uint32_t> parseAddress(const QString& text);
  static bool isPrivateOrLinkLocal(std::uint32_t address);

 private:
  static std::optional<ScanRange> described(const Checked& checked, const QString& text, QString* why);
  ScanRange(std::uint32_t network, int prefix) : m_network(network), m_prefix(prefix) {}
  std::uint32_t mask() const;

  std::uint32_t m_network = 0;
  int m_prefix = 32;
};

}  // namespace brelmx

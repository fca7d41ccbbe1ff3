#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <unordered_map>

namespace brelmx {

// Vendors by the first three bytes of a hardware address (the IEEE's MA-L assignments), from
// the registry table Debian's ieee-data package installs. A locally administered address (a
// phone's random one, a virtual machine's) has no vendor.
class OuiTable {
 public:
  static constexpr const char* kCsvPath = "/usr/share/ieee-data/oui.csv";
  static constexpr const char* kTextPath = "/usr/share/ieee-data/oui.txt";

  // The table of this machine, read once on first use: the CSV, else the text form, else the
  // few vendors built in.
  static const OuiTable& system();
  // "Registry,Assignment,Organization Name,Organization Address" lines, fields quoted where
  // they hold commas; lines that do not read are skipped.
  static OuiTable fromCsv(const QByteArray& text);
  // The registry's text form: "00-22-72   (hex)\t\tName" lines.
  static OuiTable fromText(const QByteArray& text);
  static OuiTable builtIn();

  // Empty when the address does not read, is locally administered or its block is unknown.
  QString vendor(const QString& macAddress) const;
  std::size_t size() const { return m_vendors.size(); }

 private:
  void add(const QString& assignment, QString name);

  std::unordered_map<std::uint32_t, QString> m_vendors;
};

}  // namespace brelmx

#include "host/scanner/oui_table.h"

#include <QFile>
#include <QList>
#include <QStringList>
#include <optional>
#include <utility>

namespace brelmx {

namespace {

// Six hex digits, with or without separators after each pair.
std::optional<std::uint32_t> prefixOf(const QString& text) {
  QString digits;
  for (const QChar c : text) {
    if (c == QLatin1Char(':') || c == QLatin1Char('-') || c == QLatin1Char('.')) continue;
    digits.append(c);
    if (digits.size() == 6) break;
  }
  if (digits.size() != 6) return std::nullopt;
  bool ok = false;
  const std::uint32_t value = digits.toUInt(&ok, 16);
  if (!ok) return std::nullopt;
  return value;
}

// One CSV record's fields; a quoted field may hold commas and doubled quotes.
QStringList csvFields(const QString& line) {
  QStringList fields;
  QString field;
  bool quoted = false;
  for (qsizetype i = 0; i < line.size(); ++i) {
    const QChar c = line.at(i);
    if (quoted) {
      if (c == QLatin1Char('"') && i + 1 < line.size() && line.at(i + 1) == QLatin1Char('"')) {
        field.append(c);
        ++i;
      } else if (c == QLatin1Char('"')) {
        quoted = false;
      } else {
        field.append(c);
      }
    } else if (c == QLatin1Char('"')) {
      quoted = true;
    } else if (c == QLatin1Char(',')) {
      fields.append(field);
      field.clear();
    } else {
      field.append(c);
    }
  }
  fields.append(field);
  return fields;
}

QByteArray readAll(const char* path) {
  QFile file(QString::fromLatin1(path));
  if (!file.open(QIODevice::ReadOnly)) return {};
  return file.readAll();
}

}  // namespace

void OuiTable::add(const QString& assignment, QString name) {
  const auto prefix = prefixOf(assignment);
  name = name.simplified();
  if (prefix && !name.isEmpty()) m_vendors[*prefix] = std::move(name);
}

OuiTable OuiTable::fromCsv(const QByteArray& text) {
  OuiTable table;
  for (const QByteArray& raw : text.split('\n')) {
    const QStringList fields = csvFields(QString::fromUtf8(raw).trimmed());
    if (fields.size() < 3 || fields.at(0) != QLatin1String("MA-L") || fields.at(1).size() != 6) continue;
    table.add(fields.at(1), fields.at(2));
  }
  return table;
}

OuiTable OuiTable::fromText(const QByteArray& text) {
  OuiTable table;
  for (const QByteArray& raw : text.split('\n')) {
    const QString line = QString::fromUtf8(raw);
    const qsizetype mark = line.indexOf(QLatin1String("(hex)"));
    if (mark < 0) continue;
    const QString assignment = line.left(mark).trimmed();
    if (assignment.size() != 8) continue;
    table.add(assignment, line.mid(mark + 5));
  }
  return table;
}

OuiTable OuiTable::builtIn() {
  OuiTable table;
  // A few common blocks, for a machine without the registry table.
  const std::pair<const char*, const char*> known[] = {{"B827EB", "Raspberry Pi Foundation"},
                                                       {"DCA632", "Raspberry Pi Trading Ltd"},
                                                       {"000C29", "VMware, Inc."},
                                                       {"005056", "VMware, Inc."},
                                                       {"080027", "PCS Systemtechnik GmbH"},
                                                       {"001788", "Philips Lighting BV"}};
  for (const auto& [prefix, name] : known) table.add(QString::fromLatin1(prefix), QString::fromLatin1(name));
  return table;
}

const OuiTable& OuiTable::system() {
  static const OuiTable table = [] {
    if (const QByteArray csv = readAll(kCsvPath); !csv.isEmpty()) {
      OuiTable read = fromCsv(csv);
      if (read.size() > 0) return read;
    }
    if (const QByteArray text = readAll(kTextPath); !text.isEmpty()) {
      OuiTable read = fromText(text);
      if (read.size() > 0) return read;
    }
    return builtIn();
  }();
  return table;
}

QString OuiTable::vendor(const QString& macAddress) const {
  const QStringList parts = macAddress.split(QLatin1Char(':'));
  if (parts.size() != 6) return {};
  const auto prefix = prefixOf(macAddress);
  // The second-lowest bit of the first byte marks an address the owner chose, not a vendor's.
  if (!prefix || ((*prefix >> 16) & 0x02)) return {};
  const auto it = m_vendors.find(*prefix);
  return it == m_vendors.end() ? QString() : it->second;
}

}  // namespace brelmx

#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace brelmx {

class JsonReader;

// What streaming and regional services both carry, read in this order.
struct DnsServiceFields {
  QString id;
  QString name;
  // A logo path or address.
  std::optional<QString> icon;
  std::optional<QString> description;
  QString category;
  std::optional<QString> categoryName;
  QStringList domains;

  // Throws JsonTypeError, naming the field, for a present value of the wrong type. The
  // domains, which nothing reads, are only checked to be a list.
  void readFrom(const JsonReader& r);
};

}  // namespace brelmx

#pragma once

#include <string>
#include <vector>

#include "core/utils/json_reader.h"

namespace brelmx::community {

// A list of records read whole: absent or null is empty, anything but a list of objects or
// any element that cannot be read fails the read.
template <typename Record>
std::vector<Record> readRecordList(const JsonReader& reader, const char* key) {
  std::vector<Record> records;
  if (const JsonReader::Json* list = reader.objectList({key})) {
    records.reserve(list->size());
    for (const JsonReader::Json& element : *list) records.push_back(Record::fromJson(element));
  }
  return records;
}

// A nested record that must be present as an object.
template <typename Record>
Record readRequiredRecord(const JsonReader& reader, const char* key) {
  const JsonReader::Json* object = reader.object({key});
  if (!object) throw JsonTypeError(std::string("type error: \"") + key + "\" is missing");
  return Record::fromJson(*object);
}

}  // namespace brelmx::community

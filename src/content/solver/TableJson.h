#pragma once
// Reads the records of a content table (a JSON array of objects) into TableRecords. Header-only
// on purpose: the solver library stays free of dependencies, and only its command line tools and
// benchmarks, which have nlohmann JSON, include this.
#include <cctype>
#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "content/solver/TableBoard.h"

namespace Vesmora::TableJson {

// A table key matches its field exactly or, failing that, without regard to case.
inline const nlohmann::json* Field(const nlohmann::json& record, const std::string& name) {
  if (auto it = record.find(name); it != record.end()) return &*it;
  for (auto it = record.begin(); it != record.end(); ++it) {
    const std::string& key = it.key();
    if (key.size() != name.size()) continue;
    bool same = true;
    for (std::size_t i = 0; i < key.size() && same; ++i)
      same = std::tolower(static_cast<unsigned char>(key[i])) == std::tolower(static_cast<unsigned char>(name[i]));
    if (same) return &*it;
  }
  return nullptr;
}

inline bool IsInt32(const nlohmann::json& value) {
  if (!value.is_number_integer()) return false;
  if (value.is_number_unsigned()) return value.get<std::uint64_t>() <= INT32_MAX;
  const auto wide = value.get<std::int64_t>();
  return wide >= INT32_MIN && wide <= INT32_MAX;
}

inline bool ReadInt(const nlohmann::json& record, const std::string& name, int& value, bool* present,
                    std::string& error) {
  const nlohmann::json* field = Field(record, name);
  if (present) *present = field != nullptr;
  if (!field) return true;
  if (!IsInt32(*field)) {
    error = "\"" + name + "\" is not a 32-bit integer";
    return false;
  }
  value = field->get<int>();
  return true;
}

// False, with `error` set, when the record does not have the shape of a level or daily record.
inline bool ReadRecord(const nlohmann::json& json, TableRecord& record, std::string& error) {
  if (!json.is_object()) {
    error = "not an object";
    return false;
  }
  if (!ReadInt(json, "Id", record.id, nullptr, error) ||
      !ReadInt(json, "BottleCount", record.bottleCount, &record.hasBottleCount, error) ||
      !ReadInt(json, "BottleHeight", record.bottleHeight, nullptr, error) ||
      !ReadInt(json, "LevelType", record.levelType, nullptr, error))
    return false;
  const nlohmann::json* rows = Field(json, "Rows");
  record.hasRows = rows && !rows->is_null();
  if (!record.hasRows) return true;
  const char* shape = "\"Rows\" is not an array of arrays of 32-bit integers";
  if (!rows->is_array()) {
    error = shape;
    return false;
  }
  for (const auto& row : *rows) {
    if (!row.is_array()) {
      error = shape;
      return false;
    }
    auto& out = record.rows.emplace_back();
    for (const auto& entry : row) {
      if (!IsInt32(entry)) {
        error = shape;
        return false;
      }
      out.push_back(entry.get<int>());
    }
  }
  return true;
}

// The records of a table text, each with its reading error (empty when it read). False, with
// `error` set, when the text is not JSON or not an array (the text null is an empty table).
struct ReadRecordResult {
  TableRecord record;
  std::string error;
};

inline bool ReadTable(const std::string& text, std::vector<ReadRecordResult>& records, std::string& error) {
  records.clear();
  const nlohmann::json table = nlohmann::json::parse(text, nullptr, false);
  if (table.is_discarded() || !(table.is_array() || table.is_null())) {
    error = "not a JSON array of records";
    return false;
  }
  if (table.is_null()) return true;
  for (const auto& json : table) {
    auto& entry = records.emplace_back();
    ReadRecord(json, entry.record, entry.error);
  }
  return true;
}

}  // namespace Vesmora::TableJson

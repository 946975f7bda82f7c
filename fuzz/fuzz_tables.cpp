// The table reader: the first byte picks a table, the rest is its text. Loading never crashes,
// a failure names the table, and the quick scanner reads every text it accepts exactly as the
// simdjson reader does.

#include <cstdint>
#include <cstdlib>
#include <string>

#include "content/LoadTable.h"
#include "content/TableReader.h"
#include "platform/Log.h"

namespace {

using namespace Vesmora;

template <class Read>
void Agree(const std::string& text, Read read) {
  std::string quickText = text;
  std::string plainText = text;
  TableReader quick(true);
  TableReader plain(false);
  auto a = read(quick, quickText);
  auto b = read(plain, plainText);
  if (a.has_value() != b.has_value()) std::abort();
  if (a && !(a.value() == b.value())) std::abort();
  if (!a && a.error() != b.error()) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  static const char* const kNames[] = {"Level", "SpecialLevel", "Collection",
                                       "Daily", "ChallengeReward", "ActivityReward"};
  const char* name = kNames[data[0] % 6];
  const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);

  Log log;
  log.SetEcho(false);
  LoadTable table(
      [&](const std::string& asked) -> std::optional<std::string> {
        return asked == name ? std::optional<std::string>(text) : std::optional<std::string>("[]");
      },
      log);
  const TableLoadReport report = table.LoadData();
  if (!report.ok() && (report.failedTable != name || report.error.empty())) std::abort();
  if (table.collectionDatas().size() != 4) std::abort();

  switch (data[0] % 4) {
    case 0: Agree(text, [](TableReader& r, std::string& t) { return r.ReadLevels(t); }); break;
    case 1: Agree(text, [](TableReader& r, std::string& t) { return r.ReadDaily(t); }); break;
    case 2: Agree(text, [](TableReader& r, std::string& t) { return r.ReadCollection(t); }); break;
    default:
      Agree(text, [](TableReader& r, std::string& t) { return r.ReadChallengeRewards(t); });
  }
  return 0;
}

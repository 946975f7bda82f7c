/*
 * Turns the player record into JSON text and back. WritePlayerData sets the keys one by one and
 * sends the two int-keyed maps through MapObject. ReadPlayerData parses the text and runs a Reader
 * over it: a call looks its key up with FindKey, converts the value strictly, and either replaces
 * the field or adds a line to the result's problems. Id is read first, because the default record
 * that the other fields overwrite is built from it. A new field needs a line in both functions.
 */
#include "state/PlayerDataJson.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>
#include <optional>
#include <cstdint>

#include <nlohmann/json.hpp>

namespace Vesmora {

// Written with ordered keys; read into a sorted map, whose lookups stay logarithmic for the
// 366 days (the ordered map searches linearly on every key it parses).
using OrderedJson = nlohmann::ordered_json;
using Json = nlohmann::json;

namespace {

// The keys of a std::map are unique already: append them without the ordered map's linear
// search for an existing key (which made writing 366 days quadratic).
template <class V>
OrderedJson MapObject(const std::map<int, V>& map) {
  OrderedJson out = OrderedJson::object();
  // The library's ordered map derives from a vector of entries. The cast reaches that vector, so
  // emplace_back skips the key search. The source map ascends by number, so "9" is written before
  // "10".
  auto& entries = static_cast<OrderedJson::object_t::Container&>(out.get_ref<OrderedJson::object_t&>());
  entries.reserve(map.size());
  for (const auto& [key, value] : map) entries.emplace_back(std::to_string(key), OrderedJson(value));
  return out;
}

// The field's value in `obj`: the exact key first, else the first key (in byte order) that is
// equal ignoring case.
const Json* FindKey(const Json& obj, const std::string& key) {
  if (auto it = obj.find(key); it != obj.end()) return &*it;
  for (auto it = obj.begin(); it != obj.end(); ++it) {
    const std::string& k = it.key();
    if (k.size() != key.size()) continue;
    bool same = true;
    for (size_t i = 0; i < k.size() && same; ++i)
      same = std::tolower(static_cast<unsigned char>(k[i])) == std::tolower(static_cast<unsigned char>(key[i]));
    if (same) return &it.value();
  }
  return nullptr;
}

// Accepts a number only if an int holds it exactly; text, booleans and null give nullopt rather
// than a converted value.
std::optional<int> AsInt(const Json& v) {
  constexpr auto lo = std::numeric_limits<int>::min();
  constexpr auto hi = std::numeric_limits<int>::max();
  // Unsigned comes first because is_number_integer is true for unsigned values too:
  // 18446744073709551615 read as int64_t would become -1 and pass the range test.
  if (v.is_number_unsigned()) {
    const auto u = v.get<std::uint64_t>();
    if (u <= static_cast<std::uint64_t>(hi)) return static_cast<int>(u);
    return std::nullopt;
  }
  if (v.is_number_integer()) {
    const auto i = v.get<std::int64_t>();
    if (i >= lo && i <= hi) return static_cast<int>(i);
    return std::nullopt;
  }
  if (v.is_number_float()) {  // 3.0 is an int written by another writer; 3.5 is not
    const double d = v.get<double>();
    if (std::isfinite(d) && d == std::floor(d) && d >= lo && d <= hi) return static_cast<int>(d);
  }
  return std::nullopt;
}

// A map key: the decimal form of an int ("-" allowed, nothing else around the digits).
std::optional<int> KeyAsInt(const std::string& key) {
  int value = 0;
  const char* end = key.data() + key.size();
  // from_chars skips no blanks and takes no "+", so " 5" and "+5" fail. "12a" stops before the end
  // and 2147483648 is out of range, so both fail too.
  auto [ptr, ec] = std::from_chars(key.data(), end, value);
  if (ec != std::errc() || ptr != end || key.empty()) return std::nullopt;
  return value;
}

// One bad entry refuses the whole list, unlike Reader::IntList. These lists hold a flag per box by
// position: dropping "x" from [0,"x",1] would move the third box's flag to the second.
std::optional<std::vector<int>> AsIntList(const Json& v) {
  if (!v.is_array()) return std::nullopt;
  std::vector<int> out;
  out.reserve(v.size());
  for (const Json& item : v) {
    auto i = AsInt(item);
    if (!i) return std::nullopt;
    out.push_back(*i);
  }
  return out;
}

// Keeps references to the parsed object and the result, so both must outlive it. A missing key
// leaves its field alone without a problem; a key holding null is found, fits no type and is
// reported.
class Reader {
 public:
  Reader(const Json& obj, PlayerDataReadResult& result) : obj_(obj), result_(result) {}

  void Text(const char* key, std::string& field) {
    if (const Json* v = Find(key)) {
      if (v->is_string()) field = v->get<std::string>();
      else Problem(key, "is not a text");
    }
  }
  void Int(const char* key, int& field) {
    if (const Json* v = Find(key)) {
      if (auto i = AsInt(*v)) field = *i;
      else Problem(key, "is not an int");
    }
  }
  void Bool(const char* key, bool& field) {
    if (const Json* v = Find(key)) {
      if (v->is_boolean()) field = v->get<bool>();
      else Problem(key, "is not a bool");
    }
  }
  void IntList(const char* key, std::vector<int>& field) {
    const Json* v = Find(key);
    if (!v) return;
    if (!v->is_array()) return Problem(key, "is not a list");
    std::vector<int> out;
    for (size_t n = 0; n < v->size(); ++n) {
      // [1,"x",3] gives 1 and 3, and reports entry 1, as n counts from 0.
      if (auto i = AsInt((*v)[n])) out.push_back(*i);
      else Problem(key, "entry " + std::to_string(n) + " is not an int (left out)");
    }
    field = std::move(out);
  }
  void IntMap(const char* key, std::map<int, int>& field) {
    ReadMap(key, field, [](const Json& v) { return AsInt(v); }, "an int");
  }
  void ListMap(const char* key, std::map<int, std::vector<int>>& field) {
    ReadMap(key, field, [](const Json& v) { return AsIntList(v); }, "a list of ints");
  }

 private:
  const Json* Find(const char* key) const { return FindKey(obj_, key); }
  void Problem(const std::string& key, const std::string& what) {
    result_.problems.push_back("\"" + key + "\" " + what);
  }
  template <class V, class Convert>
  void ReadMap(const char* key, std::map<int, V>& field, Convert convert, const char* kind) {
    const Json* v = Find(key);
    if (!v) return;
    if (!v->is_object()) return Problem(key, "is not a map");
    // Filled apart from the field, then moved over it whole: a stored {"5":1} leaves day 5 alone
    // in the map, without the default zeros of the other days.
    std::map<int, V> out;
    for (auto it = v->begin(); it != v->end(); ++it) {
      auto k = KeyAsInt(it.key());
      if (!k) {
        Problem(key, "key \"" + it.key() + "\" is not an integer (left out)");
        continue;
      }
      auto value = convert(it.value());
      if (!value) {
        Problem(key, "value of \"" + it.key() + "\" is not " + kind + " (left out)");
        continue;
      }
      // Two spellings of a number share one slot: "007" and "7" both give 7, and "7", later in
      // byte order, wins.
      out[*k] = std::move(*value);
    }
    field = std::move(out);
  }

  const Json& obj_;
  PlayerDataReadResult& result_;
};

}  // namespace

std::string WritePlayerData(const PlayerData& d) {
  OrderedJson j = OrderedJson::object();
  j["Id"] = d.Id;
  j["Coin"] = d.Coin;
  j["CurrentLevel"] = d.CurrentLevel;
  j["WinCoinSlider"] = d.WinCoinSlider;
  j["UndosLeft"] = d.UndosLeft;
  j["BottleAddLeft"] = d.BottleAddLeft;
  j["GuideId"] = d.GuideId;
  j["OpenedAudio"] = d.OpenedAudio;
  j["OpenedShake"] = d.OpenedShake;
  j["OpenAppraisal"] = d.OpenAppraisal;
  j["NoADS"] = d.NoADS;
  j["CollectionDataIds"] = d.CollectionDataIds;
  j["ThemeId"] = d.ThemeId;
  j["TubeId"] = d.TubeId;
  j["BallId"] = d.BallId;
  j["BGId"] = d.BGId;
  // Assigned directly, a map with int keys would be written as a list of pairs, which ReadMap
  // refuses.
  j["ChallengeInfo"] = MapObject(d.ChallengeInfo);
  j["ChallengeRewardInfo"] = MapObject(d.ChallengeRewardInfo);
  j["FirstOpenTimeStr"] = d.FirstOpenTimeStr;
  j["OpenUpdateTimeStr"] = d.OpenUpdateTimeStr;
  j["HintsLeft"] = d.HintsLeft;
  j["FastMoves"] = d.FastMoves;
  j["CoinRewardsOwed"] = d.CoinRewardsOwed;
  j["PerfectWins"] = d.PerfectWins;
  // Texts set by code may hold broken UTF-8; replace it rather than throw while saving.
  return j.dump(-1, ' ', false, OrderedJson::error_handler_t::replace);
}

PlayerDataReadResult ReadPlayerData(const std::string& text) {
  PlayerDataReadResult result;
  // Broken text yields a discarded value instead of an exception, and that is not an object
  // either, so one test catches both cases.
  Json obj = Json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (!obj.is_object()) return result;
  result.parsed = true;

  Reader r(obj, result);
  std::string id;
  r.Text("Id", id);
  // Replaces only the data: a problem with Id is already in result.problems, where r goes on
  // adding.
  result.data = PlayerData(id, "");
  PlayerData& d = result.data;
  r.Int("Coin", d.Coin);
  r.Int("CurrentLevel", d.CurrentLevel);
  r.Int("WinCoinSlider", d.WinCoinSlider);
  r.Int("UndosLeft", d.UndosLeft);
  r.Int("BottleAddLeft", d.BottleAddLeft);
  r.Int("GuideId", d.GuideId);
  r.Bool("OpenedAudio", d.OpenedAudio);
  r.Bool("OpenedShake", d.OpenedShake);
  r.Bool("OpenAppraisal", d.OpenAppraisal);
  r.Bool("NoADS", d.NoADS);
  r.IntList("CollectionDataIds", d.CollectionDataIds);
  r.Int("ThemeId", d.ThemeId);
  r.Int("TubeId", d.TubeId);
  r.Int("BallId", d.BallId);
  r.Int("BGId", d.BGId);
  r.IntMap("ChallengeInfo", d.ChallengeInfo);
  r.ListMap("ChallengeRewardInfo", d.ChallengeRewardInfo);
  r.Text("FirstOpenTimeStr", d.FirstOpenTimeStr);
  r.Text("OpenUpdateTimeStr", d.OpenUpdateTimeStr);
  r.Int("HintsLeft", d.HintsLeft);
  r.Bool("FastMoves", d.FastMoves);
  r.Int("CoinRewardsOwed", d.CoinRewardsOwed);
  r.Int("PerfectWins", d.PerfectWins);
  return result;
}

}  // namespace Vesmora

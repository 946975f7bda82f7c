/*
 * Finds sprites, text assets and templates on disk and keeps sprites and parsed templates in one
 * cache, counted by the loaders that hold them. A load looks in the cache first; on a miss it
 * reads the file, adds an entry and has the loader keep it. When a loader ends it releases what it
 * kept, and an entry whose last holder is gone leaves the cache. Texts are read afresh at each
 * call. Instantiate hands the loader to a TemplateReader and turns its exceptions into log lines,
 * while Clone copies live nodes without touching the cache.
 */
#include "platform/Resources.h"

#include <SDL_rwops.h>

#include <algorithm>
#include <array>
#include <map>
#include <optional>
#include <nlohmann/json.hpp>
#include <string_view>

#include "platform/Log.h"
#include "platform/Node.h"
#include "platform/TemplateReader.h"

namespace Vesmora {

using Json = nlohmann::json;

namespace {

// Files are read through SDL's file layer: on a desktop that is the file system, on Android a
// relative path is looked up inside the app's package as well, where the assets are packed.
// At most `limit` bytes are read; nothing when the file cannot be opened or a read fails.
std::optional<std::string> ReadFile(const std::string& path, std::size_t limit = std::string::npos) {
  SDL_RWops* file = SDL_RWFromFile(path.c_str(), "rb");
  if (!file) return std::nullopt;
  std::string out;
  const Sint64 size = SDL_RWsize(file);
  // Only a hint for reads of the whole file: a size that is unknown (negative) or of 256 MiB and
  // more reserves nothing, and the string grows as chunks arrive.
  if (size > 0 && size < (Sint64{1} << 28) && limit == std::string::npos) out.reserve(static_cast<std::size_t>(size));
  char chunk[16384];
  while (out.size() < limit) {
    const std::size_t want = std::min(sizeof chunk, limit - out.size());
    const std::size_t got = SDL_RWread(file, chunk, 1, want);
    out.append(chunk, got);
    if (got < want) break;  // the end, or a failed read
  }
  SDL_RWclose(file);
  // A file of known size that gave less than it holds failed to read (a folder, a bad disk).
  if (size > 0 && out.size() < std::min(static_cast<std::size_t>(size), limit)) return std::nullopt;
  return out;
}

// Width and height from a PNG's IHDR chunk, without decoding: the renderer reads the pixels
// on first draw, but layouts need the size now.
bool ReadPngSize(const std::string& path, int& width, int& height, std::string& problem) {
  const std::optional<std::string> head = ReadFile(path, 24);
  if (!head) {
    problem = "not found";
    return false;
  }
  // Starts zeroed because a shorter file is returned as it is: a 10-byte file fills 10 places, and
  // the size test below then rejects it. ReadFile's limit of 24 keeps the copy inside the array.
  std::array<unsigned char, 24> h{};
  std::copy(head->begin(), head->end(), h.begin());
  static constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  if (head->size() < 24 || !std::equal(std::begin(kSignature), std::end(kSignature), h.begin()) ||
      std::string_view(reinterpret_cast<const char*>(h.data() + 12), 4) != "IHDR") {
    problem = "not a PNG file";
    return false;
  }
  // PNG stores numbers with the high byte first: 00 00 04 38 gives 4 * 256 + 56 = 1080. Each byte
  // is widened to 32 unsigned bits before the shift, so a high byte of 128 or more does not run
  // into an int's sign bit.
  auto be32 = [&](size_t at) {
    return (std::uint32_t{h[at]} << 24) | (std::uint32_t{h[at + 1]} << 16) | (std::uint32_t{h[at + 2]} << 8) |
           std::uint32_t{h[at + 3]};
  };
  const std::uint32_t w = be32(16), ht = be32(20);
  // The upper bound, 1048576, also makes the casts to int below lossless.
  if (w == 0 || ht == 0 || w > 1u << 20 || ht > 1u << 20) {
    problem = "has an impossible size";
    return false;
  }
  width = static_cast<int>(w);
  height = static_cast<int>(ht);
  return true;
}

}  // namespace

// ---- the cache ---------------------------------------------------------------------------

struct Resources::Impl {
  // Sizes of pictures still on their way ("sprites/arriving.json": a browser fetches the
  // rarer pictures after the first board), read once, when a picture is first found missing.
  struct Size {
    int width = 0, height = 0;
  };
  // Unset means not read yet; an empty map means it was read and gave nothing.
  std::optional<std::map<std::string, Size>> arriving;

  const std::map<std::string, Size>& Arriving(const std::string& assets, Log& log) {
    if (arriving) return *arriving;
    // Set before the file is read, so a missing or malformed list counts as read: it is not opened
    // again, and its error is logged once.
    arriving.emplace();
    const std::optional<std::string> text = ReadFile(assets + "/sprites/arriving.json");
    if (!text) return *arriving;
    // With exceptions off, malformed text gives a discarded value, which the object test below
    // turns away too.
    const nlohmann::json j = nlohmann::json::parse(*text, nullptr, false);
    if (!j.is_object()) {
      log.Error("Resources: sprites/arriving.json is not a JSON object; pictures still on their way are missing");
      return *arriving;
    }
    for (const auto& [key, size] : j.items()) {
      // The order matters: the array and its length are checked before its elements are touched,
      // and their type before they are converted. An entry that fails is skipped and the rest
      // still count.
      if (!size.is_array() || size.size() != 2 || !size[0].is_number_integer() || !size[1].is_number_integer() ||
          size[0].get<int>() <= 0 || size[1].get<int>() <= 0)
        continue;
      (*arriving)[key] = Size{size[0].get<int>(), size[1].get<int>()};
    }
    return *arriving;
  }

  // `holders` counts loaders, not copies of the pointer: a node may still own a sprite whose entry
  // has left the cache, and the next load then makes a new object.
  struct Entry {
    std::shared_ptr<const void> value;
    int holders = 0;
  };
  std::map<std::string, Entry> cache;
  // The way back from an object to its cache key, since loaders remember only the pointers. An
  // address stays unique here because the cache entry keeps its object alive.
  std::map<const void*, std::string> keyOf;

  std::shared_ptr<const void> Find(const std::string& key) const {
    auto it = cache.find(key);
    return it == cache.end() ? nullptr : it->second.value;
  }
  // The entry starts with no holders, so the caller must Keep it next; otherwise no Release would
  // ever drop it. The address is noted before `value` is moved from.
  void Add(const std::string& key, std::shared_ptr<const void> value) {
    keyOf[value.get()] = key;
    cache[key] = Entry{std::move(value), 0};
  }
  // One more loader holds this entry.
  void Hold(const std::shared_ptr<const void>& value) {
    auto k = keyOf.find(value.get());
    if (k != keyOf.end()) ++cache[k->second].holders;
  }
  // With two holders the first release leaves 1 and the entry stays; the second leaves 0 and
  // removes it from both maps, which must stay in step.
  void Release(const void* value) {
    auto k = keyOf.find(value);
    if (k == keyOf.end()) return;
    auto it = cache.find(k->second);
    if (it != cache.end() && --it->second.holders <= 0) {
      cache.erase(it);
      keyOf.erase(k);
    }
  }
};

Resources::Resources(ResourcePaths paths, Log& log)
    : paths_(std::move(paths)), log_(log), impl_(std::make_unique<Impl>()) {}

// Defined here, where Impl is complete, as the unique_ptr's deleter needs.
Resources::~Resources() = default;

size_t Resources::CachedCount() const { return impl_->cache.size(); }

// ---- loader ------------------------------------------------------------------------------

ResourceLoader::ResourceLoader(Resources& resources) : resources_(resources) {}

ResourceLoader::~ResourceLoader() {
  for (const auto& value : held_) resources_.impl_->Release(value.get());
}

// A value already held is passed over, so this loader adds one to the count, matching the single
// Release in its destructor.
void ResourceLoader::Keep(const std::shared_ptr<const void>& value) {
  if (std::find(held_.begin(), held_.end(), value) != held_.end()) return;
  held_.push_back(value);
  resources_.impl_->Hold(value);
}

std::shared_ptr<const Sprite> ResourceLoader::LoadSprite(const std::string& name, const std::string& bundle) {
  const std::string key = bundle.empty() ? name : bundle + "/" + name;
  // The prefix keeps a sprite and a template of the same name apart, which the casts from `const
  // void` rely on. Name "gold" in bundle "coins" gives "sprite:coins/gold" and the file
  // sprites/coins/gold.png.
  const std::string cacheKey = "sprite:" + key;
  if (auto cached = resources_.impl_->Find(cacheKey)) {
    Keep(cached);
    return std::static_pointer_cast<const Sprite>(cached);
  }
  auto sprite = std::make_shared<Sprite>();
  sprite->key = key;
  sprite->path = resources_.paths_.assets + "/sprites/" + key + ".png";
  std::string problem;
  if (name.empty() || !ReadPngSize(sprite->path, sprite->width, sprite->height, problem)) {
    if (name.empty()) problem = "has no name";
    const auto& arriving = resources_.impl_->Arriving(resources_.paths_.assets, resources_.log_);
    // The list is consulted only for a file that was not found; a damaged picture is still an
    // error. The test compares ReadPngSize's exact wording, so the two must change together.
    if (auto it = arriving.find(key); !name.empty() && problem == "not found" && it != arriving.end()) {
      // On its way: laid out at its size now, drawn once it is there.
      sprite->width = it->second.width;
      sprite->height = it->second.height;
      // Cached like any other sprite, so later loads get the listed size without looking at the
      // file again while the entry lives.
      resources_.impl_->Add(cacheKey, sprite);
      Keep(sprite);
      return sprite;
    }
    // A failure is not cached: the next load tries the file again and logs again.
    resources_.log_.Error("Resources: sprite '" + key + "' " + problem + ": " + sprite->path);
    return nullptr;
  }
  resources_.impl_->Add(cacheKey, sprite);
  Keep(sprite);
  return sprite;
}

std::optional<std::string> ResourceLoader::LoadText(const std::string& name) {
  // Both extensions are tried in one folder before the next, so NAME.txt in the first folder wins
  // over NAME.json in the second.
  for (const auto& dir : resources_.paths_.textDirs)
    for (const char* ext : {".json", ".txt"})
      if (auto text = ReadFile(dir + "/" + name + ext)) return text;
  std::string dirs;
  for (const auto& dir : resources_.paths_.textDirs) dirs += (dirs.empty() ? "" : ", ") + dir;
  resources_.log_.Error("Resources: text asset '" + name + "' not found (searched " + name + ".json and " + name +
                        ".txt in: " + dirs + ")");
  return std::nullopt;
}

// Problems are handed back in `problem` rather than logged here. An entry is added only after the
// text has parsed to an object, so a bad file is read again next time.
std::shared_ptr<const Json> ResourceLoader::LoadTemplate(const std::string& name, std::string& problem) {
  const std::string cacheKey = "template:" + name;
  if (auto cached = resources_.impl_->Find(cacheKey)) {
    Keep(cached);
    return std::static_pointer_cast<const Json>(cached);
  }
  const std::string path = resources_.paths_.assets + "/templates/" + name + ".json";
  auto text = ReadFile(path);
  if (!text) {
    problem = "template '" + name + "' not found: " + path;
    return nullptr;
  }
  auto json = std::make_shared<Json>();
  try {
    *json = Json::parse(*text);
  } catch (const Json::exception& e) {
    problem = name + ".json: malformed JSON: " + e.what();
    return nullptr;
  }
  if (!json->is_object()) {
    problem = name + ".json: the file must hold one node (a JSON object)";
    return nullptr;
  }
  resources_.impl_->Add(cacheKey, json);
  Keep(json);
  return json;
}

Node* ResourceLoader::Instantiate(const std::string& templateName, Node& parent) {
  try {
    TemplateReader reader(*this, resources_.log_);
    // The tree is built detached and joined to `parent` only when complete, so a template that
    // fails halfway leaves `parent` as it was.
    std::unique_ptr<Node> root = reader.Build(templateName);
    return parent.AddChild(std::move(root));
  } catch (const TemplateError& e) {
    resources_.log_.Error(std::string("Resources: ") + e.what());
  } catch (const std::exception& e) {  // a JSON value out of range and the like
    resources_.log_.Error("Resources: template '" + templateName + "' cannot be made: " + e.what());
  }
  return nullptr;
}

// ---- clone -------------------------------------------------------------------------------

namespace {

// Copies a node with its parts and then its children, in order, so siblings keep their drawing
// order. A part or field added to Node has to be added here as well, or clones will lack it.
std::unique_ptr<Node> CopyTree(const Node& src) {
  auto n = std::make_unique<Node>(src.Name());
  n->SetActive(src.ActiveSelf());
  n->position = src.position;
  n->scale = src.scale;
  n->rotation = src.rotation;
  n->size = src.size;
  n->image = src.image;
  n->text = src.text;
  n->button = src.button;
  n->slider = src.slider;
  n->input = src.input;
  n->particles = src.particles;
  n->loop = src.loop;
  if (n->loop) {  // the copy takes its own base when it first runs
    n->loop->started = false;
    n->loop->phase = 0;
  }
  n->layout = src.layout;
  n->anchor = src.anchor;
  for (const auto& c : src.Children()) n->AddChild(CopyTree(*c));
  return n;
}

}  // namespace

// The copy is finished before it is attached, so `source` may be `parent` itself or lie under it
// without the copy including itself.
Node* Resources::Clone(const Node& source, Node& parent) { return parent.AddChild(CopyTree(source)); }

}  // namespace Vesmora

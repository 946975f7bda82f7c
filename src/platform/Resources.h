#pragma once
// Sprites, object templates and text assets by name, optionally from a named bundle (a folder
// under the sprite root). Loads go through a ResourceLoader handle: what a handle loaded stays
// cached while some handle holds it, and is dropped from the cache once every holder released it.

#include <map>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <vector>

namespace Vesmora {

class Node;
class Log;

// A picture. Pixels are read by the renderer on first draw; width and height are known at once.
struct Sprite {
  std::string key;   // "bundle/name" or "name"
  std::string path;  // PNG file
  int width = 0;     // pixels, equal to reference units at the 1080-wide canvas
  int height = 0;
};

struct ResourcePaths {
  std::string assets;                  // folder holding sprites/, templates/, tables/, sounds/, fonts/
  std::vector<std::string> textDirs;   // searched in order for text assets (NAME.json, NAME.txt)
};

class Resources;

class ResourceLoader final {
 public:
  explicit ResourceLoader(Resources& resources);
  ~ResourceLoader();  // releases what this handle loaded
  ResourceLoader(const ResourceLoader&) = delete;
  ResourceLoader& operator=(const ResourceLoader&) = delete;

  // Null (and a log line naming the sprite) when the picture is missing or unreadable. A
  // picture still on its way (listed with its size in sprites/arriving.json) is given at that
  // size; the renderer draws it once it is there.
  std::shared_ptr<const Sprite> LoadSprite(const std::string& name, const std::string& bundle = "");
  // The text of a text asset, or nothing (with a log line) when it is missing.
  std::optional<std::string> LoadText(const std::string& name);
  // Makes the template's node tree under `parent` (as its last child). Null, with a log line
  // naming the file and the problem, when the template is missing or malformed.
  Node* Instantiate(const std::string& templateName, Node& parent);

 private:
  friend class TemplateReader;
  // Holds a cached entry for this handle's life (once, however often it is loaded).
  void Keep(const std::shared_ptr<const void>& value);
  // The parsed template, or null with `problem` set.
  std::shared_ptr<const nlohmann::json> LoadTemplate(const std::string& name, std::string& problem);
  Resources& resources_;
  std::vector<std::shared_ptr<const void>> held_;
};

// Every ResourceLoader must end before the Resources it loads from.
class Resources final {
 public:
  Resources(ResourcePaths paths, Log& log);
  ~Resources();
  Resources(const Resources&) = delete;
  Resources& operator=(const Resources&) = delete;

  const ResourcePaths& Paths() const { return paths_; }
  // Cached entries (sprites and parsed templates) currently held by some loader.
  size_t CachedCount() const;
  // Copies a node subtree (used to clone a template child such as a ball or a coin) as the
  // last child of `parent`. Parts are copied, button handlers too; components are not.
  static Node* Clone(const Node& source, Node& parent);

 private:
  friend class ResourceLoader;
  struct Impl;
  ResourcePaths paths_;
  Log& log_;
  std::unique_ptr<Impl> impl_;
};

}  // namespace Vesmora

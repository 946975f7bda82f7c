#pragma once
// Makes a node tree from an object template (assets/templates/NAME.json): names, transforms,
// anchors, parts and children, with `include` laying another template's root under the keys
// given beside it. Pictures come through the loader (a missing one is logged and leaves the
// node without it); an unknown key is a warning; anything malformed throws TemplateError
// naming the file and the node.

#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <stdexcept>
#include <string>
#include <vector>

namespace Vesmora {

class Log;
class Node;
class ResourceLoader;
struct Sprite;

struct TemplateError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

class TemplateReader final {
 public:
  TemplateReader(ResourceLoader& loader, Log& log);

  // The template's tree, not yet under any parent.
  std::unique_ptr<Node> Build(const std::string& templateName);

 private:
  class NodeReader;
  using Json = nlohmann::json;

  std::shared_ptr<const Json> Load(const std::string& name);
  std::string Where(const Json& j) const;
  std::unique_ptr<Node> BuildNode(const Json& j, int depth);
  std::unique_ptr<Node> BuildInclude(const Json& j, int depth);
  void ReadTransform(const NodeReader& r, Node& n);
  void ReadAnchor(const NodeReader& r, Node& n);
  std::shared_ptr<const Sprite> Picture(const NodeReader& part, const char* spriteKey, const char* bundleKey);
  void ReadParts(const NodeReader& r, Node& n);
  void ReadLoop(const NodeReader& p, Node& n);

  ResourceLoader& loader_;
  Log& log_;
  std::vector<std::string> files_;  // the template being read, innermost include last
};

}  // namespace Vesmora

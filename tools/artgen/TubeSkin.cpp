/*
 * Paints one tube skin: a body sprite for each capacity from 1 to 8, then a JSON template that
 * places them. Sprites and template build their names from the same GameTube_N string and take
 * their heights from TubeHeight, so a change to either must reach both.
 */
#include "TubeSkin.h"

#include <nlohmann/json.hpp>
#include <string>

namespace Vesmora {

namespace {

// Lift point above the body's centre: half the body height plus this many units.
constexpr int kSelectAboveTop = 80;

nlohmann::ordered_json TubeTemplate(const std::string& name) {
  nlohmann::ordered_json root;
  root["name"] = name;
  root["children"] = nlohmann::ordered_json::array();
  for (int k = 1; k <= 8; ++k) {
    const int h = TubeHeight(k);
    nlohmann::ordered_json body;
    body["name"] = "body" + std::to_string(k);
    body["active"] = true;
    body["position"] = {0, 0};
    body["size"] = {kTubeWidth, h};
    body["image"] = {{"sprite", "body" + std::to_string(k)}, {"bundle", name}, {"raycastTarget", false}};
    nlohmann::ordered_json select;
    select["name"] = "select";
    // Capacity 4 is 530 px high, so its marker sits at 530 / 2 + 80 = 345; capacity 8 gives 589.
    select["position"] = {0, h / 2 + kSelectAboveTop};
    // The explicit array() keeps this a list although it holds a single child.
    body["children"] = nlohmann::ordered_json::array({select});
    root["children"].push_back(body);
  }
  return root;
}

}  // namespace

void MakeTubeSkin(ArtOutput& out, int skin, const TubeLook& look) {
  const std::string name = "GameTube_" + std::to_string(skin);
  for (int k = 1; k <= 8; ++k) {
    Canvas c(kTubeWidth, TubeHeight(k));
    PaintTube(c, {0.0f, 0.0f}, TubeHeight(k), look);
    out.Save(c, name + "/body" + std::to_string(k), false);
  }
  out.WriteText("templates/" + name + ".json", TubeTemplate(name).dump(2) + "\n");
}

}  // namespace Vesmora

/*
 * Lets a driver outside the game steer and inspect it through console commands: it presses, drags
 * and types, moves time on, takes screenshots and reads back what happened. A handler reads its
 * arguments, acts on the engine, the app or the pointer, and answers with a JSON object; a bad
 * argument or an unknown node becomes a ConsoleError. Nodes travel as text paths: Resolve turns a
 * path into a node and PathOf turns the node that was hit back into a path. Log records gather in
 * a shared buffer from construction on, until the `logs` command empties it.
 */
#include "platform/EngineCommands.h"

#include <cmath>
#include <cstdio>
#include <nlohmann/json.hpp>

#include "platform/App.h"
#include "platform/Audio.h"
#include "platform/Clock.h"
#include "platform/Console.h"
#include "platform/Device.h"
#include "platform/Engine.h"
#include "platform/Input.h"
#include "platform/KeyPress.h"
#include "platform/PointerInput.h"
#include "platform/Node.h"
#include "platform/PanelManager.h"
#include "platform/Resources.h"
#include "platform/Screenshot.h"
#include "platform/HostChannel.h"

namespace Vesmora {
namespace {

using Json = nlohmann::ordered_json;

Json Vec(Vec3 v) { return Json::array({v.x, v.y, v.z}); }

const char* KindName(LogKind kind) {
  switch (kind) {
    case LogKind::Info: return "info";
    case LogKind::Warning: return "warning";
    case LogKind::Error: return "error";
    default: return "engine";
  }
}

// The sign comes from `minutes` and the digits from its absolute value, so a negative offset
// carries one sign: -90 gives m = 90, then 90 / 60 and 90 % 60, printed as "-01:30".
std::string OffsetText(int minutes) {
  char buf[16];
  const int m = std::abs(minutes);
  std::snprintf(buf, sizeof buf, "%c%02d:%02d", minutes < 0 ? '-' : '+', m / 60, m % 60);
  return buf;
}

// Whether an ISO 8601 text names its own offset ("Z", "+01:00", "-05:00" after the time).
bool HasOffset(const std::string& iso) {
  // The search for a sign starts at the 'T', because the hyphens within the date would otherwise
  // pass for a negative offset. A date without a time has no 'T' and so names no offset.
  const size_t t = iso.find('T');
  if (t == std::string::npos) return false;
  return iso.find_first_of("Z+-", t) != std::string::npos;
}

// `active` is the node's own switch, while `visible` also depends on its ancestors. Children are
// given by name alone, so a caller walks down the tree with further `node` commands. `text` and
// `sprite` are present even when null, which keeps the answer's shape the same for all nodes.
Json DescribeNode(const Node& n) {
  Json j;
  j["name"] = n.Name();
  j["active"] = n.ActiveSelf();
  j["visible"] = n.ActiveInHierarchy();
  j["position"] = Vec(n.position);
  j["scale"] = Vec(n.scale);
  j["size"] = Json::array({n.size.x, n.size.y});
  if (n.text)
    j["text"] = n.text->text;
  else if (n.input)
    j["text"] = n.input->text;
  else
    j["text"] = nullptr;
  if (n.image && n.image->sprite)
    j["sprite"] = n.image->sprite->key;
  else
    j["sprite"] = nullptr;
  Json children = Json::array();
  for (const auto& c : n.Children()) children.push_back(c->Name());
  j["children"] = children;
  return j;
}

}  // namespace

EngineCommands::~EngineCommands() = default;

EngineCommands::EngineCommands(Engine& engine, App& app, TapFn tap)
    : engine_(engine),
      app_(app),
      tap_(std::move(tap)),
      pointer_(std::make_unique<PointerInput>(engine.Canvas(), tap_)),
      logs_(std::make_shared<std::vector<LogRecord>>()) {
  // The log outlives this object: the sink holds the buffer, not `this`.
  std::weak_ptr<std::vector<LogRecord>> buffer = logs_;
  // Once the buffer is gone lock() returns null, and the sink that stays behind in the log does
  // nothing.
  engine_.GetLog().AddSink([buffer](const LogRecord& r) {
    if (auto b = buffer.lock()) b->push_back(r);
  });
}

// Both hooks belong to the `pause` command: `before` runs ahead of entering the background,
// `after` follows the return and receives the seconds paused. Either may be empty.
void EngineCommands::AroundPause(std::function<void()> before, std::function<void(double)> after) {
  beforePause_ = std::move(before);
  afterPause_ = std::move(after);
}

// The handlers capture `this`, so this object has to live as long as the console may still run a
// command.
void EngineCommands::RegisterOn(Console& console) {
  RegisterScene(console);
  RegisterRecords(console);
  RegisterHost(console);
  RegisterTime(console);
  console.Register("quit", [this, &console](const ConsoleArgs&) {
    app_.Quit();
    console.Stop();
    return Json::object();
  });
}

bool EngineCommands::IsLayerRoot(const Node& node) const {
  PanelManager& panels = engine_.Panels();
  return &node == &panels.LayerRoot(Layer::Common) || &node == &panels.LayerRoot(Layer::PopUI) ||
         &node == &engine_.Canvas();
}

// Climbs through the parents, putting each name in front, and stops below a layer root or the
// canvas, so the path begins with a name Resolve can look up. Siblings of the same name share one
// path, which therefore need not lead back to the same node.
std::string EngineCommands::PathOf(const Node& node) const {
  std::string path = node.Name();
  for (const Node* p = node.Parent(); p && !IsLayerRoot(*p); p = p->Parent())
    path = p->Name() + "/" + path;
  return path;
}

// Splits at the first slash: "Shop/List/Buy" gives head "Shop" and rest "List/Buy". With no slash,
// or nothing after it, the root itself is meant. Returns null when nothing matches.
Node* EngineCommands::Resolve(const std::string& path) const {
  if (path.empty()) return nullptr;
  const size_t slash = path.find('/');
  const std::string head = path.substr(0, slash);
  const std::string rest = slash == std::string::npos ? std::string() : path.substr(slash + 1);
  PanelManager& panels = engine_.Panels();
  // Dialogs first: they lie on top.
  for (Layer layer : {Layer::PopUI, Layer::Common}) {
    for (const auto& root : panels.LayerRoot(layer).Children()) {
      if (root->Name() != head) continue;
      Node* found = rest.empty() ? root.get() : root->Find(rest);
      // A root with the right name but without the rest of the path does not end the search; a
      // later root of that name may have it.
      if (found) return found;
    }
  }
  // A panel the manager knows by this name settles the answer, even when that answer is null; the
  // canvas is not tried after it.
  if (Panel* panel = panels.Find(head)) return rest.empty() ? &panel->Root() : panel->Root().Find(rest);
  // Takes the whole path, since here the head is itself a node to be found below the canvas.
  return engine_.Canvas().Find(path);
}

void EngineCommands::RegisterScene(Console& console) {
  console.Register("tap", [this](const ConsoleArgs& a) {
    a.Require(1, "tap PATH");
    Node* node = Resolve(a.Rest(0));
    if (!node) throw ConsoleError("no node " + a.Rest(0));
    // The tap goes to a point, not to the node, so `hit` may name another node than the one asked
    // for. Callers should compare the two.
    Node* hit = tap_ ? tap_(CenterOf(*node)) : nullptr;
    Json j;
    j["hit"] = hit ? Json(PathOf(*hit)) : Json(nullptr);
    return j;
  });
  console.Register("tapxy", [this](const ConsoleArgs& a) {
    a.Require(2, "tapxy X Y");
    // Same coordinates as the `canvas` pair that `where` answers.
    const Vec2 p{static_cast<float>(a.Number(0, "X")), static_cast<float>(a.Number(1, "Y"))};
    Node* hit = tap_ ? tap_(p) : nullptr;
    Json j;
    j["hit"] = hit ? Json(PathOf(*hit)) : Json(nullptr);
    return j;
  });
  console.Register("key", [this](const ConsoleArgs& a) {
    a.Require(1, "key NAME");
    KeyPress key;
    if (!ParseKeyPress(a[0], key)) throw ConsoleError("not a key: " + a[0]);
    // Without a key handler the command still succeeds and `hit` is null.
    Node* hit = key_ ? key_(key) : nullptr;
    Json j;
    j["hit"] = hit ? Json(PathOf(*hit)) : Json(nullptr);
    return j;
  });
  console.Register("drag", [this](const ConsoleArgs& a) {
    a.Require(3, "drag PATH DX DY");
    Node* node = Resolve(a[0]);
    if (!node) throw ConsoleError("no node " + a[0]);
    // Taken once, before the press: the node may move along with the drag, and the steps must not
    // follow it.
    const Vec2 from = CenterOf(*node);
    const Vec2 by{static_cast<float>(a.Number(1, "DX")), static_cast<float>(a.Number(2, "DY"))};
    // Pressed at the node's centre, moved there in even steps, released at the end.
    Node* hit = pointer_->Press(from);
    constexpr int kSteps = 8;
    // Each point is measured from the start, so rounding does not add up. A DX of 80 moves to 10,
    // 20 and so on up to 80; the last step already reaches the point of release.
    for (int i = 1; i <= kSteps; ++i) pointer_->Move(from + by * (static_cast<float>(i) / kSteps));
    Node* released = pointer_->Release(from + by);
    Json j;
    // The node from the press counts first; the one from the release is used when the press gave
    // none.
    if (!hit) hit = released;
    j["hit"] = hit ? Json(PathOf(*hit)) : Json(nullptr);
    return j;
  });
  console.Register("wheel", [this](const ConsoleArgs& a) {
    a.Require(2, "wheel PATH NOTCHES");
    Node* node = Resolve(a[0]);
    if (!node) throw ConsoleError("no node " + a[0]);
    Json j;
    j["turned"] = pointer_->Wheel(CenterOf(*node), static_cast<float>(a.Number(1, "NOTCHES")));
    return j;
  });
  // Where a node's centre is on the canvas and in the window: what a driver outside the
  // process (a browser test) needs to click it like a player.
  console.Register("where", [this](const ConsoleArgs& a) {
    a.Require(1, "where PATH");
    Node* node = Resolve(a.Rest(0));
    if (!node) throw ConsoleError("no node " + a.Rest(0));
    const Vec2 c = CenterOf(*node);
    const Vec2 w = app_.CanvasToWindow(c);
    Json j;
    j["canvas"] = Json::array({c.x, c.y});
    j["window"] = Json::array({w.x, w.y});
    // A hidden node has a centre too, so a driver should look at this before it clicks there.
    j["visible"] = node->ActiveInHierarchy();
    return j;
  });
  console.Register("node", [this](const ConsoleArgs& a) {
    a.Require(1, "node PATH");
    Node* node = Resolve(a.Rest(0));
    if (!node) throw ConsoleError("no node " + a.Rest(0));
    Json j;
    j["node"] = DescribeNode(*node);
    return j;
  });
  console.Register("find", [this](const ConsoleArgs& a) {
    a.Require(1, "find NAME");
    const std::string name = a.Rest(0);
    Json paths = Json::array();
    // Covers what hangs under the two panel layers, not other nodes on the canvas. All matches are
    // listed, those of Common first, whereas Resolve looks in PopUI first.
    for (Layer layer : {Layer::Common, Layer::PopUI})
      for (const auto& root : engine_.Panels().LayerRoot(layer).Children())
        root->Visit([&](Node& n) {
          if (n.Name() == name) paths.push_back(PathOf(n));
        });
    Json j;
    j["paths"] = paths;
    return j;
  });
  console.Register("panels", [this](const ConsoleArgs&) {
    Json list = Json::array();
    // Each inner pair begins with a string, which makes the JSON library read the braces as an
    // object rather than an array.
    for (const PanelInfo& p : engine_.Panels().List())
      list.push_back({{"name", p.name},
                      {"layer", p.layer == Layer::PopUI ? "PopUI" : "Common"},
                      {"visible", p.visible}});
    Json j;
    j["panels"] = list;
    return j;
  });
  console.Register("type", [this](const ConsoleArgs& a) {
    a.Require(1, "type PATH TEXT");
    Node* node = Resolve(a[0]);
    if (!node) throw ConsoleError("no node " + a[0]);
    if (!node->input) throw ConsoleError(a[0] + " is not an input field");
    // Replaces the field's whole text directly, without going through key presses.
    node->input->text = a.Rest(1);
    return Json::object();
  });
  console.Register("advance", [this](const ConsoleArgs& a) {
    const double s = a.Number(0, "SECONDS");
    if (s < 0 || s > 3600) throw ConsoleError("SECONDS must be from 0 to 3600");
    // The app decides how the seconds are cut into frames, so the number is taken from the
    // engine's counter before and after.
    const auto before = engine_.FrameCount();
    app_.Advance(s);
    Json j;
    j["frames"] = engine_.FrameCount() - before;
    return j;
  });
  console.Register("screenshot", [this](const ConsoleArgs& a) {
    a.Require(1, "screenshot FILE");
    // The picture has the size of the device's reported screen, whatever size the window has.
    const DeviceInfo& info = engine_.GetDevice().Info();
    RenderSettings settings;
    settings.fontPath = engine_.GetResources().Paths().assets + "/fonts/game.ttf";
    settings.log = &engine_.GetLog();
    settings.device = &engine_.GetDevice();
    std::string error;
    if (!SaveScreenshot(engine_.Canvas(), info.screenWidth, info.screenHeight, settings, a.Rest(0),
                        error))
      throw ConsoleError(error);
    Json j;
    j["file"] = a.Rest(0);
    return j;
  });
}

void EngineCommands::RegisterRecords(Console& console) {
  console.Register("sounds", [this](const ConsoleArgs&) {
    Json j;
    j["sounds"] = engine_.GetAudio().TakePlayed();
    return j;
  });
  console.Register("vibrations", [this](const ConsoleArgs&) {
    Json j;
    // Taking the count sets it back to zero, so each answer covers the time since the one before.
    j["vibrations"] = engine_.GetDevice().TakeVibrations();
    return j;
  });
  console.Register("urls", [this](const ConsoleArgs&) {
    Json j;
    j["urls"] = engine_.GetDevice().TakeOpenedUrls();
    return j;
  });
  console.Register("logs", [this](const ConsoleArgs&) {
    Json list = Json::array();
    for (const LogRecord& r : *logs_) {
      Json line;
      line["level"] = KindName(r.kind);
      line["text"] = r.text;
      if (r.dropped) line["dropped"] = true;
      list.push_back(line);
    }
    // Emptied once copied, so the next `logs` answers with later records alone.
    logs_->clear();
    Json j;
    j["logs"] = list;
    return j;
  });
}

void EngineCommands::RegisterHost(Console& console) {
  console.Register("callback", [this](const ConsoleArgs& a) {
    a.Require(1, "callback NAME ARG");
    // Queued callbacks run at the start of the engine's next step, so their effect shows after a
    // frame, not in this answer.
    engine_.Host().Deliver(a[0], a.Rest(1));
    return Json::object();
  });
}

void EngineCommands::RegisterTime(Console& console) {
  console.Register("pause", [this](const ConsoleArgs& a) {
    const double s = a.Number(0, "SECONDS");
    if (s < 0 || s > 1e9) throw ConsoleError("SECONDS must be from 0 to 1e9");
    // The order matters to the hooks: the first still sees the app in the foreground, the second
    // sees it after its return. The seconds are passed on as a number; nothing waits for them
    // here.
    if (beforePause_) beforePause_();
    app_.EnterBackground();
    app_.LeaveBackground(s);
    if (afterPause_) afterPause_(s);
    return Json::object();
  });
  console.Register("clock", [this](const ConsoleArgs& a) {
    Clock& clock = engine_.GetClock();
    if (a.Count() >= 1) {
      if (a[0] != "set") throw ConsoleError("usage: clock | clock set ISO8601");
      a.Require(2, "clock set ISO8601");
      DateTime dt;
      // A text without an offset is read in the clock's present one. With the clock at +02:00,
      // "T10:00:00" means 08:00 UTC.
      if (!ParseIso8601(a[1], clock.UtcOffsetMinutes(), dt))
        throw ConsoleError("not an ISO 8601 date and time: " + a[1]);
      // The clock takes over an offset the text names itself: "T10:00:00+05:00" is 05:00 UTC and
      // moves the clock to +05:00. Otherwise its offset stays.
      if (HasOffset(a[1])) clock.SetUtcOffset(dt.utcOffsetMinutes);
      clock.SetUnixTime(static_cast<double>(ToUnixSeconds(dt)));
    }
    Json j;
    // Read back from the clock after any change, so `clock` and `clock set` answer alike.
    j["now"] = ToIso8601(clock.LocalNow());
    j["offset"] = OffsetText(clock.UtcOffsetMinutes());
    return j;
  });
}

}  // namespace Vesmora

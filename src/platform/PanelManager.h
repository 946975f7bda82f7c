#pragma once
// Opens, closes, hides and finds panels by name on two layers, Common (full screens) below
// PopUI (dialogs). Panels are registered by name with a factory, so a screen opens another
// without including its header.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/Panel.h"

namespace Vesmora {

class Node;
class Resources;
class Log;

struct PanelInfo {
  std::string name;
  Layer layer;
  bool visible;
};

class PanelManager final {
 public:
  using Factory = std::function<std::unique_ptr<Panel>()>;

  // `canvas` is the scene root; the manager makes one child node per layer under it.
  PanelManager(Node& canvas, Resources& resources, Log& log);
  ~PanelManager();
  PanelManager(const PanelManager&) = delete;
  PanelManager& operator=(const PanelManager&) = delete;

  // `templateName` is the object template the panel's nodes are made from (usually its name).
  void Register(const std::string& name, const std::string& templateName, Factory factory);
  bool IsRegistered(const std::string& name) const;

  // Opens the panel on `layer`, in front of the panels there but under those that stay in
  // front (Panel::StayInFront). If it is already open (and not multi-instance) it is shown
  // again, moved to `layer` and brought to the front as above, without running its opening again.
  // Returns null (and logs) when the name is not registered or its template fails.
  Panel* Open(const std::string& name, Layer layer, std::shared_ptr<PanelData> data = nullptr);
  template <class T>
  T* Open(const std::string& name, Layer layer, std::shared_ptr<PanelData> data = nullptr) {
    return dynamic_cast<T*>(Open(name, layer, std::move(data)));
  }
  // A panel about to open (a screen shown after a short delay): its nodes are made now,
  // hidden, so the renderer can make its pictures ready in the frame loop's spare time, and
  // the next Open of that name shows these nodes. Nothing when it is open or prepared.
  void Prepare(const std::string& name, Layer layer);
  // Roots of prepared panels whose pictures are not ready yet; Pictured marks one ready.
  std::vector<const Node*> Unpictured() const;
  void Pictured(const Node& root);
  // Closes every open instance of that name.
  void Close(const std::string& name);
  void Close(Panel& panel);
  void Hide(const std::string& name);
  // The open instance (the newest for multi-instance panels), or null.
  Panel* Find(const std::string& name) const;
  template <class T>
  T* Find(const std::string& name) const {
    return dynamic_cast<T*>(Find(name));
  }
  bool IsOpen(const std::string& name) const { return Find(name) != nullptr; }
  // Open panels, bottom to top.
  std::vector<PanelInfo> List() const;
  Node& LayerRoot(Layer layer) const;
  // The log panels write their own errors to (a missing view reference).
  Log& GetLog() const;
  // Counts openings, closings and hidings: the frame loop shows a new screen's decoration
  // afresh when this moves.
  std::uint64_t Changes() const;
  // Frees the panels closed since the last call; the app calls it once a frame.
  void Flush();
  // Closes everything (used when the app quits and by tests).
  void CloseAll();

 private:
  struct Registration {
    std::string templateName;
    Factory factory;
  };
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace Vesmora

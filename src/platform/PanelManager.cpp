#include "platform/PanelManager.h"

#include <algorithm>
#include <map>

#include "platform/Layout.h"
#include "platform/Log.h"
#include "platform/Node.h"
#include "platform/Resources.h"

namespace Vesmora {

struct PanelManager::Impl {
  struct Open {
    std::unique_ptr<Panel> panel;
    std::unique_ptr<ResourceLoader> loader;  // holds the template's sprites while it is open
    std::weak_ptr<void> rootWatch;           // ends if someone destroys the root directly
    bool closing = false;
  };
  // Nodes made ahead of an opening (Prepare), hidden under their layer until then.
  struct Prepared {
    std::string name;
    std::unique_ptr<ResourceLoader> loader;
    Node* root = nullptr;
    std::weak_ptr<void> rootWatch;
    bool pictured = false;
  };

  Impl(Node& canvasNode, Resources& res, Log& logRef) : canvas(canvasNode), resources(res), log(logRef) {
    common = canvas.CreateChild("Common");
    popUI = canvas.CreateChild("PopUI");
    // The layers fill the canvas, however tall the screen makes it.
    for (Node* layer : {common, popUI}) {
      layer->anchor = AnchorPart::Of(Anchor::Stretch);
      ApplyAnchor(*layer);
    }
  }

  Node& LayerNode(Layer layer) const { return layer == Layer::PopUI ? *popUI : *common; }

  Open* EntryOf(const Panel& p) {
    for (auto& o : open)
      if (o.panel.get() == &p) return &o;
    return nullptr;
  }

  // Puts a panel's root in front of `layerNode`, yet under the panels there that stay in front.
  void PlaceInFront(Node& root, Node& layerNode) {
    root.SetParent(layerNode, false);  // last child: in front of its layer
    int under = -1;
    for (const auto& o : open) {
      if (o.closing || !o.panel->inFront_ || o.rootWatch.expired()) continue;
      const Node& other = o.panel->Root();
      if (&other == &root || other.Parent() != &layerNode) continue;
      if (under < 0 || other.SiblingIndex() < under) under = other.SiblingIndex();
    }
    if (under >= 0) root.SetSiblingIndex(under);
  }

  // Panels whose root was destroyed by other code are closed quietly: their nodes are gone.
  void DropOrphans() {
    for (size_t i = 0; i < open.size();) {
      if (!open[i].closing && open[i].rootWatch.expired()) {
        log.Warning("PanelManager: the nodes of panel '" + open[i].panel->Name() + "' were destroyed; closing it");
        open[i].panel->life_.Reset();
        closed.push_back(std::move(open[i]));
        open.erase(open.begin() + static_cast<std::ptrdiff_t>(i));
      } else {
        ++i;
      }
    }
  }

  Node& canvas;
  Resources& resources;
  Log& log;
  Node* common = nullptr;
  Node* popUI = nullptr;
  std::map<std::string, Registration> registry;
  std::vector<Open> open;    // in opening order
  std::vector<Open> closed;  // freed at Flush
  std::vector<Prepared> prepared;
  std::uint64_t changes = 0;

  // The prepared nodes of that name, taken out of the list (null when there are none).
  Prepared Take(const std::string& name) {
    std::erase_if(prepared, [](const Prepared& p) { return p.rootWatch.expired(); });
    auto it = std::find_if(prepared.begin(), prepared.end(), [&](const Prepared& p) { return p.name == name; });
    if (it == prepared.end()) return {};
    Prepared found = std::move(*it);
    prepared.erase(it);
    return found;
  }
};

PanelManager::PanelManager(Node& canvas, Resources& resources, Log& log)
    : impl_(std::make_unique<Impl>(canvas, resources, log)) {}

PanelManager::~PanelManager() {
  CloseAll();
  Flush();
  for (auto& p : impl_->prepared)
    if (!p.rootWatch.expired()) p.root->Destroy();
  impl_->canvas.FlushDestroyed();
  impl_->prepared.clear();
}

void PanelManager::Prepare(const std::string& name, Layer layer) {
  auto reg = impl_->registry.find(name);
  if (reg == impl_->registry.end() || IsOpen(name)) return;
  for (const auto& p : impl_->prepared)
    if (p.name == name && !p.rootWatch.expired()) return;
  auto loader = std::make_unique<ResourceLoader>(impl_->resources);
  Node& layerNode = impl_->LayerNode(layer);
  Node* root = loader->Instantiate(reg->second.templateName, layerNode);
  if (!root) return;  // the opening will say why
  root->SetActive(false);
  if (!root->anchor) root->anchor = AnchorPart::Of(Anchor::Stretch);
  ApplyAnchor(layerNode);
  ApplyAnchors(*root);
  impl_->prepared.push_back(Impl::Prepared{name, std::move(loader), root, root->Life().Watch(), false});
}

std::vector<const Node*> PanelManager::Unpictured() const {
  std::vector<const Node*> roots;
  for (const auto& p : impl_->prepared)
    if (!p.pictured && !p.rootWatch.expired()) roots.push_back(p.root);
  return roots;
}

void PanelManager::Pictured(const Node& root) {
  for (auto& p : impl_->prepared)
    if (p.root == &root) p.pictured = true;
}

void PanelManager::Register(const std::string& name, const std::string& templateName, Factory factory) {
  impl_->registry[name] = Registration{templateName, std::move(factory)};
}

bool PanelManager::IsRegistered(const std::string& name) const { return impl_->registry.count(name) > 0; }

Panel* PanelManager::Open(const std::string& name, Layer layer, std::shared_ptr<PanelData> data) {
  impl_->DropOrphans();
  auto reg = impl_->registry.find(name);
  if (reg == impl_->registry.end()) {
    impl_->log.Error("PanelManager: cannot open '" + name + "': no panel of that name is registered");
    return nullptr;
  }
  Node& layerNode = impl_->LayerNode(layer);
  if (Panel* existing = Find(name); existing && !existing->MultiInstance()) {
    impl_->PlaceInFront(existing->Root(), layerNode);
    existing->layer_ = layer;
    existing->Show();
    ++impl_->changes;
    return existing;
  }
  std::unique_ptr<Panel> panel = reg->second.factory ? reg->second.factory() : nullptr;
  if (!panel) {
    impl_->log.Error("PanelManager: cannot open '" + name + "': its factory made no panel");
    return nullptr;
  }
  Impl::Prepared made = impl_->Take(name);
  std::unique_ptr<ResourceLoader> loader = std::move(made.loader);
  Node* root = made.root;
  if (root) {
    root->SetActive(true);  // its layer may be another one than it was prepared on
  } else {
    loader = std::make_unique<ResourceLoader>(impl_->resources);
    root = loader->Instantiate(reg->second.templateName, layerNode);
  }
  if (!root) {
    impl_->log.Error("PanelManager: cannot open '" + name + "': template '" + reg->second.templateName +
                     "' could not be made");
    return nullptr;
  }
  impl_->PlaceInFront(*root, layerNode);
  root->SetName(name);  // scripts and tests find panels by their name
  // A screen fills its layer unless its template anchors its root otherwise; its nodes take
  // their places now, so the opening steps and a tap before the next frame see them there.
  if (!root->anchor) root->anchor = AnchorPart::Of(Anchor::Stretch);
  ApplyAnchor(layerNode);
  ApplyAnchors(*root);
  panel->name_ = name;
  panel->root_ = root;
  panel->layer_ = layer;
  panel->manager_ = this;
  Panel* raw = panel.get();
  impl_->open.push_back(Impl::Open{std::move(panel), std::move(loader), root->Life().Watch(), false});
  ++impl_->changes;
  raw->OnOpen(std::move(data));
  return raw;
}

void PanelManager::Close(const std::string& name) {
  std::vector<Panel*> matching;
  for (auto& o : impl_->open)
    if (!o.closing && o.panel->Name() == name) matching.push_back(o.panel.get());
  for (Panel* p : matching) Close(*p);
}

void PanelManager::Close(Panel& panel) {
  Impl::Open* entry = impl_->EntryOf(panel);
  if (!entry || entry->closing) return;  // already closed, or closing from its own OnClose
  entry->closing = true;
  ++impl_->changes;
  panel.OnClose();
  panel.life_.Reset();
  // OnClose may have opened or closed other panels: find the entry again.
  auto it = std::find_if(impl_->open.begin(), impl_->open.end(), [&](auto& o) { return o.panel.get() == &panel; });
  if (it == impl_->open.end()) return;
  if (!it->rootWatch.expired()) panel.Root().Destroy();
  impl_->closed.push_back(std::move(*it));
  impl_->open.erase(it);
}

void PanelManager::Hide(const std::string& name) {
  for (auto& o : impl_->open)
    if (!o.closing && o.panel->Name() == name) {
      o.panel->Hide();
      ++impl_->changes;
    }
}

std::uint64_t PanelManager::Changes() const { return impl_->changes; }

Panel* PanelManager::Find(const std::string& name) const {
  impl_->DropOrphans();
  for (auto it = impl_->open.rbegin(); it != impl_->open.rend(); ++it)
    if (!it->closing && it->panel->Name() == name) return it->panel.get();
  return nullptr;
}

std::vector<PanelInfo> PanelManager::List() const {
  impl_->DropOrphans();
  std::vector<PanelInfo> out;
  for (Node* layerNode : {impl_->common, impl_->popUI})
    for (const auto& child : layerNode->Children())
      for (const auto& o : impl_->open)
        if (!o.closing && &o.panel->Root() == child.get())
          out.push_back({o.panel->Name(), o.panel->GetLayer(), o.panel->IsVisible()});
  return out;
}

Node& PanelManager::LayerRoot(Layer layer) const { return impl_->LayerNode(layer); }

Log& PanelManager::GetLog() const { return impl_->log; }

void PanelManager::Flush() {
  auto closed = std::move(impl_->closed);
  impl_->closed.clear();
  closed.clear();  // panel destructors may close further panels: those wait for the next Flush
}

void PanelManager::CloseAll() {
  while (true) {
    Panel* top = nullptr;
    for (auto it = impl_->open.rbegin(); it != impl_->open.rend() && !top; ++it)
      if (!it->closing) top = it->panel.get();
    if (!top) break;
    Close(*top);
  }
}

}  // namespace Vesmora

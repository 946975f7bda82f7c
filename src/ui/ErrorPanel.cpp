#include "ui/ErrorPanel.h"

#include "platform/PanelManager.h"
#include "platform/Node.h"

namespace Vesmora {

namespace {
constexpr size_t kLineLength = 30;  // characters that fit the plate at the message's size

// Texts wrap only at line breaks: break the message between words.
std::string Wrap(const std::string& text) {
  std::string out, line, word;
  auto flushWord = [&] {
    if (word.empty()) return;
    if (!line.empty() && line.size() + 1 + word.size() > kLineLength) {
      out += line + "\n";
      line.clear();
    }
    line += (line.empty() ? "" : " ") + word;
    word.clear();
  };
  for (char c : text) {
    if (c == ' ' || c == '\n') {
      flushWord();
      if (c == '\n') {
        out += line + "\n";
        line.clear();
      }
    } else {
      word += c;
    }
  }
  flushWord();
  return out + line;
}
}  // namespace

void ErrorPanel::Register(PanelManager& panels) {
  panels.Register(kName, kName, [] { return std::make_unique<ErrorPanel>(); });
}

void ErrorPanel::OnOpen(std::shared_ptr<PanelData> data) {
  auto error = std::dynamic_pointer_cast<ErrorPanelData>(data);
  if (Node* title = Ref("Title"); title && title->text) title->text->text = kTitle;
  if (Node* message = Ref("Message"); message && message->text)
    message->text->text = Wrap(error ? error->msg : std::string());
  auto bind = [this](const char* name, std::function<void()> action) {
    Node* button = Ref(name);
    if (!button) return;
    button->SetActive(static_cast<bool>(action));
    if (action) OnClick(button, std::move(action));
  };
  bind("TryAgainBtn", error ? error->retry : nullptr);
  bind("QuitBtn", error ? error->quit : nullptr);
}

}  // namespace Vesmora

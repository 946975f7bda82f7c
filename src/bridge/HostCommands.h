#pragma once
// The console's commands for the Android host: `host on|off` puts the scripted host in the
// game's host slot or takes it out, `host ad|userid|speed` script its answers and `host calls`
// takes what the game asked of it. Around the console's `pause` a present host sends the
// callbacks a real one sends around a stay in the background.

namespace Vesmora {

class Console;
class EngineCommands;
class HostChannel;
class HostSlot;
class ScriptedHost;

class HostCommands final {
 public:
  // All must outlive the console's use of the commands.
  HostCommands(HostChannel& channel, HostSlot& slot, ScriptedHost& host);
  HostCommands(const HostCommands&) = delete;
  HostCommands& operator=(const HostCommands&) = delete;

  void RegisterOn(Console& console, EngineCommands& engineCommands);

 private:
  HostChannel& channel_;
  HostSlot& slot_;
  ScriptedHost& host_;
};

}  // namespace Vesmora

#pragma once
// Delayed and repeating actions and tweens, driven only by the frame time handed to Update():
// no wall clock inside, so a test that advances 0.3 s sees exactly what a player sees.
// Everything is bound to an owner (a Lifetime, or the node a tween moves) and ends silently
// when the owner goes.

#include <functional>
#include <memory>
#include <vector>

#include "platform/Lifetime.h"
#include "platform/Vec.h"

namespace Vesmora {

class Node;

enum class Ease { Linear, OutBack, OutQuad, InOutQuad };
enum class PathType { Linear, CatmullRom };
enum class LoopType { Restart, Yoyo };

// One running action. Setters return *this so that they chain right after creation.
class Tween {
 public:
  virtual ~Tween() = default;
  Tween& SetDelay(float seconds);
  Tween& SetEase(Ease ease);
  // loops: how many times to play (-1 for ever); Yoyo plays every other loop backwards.
  Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
  Tween& OnComplete(std::function<void()> fn);
  // Time scale of this tween; 0 freezes it where it is.
  Tween& SetSpeed(float speed);
  // Ends it now; with complete, it first jumps to its end and runs its completion.
  void Kill(bool complete = false);
  bool IsActive() const { return active_; }

  // For implementations: called with the eased progress 0..1 of the current loop.
  virtual void Apply(float k) = 0;
  // Called once when the tween starts, after its delay (a move reads its start position
  // here); later loops reuse what it read, so a restarting loop jumps back to the start.
  virtual void Begin() {}
  // True while the owner (and any node the tween moves) still lives.
  virtual bool OwnerAlive() const;
  // Advances by t seconds of this tween's own time (speed already applied). Returns the
  // seconds left over when it finished during this step, or a negative number while it runs.
  virtual float Advance(float t);
  // Puts the tween back to its first loop, before its delay, keeping the start values it read.
  virtual void Rewind();
  // Kills this tween (and any step inside it) bound to `who`.
  virtual void KillOwnedBy(const std::weak_ptr<void>& who);
  // The progress of the end of the last loop: 1, or 0 when an even number of yoyo loops ends
  // back at the start.
  float EndProgress() const;
  // Sets what the tween drives to its final state (Kill with complete).
  virtual void JumpToEnd();
  // Seconds of this tween's own time before it next changes anything: what is left of its
  // delay, or of a plain wait; 0 while it moves something every frame. The frame loop rests
  // that long when nothing else moves.
  virtual float Wait() const;
  // The node this tween moves, or null for a tween of no node (a wait, a callback, a value).
  virtual const Node* Moved() const { return nullptr; }
  // An endless tween (a spin, a yoyo pulse) is decoration: nothing waits for its end, so the
  // frame loop may show it at a lower rate than game motion.
  bool Decorative() const { return loops < 0; }

  float duration = 0;
  float delay = 0;
  Ease ease = Ease::Linear;
  int loops = 1;
  LoopType loopType = LoopType::Restart;
  float speed = 1;
  std::function<void()> onComplete;
  std::weak_ptr<void> owner;
  float elapsed = 0;  // seconds into the current loop, after the delay
  bool begun = false;
  bool active_ = true;
  int loopsDone = 0;

  // Helpers shared by the tween kinds (a sequence drives its steps through them).
  // Ends the tween after its last loop and runs its completion if its owner still lives.
  void Finish();
  // Takes the pending delay out of t; false while the delay is still running.
  bool ConsumeDelay(float& t);
  // Calls Begin() once, when the tween first starts.
  void EnsureBegun();
  // The eased progress for raw progress p of loop number `loop`.
  float Progress(float p, int loop) const;
  float delayElapsed_ = 0;
};

// A handle that outlives its tween safely.
class TweenHandle {
 public:
  TweenHandle() = default;
  explicit TweenHandle(std::weak_ptr<Tween> t) : tween_(std::move(t)) {}
  void Kill(bool complete = false) const {
    if (auto t = tween_.lock()) t->Kill(complete);
  }
  bool IsActive() const {
    auto t = tween_.lock();
    return t && t->IsActive();
  }
  Tween* Get() const { return tween_.lock().get(); }

 private:
  std::weak_ptr<Tween> tween_;
};

using TweenPtr = std::shared_ptr<Tween>;

// Tween kinds. Each makes an unstarted tween bound to its node's lifetime; Scheduler::Play
// starts it, or Sequence strings several together.
namespace tween {
// Straight move of the node's world position to `target` (from where it is when it starts).
TweenPtr Move(Node& node, Vec3 worldTarget, float duration);
TweenPtr MoveLocal(Node& node, Vec3 localTarget, float duration);
// Along world points, starting from where the node is when it starts; `resolution` is the
// number of samples per segment used to measure a Catmull-Rom curve for constant speed.
TweenPtr MovePath(Node& node, std::vector<Vec3> worldPoints, float duration,
                  PathType type = PathType::Linear, int resolution = 10);
// Punches: swing `punch` away from the start and back, `vibrato` oscillations; elasticity 0
// never swings past the start, 1 swings fully back past it. Ends exactly at the start.
TweenPtr PunchPosition(Node& node, Vec3 punch, float duration, int vibrato, float elasticity);
TweenPtr PunchScale(Node& node, Vec3 punch, float duration, int vibrato, float elasticity);
// Turns about z by `degrees` (for example -360) every `secondsPerTurn`, for ever.
TweenPtr RotateForever(Node& node, float degrees, float secondsPerTurn);
// Scale to `to` and back, `halfPeriod` each way, for ever.
TweenPtr YoyoScale(Node& node, Vec3 to, float halfPeriod);
// Drives the node's slider value to `to`.
TweenPtr SliderFill(Node& node, float to, float duration);
// Any value: apply(k) with k the eased progress 0..1.
TweenPtr Custom(const Lifetime& owner, float duration, std::function<void(float k)> apply);
// Pieces for sequences.
TweenPtr Interval(const Lifetime& owner, float seconds);
TweenPtr Callback(const Lifetime& owner, std::function<void()> fn);
// Plays the steps one after another; ends with the last. Bound to `owner`.
TweenPtr Sequence(const Lifetime& owner, std::vector<TweenPtr> steps);
}  // namespace tween

class Scheduler final {
 public:
  Scheduler() = default;
  Scheduler(const Scheduler&) = delete;
  Scheduler& operator=(const Scheduler&) = delete;

  // Starts a tween; the reference is valid for chaining setters right away.
  Tween& Play(TweenPtr tween);
  // Runs fn once after `seconds` (0: at the next Update).
  TweenHandle Delay(const Lifetime& owner, float seconds, std::function<void()> fn);
  // Runs fn every `interval` seconds, `times` times (-1: for ever); the first run comes
  // after `firstDelay` seconds, or after one interval when firstDelay is negative.
  TweenHandle Repeat(const Lifetime& owner, float interval, std::function<void()> fn,
                     int times = -1, float firstDelay = -1);
  // Advances every action by dt seconds; actions started during the update wait for the next.
  void Update(float dt);
  // Decoration (an endless tween) whose node this answers true for does not run and never
  // comes due: a screen covered by another one spins nothing. Null: every tween runs.
  void SetHeld(std::function<bool(const Node&)> held) { held_ = std::move(held); }
  // Ends every action bound to this owner or moving this node.
  void KillAll(const Lifetime& owner);
  size_t ActiveCount() const;
  // Seconds until the next action changes anything (0: one moves every frame; infinity:
  // none is waiting). Frozen tweens (speed 0) never come due. Without decoration, endless
  // tweens are left out: the seconds until game motion or a timer next changes anything.
  double SecondsToNextDue(bool withDecoration = true) const;
  // Adds the nodes running decoration moves (endless tweens not held, of a node) to `out`.
  void AddDecorated(std::vector<const Node*>& out) const;

 private:
  std::vector<TweenPtr> running_;
  bool Held(const Tween& t) const;
  std::vector<TweenPtr> started_;
  std::function<bool(const Node&)> held_;
  bool updating_ = false;
};

}  // namespace Vesmora

/*
 * Drives timed actions from the frame time handed to the scheduler. Play queues a tween in one
 * list, and the next Update moves it to the running list and steps it there, so a callback can
 * start more tweens without disturbing the loop. A step takes off the delay, reads the start
 * values once, applies eased progress, and returns the seconds left over, or a negative number
 * while the tween still runs. A sequence hands that leftover to its next step, so no time is lost
 * between steps. Owners are watched through weak pointers, and Update checks them before it steps
 * a tween, because node tweens hold a plain node pointer.
 */
#include "platform/Scheduler.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "platform/Node.h"

namespace Vesmora {

namespace {

// Frame times are summed in floats: a 0.3 s delay stepped as 0.1 + 0.1 + 0.1 must fire on
// the third step, not a frame late because of rounding.
constexpr float kEps = 1e-5f;

// The curves run from 0 at p = 0 to 1 at p = 1. OutBack goes past 1 on the way: p = 0.5 gives
// about 1.088, so code that receives the result must cope with k above 1.
float Eased(Ease ease, float p) {
  switch (ease) {
    case Ease::Linear:
      return p;
    case Ease::OutBack: {
      constexpr float s = 1.70158f;
      const float q = p - 1;
      return q * q * ((s + 1) * q + s) + 1;
    }
    case Ease::OutQuad:
      return p * (2 - p);
    case Ease::InOutQuad:
      return p < 0.5f ? 2 * p * p : 1 - (2 - 2 * p) * (2 - 2 * p) / 2;
  }
  return p;
}

// Compares the identity of the shared control blocks, which works without locking and even after
// the owner has gone.
bool SameOwner(const std::weak_ptr<void>& a, const std::weak_ptr<void>& b) {
  return !a.owner_before(b) && !b.owner_before(a);
}

// ---- node tweens -------------------------------------------------------------------------

class NodeTween : public Tween {
 public:
  explicit NodeTween(Node& node, float seconds) : node_(&node) {
    owner = node.Life().Watch();
    duration = seconds;
  }
  // Null once the node has gone, so a caller never receives a dangling pointer.
  const Node* Moved() const override { return OwnerAlive() ? node_ : nullptr; }

 protected:
  Node* node_;  // used only while the node's lifetime (the owner) is alive
};

class MoveTween final : public NodeTween {
 public:
  MoveTween(Node& node, Vec3 target, float seconds, bool world)
      : NodeTween(node, seconds), target_(target), world_(world) {}
  // The start is read in the same space, world or local, that Apply writes.
  void Begin() override { start_ = world_ ? node_->WorldPosition() : node_->position; }
  void Apply(float k) override {
    // At k = 1 the exact target is used, because start + (target - start) can miss it by rounding.
    // The test is for equality so that an overshooting ease, with k above 1, still interpolates
    // past the target.
    const Vec3 v = k == 1 ? target_ : start_ + (target_ - start_) * k;
    if (world_)
      node_->SetWorldPosition(v);
    else
      node_->position = v;
  }

 private:
  Vec3 target_, start_;
  bool world_;
};

// The curve between p1 (u = 0) and p2 (u = 1); p0 and p3 only shape the direction in which it
// leaves and arrives.
Vec3 CatmullRom(Vec3 p0, Vec3 p1, Vec3 p2, Vec3 p3, float u) {
  const float u2 = u * u, u3 = u2 * u;
  return (p1 * 2 + (p2 - p0) * u + (p0 * 2 - p1 * 5 + p2 * 4 - p3) * u2 +
          (p1 * 3 - p0 - p2 * 3 + p3) * u3) *
         0.5f;
}

float Distance(Vec3 a, Vec3 b) { return std::sqrt((a - b).SqrLength()); }

class PathTween final : public NodeTween {
 public:
  PathTween(Node& node, std::vector<Vec3> points, float seconds, PathType type, int resolution)
      : NodeTween(node, seconds), waypoints_(std::move(points)), type_(type),
        resolution_(std::max(1, resolution)) {}

  // The node's current position becomes the first point, so points_ is not empty even without
  // waypoints; Apply and At rely on that. Both need the measured lengths, so Begin has to come
  // first.
  void Begin() override {
    points_.clear();
    points_.push_back(node_->WorldPosition());
    points_.insert(points_.end(), waypoints_.begin(), waypoints_.end());
    Measure();
  }

  void Apply(float k) override {
    // Progress beyond either end is pinned to the end point, so OutBack does not overshoot on a
    // path.
    if (k >= 1) return node_->SetWorldPosition(points_.back());
    if (k <= 0) return node_->SetWorldPosition(points_.front());
    node_->SetWorldPosition(At(ParamAtDistance(k * lengths_.back())));
  }

 private:
  // Samples the path (`resolution` per curved segment, the corners of a straight one) and
  // sums their distances, so that progress maps to distance travelled: constant speed.
  void Measure() {
    // For three points, a straight path gets the parameters 0, 1, 2; a curve with resolution 10
    // gets 0, 0.1, 0.2 and so on up to 2, which is 21 samples.
    params_.clear();
    lengths_.clear();
    const int segments = static_cast<int>(points_.size()) - 1;
    const int perSegment = type_ == PathType::CatmullRom ? resolution_ : 1;
    for (int s = 0; s < segments; ++s)
      for (int j = 0; j < perSegment; ++j) params_.push_back(s + static_cast<float>(j) / perSegment);
    params_.push_back(static_cast<float>(std::max(segments, 0)));
    lengths_.push_back(0);
    for (size_t i = 1; i < params_.size(); ++i)
      lengths_.push_back(lengths_.back() + Distance(At(params_[i - 1]), At(params_[i])));
  }

  // Finds the two samples around distance d and interpolates between their parameters. With params
  // 0, 1, 2 and lengths 0, 3, 4, a distance of 3.5 lies halfway through the second span and gives
  // 1.5.
  float ParamAtDistance(float d) const {
    if (params_.size() < 2 || lengths_.back() <= 0) return params_.back();
    const auto it = std::upper_bound(lengths_.begin(), lengths_.end(), d);
    // At the full length upper_bound returns the end; the clamp keeps both hi and hi - 1 valid
    // indexes.
    const size_t hi = std::clamp<size_t>(static_cast<size_t>(it - lengths_.begin()), 1, lengths_.size() - 1);
    const float span = lengths_[hi] - lengths_[hi - 1];
    // Coincident points make a span of zero length, which must not be divided by.
    const float f = span > 0 ? (d - lengths_[hi - 1]) / span : 0.f;
    return params_[hi - 1] + (params_[hi] - params_[hi - 1]) * f;
  }

  // The point at path parameter g: segment floor(g), fraction g - floor(g).
  Vec3 At(float g) const {
    const int last = static_cast<int>(points_.size()) - 1;
    if (last <= 0) return points_.front();
    // The last parameter belongs to the end of the last segment: with three points, g = 2 gives s
    // = 1 and u = 1, not a segment that does not exist.
    const int s = std::clamp(static_cast<int>(std::floor(g)), 0, last - 1);
    const float u = g - static_cast<float>(s);
    if (type_ == PathType::Linear) return Lerp(points_[s], points_[s + 1], u);
    // The first and last segments lack an outer neighbour, so the end point stands in for it.
    const Vec3& p0 = points_[std::max(s - 1, 0)];
    const Vec3& p3 = points_[std::min(s + 2, last)];
    return CatmullRom(p0, points_[s], points_[s + 1], p3, u);
  }

  std::vector<Vec3> waypoints_;
  PathType type_;
  int resolution_;
  std::vector<Vec3> points_;   // start, then the waypoints
  std::vector<float> params_;  // path parameter of each sample
  std::vector<float> lengths_; // distance along the path at each sample
};

class PunchTween final : public NodeTween {
 public:
  PunchTween(Node& node, Vec3 punch, float seconds, int vibrato, float elasticity, bool scale)
      : NodeTween(node, seconds), punch_(punch), vibrato_(std::max(1, vibrato)),
        elasticity_(std::clamp(elasticity, 0.f, 1.f)), scale_(scale) {}
  void Begin() override { start_ = Target(); }
  // A decaying wave: `vibrato` swings, the ones back past the start shrunk by elasticity,
  // the whole fading linearly to nothing, so the end is exactly the start.
  void Apply(float k) override {
    // Writes the stored start at both ends, since the sine of a whole number of turns is not
    // exactly zero in floats.
    if (k >= 1 || k <= 0) return Set(start_);
    // With vibrato 2, k = 0.125 is the first peak, 1 * 0.875 of the punch. At k = 0.375 the wave
    // is -0.625, which elasticity 0.5 reduces to -0.3125.
    float wave = std::sin(2 * std::numbers::pi_v<float> * static_cast<float>(vibrato_) * k) * (1 - k);
    if (wave < 0) wave *= elasticity_;
    Set(start_ + punch_ * wave);
  }

 private:
  Vec3 Target() const { return scale_ ? node_->scale : node_->position; }
  void Set(Vec3 v) { (scale_ ? node_->scale : node_->position) = v; }
  Vec3 punch_, start_;
  int vibrato_;
  float elasticity_;
  bool scale_;
};

class RotateTween final : public NodeTween {
 public:
  RotateTween(Node& node, float degrees, float secondsPerTurn) : NodeTween(node, secondsPerTurn), degrees_(degrees) {
    // Endless loops also make this tween decorative, so the scheduler can hold it.
    loops = -1;
  }
  void Begin() override { start_ = node_->rotation.z; }
  void Apply(float k) override {
    // The angle is computed from the count of finished loops rather than added up frame by frame,
    // so rounding does not build up. With -360 degrees, two loops done and k = 0.25, it is -810,
    // which fmod brings to -90 from a start of 0.
    const double turned = static_cast<double>(degrees_) * (static_cast<double>(loopsDone) + k);
    node_->rotation.z = static_cast<float>(std::fmod(start_ + turned, 360.0));
  }

 private:
  float degrees_;
  double start_ = 0;
};

class ScaleTween final : public NodeTween {
 public:
  ScaleTween(Node& node, Vec3 to, float seconds) : NodeTween(node, seconds), to_(to) {}
  void Begin() override { start_ = node_->scale; }
  void Apply(float k) override { node_->scale = start_ + (to_ - start_) * k; }

 private:
  Vec3 to_, start_;
};

class SliderTween final : public NodeTween {
 public:
  SliderTween(Node& node, float to, float seconds) : NodeTween(node, seconds), to_(to) {}
  void Begin() override { start_ = node_->slider ? node_->slider->value : 0.f; }
  void Apply(float k) override {
    // On a node without a slider the tween still runs its full time and completes, but changes
    // nothing.
    if (node_->slider) node_->slider->value = start_ + (to_ - start_) * k;
  }

 private:
  float to_, start_ = 0;
};

// ---- owner tweens ------------------------------------------------------------------------

class CustomTween final : public Tween {
 public:
  CustomTween(const Lifetime& life, float seconds, std::function<void(float)> fn) : fn_(std::move(fn)) {
    owner = life.Watch();
    duration = seconds;
  }
  void Apply(float k) override {
    if (fn_) fn_(k);
  }
  // A plain interval changes nothing until it ends.
  float Wait() const override {
    const float wait = Tween::Wait();
    // With a callback the value may change every frame, so the wait is 0 once the delay is over.
    if (wait > 0 || fn_) return wait;
    return std::max(0.f, duration - elapsed);
  }

 private:
  std::function<void(float)> fn_;
};

// Its duration stays 0, so the base Advance applies it in the step in which the delay ends and
// finishes it there. Killing it early with complete also runs the function, through JumpToEnd.
class CallbackTween final : public Tween {
 public:
  CallbackTween(const Lifetime& life, std::function<void()> fn) : fn_(std::move(fn)) { owner = life.Watch(); }
  void Apply(float) override {
    if (fired_ || !fn_) return;
    // Set before the call: if fn kills this tween with complete, JumpToEnd comes back here and
    // must not run fn again.
    fired_ = true;
    auto fn = fn_;  // fn may kill this tween or free what holds it
    fn();
  }
  void Rewind() override {
    Tween::Rewind();
    // Lets a looping sequence run the function once in each pass.
    fired_ = false;
  }

 private:
  std::function<void()> fn_;
  bool fired_ = false;
};

class RepeatTween final : public Tween {
 public:
  RepeatTween(const Lifetime& life, float interval, std::function<void()> fn, int times)
      : interval_(interval), fn_(std::move(fn)), times_(times) {
    owner = life.Watch();
  }
  // The runs come from Advance, so a Kill with complete skips the remaining ones and calls only
  // the completion.
  void Apply(float) override {}
  // Can run fn several times in one long step. With interval 0.5, first delay 0.5 and a step of
  // 1.2, the delay leaves 0.7: one run at once, a second after 0.5, and 0.2 carried into the next
  // interval.
  float Advance(float t) override {
    if (times_ == 0) return t;
    if (!ConsumeDelay(t)) return -1;
    if (fired_ == 0) {  // the first run comes when the delay ends
      if (!Fire()) return -1;
      elapsed = 0;
      if (Done()) return t;
      // Without an interval the loop below would use up no time and, for an endless repeat, never
      // exit.
      if (interval_ <= kEps) return -1;
    } else if (interval_ <= kEps) {  // no interval: once a frame
      if (!Fire()) return -1;
      return Done() ? t : -1;
    }
    elapsed += t;
    while (!Done() && elapsed + kEps >= interval_) {
      // The tolerance can let a run come slightly early, which would leave a tiny negative
      // remainder.
      elapsed = std::max(0.f, elapsed - interval_);
      if (!Fire()) return -1;
    }
    return Done() ? elapsed : -1;
  }
  void Rewind() override {
    Tween::Rewind();
    fired_ = 0;
  }
  float Wait() const override {
    const float wait = Tween::Wait();
    // Before the first run the delay alone decides; once it is over, that run is due at once.
    if (wait > 0 || times_ == 0 || fired_ == 0 || interval_ <= kEps) return wait;
    return std::max(0.f, interval_ - elapsed);
  }

 private:
  bool Done() const { return times_ >= 0 && fired_ >= times_; }
  // False when the run ended this repeat (killed, or its owner went).
  bool Fire() {
    ++fired_;
    if (fn_) {
      auto fn = fn_;
      fn();
    }
    return active_ && OwnerAlive();
  }
  float interval_;
  std::function<void()> fn_;
  int times_;
  int fired_ = 0;
};

class SequenceTween final : public Tween {
 public:
  SequenceTween(const Lifetime& life, std::vector<TweenPtr> steps) : steps_(std::move(steps)) {
    owner = life.Watch();
    // The other methods dereference each step without a check, so null steps are dropped here.
    std::erase(steps_, nullptr);
  }
  void Apply(float) override {}

  // Yoyo loops of a sequence play forwards like Restart ones: steps have no reverse.
  float Advance(float t) override {
    if (!ConsumeDelay(t)) return -1;
    EnsureBegun();
    for (;;) {
      // Only a pass that starts at the first step within this call can show that a whole loop
      // takes no time; a resumed pass may have used time in earlier frames.
      const bool fromStart = index_ == 0;
      const float before = t;
      while (index_ < steps_.size()) {
        Tween& step = *steps_[index_];
        // A step that was killed or lost its owner is passed over without taking time or running
        // its completion.
        if (step.active_ && step.OwnerAlive()) {
          // A frozen step holds up the whole sequence, and returning here keeps the division below
          // away from zero.
          if (step.speed <= 0) return -1;
          // A step counts in its own scaled time, so the leftover is converted back. A 1 s step at
          // speed 2 given 0.8 s receives 1.6, has 0.6 left, and passes 0.3 s on to the next step.
          const float left = step.Advance(t * step.speed);
          if (left < 0) return -1;
          t = left / step.speed;
          // If the step was killed by its own callback, Kill has already dealt with the
          // completion.
          if (step.active_) step.Finish();
          if (!active_ || !OwnerAlive()) return -1;  // a step's completion ended the sequence
        }
        step.active_ = false;
        ++index_;
      }
      ++loopsDone;
      if (loops > 0 && loopsDone >= loops) return t;
      // Makes killed steps active again too, so they play in the next loop.
      RewindSteps();
      if (fromStart && t >= before) return -1;  // a loop that takes no time: once a frame
    }
  }

  void Rewind() override {
    Tween::Rewind();
    RewindSteps();
  }

  // Finishes the current and later steps in order, running their completions. The order matters: a
  // step not yet begun reads its start values from where the one before it ended.
  void JumpToEnd() override {
    for (; index_ < steps_.size(); ++index_)
      if (steps_[index_]->active_) steps_[index_]->Kill(true);
  }

  void KillOwnedBy(const std::weak_ptr<void>& who) override {
    // A sequence with a different owner carries on, and Advance passes over the steps killed here.
    Tween::KillOwnedBy(who);
    for (auto& s : steps_) s->KillOwnedBy(who);
  }

  float Wait() const override {
    const float wait = Tween::Wait();
    if (wait > 0 || index_ >= steps_.size()) return wait;
    const Tween& step = *steps_[index_];
    // A dead step is passed over in the next update, so something is due at once.
    if (!step.active_ || !step.OwnerAlive()) return 0;
    if (step.speed <= 0) return std::numeric_limits<float>::infinity();
    return step.Wait() / step.speed;
  }

 private:
  void RewindSteps() {
    index_ = 0;
    for (auto& s : steps_) s->Rewind();
  }
  std::vector<TweenPtr> steps_;
  size_t index_ = 0;
};

}  // namespace

// ---- Tween -------------------------------------------------------------------------------

Tween& Tween::SetDelay(float seconds) {
  delay = std::max(0.f, seconds);
  return *this;
}
Tween& Tween::SetEase(Ease e) {
  ease = e;
  return *this;
}
Tween& Tween::SetLoops(int count, LoopType type) {
  // Any negative count means endless and 0 becomes 1.
  loops = count < 0 ? -1 : std::max(1, count);
  loopType = type;
  return *this;
}
Tween& Tween::OnComplete(std::function<void()> fn) {
  onComplete = std::move(fn);
  return *this;
}
Tween& Tween::SetSpeed(float s) {
  speed = std::max(0.f, s);
  return *this;
}

// An owner that was never set also counts as gone.
bool Tween::OwnerAlive() const { return !owner.expired(); }

float Tween::Wait() const { return delayElapsed_ < delay ? delay - delayElapsed_ : 0.f; }

void Tween::Kill(bool complete) {
  if (!active_) return;
  // Cleared before any callback, so a nested Kill returns at once and the completion cannot run
  // twice.
  active_ = false;
  if (!complete || !OwnerAlive()) return;
  // A tween killed during its delay has not read its start values yet, and the jump to the end may
  // need them.
  EnsureBegun();
  JumpToEnd();
  // The jump may have run callbacks that ended the owner, so it is asked again.
  if (onComplete && OwnerAlive()) {
    auto fn = onComplete;
    fn();
  }
}

void Tween::Finish() {
  active_ = false;
  if (onComplete && OwnerAlive()) {
    auto fn = onComplete;  // the completion may drop the last reference to this tween
    fn();
  }
}

float Tween::EndProgress() const { return loopType == LoopType::Yoyo && loops > 0 && loops % 2 == 0 ? 0.f : 1.f; }

void Tween::JumpToEnd() { Apply(EndProgress()); }

// With a delay of 0.3 of which 0.2 has passed, a step of 0.25 ends the delay and leaves 0.15 in t.
// Later calls return true at once and leave t alone.
bool Tween::ConsumeDelay(float& t) {
  if (delayElapsed_ >= delay) return true;
  if (delayElapsed_ + t + kEps < delay) {
    delayElapsed_ += t;
    return false;
  }
  t = std::max(0.f, delayElapsed_ + t - delay);  // the rest of the frame goes to the tween
  delayElapsed_ = delay;
  return true;
}

void Tween::EnsureBegun() {
  if (begun) return;
  begun = true;
  Begin();
}

float Tween::Progress(float p, int loop) const {
  // Progress is reversed before easing, so the way back retraces the same curve: with OutQuad, p =
  // 0.25 of a backward loop gives 0.9375, the value at 0.75 going forwards.
  const bool backwards = loopType == LoopType::Yoyo && loop % 2 == 1;
  return Eased(ease, backwards ? 1 - p : p);
}

// With duration 0.5, three loops and a step of 1.2, two whole loops fit: the first is only
// counted, the second is applied at its end, and the remaining 0.2 puts the third at progress 0.4.
float Tween::Advance(float t) {
  if (!ConsumeDelay(t)) return -1;
  EnsureBegun();
  for (;;) {
    const bool forever = loops < 0;
    // No duration to divide by: each loop goes straight to its end and the step's time is left for
    // whatever follows.
    if (duration <= kEps) {
      Apply(Progress(1, loopsDone));
      ++loopsDone;
      if (!forever && loopsDone >= loops) return t;
      if (forever || !active_) return -1;  // a zero-length loop for ever: once a frame
      continue;
    }
    elapsed += t;
    t = 0;
    if (elapsed + kEps < duration) {
      Apply(Progress(elapsed / duration, loopsDone));
      return -1;
    }
    // Whole loops inside one long step are skipped, not applied one by one.
    const int remaining = forever ? INT32_MAX : loops - loopsDone;
    // The minimum is taken as a double before the cast, so a huge step or tiny duration cannot
    // overflow the int.
    const int whole = static_cast<int>(std::min<double>(std::floor((elapsed + kEps) / duration), remaining));
    if (whole > 1) {
      loopsDone += whole - 1;
      elapsed -= duration * static_cast<float>(whole - 1);
    }
    t = std::max(0.f, elapsed - duration);
    elapsed = 0;
    Apply(Progress(1, loopsDone));
    ++loopsDone;
    if (!forever && loopsDone >= loops) return t;
    // Apply runs user code in some tweens, which may have killed this one.
    if (!active_) return -1;
  }
}

// Leaves begun set, so Begin does not run again on the next pass.
void Tween::Rewind() {
  active_ = true;
  elapsed = 0;
  loopsDone = 0;
  delayElapsed_ = 0;
}

void Tween::KillOwnedBy(const std::weak_ptr<void>& who) {
  // Killed without complete, so neither the end state nor the completion is applied.
  if (SameOwner(owner, who)) Kill();
}

// ---- factories ---------------------------------------------------------------------------

namespace tween {

TweenPtr Move(Node& node, Vec3 worldTarget, float duration) {
  return std::make_shared<MoveTween>(node, worldTarget, duration, true);
}
TweenPtr MoveLocal(Node& node, Vec3 localTarget, float duration) {
  return std::make_shared<MoveTween>(node, localTarget, duration, false);
}
TweenPtr MovePath(Node& node, std::vector<Vec3> worldPoints, float duration, PathType type, int resolution) {
  return std::make_shared<PathTween>(node, std::move(worldPoints), duration, type, resolution);
}
TweenPtr PunchPosition(Node& node, Vec3 punch, float duration, int vibrato, float elasticity) {
  return std::make_shared<PunchTween>(node, punch, duration, vibrato, elasticity, false);
}
TweenPtr PunchScale(Node& node, Vec3 punch, float duration, int vibrato, float elasticity) {
  return std::make_shared<PunchTween>(node, punch, duration, vibrato, elasticity, true);
}
TweenPtr RotateForever(Node& node, float degrees, float secondsPerTurn) {
  return std::make_shared<RotateTween>(node, degrees, secondsPerTurn);
}
TweenPtr YoyoScale(Node& node, Vec3 to, float halfPeriod) {
  auto t = std::make_shared<ScaleTween>(node, to, halfPeriod);
  t->SetLoops(-1, LoopType::Yoyo);
  return t;
}
TweenPtr SliderFill(Node& node, float to, float duration) {
  return std::make_shared<SliderTween>(node, to, duration);
}
TweenPtr Custom(const Lifetime& owner, float duration, std::function<void(float k)> apply) {
  return std::make_shared<CustomTween>(owner, duration, std::move(apply));
}
TweenPtr Interval(const Lifetime& owner, float seconds) {
  // The missing function is what makes Wait report the whole remaining time.
  return std::make_shared<CustomTween>(owner, seconds, nullptr);
}
TweenPtr Callback(const Lifetime& owner, std::function<void()> fn) {
  return std::make_shared<CallbackTween>(owner, std::move(fn));
}
TweenPtr Sequence(const Lifetime& owner, std::vector<TweenPtr> steps) {
  return std::make_shared<SequenceTween>(owner, std::move(steps));
}

}  // namespace tween

// ---- Scheduler ---------------------------------------------------------------------------

Tween& Scheduler::Play(TweenPtr t) {
  if (!t) {  // nothing to play: hand back an inert tween so chained setters stay harmless
    t = std::make_shared<CustomTween>(Lifetime(), 0.f, nullptr);
    t->active_ = false;
  }
  // Queued rather than run, so the chained setters take effect before the first step.
  started_.push_back(t);
  return *t;
}

TweenHandle Scheduler::Delay(const Lifetime& owner, float seconds, std::function<void()> fn) {
  TweenPtr t = tween::Callback(owner, std::move(fn));
  t->SetDelay(seconds);
  Play(t);
  return TweenHandle(t);
}

TweenHandle Scheduler::Repeat(const Lifetime& owner, float interval, std::function<void()> fn, int times,
                              float firstDelay) {
  TweenPtr t = std::make_shared<RepeatTween>(owner, interval, std::move(fn), times);
  // Interval 2 with firstDelay 0 runs at the next Update and then every 2 s; a negative firstDelay
  // waits the first 2 s as well.
  t->SetDelay(firstDelay < 0 ? interval : firstDelay);
  Play(t);
  return TweenHandle(t);
}

void Scheduler::Update(float dt) {
  if (updating_) return;  // an Update from inside a callback would run actions twice
  updating_ = true;
  running_.insert(running_.end(), std::make_move_iterator(started_.begin()),
                  std::make_move_iterator(started_.end()));
  // The moved-from pointers are null and must go, since other methods dereference the entries of
  // this list.
  started_.clear();
  const size_t count = running_.size();
  for (size_t i = 0; i < count; ++i) {
    TweenPtr t = running_[i];  // keeps it alive through its own callbacks
    // A callback earlier in this same loop may have killed it.
    if (!t->active_) continue;
    if (!t->OwnerAlive()) {
      t->active_ = false;
      continue;
    }
    // A frozen or held tween gets no time at all, so its delay stands still too.
    if (t->speed <= 0 || Held(*t)) continue;
    const float left = t->Advance(std::max(0.f, dt) * t->speed);
    if (left >= 0 && t->active_) t->Finish();
  }
  // Removal waits until the loop is over, because erasing inside it would shift the indexes.
  std::erase_if(running_, [](const TweenPtr& t) { return !t->active_ || !t->OwnerAlive(); });
  updating_ = false;
}

// Entries are only marked as ended, not erased, so a callback may call this during Update. Queued
// tweens are covered as well.
void Scheduler::KillAll(const Lifetime& owner) {
  const auto who = owner.Watch();
  for (auto* list : {&running_, &started_})
    for (size_t i = 0; i < list->size(); ++i) (*list)[i]->KillOwnedBy(who);
}

bool Scheduler::Held(const Tween& t) const {
  // Finite tweens are never held, so completions that game code waits for still arrive.
  if (!held_ || !t.Decorative()) return false;
  const Node* target = t.Moved();
  return target && held_(*target);
}

double Scheduler::SecondsToNextDue(bool withDecoration) const {
  double next = std::numeric_limits<double>::infinity();
  for (const auto* list : {&running_, &started_})
    for (const auto& t : *list) {
      if (!t->active_ || !t->OwnerAlive() || t->speed <= 0 || Held(*t)) continue;
      if (!withDecoration && t->Decorative()) continue;
      // Own time becomes frame time: 3 s left at speed 2 is due in 1.5 s.
      next = std::min(next, static_cast<double>(t->Wait()) / t->speed);
      if (next <= 0) return 0;
    }
  return next;
}

// Queued tweens are left out, as they have moved nothing yet. A node with several such tweens is
// added once for each, and an endless sequence adds none because it reports no moved node.
void Scheduler::AddDecorated(std::vector<const Node*>& out) const {
  for (const auto& t : running_) {
    if (!t->active_ || !t->Decorative() || t->speed <= 0 || !t->OwnerAlive() || Held(*t)) continue;
    if (const Node* moved = t->Moved()) out.push_back(moved);
  }
}

size_t Scheduler::ActiveCount() const {
  size_t n = 0;
  for (const auto* list : {&running_, &started_})
    for (const auto& t : *list) n += t->active_ && t->OwnerAlive();
  return n;
}

}  // namespace Vesmora

#pragma once
// Plays the small clips of an object (see AnimationClip) when their triggers are fired, one clip
// at a time. A fired trigger waits until the animator's next frame, when it starts its clip from
// the beginning; Reset takes back a trigger that is still waiting. A trigger no clip answers is
// dropped. A clip that does not loop holds its last key when it ends.
//
// On creation the clips' targets are found and their local poses taken as rest poses; a clip
// that names a missing target is written to the log and plays nothing.

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/fx/AnimationClip.h"

namespace engine {

class Animator : public Component {
 public:
  void DescribeFields(FieldList& fields) override;
  void OnCreate() override { Bind(); }
  void OnFrame(float delta) override;

  void Fire(const std::string& trigger);
  void Reset(const std::string& trigger);
  bool IsPending(const std::string& trigger) const;

  // The clip playing or holding its last key; empty before the first.
  std::string CurrentClip() const;
  bool IsClipPlaying() const { return _current && !_finished; }

  // Finds the clips' targets again and takes their poses now as rest poses; for clips set in
  // code after creation.
  void Bind();

  std::vector<AnimationClip> Clips;
  // Played from the first frame, without a trigger; empty for none.
  std::string DefaultClip;

 private:
  struct Binding {
    Ref<Transform> Target;
    glm::vec3 RestPosition{0.f};
    glm::quat RestRotation{1.f, 0.f, 0.f, 0.f};
    glm::vec3 RestScale{1.f};
  };

  void StartPending();
  void Start(std::size_t clip);
  void Advance(float delta);
  void Apply(std::size_t clip, const ClipSample& sample) const;
  std::optional<std::size_t> ClipNamed(const std::string& name) const;

  // One per clip, in the same order.
  std::vector<Binding> _bindings;
  // Fired and not yet taken, in firing order.
  std::vector<std::string> _pending;
  std::optional<std::size_t> _current;
  float _time = 0.f;
  bool _finished = false;
  bool _startedThisFrame = false;
};

}  // namespace engine

#pragma once
// The camera rig: follows a look target from behind and above during play, holds the view's
// background and its two full-screen overlays, and gives cutscenes a fixed shot.

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"

namespace GameClient {

class CameraManager : public engine::Component {
 public:
  // Where the rig sits relative to its target: ten units behind, four above.
  static constexpr glm::vec3 kFollowOffset{0.0f, 4.0f, -10.0f};

  // The one rig, set when it is created; nullptr when there is none (or it is gone).
  static CameraManager* Instance();

  void OnCreate() override;
  void DescribeFields(engine::FieldList& fields) override;

  // Follows the look target while following is enabled; `delta` is not used.
  void Tick(float delta);
  void SetTarget(engine::Transform& target);
  glm::vec3 GetPosition() const;
  void SetPosition(const glm::vec3& position);
  void SetRotation(const glm::quat& rotation);
  void SetFov(float degrees);
  // Hides the red overlay and the fade overlay, where set.
  void Reset();
  // Following on, the background shown and the field of view the first scene gave the camera:
  // the menus show the full sky whatever a cutscene left behind.
  void RestoreDefaults();

  engine::Ref<engine::Camera> MainCamera;
  engine::Ref<engine::GameObject> Background;
  engine::Ref<engine::GameObject> RedFilter;
  // Carries the image widget whose colour the opening and the endings fade.
  engine::Ref<engine::GameObject> Filter;
  bool EnableUpdate = true;

 private:
  void SetSkyDrifting(bool drifting);

  // The camera component's own default until the first scene's camera is known.
  static constexpr float kFallbackFov = 60.0f;

  engine::Ref<engine::Transform> _lookTarget;
  float _defaultFov = kFallbackFov;
};

}  // namespace GameClient

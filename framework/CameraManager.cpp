/*
 * Moves the rig after a look target on each Tick and holds the settings of the shot. A Tick moves
 * it only with a live target and EnableUpdate on; otherwise position and rotation stay as
 * SetPosition and SetRotation left them, so a fixed shot needs following off. The field of view
 * found in OnCreate is kept apart from later changes, and RestoreDefaults puts it back.
 */
#include "framework/CameraManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/StarfieldBackground.h"
#include "framework/InstanceSlot.h"

namespace GameClient {

CameraManager* CameraManager::Instance() {
  return ActiveInstance<CameraManager>();
}

void CameraManager::OnCreate() {
  InstanceIn<CameraManager>(GetRuntime()) = engine::RefTo(*this);
  // A template binds its fields before this hook: the camera is the first scene's as it comes.
  if (engine::Camera* camera = MainCamera.Get()) _defaultFov = camera->FieldOfView;
}

void CameraManager::DescribeFields(engine::FieldList& fields) {
  fields.Add("MainCamera", MainCamera);
  fields.Add("Background", Background);
  fields.Add("RedFilter", RedFilter);
  fields.Add("Filter", Filter);
  fields.Add("EnableUpdate", EnableUpdate);
}

void CameraManager::Tick(float delta) {
  (void)delta;
  engine::Transform* target = _lookTarget.Get();
  const bool following = target && EnableUpdate;
  // In play the sky moves with the camera alone, so what moves on screen is the astronaut's
  // own motion; elsewhere it drifts slowly by itself.
  SetSkyDrifting(!following);
  if (!following) return;
  const glm::vec3 targetPosition = target->Position();
  // The offset is added along the world axes and does not turn with the target: a target at (10,
  // 0, 5) puts the rig at (10, 4, -5). The move comes before LookAt, which aims from the rig's new
  // place.
  GetTransform().SetPosition(targetPosition + kFollowOffset);
  GetTransform().LookAt(targetPosition, glm::vec3(0.0f, 1.0f, 0.0f));
}

void CameraManager::SetSkyDrifting(bool drifting) {
  engine::GameObject* background = Background.Get();
  if (!background) return;
  for (engine::StarfieldBackground* stars :
       background->GetComponentsInChildren<engine::StarfieldBackground>())
    stars->Drifting = drifting;
}

void CameraManager::SetTarget(engine::Transform& target) {
  _lookTarget = target.GetGameObject().TransformRef();
}

glm::vec3 CameraManager::GetPosition() const {
  return GetTransform().Position();
}

void CameraManager::SetPosition(const glm::vec3& position) {
  GetTransform().SetPosition(position);
}

void CameraManager::SetRotation(const glm::quat& rotation) {
  GetTransform().SetRotation(rotation);
}

void CameraManager::SetFov(float degrees) {
  MainCamera->FieldOfView = degrees;
}

void CameraManager::Reset() {
  if (engine::GameObject* red = RedFilter.Get()) red->SetActive(false);
  if (engine::GameObject* fade = Filter.Get()) fade->SetActive(false);
}

// Leaves the overlays to Reset and keeps the look target, so the next Tick follows again if that
// target is still there.
void CameraManager::RestoreDefaults() {
  EnableUpdate = true;
  if (engine::GameObject* background = Background.Get()) background->SetActive(true);
  if (engine::Camera* camera = MainCamera.Get()) camera->FieldOfView = _defaultFov;
}

}  // namespace GameClient

#include "cutscenes/EndingFade.h"

#include <glm/common.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "framework/CameraManager.h"

glm::vec4 EndingFade::ColorAt(int step) {
  return glm::mix(FROM, TO, static_cast<float>(step) / static_cast<float>(STEPS - 1));
}

void EndingFade::Begin(engine::Log& log, const std::string& who) {
  GameClient::CameraManager* rig = GameClient::CameraManager::Instance();
  engine::GameObject* filter = rig ? rig->Filter.Get() : nullptr;
  engine::Image* image = filter ? filter->GetComponent<engine::Image>() : nullptr;
  if (!image) {
    log.Write(who + ": the camera rig's Filter with its image is missing; the fade shows nothing");
    return;
  }
  filter->SetActive(true);
  _filter = filter->AsRef();
  _image = engine::RefTo(*image);
}

void EndingFade::Apply(int step) const {
  if (engine::Image* image = _image.Get()) image->Color = ColorAt(step);
}

void EndingFade::Release() {
  if (engine::GameObject* filter = _filter.Get()) filter->SetActive(false);
  _filter.Reset();
  _image.Reset();
}

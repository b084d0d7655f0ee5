/*
 * Blends a full overlay image between black and clear; the caller sets the pace through Apply,
 * between a Begin that finds the overlay and a Release that hides it.
 */
#include "cutscenes/EndingFade.h"

#include <glm/common.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "framework/CameraManager.h"

glm::vec4 EndingFade::ColorAt(Way way, int step) {
  // Dividing by STEPS - 1 makes the last step land exactly on the end colour: step 15 of 31 gives
  // 15 / 30 = 0.5, half opaque either way.
  const float t = static_cast<float>(step) / static_cast<float>(STEPS - 1);
  return way == Way::FromBlack ? glm::mix(BLACK, CLEAR, t) : glm::mix(CLEAR, BLACK, t);
}

void EndingFade::Begin(engine::Log& log, const std::string& who) {
  if (!_image) {
    GameClient::CameraManager* rig = GameClient::CameraManager::Instance();
    engine::GameObject* filter = rig ? rig->Filter.Get() : nullptr;
    engine::Image* image = filter ? filter->GetComponent<engine::Image>() : nullptr;
    if (!image) {
      log.Write(who +
                ": the camera rig's Filter with its image is missing; the fade shows nothing");
      return;
    }
    // Both refs are set only after the image is found, so after a failed Begin, Apply and Release
    // change nothing.
    _filter = filter->AsRef();
    _image = engine::RefTo(*image);
  }
  if (engine::GameObject* filter = _filter.Get()) filter->SetActive(true);
  Apply(0);
}

void EndingFade::Apply(int step) const {
  if (engine::Image* image = _image.Get()) image->Color = ColorAt(_way, step);
}

void EndingFade::Release() {
  if (engine::GameObject* filter = _filter.Get()) filter->SetActive(false);
  _filter.Reset();
  _image.Reset();
}

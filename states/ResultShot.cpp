#include "states/ResultShot.h"

#include <algorithm>
#include <cmath>

#include <glm/trigonometric.hpp>

namespace GameState {

namespace {

// The least band the subject is squeezed into, so a screen all but covered still shows it; it
// stays above the figures and reaches up under the heading if need be.
constexpr float LEAST_BAND = 0.08f;

// Fractions of the screen's height from the top where a point `rise` above the shot's line, at
// the subject's depth, shows with a vertical view of half-tangent `halfTan`.
float FromTop(float rise, float halfTan) {
  return 0.5f * (1.0f - rise / (ResultShot::SUBJECT_DEPTH * halfTan));
}

}  // namespace

ResultShot::Framing ResultShot::Between(float top, float bottom, float opening) {
  opening = std::max(opening, 1.0f);
  const float usualTan = std::tan(glm::radians(FOV * 0.5f)) * opening;
  const float subjectTop = FromTop(SUBJECT_RISE + SUBJECT_REACH, usualTan);
  const float subjectBottom = FromTop(SUBJECT_RISE - SUBJECT_REACH, usualTan);
  if (subjectTop >= top && subjectBottom <= bottom) return {};
  bottom = std::clamp(bottom, LEAST_BAND, 1.0f);
  top = std::clamp(top, 0.0f, bottom - LEAST_BAND);
  // Wide enough for the subject to span the band, never narrower than the usual shot.
  const float halfTan = std::max(usualTan, SUBJECT_REACH / (SUBJECT_DEPTH * (bottom - top)));
  // Centred in the band: the shot's line goes down by what puts the subject's centre there.
  const float centre = 0.5f * (top + bottom);
  const float riseOfCentre = (1.0f - 2.0f * centre) * halfTan * SUBJECT_DEPTH;
  Framing framing;
  framing.Position.y += SUBJECT_RISE - riseOfCentre;
  framing.Fov = glm::degrees(2.0f * std::atan(halfTan / opening));
  return framing;
}

}  // namespace GameState

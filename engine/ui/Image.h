// An image widget: a picture (or a flat colour without one) tinted by a colour, shown from the
// left edge up to its fill amount.
#pragma once

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/ui/Sprite.h"

namespace engine {

class Image : public Component {
 public:
  glm::vec4 Color{1.0f, 1.0f, 1.0f, 1.0f};
  // 0 shows nothing, 1 the whole width; values outside are drawn clamped.
  float FillAmount = 1.0f;
  // Off for marks drawn over the interface that must not keep presses from what lies below.
  bool CatchesPresses = true;

  const Sprite& GetPicture() const { return _picture; }
  void SetPicture(Sprite picture) { _picture = std::move(picture); }
  void SetPicture(const Picture& picture) { _picture = Sprite(picture); }

  void DescribeFields(FieldList& fields) override;

 private:
  Sprite _picture;
};

}  // namespace engine

// A text widget: UTF-8 text drawn inside its element's rect.
#pragma once

#include <string>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/ui/TextAlignment.h"

namespace engine {

class Text : public Component {
 public:
  std::string Text;
  int FontSize = 24;  // canvas units
  glm::vec4 Color{1.0f, 1.0f, 1.0f, 1.0f};
  TextAlignment Alignment;
  bool Wrap = true;
  float LineSpacing = 1.0f;
  // Drawn in the font's heavier weight, where the platform has one.
  bool Bold = false;

  void SetText(std::string text) { Text = std::move(text); }

  void DescribeFields(FieldList& fields) override;
};

}  // namespace engine

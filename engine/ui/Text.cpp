/*
 * Lists the text widget's seven fields by name, each tied to the member that holds it.
 */
#include "engine/ui/Text.h"

namespace engine {

void Text::DescribeFields(FieldList& fields) {
  fields.Add("text", Text);
  fields.Add("fontSize", FontSize);
  fields.Add("color", Color);
  fields.Add("alignment", Alignment);
  fields.Add("wrap", Wrap);
  fields.Add("lineSpacing", LineSpacing);
  fields.Add("bold", Bold);
}

}  // namespace engine

/*
 * Lists the image's fields by name, so their keys are set here.
 */
#include "engine/ui/Image.h"

namespace engine {

void Image::DescribeFields(FieldList& fields) {
  fields.Add("color", Color);
  fields.Add("picture", _picture);
  fields.Add("fillAmount", FillAmount);
  fields.Add("catchesPresses", CatchesPresses);
}

}  // namespace engine

/*
 * Checks that widget data in templates becomes live components and that mistakes in it are
 * reported with their place. Both tests instantiate templates by name in a runtime built from
 * UiSetup, which registers the component holding a list of sprites. The good template is inspected
 * through that component and its described fields; the bad ones must throw a TemplateError.
 */
#include "engine/ui/Sprite.h"

#include <string>

#include <gtest/gtest.h>

#include "engine/resources/Template.h"
#include "tests/engine/ui/UiTestSetup.h"

namespace engine {
namespace {

using testing::PortraitList;
using testing::TestRuntime;
using testing::UiSetup;

TEST(SpriteTest, AListOfPicturesIsSetFromATemplateAndDumpedAsWritten) {
  TestRuntime ui{UiSetup()};
  GameObject& root = ui.Rt.Instantiate("UI/Portraits");
  auto& list = *root.GetComponent<PortraitList>();
  ASSERT_EQ(list.Portraits.size(), 2u);
  ASSERT_NE(list.Portraits[1].Get(), nullptr);
  ASSERT_EQ(list.Portraits[1].Get()->Shapes.size(), 1u);
  EXPECT_TRUE(
      std::holds_alternative<PictureRoundedRect>(list.Portraits[1].Get()->Shapes[0].Geometry));

  // Copies share the parsed picture; the dump shows the description it came from.
  const Sprite copy = list.Portraits[0];
  EXPECT_EQ(copy, list.Portraits[0]);
  EXPECT_EQ(copy.Get(), list.Portraits[0].Get());
  FieldList fields;
  list.DescribeFields(fields);
  // The field reads back as one list of shapes per portrait, so [0][0] is the first shape of the
  // first portrait.
  EXPECT_EQ(fields.Find("portraits")->read()[0][0]["circle"]["colour"], "#ff0000");
}

struct BrokenCase {
  const char* Template;
  std::vector<std::string> Mentions;
};

TEST(SpriteTest, BrokenWidgetDataIsATemplateErrorNamingThePlace) {
  const std::vector<BrokenCase> cases = {
      {"UI/BadPicture", {"BadPicture", "/children/0/components/0/picture", "[1]", "radius"}},
      {"UI/BadPortraits", {"BadPortraits", "/components/0/portraits", "item 1", "star"}},
      {"UI/BadAlignment", {"BadAlignment", "/alignment", "\"middle\"", "topLeft"}},
  };
  for (const BrokenCase& test : cases) {
    // A runtime of its own for each case, so that nothing left by a failed instantiation reaches
    // the next one.
    TestRuntime ui{UiSetup()};
    try {
      ui.Rt.Instantiate(test.Template);
      ADD_FAILURE() << test.Template << ": expected a template error";
    } catch (const TemplateError& e) {
      const std::string message = e.what();
      for (const std::string& mention : test.Mentions)
        EXPECT_NE(message.find(mention), std::string::npos) << message << "\nlacks " << mention;
    }
  }
}

}  // namespace
}  // namespace engine

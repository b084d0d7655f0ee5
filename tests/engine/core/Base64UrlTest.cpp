/*
 * Checks unpadded, URL-safe Base64 in both directions, and that decoding refuses text which
 * encoding could not have produced.
 */
#include "engine/core/Base64Url.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(Base64Url, TheStandardsVectorsWithoutPadding) {
  // RFC 4648 section 10, padding dropped.
  const std::pair<const char*, const char*> vectors[] = {
      {"", ""},           {"f", "Zg"},          {"fo", "Zm8"},         {"foo", "Zm9v"},
      {"foob", "Zm9vYg"}, {"fooba", "Zm9vYmE"}, {"foobar", "Zm9vYmFy"}};
  for (const auto& [bytes, text] : vectors) {
    EXPECT_EQ(EncodeBase64Url(bytes), text);
    EXPECT_EQ(DecodeBase64Url(text), bytes);
  }
}

TEST(Base64Url, UsesTheAddressSafeAlphabet) {
  // The bits 11111011 11111111 split into 62, 63 and, filled up with zeros, 60: the characters -,
  // _ and 8.
  EXPECT_EQ(EncodeBase64Url("\xfb\xff"), "-_8");
  EXPECT_EQ(DecodeBase64Url("-_8"), "\xfb\xff");
}

TEST(Base64Url, RefusesWhatNoEncodingGives) {
  // "Zh" fails on its leftover bits: they must be zero, as in "Zg".
  for (const char* text : {"Zm9v=", "Zm+v", "Zm/v", "Z", "Zm9vY", "Zh", "Zm9 v", "Zm9v\n"})
    EXPECT_FALSE(DecodeBase64Url(text)) << text;
}

}  // namespace
}  // namespace engine

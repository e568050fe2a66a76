#include "controldata/unsigned_number.h"

#include <gtest/gtest.h>

namespace {

struct FieldCase {
  const char* text;
  uint16_t value;
};

TEST(UnsignedNumberTest, NumberFieldTakesAnUnsignedNumberUpTo65535Else0) {
  const FieldCase cases[] = {
      {"0", 0},         {"5", 5},       {"000005", 5},  {"65535", 65535},
      {"0000065535", 65535}, {"65536", 0}, {"99999999999999999999", 0},
      {"", 0},          {"12A", 0},     {"-1", 0},      {" 7", 0},
      {"7 ", 0},        {"+7", 0},
  };
  for (const FieldCase& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(controldata::NumberFieldValue(c.text), c.value);
  }
}

TEST(UnsignedNumberTest, ReadUnsignedKeepsToItsMaximum) {
  EXPECT_EQ(controldata::ReadUnsigned("16", 16), 16u);
  EXPECT_EQ(controldata::ReadUnsigned("17", 16), std::nullopt);
  EXPECT_EQ(controldata::ReadUnsigned("4294967295", 0xFFFFFFFF), 0xFFFFFFFFu);
  EXPECT_EQ(controldata::ReadUnsigned("4294967296", 0xFFFFFFFF), std::nullopt);
}

}  // namespace

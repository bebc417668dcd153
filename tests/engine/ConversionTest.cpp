#include <gtest/gtest.h>

#include <climits>

#include "Cp1251.h"
#include "Errors.h"

namespace orv::test {
namespace {

struct IntCase {
  std::string text;
  std::optional<std::int32_t> value;  // none: a conversion error
};

TEST(StrToInt, AcceptsWhatTheRuntimeAcceptsAndNothingElse) {
  const std::vector<IntCase> cases = {
      {"12", 12},           {"-5", -5},        {" 7", 7},           {"+3", 3},
      {"$1F", 31},          {"0x10", 16},      {"0X1f", 31},        {"-$10", -16},
      {"0", 0},             {"007", 7},        {"2147483647", INT_MAX},
      {"-2147483648", INT_MIN},
      {"$FFFFFFFF", -1},    {"", {}},          {" ", {}},           {"a", {}},
      {"1a", {}},           {"7 ", {}},        {"-", {}},           {"$", {}},
      {"0x", {}},           {"1.5", {}},       {"2147483648", {}},  {"-2147483649", {}},
      {"$100000000", {}},   {"99999999999999999999", {}},
  };
  for (const IntCase& c : cases) {
    SCOPED_TRACE("\"" + c.text + "\"");
    if (c.value) {
      EXPECT_EQ(StrToInt(c.text), *c.value);
    } else {
      try {
        StrToInt(c.text);
        ADD_FAILURE() << "converted";
      } catch (const ConvertError& e) {
        EXPECT_EQ(std::string(e.what()), "'" + c.text + "' is not a valid integer value");
      }
    }
  }
}

TEST(StrToInt, MessageShowsAWindows1251TextAsUtf8) {
  try {
    StrToInt("\xC6");
    FAIL() << "converted";
  } catch (const ConvertError& e) {
    EXPECT_STREQ(e.what(), "'Ж' is not a valid integer value");
  }
}

TEST(ErrorBoxText, AddsAFullStopAfterALetterOrDigitOnly) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"'a' is not a valid integer value", "'a' is not a valid integer value."},
      {"File not found", "File not found."},
      {"Ошибка записи", "Ошибка записи."},
      {"Файл ё", "Файл ё."},
      {"code 5", "code 5."},
      {"Done.", "Done."},
      {"Stop!", "Stop!"},
      {"Игровое поле заполнено: добавить ещё числа нельзя.", "Игровое поле заполнено: добавить ещё числа нельзя."},
      {"(see above)", "(see above)"},
      {"", ""},
  };
  for (const auto& [message, shown] : cases) EXPECT_EQ(ErrorBoxText(message), shown) << message;
}

TEST(Cp1251, EveryDefinedByteRoundTrips) {
  for (int b = 0; b < 256; ++b) {
    const auto byte = static_cast<unsigned char>(b);
    if (byte == 0x98) continue;
    SCOPED_TRACE(b);
    ASSERT_TRUE(IsDefinedCp1251(byte));
    const std::string utf8 = Cp1251ToUtf8(byte);
    ASSERT_FALSE(utf8.empty());
    EXPECT_EQ(Cp1251ToUtf8(std::string_view(reinterpret_cast<const char*>(&byte), 1)), utf8);
    const auto back = Utf8ToCp1251(utf8);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(*back, std::string(1, static_cast<char>(byte)));
  }
}

TEST(Cp1251, KnownCharactersAndTheUndefinedByte) {
  EXPECT_EQ(Cp1251ToUtf8(static_cast<unsigned char>(0xC0)), "А");
  EXPECT_EQ(Cp1251ToUtf8(static_cast<unsigned char>(0xFF)), "я");
  EXPECT_EQ(Cp1251ToUtf8(static_cast<unsigned char>(0xA8)), "Ё");
  EXPECT_EQ(Cp1251ToUtf8(static_cast<unsigned char>(0x88)), "€");
  EXPECT_EQ(Cp1251ToUtf8(static_cast<unsigned char>(0xB9)), "№");
  EXPECT_FALSE(IsDefinedCp1251(0x98));
  EXPECT_EQ(Cp1251ToUtf8(static_cast<unsigned char>(0x98)), "");
  EXPECT_EQ(Utf8ToCp1251("Орвенда 1"), "\xCE\xF0\xE2\xE5\xED\xE4\xE0 1");
  EXPECT_EQ(Utf8ToCp1251("ø"), std::nullopt);
  EXPECT_EQ(Utf8ToCp1251("\xD0"), std::nullopt) << "cut-off sequence";
  EXPECT_EQ(Utf8ToCp1251("\x80"), std::nullopt) << "stray continuation byte";
  EXPECT_EQ(Utf8ToCp1251("\xC1\x81"), std::nullopt) << "overlong form of A";
  EXPECT_EQ(UnicodeToCp1251(0x2116), 0xB9);
  EXPECT_EQ(UnicodeToCp1251(0x1F600), std::nullopt);
}

}  // namespace
}  // namespace orv::test

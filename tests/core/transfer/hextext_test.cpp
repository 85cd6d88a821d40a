/*
 * Checks HexText::parse over a table: each case gives a text, the largest digit count the caller
 * allows, and the int expected, or nullopt where the text must be refused. Digits of either case
 * pass, while a sign, a space, a non-hex letter or a full-width digit is refused.
 */
#include "core/transfer/hextext.h"

#include <gtest/gtest.h>

#include <climits>
#include <optional>

namespace tavrel {
namespace {

struct ParseCase {
    const char *name;
    const char16_t *text;
    // Counts every digit, leading zeros too: "000000000001" passes with 12 and gives 1, while
    // "123" fails with 2.
    int maxDigits;
    std::optional<int> value;
};

class HexTextParse : public ::testing::TestWithParam<ParseCase> {};

TEST_P(HexTextParse, ReadsDigitsWithinTheLimitAndTheRangeOfInt)
{
    const ParseCase &c = GetParam();
    // The name lambda in the instantiation makes each case's name the test's suffix, so a failure
    // names its case.
    EXPECT_EQ(HexText::parse(QStringView(c.text), c.maxDigits), c.value);
}

// Eight digits are allowed by callers: values beyond int are refused instead of wrapping
// to a negative number (a signed overflow that the sanitizer build stops at).
INSTANTIATE_TEST_SUITE_P(
    Texts, HexTextParse,
    ::testing::Values(ParseCase{"Empty", u"", 4, std::nullopt},
                      ParseCase{"EitherCase", u"1a", 2, 0x1A},
                      ParseCase{"TooManyDigits", u"123", 2, std::nullopt},
                      ParseCase{"NotHex", u"1G", 2, std::nullopt},
                      ParseCase{"Sign", u"-1", 2, std::nullopt},
                      ParseCase{"Space", u" 1", 2, std::nullopt},
                      ParseCase{"FullWidthDigit", u"\uFF11", 2, std::nullopt},
                      ParseCase{"LargestInt", u"7FFFFFFF", 8, INT_MAX},
                      ParseCase{"JustBeyondInt", u"80000000", 8, std::nullopt},
                      ParseCase{"AllBitsSet", u"FFFFFFFF", 8, std::nullopt},
                      ParseCase{"LeadingZerosBeyondEight", u"000000000001", 12, 1},
                      ParseCase{"SixteenDigits", u"FFFFFFFFFFFFFFFF", 16, std::nullopt}),
    [](const auto &param) { return std::string(param.param.name); });

} // namespace
} // namespace tavrel

/*
 * Tests the text and path helpers. File names and extensions are taken only from the last part of
 * a path in either slash style, and a string is cut at its first control character. Display width
 * counts some characters as half. Reading a leading number skips blanks, stops at the first
 * character that cannot continue the number, and saturates on overflow or underflow.
 */
#include "platform/text_path.h"

#include <gtest/gtest.h>

using namespace orvalen;

TEST(TextPath, fileNameOfPath_takesTextAfterTheLastSeparator)
{
    EXPECT_EQ(fileNameOfPath("D:\\a\\b.wav"), "b.wav");
    EXPECT_EQ(fileNameOfPath("b.wav"), "b.wav");
    EXPECT_EQ(fileNameOfPath("/a/b.wav"), "b.wav");
    // A trailing separator leaves an empty name.
    EXPECT_EQ(fileNameOfPath("sounds/"), "");
}

TEST(TextPath, fileExtension_onlyWhenTheDotIsInTheLastPart)
{
    // A dot in a folder name, a name with no dot, and a dot at the very end all give an empty
    // extension. Of several dots, only the last counts.
    EXPECT_EQ(fileExtension("D:\\x.y\\file"), "");
    EXPECT_EQ(fileExtension("/x.y/file"), "");
    EXPECT_EQ(fileExtension("D:\\a\\b.MP3"), "MP3");
    EXPECT_EQ(fileExtension("abc"), "");
    EXPECT_EQ(fileExtension("a.tar.gz"), "gz");
    EXPECT_EQ(fileExtension("name."), "");
}

TEST(TextPath, cutAtControlChar_endsBeforeTheFirstOne)
{
    EXPECT_EQ(cutAtControlChar(QString("abc") + QChar(0) + "xyz"), "abc");
    EXPECT_EQ(cutAtControlChar("a\tb\nc"), "a");
    EXPECT_EQ(cutAtControlChar("line\r\n"), "line");
    EXPECT_EQ(cutAtControlChar("abc 中文"), "abc 中文");
    EXPECT_EQ(cutAtControlChar(QString(QChar(0))), "");
}

TEST(TextPath, textDisplayWidth_countsNarrowCharactersHalf)
{
    // Traced from these expectations: letters, digits and the period count 0.5 each, while the
    // space, the hyphen and 阶 count 1. So "ab阶 " is 0.5 + 0.5 + 1 + 1 = 3.0.
    EXPECT_DOUBLE_EQ(textDisplayWidth("ab阶 "), 3.0);
    EXPECT_DOUBLE_EQ(textDisplayWidth("a-b"), 2.0);
    EXPECT_DOUBLE_EQ(textDisplayWidth("Z9."), 1.5);
    EXPECT_DOUBLE_EQ(textDisplayWidth(""), 0.0);
    EXPECT_DOUBLE_EQ(textDisplayWidth("阶段一阶段二阶段三阶段四阶段五"), 15.0);
}

TEST(TextPath, leadingNumber_readsLikeVal)
{
    EXPECT_DOUBLE_EQ(leadingNumber("12ab"), 12);
    EXPECT_DOUBLE_EQ(leadingNumber("abc"), 0);
    EXPECT_DOUBLE_EQ(leadingNumber(""), 0);
    EXPECT_DOUBLE_EQ(leadingNumber(" 5"), 5);
    // Blanks inside the number are skipped, so "1 2" reads 12 and "- 3" reads -3. A doubled sign,
    // as in "--5", reads 0.
    EXPECT_DOUBLE_EQ(leadingNumber("1 2"), 12);
    EXPECT_DOUBLE_EQ(leadingNumber("-2147483640"), -2147483640.0);
    EXPECT_DOUBLE_EQ(leadingNumber("+7"), 7);
    EXPECT_DOUBLE_EQ(leadingNumber("- 3"), -3);
    EXPECT_DOUBLE_EQ(leadingNumber("4.0"), 4.0);
    EXPECT_DOUBLE_EQ(leadingNumber("1.2.3"), 1.2);
    EXPECT_DOUBLE_EQ(leadingNumber(".5x"), 0.5);
    EXPECT_DOUBLE_EQ(leadingNumber("--5"), 0);
    EXPECT_DOUBLE_EQ(leadingNumber("80/50/"), 80);
    EXPECT_DOUBLE_EQ(leadingNumber("4,1"), 4); // a comma never counts as a decimal point
    // Four hundred nines overflow a double to infinity instead of failing.
    EXPECT_TRUE(std::isinf(leadingNumber(QString(400, u'9'))));
    const QString tiny = "0." + QString(330, u'0') + "1"; // below the smallest double
    EXPECT_EQ(leadingNumber(tiny), 0);
    EXPECT_EQ(leadingNumber("-" + tiny), 0);
    EXPECT_EQ(leadingInt(tiny), 0);
}

TEST(TextPath, leadingInt_roundsHalfToEvenAndClamps)
{
    // Halves round to the even neighbour: 2.5 gives 2, 3.5 gives 4 and -2.5 gives -2. Out-of-range
    // values clamp to the 32-bit limits.
    EXPECT_EQ(leadingInt("2.5"), 2);
    EXPECT_EQ(leadingInt("3.5"), 4);
    EXPECT_EQ(leadingInt("-2.5"), -2);
    EXPECT_EQ(leadingInt("2.51"), 3);
    EXPECT_EQ(leadingInt("99999999999"), INT32_MAX);
    EXPECT_EQ(leadingInt("-99999999999"), INT32_MIN);
    EXPECT_EQ(leadingInt(QString(100000, u'9')), INT32_MAX);
    EXPECT_EQ(leadingInt("x"), 0);
}

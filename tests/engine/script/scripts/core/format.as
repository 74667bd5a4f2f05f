// The value formatter behind the "?&in" text streams: primitives, strings, enums, engine values and the fallback.

class Item
{
	int value;
}

enum Local { First = 1, Second = 2, AlsoSecond = 2 }

void test_values_follow_one_another()
{
	Test::Assert(Test::Format(1, "a", true) == "1atrue", Test::Format(1, "a", true));
	Test::Assert(Test::Format(2.5, 3, "") == "2.53", Test::Format(2.5, 3, ""));
	Test::Assert(Test::Format(1, null, 2) == "12", Test::Format(1, null, 2));
	Test::Assert(Test::Format(null) == "");
}

void test_primitives()
{
	Test::AssertText(false, "false");
	Test::AssertText(int8(-128), "-128");
	Test::AssertText(int16(-32768), "-32768");
	Test::AssertText(-2147483647 - 1, "-2147483648");
	Test::AssertText(int64(-9223372036854775807) - 1, "-9223372036854775808");
	Test::AssertText(uint8(255), "255");
	Test::AssertText(uint16(65535), "65535");
	Test::AssertText(uint(4294967295), "4294967295");
	Test::AssertText(uint64(0xFFFFFFFFFFFFFFFF), "18446744073709551615");
	Test::AssertText(2.5, "2.5");
	Test::AssertText(1.0 / 3.0, "0.33333");
	Test::AssertText(2.0, "2");
	Test::AssertText(-0.0, "0");
	Test::AssertText(-0.000001, "0");
	Test::AssertText(float(0.5), "0.5");
	Test::AssertText(float(0.1), "0.1");
	Test::AssertText(ParseDouble("inf"), "inf");
}

void test_text_values()
{
	Test::AssertText("abc", "abc");
	Test::AssertText(String("日本"), "日本");
	char32 c;
	c = 0x3042;
	Test::AssertText(c, "あ");
	Test::AssertText(none, "none");
	Test::AssertText(unspecified, "none");
}

void test_enums_by_name()
{
	Test::AssertText(TextEncoding::UTF8_NO_BOM, "TextEncoding::Default");
	Test::AssertText(TextEncoding::UTF16LE, "TextEncoding::UTF16LE");
	Test::AssertText(TextEncoding(9), "TextEncoding::");
	Test::AssertText(Local::First, "Local::First");
	Test::AssertText(Local::Second, "Local::AlsoSecond");
}

void test_engine_values()
{
	Test::AssertText(ParseMat3x2("((1, 0), (0, 1), (0, 0))"), "((1, 0),(0, 1),(0, 0))");
	Test::AssertText(ParseColor("(1, 2, 3, 4)"), "(1, 2, 3, 4)");
	Test::AssertText(ParseColorF("(0.5, 0.25, 1, 0)"), "(0.5, 0.25, 1, 0)");
	Test::AssertText(ParseHSV("(30, 0.5, 0.25, 1)"), "(30, 0.5, 0.25, 1)");
	Test::AssertText(ParsePoint("(-1, 2)"), "(-1, 2)");
	Test::AssertText(ParseVec2("(0.123456, 2)"), "(0.12346, 2)");
	Test::AssertText(ParseFloat2("(0.1, 2)"), "(0.1, 2)");
	Test::AssertText(ParseVec3("(1, 2, 3)"), "(1, 2, 3)");
	Test::AssertText(ParseVec4("(1, 2, 3, 4)"), "(1, 2, 3, 4)");
	Test::AssertText(ParseRect("(1, 2, 3, 4)"), "(1, 2, 3, 4)");
	Test::AssertText(ParseRectF("(1, 2, 3.5, 4)"), "(1, 2, 3.5, 4)");
	Test::AssertText(ParseCircle("(1, 2, 3)"), "(1, 2, 3)");
	Test::AssertText(ParseEllipse("(1, 2, 3, 4)"), "(1, 2, 3, 4)");
	Test::AssertText(ParseRoundRect("(1, 2, 3, 4, 0.5)"), "(1, 2, 3, 4, 0.5)");
	Test::AssertText(ParseLine("((1, 2), (3, 4))"), "((1, 2), (3, 4))");
	Test::AssertText(ParseTriangle("((1, 2), (3, 4), (5, 6))"), "((1, 2), (3, 4), (5, 6))");
	Test::AssertText(ParseBezier3("((1, 2), (3, 4), (5, 6), (7, 8))"), "((1, 2), (3, 4), (5, 6), (7, 8))");
}

void test_everything_else_has_a_fallback_text()
{
	Test::AssertText(Array<int32>(), "[Array<> value (Format not implemented)]");
	Array<int32>@ handle = Array<int32>();
	Test::AssertText(handle, "[Array<> value (Format not implemented)]");
	Test::AssertText(Optional<String>(), "[Optional<> value (Format not implemented)]");
	Test::AssertText(Grid<int>(), "[Grid<> value (Format not implemented)]");
	Test::AssertText(Item(), "[Item value (Format not implemented)]");
	MillisecClock clock;
	Test::AssertText(clock, "[MillisecClock value (Format not implemented)]");
	TriangleIndex index;
	Test::AssertText(index, "[TriangleIndex value (Format not implemented)]");
	Arg::center_Vec2 center;
	Test::AssertText(center, "[center_Vec2 value (Format not implemented)]");
}

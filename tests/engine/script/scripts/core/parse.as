// The parse functions: accepted texts, the engine's failure texts as script exceptions, and ParseOr's defaults.
#include "support.inc"

String g_text;

void ExpectFailure(Action@ parse, const String& text, const String& expected)
{
	g_text = text;
	ExpectRaised(parse, expected);
}

void test_integers()
{
	Test::AssertEq(ParseInt32("010"), 8);
	Test::AssertEq(ParseInt32("0x1F"), 31);
	Test::AssertEq(ParseInt32("0X1f"), 31);
	Test::AssertEq(ParseInt32("0"), 0);
	Test::AssertEq(ParseInt32(" 42 "), 42);
	Test::AssertEq(ParseInt32("\t-7\u3000"), -7);
	Test::AssertEq(ParseInt8("-128"), -128);
	Test::AssertEq(ParseInt16("+7"), 7);
	Test::AssertEq(ParseUint8("255"), 255);
	Test::AssertEq(ParseInt64("-9223372036854775808"), -9223372036854775807 - 1);
	Test::AssertEq(ParseUint64("0xFFFFFFFFFFFFFFFF"), -1);
	Test::AssertEq(ParseUint16("0177777"), 0xFFFF);
	Test::AssertEq(ParseUint32("4294967295"), 0xFFFFFFFF);
	ExpectFailure(function() { ParseInt32(g_text); }, "42abc", "ParseInt<int32>(\"42abc\") failed");
	ExpectFailure(function() { ParseInt8(g_text); }, "128", "ParseInt<int8>(\"128\") failed");
	ExpectFailure(function() { ParseUint8(g_text); }, "256", "ParseInt<uint8>(\"256\") failed");
	ExpectFailure(function() { ParseUint8(g_text); }, "-1", "ParseInt<uint8>(\"-1\") failed");
	ExpectFailure(function() { ParseInt16(g_text); }, "", "ParseInt<int16>(\"\") failed");
	ExpectFailure(function() { ParseUint16(g_text); }, "0x", "ParseInt<uint16>(\"0x\") failed");
	ExpectFailure(function() { ParseUint32(g_text); }, "089", "ParseInt<uint32>(\"089\") failed");
	ExpectFailure(function() { ParseInt64(g_text); }, "9223372036854775808",
		"ParseInt<long long>(\"9223372036854775808\") failed");
	ExpectFailure(function() { ParseUint64(g_text); }, "18446744073709551616",
		"ParseInt<unsigned long long>(\"18446744073709551616\") failed");
}

void test_reals()
{
	Test::AssertEq(ParseDouble("1.5abc"), 1.5);
	Test::AssertEq(ParseDouble("  2e3"), 2000.0);
	Test::AssertEq(ParseDouble("-0.25"), -0.25);
	Test::AssertEq(ParseFloat("0.1"), 0.10000000149011612);
	ExpectFailure(function() { ParseDouble(g_text); }, "+1.5", "ParseFloat(\"+1.5\") failed");
	ExpectFailure(function() { ParseFloat(g_text); }, "  x", "ParseFloat(\"x\") failed");
	ExpectFailure(function() { ParseDouble(g_text); }, "", "ParseFloat(\"\") failed");
}

void test_booleans()
{
	Test::Assert(ParseBool("TRUE"));
	Test::Assert(!ParseBool("fAlSe"));
	Test::Assert(ParseBool(" true\n"));
	ExpectFailure(function() { ParseBool(g_text); }, "yes", "ParseBool(\"yes\") failed");
}

void test_vectors_and_shapes()
{
	Test::AssertText(ParseVec2("(1,2)xyz"), "(1, 2)");
	Test::AssertText(ParseVec2("[1;2]"), "(1, 2)");
	ExpectFailure(function() { ParseVec2(g_text); }, "(1, 2", "Parse<struct vlk::Vector2D<double>>(\"(1, 2\") failed");
	Test::AssertText(ParsePoint("(1.5, 2)"), "(1, 5)");
	Test::AssertText(ParseFloat2("(0.5, 1)"), "(0.5, 1)");
	Test::AssertText(ParseVec3("(1, 2, 3)"), "(1, 2, 3)");
	Test::AssertText(ParseFloat3("(1, 2, 3)"), "(1, 2, 3)");
	Test::AssertText(ParseVec4("(1, 2, 3, 4)"), "(1, 2, 3, 4)");
	Test::AssertText(ParseFloat4("(1, 2, 3, 4)"), "(1, 2, 3, 4)");
	Test::AssertText(ParseRect("(1, 2, 30, 40)"), "(1, 2, 30, 40)");
	Test::AssertText(ParseRectF("(1.5, 2, 3, 4)"), "(1.5, 2, 3, 4)");
	Test::AssertText(ParseCircle("(1, 2, 3)"), "(1, 2, 3)");
	Test::AssertText(ParseEllipse("(1, 2, 3, 4)"), "(1, 2, 3, 4)");
	Test::AssertText(ParseRoundRect("(1, 2, 3, 4, 5)"), "(1, 2, 3, 4, 5)");
	Test::AssertText(ParseLine("((0, 0), (10, 5))"), "((0, 0), (10, 5))");
	Test::AssertText(ParseTriangle("((0, 0), (1, 0), (0, 1))"), "((0, 0), (1, 0), (0, 1))");
	Test::AssertText(ParseBezier2("((0, 0), (1, 0), (0, 1))"), "((0, 0), (1, 0), (0, 1))");
	Test::AssertText(ParseQuad("((0, 0), (1, 0), (1, 1), (0, 1))"), "((0, 0), (1, 0), (1, 1), (0, 1))");
	Test::AssertText(ParseBezier3("((0, 0), (1, 0), (1, 1), (0, 1))"), "((0, 0), (1, 0), (1, 1), (0, 1))");
	Test::AssertText(ParseMat3x2("((1, 0), (0, 1), (5, 6))"), "((1, 0),(0, 1),(5, 6))");
	ExpectFailure(function() { ParseRect(g_text); }, "(1, 2, 3)", "Parse<struct vlk::Rect>(\"(1, 2, 3)\") failed");
	ExpectFailure(function() { ParseLine(g_text); }, "((0, 0)", "Parse<struct vlk::Line>(\"((0, 0)\") failed");
	ExpectFailure(function() { ParseMat3x2(g_text); }, "", "Parse<struct vlk::Mat3x2>(\"\") failed");
}

void test_circular_coordinates()
{
	Test::AssertText(ParseCircular("(2, 0.5)"), "(2, 0.5)");
	Test::AssertText(ParseCircular(" ( -1 , 3 ) "), "(-1, 3)");
	Test::AssertText(ParseOffsetCircular("(1, 2, 3, 0.25)"), "(1, 2, 3, 0.25)");
	ExpectFailure(function() { ParseCircular(g_text); }, "(1, 2",
		"Parse<struct vlk::CircularBase<double,0>>(\"(1, 2\") failed");
	ExpectFailure(function() { ParseCircular(g_text); }, "", "Parse<struct vlk::CircularBase<double,0>>(\"\") failed");
	ExpectFailure(function() { ParseOffsetCircular(g_text); }, "(1, 2",
		"Parse<struct vlk::OffsetCircularBase<double,0>>(\"(1, 2\") failed");
	ExpectFailure(function() { ParseOffsetCircular(g_text); }, "",
		"Parse<struct vlk::OffsetCircularBase<double,0>>(\"\") failed");
	ExpectFailure(function() { ParseOffsetCircular(g_text); }, "(1, 2, 3)",
		"Parse<struct vlk::OffsetCircularBase<double,0>>(\"(1, 2, 3)\") failed");
	Test::AssertText(ParseOrCircular("(1, 2", ParseCircular("(5, 6)")), "(5, 6)");
	Test::AssertText(ParseOrCircular("(3, 4)", ParseCircular("(5, 6)")), "(3, 4)");
	Test::AssertText(ParseOrOffsetCircular("", ParseOffsetCircular("(1, 2, 3, 4)")), "(1, 2, 3, 4)");
	Test::AssertText(ParseOrOffsetCircular("(5, 6, 7, 8)", ParseOffsetCircular("(1, 2, 3, 4)")), "(5, 6, 7, 8)");
}

void test_colours()
{
	ExpectFailure(function() { ParseColor(g_text); }, "#", "Parse<struct vlk::Color>(\"#\") failed");
	Test::AssertText(ParseColor("#F80"), "(255, 136, 0, 255)");
	Test::AssertText(ParseColor("#FF000080"), "(255, 0, 0, 128)");
	Test::AssertText(ParseColor("#12345"), "(0, 0, 0, 255)");
	Test::AssertText(ParseColor("#1234"), "(17, 34, 51, 68)");
	Test::AssertText(ParseColor("(300, 0, 0)"), "(44, 0, 0, 255)");
	Test::AssertText(ParseColor("(1, 2, 3, 4)"), "(1, 2, 3, 4)");
	Test::AssertText(ParseColorF("(1, 0, 0)"), "(1, 0, 0, 1)");
	Test::AssertText(ParseColorF("#00FF00"), "(0, 1, 0, 1)");
	Test::AssertText(ParseColorF("(0, 1, 1)"), "(0, 1, 1, 1)");
	ExpectFailure(function() { ParseHSV(g_text); }, "(0, 1, 1)", "Parse<struct vlk::HSV>(\"(0, 1, 1)\") failed");
	Test::AssertText(ParseHSV("(120, 0.5, 1, 1)"), "(120, 0.5, 1, 1)");
}

void test_parse_or_gives_the_default_without_raising()
{
	Test::AssertText(ParseOrVec2("abc", ParseVec2("(5, 5)")), "(5, 5)");
	Test::AssertEq(ParseOrInt32("12", 3), 12);
	Test::AssertEq(ParseOrInt32("12x", 3), 3);
	Test::AssertEq(ParseOrUint8("256", 9), 9);
	Test::AssertEq(ParseOrInt64("-1", 5), -1);
	Test::AssertEq(ParseOrDouble("+1", 0.5), 0.5);
	Test::AssertEq(ParseOrFloat("2.5", 0.5), 2.5);
	Test::Assert(ParseOrBool("nope", true));
	Test::Assert(!ParseOrBool("false", true));
	Test::AssertText(ParseOrColor("#", ParseColor("#FFF")), "(255, 255, 255, 255)");
	Test::AssertText(ParseOrHSV("(1, 1, 1)", ParseHSV("(1, 2, 3, 4)")), "(1, 2, 3, 4)");
	Test::AssertText(ParseOrRect("(1, 2, 3, 4)", ParseRect("(0, 0, 0, 0)")), "(1, 2, 3, 4)");
}

String g_emoji = "😀";

void test_characters_beyond_the_basic_plane()
{
	// Alone, such a character is no value of any type; as the closing character of a form it ends it like any.
	Array<Action@> parses = {
		function() { ParseBool(g_emoji); }, function() { ParseInt8(g_emoji); }, function() { ParseInt16(g_emoji); },
		function() { ParseInt32(g_emoji); }, function() { ParseInt64(g_emoji); }, function() { ParseUint8(g_emoji); },
		function() { ParseUint16(g_emoji); }, function() { ParseUint32(g_emoji); },
		function() { ParseUint64(g_emoji); }, function() { ParseFloat(g_emoji); }, function() { ParseDouble(g_emoji); },
		function() { ParseColor(g_emoji); }, function() { ParseColorF(g_emoji); }, function() { ParseHSV(g_emoji); },
		function() { ParsePoint(g_emoji); }, function() { ParseFloat2(g_emoji); }, function() { ParseFloat3(g_emoji); },
		function() { ParseFloat4(g_emoji); }, function() { ParseVec2(g_emoji); }, function() { ParseVec3(g_emoji); },
		function() { ParseVec4(g_emoji); }, function() { ParseMat3x2(g_emoji); }, function() { ParseBezier2(g_emoji); },
		function() { ParseBezier3(g_emoji); }, function() { ParseLine(g_emoji); }, function() { ParseRect(g_emoji); },
		function() { ParseRectF(g_emoji); }, function() { ParseCircle(g_emoji); }, function() { ParseEllipse(g_emoji); },
		function() { ParseTriangle(g_emoji); }, function() { ParseQuad(g_emoji); },
		function() { ParseRoundRect(g_emoji); }, function() { ParseCircular(g_emoji); },
		function() { ParseOffsetCircular(g_emoji); }
	};
	for (uint i = 0; i < parses.size(); ++i)
	{
		g_emoji = "😀";
		Test::Assert(Raised(parses[i]).size() > 0, "parse " + Digits(i) + " took a lone emoji");
		g_emoji = "(1, 2😀";
		const String raised = Raised(parses[i]);
		// Two-value forms end at the emoji; every other form misses a value.
		const bool twoValues = (i == 14) || (i == 15) || (i == 18) || (i == 32);
		Test::Assert(twoValues == (raised.size() == 0), "parse " + Digits(i) + ": " + raised);
	}
	Test::AssertText(ParseVec2("(1, 2😀"), "(1, 2)");
	Test::AssertText(ParseOrVec2("(1, 😀)", ParseVec2("(7, 7)")), "(7, 7)");
}

// LineStyleParameters and LineStyle: defaults, the named styles, the offset forms and the implicit conversion.
#include "support.inc"

/// The five style queries as one text, each a 1 or 0.
String Queries(const LineStyle& in s)
{
	String text;
	text += s.hasSquareCap() ? "1" : "0";
	text += s.hasRoundCap() ? "1" : "0";
	text += s.hasNoCap() ? "1" : "0";
	text += s.hasSquareDot() ? "1" : "0";
	text += s.hasRoundDot() ? "1" : "0";
	return text;
}

void test_defaults()
{
	Test::Assert(Queries(LineStyleParameters()) == "00100");
	Test::Assert(Queries(LineStyle()) == "10000");
	const LineStyle copy(LineStyle(LineStyle::RoundCap));
	Test::Assert(Queries(copy) == "01000");
	const LineStyleParameters parameters(LineStyle::SquareDot);
	Test::Assert(Queries(parameters) == "00010");
}

void test_named_styles()
{
	Test::Assert(Queries(LineStyle::SquareCap) == "10000");
	Test::Assert(Queries(LineStyle::Default) == "10000");
	Test::Assert(Queries(LineStyle::RoundCap) == "01000");
	Test::Assert(Queries(LineStyle::Uncapped) == "00100");
	Test::Assert(Queries(LineStyle::SquareDot) == "00010");
	Test::Assert(Queries(LineStyle::RoundDot) == "00001");
}

void test_offsets_keep_the_style()
{
	// LineStyle has no opAssign, so it is initialised by its constructors, not by "= value".
	const LineStyle s(LineStyle::RoundDot(2.5));
	Test::Assert(s.hasRoundDot());
	Test::Assert(LineStyle(LineStyle::RoundDot(2.5)).hasRoundDot());
	Test::Assert(Queries(LineStyle::SquareDot.offset(1.0)) == "00010");
	Test::Assert(Queries(LineStyle::RoundCap(3)) == "01000");
}

void test_a_parameter_of_type_LineStyle_takes_a_named_style()
{
	const Circle c(50, 50, 10);
	Test::Assert(c.drawArc(LineStyle::RoundCap, 0, 1) == c);
	Test::Assert(c.drawArc(LineStyle::Uncapped.offset(2), 0, 1, 2, 2, ColorF(1)) == c);
}

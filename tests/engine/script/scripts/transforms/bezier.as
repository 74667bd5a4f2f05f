// Bezier2 and Bezier3: checked control-point access, evaluation, line strings, the shape tests with the operands
// in the kernels' order, and drawing that hands back the curve.
#include "support.inc"

const Bezier2 Arch(V("(0, 0)"), V("(4, 8)"), V("(8, 0)"));
const Bezier3 Hump(V("(0, 0)"), V("(8, 0)"), V("(8, 8)"), V("(0, 8)"));

void test_point_reads_every_control_point_and_raises_past_the_last()
{
	Test::AssertText(Arch.point(0), "(0, 0)");
	Test::AssertText(Arch.point(1), "(4, 8)");
	Test::AssertText(Arch.point(2), "(8, 0)");
	Test::AssertText(Hump.point(3), "(0, 8)");
	const Array<Action@> outside = {
		function() { Arch.point(3); }, function() { Hump.point(4); }, function() { Arch.p(3); },
		function() { Hump.p(4); }, function() { Bezier2 b = Arch; b.p(3) = V("(1, 1)"); },
		function() { Arch.point(uint64(-1)); }
	};
	for (uint i = 0; i < outside.size(); ++i)
	{
		const String raised = Raised(outside[i]);
		Test::Assert(raised == "Caught an exception from the application",
			"index case " + Test::Format(i) + ": " + raised);
	}
	Test::Assert(Raised(function() { Hump.point(3); }) == "");
}

void test_p_writes_through_the_reference()
{
	Bezier2 b = Arch;
	b.p(1) = V("(7, 9)");
	Test::AssertText(b, "((0, 0), (7, 9), (8, 0))");
	Test::AssertText(b.p1, "(7, 9)");
	Test::AssertText(Arch.p(1), "(4, 8)");
	Bezier3 c = Hump;
	c.p(3) = V("(1, 2)");
	c.p0 = V("(-1, -2)");
	Test::AssertText(c, "((-1, -2), (8, 0), (8, 8), (1, 2))");
	Test::AssertText(c.p3, "(1, 2)");
	Test::AssertText(Bezier3(c), "((-1, -2), (8, 0), (8, 8), (1, 2))");
}

void test_evaluation()
{
	Test::Assert(SameBits(Arch.getPos(0.5), V("(4, 4)")));
	Test::Assert(SameBits(Arch.getPos(0), Arch.p0));
	Test::Assert(SameBits(Arch.getPos(1), Arch.p2));
	// (p0 + 3 p1 + 3 p2 + p3) / 8 at the middle; the ends exactly.
	Test::Assert(SameBits(Hump.getPos(0.5), V("(6, 4)")));
	Test::Assert(SameBits(Hump.getPos(0), Hump.p0));
	Test::Assert(SameBits(Hump.getPos(1), Hump.p3));
	// t is not clamped.
	Test::Assert(SameBits(Arch.getPos(2), V("(16, -32)")));
	Test::AssertText(Arch.getTangent(0.5), "(1, 0)");
	Test::AssertText(Hump.getTangent(0.5), "(0, 1)");
	Test::AssertText(Arch.boundingRect(), "(0, 0, 8, 4)");
	Test::AssertText(Hump.boundingRect(), "(0, 0, 6, 8)");
}

void test_line_strings()
{
	Test::AssertText(Arch.getLineString(2), "{(0, 0), (4, 4), (8, 0)}");
	Test::AssertText(Arch.getLineString(0, 0.5, 2), "{(0, 0), (2, 3), (4, 4)}");
	Test::AssertText(Hump.getLineString(2), "{(0, 0), (6, 4), (0, 8)}");
	Test::AssertText(Arch.getLineString(), Test::Format(Arch.getLineString(24)));
	Test::AssertText(Hump.getLineString(0.5, 1), Test::Format(Hump.getLineString(0.5, 1, 24)));
}

void test_shape_tests()
{
	// Points count within 1 of the curve.
	Test::Assert(Arch.intersects(V("(0, 0)")));
	Test::Assert(Arch.intersects(V("(4, 4.5)")));
	Test::Assert(!Arch.intersects(V("(4, 6)")));
	Test::Assert(!Arch.intersects(V("(-2, 0)")));
	Test::Assert(Arch.intersects(ParsePoint("(8, 0)")));
	Test::Assert(!Arch.intersects(ParsePoint("(4, 7)")));
	// A rectangle through the curve's middle that holds neither end; edges count as touching the curve closer than
	// 1, as points do.
	Test::Assert(Arch.intersects(ParseRect("(3, 3, 2, 2)")));
	Test::Assert(!Arch.intersects(ParseRect("(3, 6, 2, 2)")));
	Test::Assert(Arch.intersects(ParseRectF("(3.5, 3.5, 1, 1)")));
	Test::Assert(!Arch.intersects(ParseRectF("(3.5, 5.5, 1, 1)")));
	Test::Assert(Arch.intersects(ParseLine("((4, 0), (4, 10))")));
	Test::Assert(!Arch.intersects(ParseLine("((0, 6), (8, 6))")));
	Test::Assert(Arch.intersects(ParseCircle("(4, 5, 1.5)")));
	Test::Assert(!Arch.intersects(ParseCircle("(4, 1, 1.5)")));
	Test::Assert(Arch.intersects(ParseEllipse("(4, 6, 1, 2.5)")));
	Test::Assert(!Arch.intersects(ParseEllipse("(4, 6, 1, 1.5)")));
	Test::Assert(Arch.intersects(ParseTriangle("((3, 5), (5, 5), (4, 3))")));
	Test::Assert(!Arch.intersects(ParseTriangle("((3, 8), (5, 8), (4, 6))")));
	Test::Assert(Arch.intersects(ParseQuad("((3, 3), (5, 3), (5, 5), (3, 5))")));
	Test::Assert(!Arch.intersects(ParseQuad("((3, 6), (5, 6), (5, 8), (3, 8))")));

	Test::Assert(Hump.intersects(ParseLine("((5, -1), (7, 9))")));
	Test::Assert(!Hump.intersects(ParseLine("((7.5, 0), (7.5, 8))")));
	Test::Assert(Hump.intersects(ParseCircle("(6, 4, 0.5)")));
	Test::Assert(!Hump.intersects(ParseCircle("(3, 4, 1)")));
	Test::Assert(Hump.intersects(ParseEllipse("(7, 4, 1.5, 0.5)")));
	Test::Assert(!Hump.intersects(ParseEllipse("(2, 4, 1.5, 0.5)")));
}

void test_draw_hands_back_the_curve()
{
	Test::AssertText(Arch.draw().draw(2).draw(ColorF(1, 0, 0, 1), 8).draw(3, ColorF(0, 1, 0, 1), 4), Test::Format(Arch));
	Test::AssertText(Hump.draw().draw(2).getPos(1), "(0, 8)");
	Test::AssertText(Hump.draw(ColorF(0, 0, 1, 1)).draw(1.5, ColorF(1, 1, 1, 0.5), 3).p3, "(0, 8)");
}

void test_hashes_read_the_bytes()
{
	Bezier2 b = Arch;
	Test::Assert(b.hash() == Arch.hash());
	b.p(2) = V("(8, -0)");
	Test::Assert(b.hash() != Arch.hash());
	Test::Assert(Hump.hash() == Bezier3(Hump).hash());
	Test::Assert(Hump.hash() != Bezier3(Hump.p3, Hump.p2, Hump.p1, Hump.p0).hash());
}

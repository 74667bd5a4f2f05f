// Painting onto images from scripts: images painted, stamped and overwritten at corners and centres, clipped to
// the target, and the one-pixel painters of Point.

Image Target()
{
	return Image(4, 4, Color(0, 0, 0, 255));
}

void test_overwrite_copies_every_byte_clipped_to_the_target()
{
	Image source(2, 2, Color(10, 20, 30, 40));
	Image target = Target();
	source.overwrite(target, 3, 3);
	Test::AssertText(target[3, 3], "(10, 20, 30, 40)");
	Test::AssertText(target[2, 2], "(0, 0, 0, 255)");
	target = Target();
	source.overwrite(target, Point(-1, 0));
	Test::AssertText(target[0, 0], "(10, 20, 30, 40)");
	Test::AssertText(target[1, 0], "(0, 0, 0, 255)");
	// The "At" forms centre the source: (2, 2) minus (1, 1).
	target = Target();
	source.overwriteAt(target, 2, 2);
	Test::AssertText(target[1, 1], "(10, 20, 30, 40)");
	Test::AssertText(target[2, 2], "(10, 20, 30, 40)");
	Test::AssertText(target[3, 3], "(0, 0, 0, 255)");
	target = Target();
	source.overwriteAt(target, Point(0, 0));
	Test::AssertText(target[0, 0], "(10, 20, 30, 40)");
	Test::AssertText(target[1, 1], "(0, 0, 0, 255)");
	// Wholly outside: nothing.
	target = Target();
	source.overwrite(target, 100, -100);
	Test::AssertText(target[0, 0], "(0, 0, 0, 255)");
}

void test_paint_blends_and_keeps_the_target_alpha()
{
	const Image opaque(1, 1, Color(200, 100, 50, 255));
	Image target = Target();
	// Opaque white paints the source unchanged.
	opaque.paint(target, 1, 2);
	Test::AssertText(target[1, 2], "(200, 100, 50, 255)");
	target = Target();
	opaque.paint(target, Point(0, 0), Color(255, 255, 255, 0));
	Test::AssertText(target[0, 0], "(0, 0, 0, 255)");
	const Image half(1, 1, Color(200, 100, 50, 128));
	Image transparent(2, 2, Color(0, 0, 0, 0));
	half.paintAt(transparent, 1, 1);
	const Color c = transparent[1, 1];
	Test::Assert(c.r >= 99 && c.r <= 101 && c.g >= 49 && c.g <= 51 && c.a == 0, Test::Format(c));
	Image other(2, 2, Color(0, 0, 0, 0));
	half.paintAt(other, Point(1, 1));
	Test::AssertText(other[1, 1], Test::Format(c));
}

void test_stamp_copies_onto_transparent_pixels()
{
	const Image source(1, 1, Color(200, 100, 50, 255));
	Image target(2, 2, Color(0, 0, 0, 0));
	source.stamp(target, 1, 0);
	Test::AssertText(target[1, 0], "(200, 100, 50, 255)");
	Test::AssertText(target[0, 0], "(0, 0, 0, 0)");
	Image byPoint(2, 2, Color(0, 0, 0, 0));
	source.stamp(byPoint, Point(1, 0));
	Test::AssertText(byPoint[1, 0], "(200, 100, 50, 255)");
	Image centred(3, 3, Color(0, 0, 0, 0));
	source.stampAt(centred, 1, 1);
	source.stampAt(centred, Point(2, 2));
	Test::AssertText(centred[1, 1], "(200, 100, 50, 255)");
	Test::AssertText(centred[2, 2], "(200, 100, 50, 255)");
	Test::AssertText(centred[0, 0], "(0, 0, 0, 0)");
}

void test_point_painters()
{
	Image target = Target();
	Point(1, 2).overwrite(target, Color(1, 2, 3, 4));
	Test::AssertText(target[1, 2], "(1, 2, 3, 4)");
	Point(0, 0).paint(target, Color(255, 255, 255, 255));
	Test::AssertText(target[0, 0], "(255, 255, 255, 255)");
	Point(3, 3).paint(target, Color(255, 0, 0, 0));
	Test::AssertText(target[3, 3], "(0, 0, 0, 255)");
	// Outside the image: nothing, and no exception.
	Point(-1, 0).overwrite(target, Color(9, 9, 9, 9)).paint(target, Color(9, 9, 9, 9));
	Point(4, 0).overwrite(target, Color(9, 9, 9, 9));
	Test::AssertText(target[3, 0], "(0, 0, 0, 255)");
	Test::AssertText(target[0, 1], "(0, 0, 0, 255)");
}

// Shapes painted onto images from scripts: the disc by its formula (saved for ImageMagick to read back), the
// one-pixel rectangle frames, polygons and line strings from the shapes, clipping, chaining, and line thicknesses
// the drawing library refuses.

bool InDisc(int32 px, int32 py, double x, double y, double r)
{
	return (x - px) * (x - px) + (y - py) * (y - py) <= (r + 0.5) * (r + 0.5);
}

void test_circle_overwrite_is_the_disc_and_is_saved()
{
	Image image(64, 64, Color(0, 0, 0, 255));
	Circle(32, 32, 10).overwrite(image, Color(255, 0, 0), false);
	int32 red = 0;
	for (int32 y = 0; y < 64; ++y)
	{
		for (int32 x = 0; x < 64; ++x)
		{
			const bool inside = InDisc(x, y, 32, 32, 10);
			Test::AssertText(image[x, y], inside ? "(255, 0, 0, 255)" : "(0, 0, 0, 255)");
			if (inside)
			{
				++red;
			}
		}
	}
	Test::Assert(red > 300 && red < 400);
	Test::Assert(image.save(FileSystem::InitialDirectory() + "disc.png"));
}

void test_circle_paint_keeps_alpha_and_blends_by_alpha()
{
	Image image(16, 16, Color(0, 0, 0, 100));
	Circle(8, 8, 3).paint(image, Color(255, 255, 255, 255), false);
	Test::AssertText(image[8, 8], "(255, 255, 255, 100)");
	Test::AssertText(image[0, 0], "(0, 0, 0, 100)");
	Circle(8, 8, 3).paint(image, Color(0, 0, 0, 51), false);
	// 255 * (255 - 51) / 255
	Test::AssertText(image[8, 8], "(204, 204, 204, 100)");
}

void test_rect_frames_are_one_pixel_inside()
{
	Image image(8, 8, Color(0, 0, 0, 255));
	Rect(1, 1, 5, 4).overwriteFrame(image, Color(9, 8, 7, 6));
	for (int32 y = 0; y < 8; ++y)
	{
		for (int32 x = 0; x < 8; ++x)
		{
			const bool inRect = x >= 1 && x < 6 && y >= 1 && y < 5;
			const bool edge = inRect && (x == 1 || x == 5 || y == 1 || y == 4);
			Test::AssertText(image[x, y], edge ? "(9, 8, 7, 6)" : "(0, 0, 0, 255)");
		}
	}
	Image painted(8, 8, Color(0, 0, 0, 255));
	RectF(1.75, 1.25, 5.5, 4.5).paintFrame(painted, Color(255, 255, 255, 255));
	// Truncated to (1, 1, 5, 4): the same frame, painted.
	Test::AssertText(painted[1, 1], "(255, 255, 255, 255)");
	Test::AssertText(painted[5, 4], "(255, 255, 255, 255)");
	Test::AssertText(painted[2, 2], "(0, 0, 0, 255)");
	Test::AssertText(painted[6, 5], "(0, 0, 0, 255)");
	Image other(8, 8, Color(0, 0, 0, 255));
	Rect(1, 1, 5, 4).paintFrame(other, Color(9, 8, 7, 255));
	Test::AssertText(other[1, 1], "(9, 8, 7, 255)");
	RectF(1, 1, 5, 4).overwriteFrame(other, Color(1, 2, 3, 4));
	Test::AssertText(other[5, 4], "(1, 2, 3, 4)");
	Test::AssertText(other[2, 2], "(0, 0, 0, 255)");
}

void test_filled_shapes_cover_their_inside_and_chain()
{
	Image image(20, 20, Color(0, 0, 0, 255));
	Rect(2, 2, 3, 3).overwrite(image, Color(1, 1, 1, 1)).paint(image, Color(255, 0, 0, 255));
	Test::AssertText(image[3, 3], "(255, 0, 0, 1)");
	RectF(10.5, 2.5, 3, 3).paint(image, Color(0, 255, 0, 255));
	Test::AssertText(image[10, 2], "(0, 255, 0, 255)");
	Ellipse(10, 10, 4, 2).overwrite(image, Color(5, 5, 5, 5)).paint(image, Color(6, 6, 6, 255));
	Test::AssertText(image[14, 10], "(6, 6, 6, 5)");
	Test::AssertText(image[10, 13], "(0, 0, 0, 255)");
	Triangle(Vec2(0, 19), Vec2(6, 19), Vec2(0, 13)).overwrite(image, Color(7, 7, 7, 7), false);
	Test::AssertText(image[1, 18], "(7, 7, 7, 7)");
	Test::AssertText(image[5, 14], "(0, 0, 0, 255)");
	Triangle(Vec2(0, 19), Vec2(6, 19), Vec2(0, 13)).paint(image, Color(255, 255, 255, 255));
	Test::AssertText(image[1, 18], "(255, 255, 255, 7)");
	Quad(Vec2(14, 14), Vec2(19, 14), Vec2(19, 19), Vec2(14, 19)).overwrite(image, Color(8, 8, 8, 8), false);
	Test::AssertText(image[16, 16], "(8, 8, 8, 8)");
	Quad(Vec2(14, 14), Vec2(19, 14), Vec2(19, 19), Vec2(14, 19)).paint(image, Color(255, 0, 255, 255));
	Test::AssertText(image[16, 16], "(255, 0, 255, 8)");
	RoundRect(2, 12, 8, 6, 2).overwrite(image, Color(3, 3, 3, 3), false).paint(image, Color(4, 4, 4, 255));
	Test::AssertText(image[6, 15], "(4, 4, 4, 3)");
}

void test_lines_and_frames_draw_their_outline()
{
	Image image(20, 20, Color(0, 0, 0, 255));
	Line(0, 5, 19, 5).overwrite(image, Color(1, 2, 3, 4), false);
	Test::AssertText(image[10, 5], "(1, 2, 3, 4)");
	Test::AssertText(image[10, 6], "(0, 0, 0, 255)");
	Line(0, 10, 19, 10).paint(image, Color(255, 255, 255, 255));
	Test::AssertText(image[10, 10], "(255, 255, 255, 255)");
	Line(0, 15, 19, 15).paint(image, 3, Color(255, 0, 0, 255));
	Test::AssertText(image[10, 16], "(255, 0, 0, 255)");
	Line(10, 0, 10, 19).overwrite(image, 0, Color(9, 9, 9, 9));
	Test::AssertText(image[10, 0], "(0, 0, 0, 255)");
	Line(2, 18, 17, 18).paintArrow(image, 1, Vec2(3, 3), Color(0, 0, 255, 255));
	Test::AssertText(image[10, 18], "(0, 0, 255, 255)");

	Image frames(20, 20, Color(0, 0, 0, 255));
	Triangle(Vec2(2, 2), Vec2(17, 2), Vec2(2, 17)).overwriteFrame(frames, 1, Color(1, 1, 1, 1), false);
	Test::AssertText(frames[10, 2], "(1, 1, 1, 1)");
	Test::AssertText(frames[5, 5], "(0, 0, 0, 255)");
	Quad(Vec2(4, 4), Vec2(15, 4), Vec2(15, 15), Vec2(4, 15)).paintFrame(frames, 1, Color(255, 0, 0, 255));
	Test::AssertText(frames[10, 15], "(255, 0, 0, 255)");
	Test::AssertText(frames[10, 10], "(0, 0, 0, 255)");
	Circle(10, 10, 3).overwriteFrame(frames, 1, 0, Color(2, 2, 2, 2), false);
	Test::AssertText(frames[10, 10], "(0, 0, 0, 255)");
	Test::AssertText(frames[13, 10], "(2, 2, 2, 2)");
}

void test_shapes_outside_the_image_change_nothing()
{
	Image image(8, 8, Color(0, 0, 0, 255));
	const Image before = image;
	Circle(-50, -50, 10).overwrite(image, Color(255, 0, 0));
	Circle(100, 4, 10).paintFrame(image, 2, 2, Color(255, 0, 0));
	Rect(20, 20, 5, 5).overwriteFrame(image, Color(255, 0, 0));
	Ellipse(-40, 4, 10, 3).paint(image, Color(255, 0, 0));
	Line(-10, -10, -1, -20).overwrite(image, 3, Color(255, 0, 0));
	Quad(Vec2(30, 30), Vec2(40, 30), Vec2(40, 40), Vec2(30, 40)).paint(image, Color(255, 0, 0));
	for (int32 y = 0; y < 8; ++y)
	{
		for (int32 x = 0; x < 8; ++x)
		{
			Test::Assert(image[x, y] == before[x, y]);
		}
	}
	// An empty target is never written and raises nothing.
	Image empty;
	Line(0, 0, 5, 5).overwrite(empty, 40000, Color(255, 0, 0));
	Test::Assert(empty.isEmpty());
}

// expect-exception: Line::overwrite(): thickness out of range (0 to 32767)
void test_line_overwrite_thicker_than_the_library_allows_raises()
{
	Image image(8, 8, Color(0, 0, 0, 255));
	Line(0, 0, 7, 7).overwrite(image, 40000, Color(255, 0, 0));
}

void test_refused_thickness_leaves_the_image_unchanged()
{
	Image image(8, 8, Color(0, 0, 0, 255));
	const Image before = image;
	try
	{
		Line(0, 0, 7, 7).overwrite(image, 40000, Color(255, 0, 0));
		Test::Assert(false, "no exception");
	}
	catch
	{
		Test::Assert(Test::LastException() == "Line::overwrite(): thickness out of range (0 to 32767)");
	}
	try
	{
		Triangle(Vec2(0, 0), Vec2(7, 0), Vec2(0, 7)).overwriteFrame(image, -1, Color(255, 0, 0));
		Test::Assert(false, "no exception");
	}
	catch
	{
		Test::Assert(Test::LastException() == "Triangle::overwriteFrame(): thickness out of range (0 to 32767)");
	}
	try
	{
		Quad(Vec2(0, 0), Vec2(7, 0), Vec2(7, 7), Vec2(0, 7)).overwriteFrame(image, 40000, Color(255, 0, 0));
		Test::Assert(false, "no exception");
	}
	catch
	{
		Test::Assert(Test::LastException() == "Quad::overwriteFrame(): thickness out of range (0 to 32767)");
	}
	try
	{
		RoundRect(0, 0, 7, 7, 2).overwriteFrame(image, 20000, 20000, Color(255, 0, 0));
		Test::Assert(false, "no exception");
	}
	catch
	{
		Test::Assert(Test::LastException() == "RoundRect::overwriteFrame(): thickness out of range (0 to 32767)");
	}
	for (int32 y = 0; y < 8; ++y)
	{
		for (int32 x = 0; x < 8; ++x)
		{
			Test::Assert(image[x, y] == before[x, y]);
		}
	}
}

void test_polygons_from_shapes_paint_with_their_offset()
{
	Image image(24, 24, Color(0, 0, 0, 255));
	const Polygon square = Rect(2, 2, 6, 6).asPolygon();
	square.overwrite(image, Color(1, 2, 3, 4), false).paint(image, 10, 10, Color(255, 0, 0, 255));
	Test::AssertText(image[4, 4], "(1, 2, 3, 4)");
	Test::AssertText(image[14, 14], "(255, 0, 0, 255)");
	Test::AssertText(image[10, 4], "(0, 0, 0, 255)");
	square.paint(image, Color(0, 255, 0, 255)).overwrite(image, Vec2(0, 12), Color(5, 6, 7, 8), false);
	Test::AssertText(image[4, 4], "(0, 255, 0, 4)");
	Test::AssertText(image[4, 16], "(5, 6, 7, 8)");
	square.paint(image, Vec2(12, 0), Color(0, 0, 255, 255)).overwrite(image, 12, 12, Color(9, 9, 9, 9), false);
	Test::AssertText(image[16, 4], "(0, 0, 255, 255)");
	Test::AssertText(image[16, 16], "(9, 9, 9, 9)");
}

void test_line_strings_paint_open_or_closed()
{
	const LineString outline = Rect(2, 2, 10, 10).outline();
	Image open(16, 16, Color(0, 0, 0, 255));
	outline.paint(open, Color(255, 0, 0, 255));
	Test::AssertText(open[7, 2], "(255, 0, 0, 255)");
	Test::AssertText(open[12, 7], "(255, 0, 0, 255)");
	Test::AssertText(open[2, 7], "(0, 0, 0, 255)");
	Test::AssertText(open[7, 7], "(0, 0, 0, 255)");
	Image closed(16, 16, Color(0, 0, 0, 255));
	outline.paintClosed(closed, Color(255, 0, 0, 255)).paintClosed(closed, 3, Color(0, 255, 0, 255));
	Test::AssertText(closed[2, 7], "(0, 255, 0, 255)");
	Test::AssertText(closed[7, 7], "(0, 0, 0, 255)");
	Image thick(16, 16, Color(0, 0, 0, 255));
	outline.paint(thick, 3, Color(255, 255, 255, 255));
	Test::AssertText(thick[7, 3], "(255, 255, 255, 255)");
	Test::AssertText(thick[2, 7], "(0, 0, 0, 255)");
	Image written(16, 16, Color(0, 0, 0, 255));
	outline.overwrite(written, Color(1, 2, 3, 4), false).overwriteClosed(written, 1, Color(5, 6, 7, 8), false);
	Test::AssertText(written[2, 7], "(5, 6, 7, 8)");
	outline.overwrite(written, 3, Color(9, 9, 9, 9), false);
	Test::AssertText(written[7, 3], "(9, 9, 9, 9)");
	outline.overwriteClosed(written, Color(4, 4, 4, 4), false);
	Test::AssertText(written[2, 7], "(4, 4, 4, 4)");
	Test::AssertText(written[7, 7], "(0, 0, 0, 255)");
}

void test_line_string_overwrite_refuses_negative_and_huge_thicknesses()
{
	Image image(8, 8, Color(0, 0, 0, 255));
	const Image before = image;
	const LineString outline = Rect(1, 1, 5, 5).outline();
	try
	{
		outline.overwrite(image, -1, Color(255, 0, 0));
		Test::Assert(false, "no exception");
	}
	catch
	{
		Test::Assert(Test::LastException() == "LineString::overwrite(): thickness out of range (0 to 32767)");
	}
	try
	{
		outline.overwriteClosed(image, 32768, Color(255, 0, 0));
		Test::Assert(false, "no exception");
	}
	catch
	{
		Test::Assert(Test::LastException() == "LineString::overwriteClosed(): thickness out of range (0 to 32767)");
	}
	for (int32 y = 0; y < 8; ++y)
	{
		for (int32 x = 0; x < 8; ++x)
		{
			Test::Assert(image[x, y] == before[x, y]);
		}
	}
}

// Shape2D: construction from script arrays (with every index checked against the vertices), copies, the builders
// through namespace Shape2D and their relations, read through the polygon painted onto an image.

TriangleIndex T(uint16 a, uint16 b, uint16 c)
{
	TriangleIndex t;
	t.i0 = a;
	t.i1 = b;
	t.i2 = c;
	return t;
}

Image Painted(const Shape2D& in shape, int32 size = 64)
{
	Image image(size, size, Color(0, 0, 0, 255));
	shape.asPolygon().overwrite(image, Color(255, 0, 0), false);
	return image;
}

int32 RedPixels(const Image& in image)
{
	int32 count = 0;
	for (int32 y = 0; y < image.height(); ++y)
	{
		for (int32 x = 0; x < image.width(); ++x)
		{
			if (image[x, y] == Color(255, 0, 0, 255))
			{
				++count;
			}
		}
	}
	return count;
}

bool SameImage(const Image& in a, const Image& in b)
{
	if (a.width() != b.width() || a.height() != b.height())
	{
		return false;
	}
	for (int32 y = 0; y < a.height(); ++y)
	{
		for (int32 x = 0; x < a.width(); ++x)
		{
			if (a[x, y] != b[x, y])
			{
				return false;
			}
		}
	}
	return true;
}

Shape2D Triangle10(uint16 last)
{
	Array<Float2> vertices = { Float2(0, 0), Float2(10, 0), Float2(0, 10) };
	Array<TriangleIndex> indices;
	indices.push_back(T(0, 1, last));
	return Shape2D(vertices, indices);
}

void test_default_shape_is_empty()
{
	const Shape2D shape;
	Test::AssertEq(RedPixels(Painted(shape)), 0);
	// Drawing nothing draws nothing (headless), and the calls chain.
	shape.draw().drawFrame().drawWireframe(2, Palette::Red).draw(ColorF(1, 0, 0));
}

void test_arrays_keep_their_values()
{
	const Image image = Painted(Triangle10(2));
	// The triangle (0, 0), (10, 0), (0, 10): its lower left half.
	Test::Assert(image[2, 2] == Color(255, 0, 0, 255));
	Test::Assert(image[1, 7] == Color(255, 0, 0, 255));
	Test::Assert(image[8, 8] == Color(0, 0, 0, 255));
	Test::Assert(image[12, 1] == Color(0, 0, 0, 255));
	Test::Assert(RedPixels(image) > 40 && RedPixels(image) < 70);
}

void test_an_index_past_the_vertices_gives_the_empty_shape()
{
	Test::AssertEq(RedPixels(Painted(Triangle10(3))), 0);
	Test::AssertEq(RedPixels(Painted(Triangle10(65535))), 0);
	// One bad triangle among good ones empties the whole shape.
	Array<Float2> vertices = { Float2(0, 0), Float2(10, 0), Float2(10, 10), Float2(0, 10) };
	Array<TriangleIndex> indices = { T(0, 1, 2), T(0, 2, 3), T(4, 1, 2) };
	Test::AssertEq(RedPixels(Painted(Shape2D(vertices, indices))), 0);
	indices.removeAt(2);
	Test::AssertEq(RedPixels(Painted(Shape2D(vertices, indices))), 121);
}

void test_copies_are_independent()
{
	Shape2D a = Triangle10(2);
	Shape2D b(a);
	Shape2D c;
	c = a;
	a = Shape2D::Ngon(5, 20, Vec2(32, 32));
	Test::Assert(SameImage(Painted(b), Painted(Triangle10(2))));
	Test::Assert(SameImage(Painted(c), Painted(Triangle10(2))));
	Test::Assert(!SameImage(Painted(a), Painted(b)));
	a = a;
	Test::Assert(SameImage(Painted(a), Painted(Shape2D::Ngon(5, 20, Vec2(32, 32)))));
}

void test_builders_and_their_relations()
{
	const Vec2 c(32, 32);
	Test::Assert(SameImage(Painted(Shape2D::Pentagon(25, c, 0.5)), Painted(Shape2D::Ngon(5, 25, c, 0.5))));
	Test::Assert(SameImage(Painted(Shape2D::Hexagon(25, c)), Painted(Shape2D::Ngon(6, 25, c))));
	Test::Assert(SameImage(Painted(Shape2D::Cross(25, 8, c, 0.25)), Painted(Shape2D::Plus(25, 8, c, 0.25 + Math::QuarterPi))));
	Test::Assert(SameImage(Painted(Shape2D::Star(25, c)), Painted(Shape2D::NStar(5, 25, 25 * 0.38196601125010515, c))));
	Test::Assert(!SameImage(Painted(Shape2D::Cross(25, 8, c)), Painted(Shape2D::Plus(25, 8, c))));
	Test::Assert(!SameImage(Painted(Shape2D::Pentagon(25, c)), Painted(Shape2D::Hexagon(25, c))));
	// The defaults: centre (0, 0) and angle 0, so only the quarter around the origin shows.
	Test::Assert(SameImage(Painted(Shape2D::Ngon(5, 25)), Painted(Shape2D::Ngon(5, 25, Vec2(0, 0), 0.0))));
	Test::Assert(SameImage(Painted(Shape2D::RectBalloon(RectF(8, 8, 40, 20), Vec2(50, 60))),
		Painted(Shape2D::RectBalloon(RectF(8, 8, 40, 20), Vec2(50, 60), 0.5))));
	Test::Assert(SameImage(Painted(Shape2D::Stairs(Vec2(50, 50), 40, 40, 4)), Painted(Shape2D::Stairs(Vec2(50, 50), 40, 40, 4, true))));
	Test::Assert(!SameImage(Painted(Shape2D::Stairs(Vec2(50, 50), 40, 40, 4)), Painted(Shape2D::Stairs(Vec2(50, 50), 40, 40, 4, false))));
	// Both forms of the arrows.
	const Line l(8, 32, 56, 32);
	Test::Assert(SameImage(Painted(Shape2D::Arrow(l, 6, Vec2(16, 16))), Painted(Shape2D::Arrow(l.begin, l.end, 6, Vec2(16, 16)))));
	Test::Assert(SameImage(Painted(Shape2D::DoubleHeadedArrow(l, 6, Vec2(16, 16))),
		Painted(Shape2D::DoubleHeadedArrow(l.begin, l.end, 6, Vec2(16, 16)))));

	// Every builder makes a figure that covers its middle.
	const Array<Shape2D> shapes = {
		Shape2D::Cross(25, 8, c), Shape2D::Plus(25, 8, c), Shape2D::Pentagon(25, c), Shape2D::Hexagon(25, c),
		Shape2D::Ngon(7, 25, c), Shape2D::Star(25, c), Shape2D::NStar(8, 25, 12, c),
		Shape2D::Arrow(l, 6, Vec2(16, 16)), Shape2D::DoubleHeadedArrow(l, 6, Vec2(16, 16)),
		Shape2D::Rhombus(40, 30, c), Shape2D::RectBalloon(RectF(12, 12, 40, 40), Vec2(60, 60)),
		Shape2D::Heart(25, c), Shape2D::Squircle(25, c, 32) };
	for (uint i = 0; i < shapes.size(); ++i)
	{
		const Image image = Painted(shapes[i]);
		Test::Assert(image[32, 32] == Color(255, 0, 0, 255), "builder " + Test::Format(i));
		Test::Assert(image[1, 1] == Color(0, 0, 0, 255), "builder " + Test::Format(i));
	}
	// The staircase fills below its steps, from the base up.
	const Image stairs = Painted(Shape2D::Stairs(Vec2(60, 60), 40, 40, 4));
	Test::Assert(stairs[55, 58] == Color(255, 0, 0, 255));
	Test::Assert(stairs[25, 25] == Color(0, 0, 0, 255));
}

void test_arguments_that_make_no_figure()
{
	const Vec2 c(32, 32);
	const Array<Shape2D> shapes = {
		Shape2D::Ngon(2, 25, c), Shape2D::Ngon(5, 0, c), Shape2D::Ngon(5, -3, c), Shape2D::NStar(1, 25, 10, c),
		Shape2D::Plus(25, 0, c), Shape2D::Cross(-1, 8, c), Shape2D::Stairs(c, 40, 40, 0),
		Shape2D::Stairs(c, 40, 40, -1), Shape2D::Heart(0, c), Shape2D::Squircle(25, c, 0),
		Shape2D::Rhombus(0, 10, c), Shape2D::Ngon(5, ParseDouble("nan"), c) };
	for (uint i = 0; i < shapes.size(); ++i)
	{
		Test::AssertEq(RedPixels(Painted(shapes[i])), 0);
	}
}

// Image from scripts: the sizes and their limits, checked pixel access by position and by point, storage, filling,
// resizing and clipping, files read (made by ImageMagick) and saved (read back by ImageMagick afterwards).

/// A file of the folder the test started in (made before the script by ImageMagick).
String Data(const String& in name) { return FileSystem::InitialDirectory() + name; }

/// The exception a pixel read raises, or "" when it raises none.
String IndexFailure(Image& image, int kind, int x, int y)
{
	try
	{
		const Color c = (kind == 0) ? image[uint32(x), uint32(y)] : image[Point(x, y)];
		return "";
	}
	catch
	{
		return Test::LastException();
	}
}

void test_formats()
{
	const Array<int> values = { int(ImageFormat::Unknown), int(ImageFormat::DDS), int(ImageFormat::PNG),
		int(ImageFormat::JPEG), int(ImageFormat::JPEG2000), int(ImageFormat::BMP), int(ImageFormat::WebP),
		int(ImageFormat::GIF), int(ImageFormat::TIFF), int(ImageFormat::TGA), int(ImageFormat::PPM),
		int(ImageFormat::SVG), int(ImageFormat::Unspecified) };
	const Array<int> expected = { 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 0 };
	for (uint i = 0; i < values.size(); ++i)
	{
		Test::AssertEq(values[i], expected[i]);
	}
}

void test_sizes_and_their_limits()
{
	const Image three(3);
	Test::AssertText(three.size(), "(3, 3)");
	Test::AssertEq(three.stride(), 12);
	Test::AssertEq(three.num_pixels(), 9);
	Test::AssertEq(three.size_bytes(), 36);
	Test::AssertText(three[2, 2], "(0, 0, 0, 0)");
	Test::Assert(bool(three) && !three.isEmpty());
	Test::Assert(Image(16384, 1).width() == 16384);
	Test::Assert(Image(16385).isEmpty());
	Test::Assert(Image(Point(-1, 5)).isEmpty());
	const Image tall(Point(0, 5));
	Test::Assert(tall.isEmpty() && !bool(tall));
	Test::AssertEq(tall.width(), 0);
	Test::AssertEq(tall.height(), 5);
	// The low 32 bits of a size.
	const uint64 wrapped = 4294967296 + 5;
	Test::AssertText(Image(wrapped).size(), "(5, 5)");
	Test::AssertText(Image(wrapped, 2, Color(1, 2, 3, 4)).size(), "(5, 2)");
	Test::AssertText(Image(2, Color(1, 2, 3, 4))[1, 1], "(1, 2, 3, 4)");
	Test::AssertText(Image(Point(2, 1), Color(1, 2, 3, 4))[Point(1, 0)], "(1, 2, 3, 4)");
	Test::Assert(Image(2, 20000).isEmpty());
}

void test_pixel_access_tests_the_linear_index()
{
	Image image(4, 4);
	for (int y = 0; y < 4; ++y)
	{
		for (int x = 0; x < 4; ++x)
		{
			image[uint32(x), uint32(y)] = Color(uint8(x), uint8(y), 0, 255);
		}
	}
	// Past the width is a later row; a negative linear index or one past the end is rejected.
	Test::AssertText(image[4, 0], "(0, 1, 0, 255)");
	Test::AssertText(image[Point(-1, 1)], "(3, 0, 0, 255)");
	Test::AssertText(image[Point(2, 3)], "(2, 3, 0, 255)");
	const String failure = "Image::operator[]: Index out of bounds";
	Test::AssertText(IndexFailure(image, 0, 0, 4), failure);
	Test::AssertText(IndexFailure(image, 1, -1, 0), failure);
	Test::AssertText(IndexFailure(image, 1, 0, 4), failure);
	Test::AssertText(IndexFailure(image, 0, 3, 3), "");
	Image empty;
	Test::AssertText(IndexFailure(empty, 0, 0, 0), failure);
	image[Point(1, 1)] = Color(9, 9, 9, 9);
	Test::AssertText(image[1, 1], "(9, 9, 9, 9)");
}

void test_storage_copies_and_swaps()
{
	Image a(2, 3, Color(1, 1, 1, 1));
	Image b = a;
	b[0, 0] = Color(2, 2, 2, 2);
	Test::AssertText(a[0, 0], "(1, 1, 1, 1)");
	a = a;
	Test::AssertText(a.size(), "(2, 3)");
	Test::AssertText(a[1, 2], "(1, 1, 1, 1)");
	Image c(1, 1);
	c.swap(b);
	Test::AssertText(c.size(), "(2, 3)");
	Test::AssertText(c[0, 0], "(2, 2, 2, 2)");
	Test::AssertText(b.size(), "(1, 1)");
	const Image d = c.cloned();
	Test::AssertText(d[0, 0], "(2, 2, 2, 2)");
	c.clear();
	Test::Assert(c.isEmpty());
	Test::AssertEq(c.width() + c.height(), 0);
	Test::AssertEq(c.num_pixels(), 0);
	Test::AssertEq(c.size_bytes(), 0);
	c.shrink_to_fit();
	a.release();
	Test::Assert(a.isEmpty() && a.height() == 0);
}

void test_fill_resize_and_clip()
{
	Image image(3, 2);
	image.fill(Color(5, 6, 7, 8));
	Test::AssertText(image[2, 1], "(5, 6, 7, 8)");
	image.resize(4, 4, Color(1, 2, 3, 4));
	Test::AssertText(image.size(), "(4, 4)");
	image.resize(Point(2, 2));
	Test::AssertText(image.size(), "(2, 2)");
	image.resize(Point(2, 3), Color(9, 9, 9, 9));
	image.resizeRows(4, Color(7, 7, 7, 7));
	Test::AssertText(image.size(), "(2, 4)");
	Test::AssertText(image[1, 3], "(7, 7, 7, 7)");
	image.resize(20000, 1);
	Test::Assert(image.isEmpty());

	Image source(4, 3);
	for (int y = 0; y < 3; ++y)
	{
		for (int x = 0; x < 4; ++x)
		{
			source[uint32(x), uint32(y)] = Color(uint8(x), uint8(y), 100, 255);
		}
	}
	const Array<Image> clips = { source.clipped(1, 1, 2, 2),
		source.clipped(Point(1, 1), 2, 2), source.clipped(1, 1, Point(2, 2)), source.clipped(Point(1, 1), Point(2, 2)) };
	for (uint i = 0; i < clips.size(); ++i)
	{
		Test::AssertText(clips[i].size(), "(2, 2)");
		Test::AssertText(clips[i][0, 0], "(1, 1, 100, 255)");
		Test::AssertText(clips[i][1, 1], "(2, 2, 100, 255)");
	}
	const Image square = source.squareClipped();
	Test::AssertText(square.size(), "(3, 3)");
	Image swapped = source.cloned();
	swapped.RGBAtoBGRA().RGBAtoBGRA();
	swapped.RGBAtoBGRA();
	Test::AssertText(swapped[3, 2], "(100, 2, 3, 255)");
}

void test_files_read()
{
	const Image alpha(Color(10, 20, 30), Data("red_0_200.png"));
	Test::AssertText(alpha.size(), "(2, 1)");
	Test::AssertText(alpha[0, 0], "(10, 20, 30, 0)");
	Test::AssertText(alpha[1, 0], "(10, 20, 30, 200)");
	const Image both(Data("red_0_200.png"), Data("red_0_200.png"));
	Test::AssertText(both[0, 0], "(0, 0, 0, 0)");
	Test::AssertText(both[1, 0], "(200, 0, 0, 200)");
	Test::AssertText(Image(Data("red_0_200.png"))[1, 0], "(200, 0, 0, 255)");
	Test::Assert(Image(Data("broken.png")).isEmpty());
	Test::Assert(Image(Data("missing.png")).isEmpty());
	Test::Assert(Image(Color(1, 2, 3), Data("missing.png")).isEmpty());
}

void test_save()
{
	Test::Assert(!Image().save(Data("empty.png")));
	Test::Assert(!FileSystem::Exists(Data("empty.png")));
	Test::Assert(!Image().saveWithDialog());
	Image image(3, 2, Color(255, 0, 0));
	image[0, 0] = Color(10, 20, 30, 64);
	// Read back by ImageMagick after this script.
	Test::Assert(image.save(Data("saved.png")));
	Test::AssertText(Image(Data("saved.png"))[0, 0], "(10, 20, 30, 64)");
	// The format's name chooses the encoder over the extension; some formats have none.
	Test::Assert(image.save(Data("bitmap.dat"), ImageFormat::BMP));
	Test::AssertText(Image(Data("bitmap.dat")).size(), "(3, 2)");
	Test::Assert(!image.save(Data("picture.tiff"), ImageFormat::TIFF));
}

// Images from scripts: clipping by a Rect, the affine and perspective warps, outline polygons (read through the
// polygons painted back onto an image), and images of emoji and icons against the factories of their own types.

Image Numbered(int32 w, int32 h)
{
	Image image(w, h);
	for (int32 y = 0; y < h; ++y)
	{
		for (int32 x = 0; x < w; ++x)
		{
			image[x, y] = Color(uint8(10 + x * 20), uint8(10 + y * 30), 100, 255);
		}
	}
	return image;
}

bool Same(const Image& in a, const Image& in b)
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

void test_clipped_by_a_rect()
{
	const Image source = Numbered(4, 3);
	Test::Assert(Same(source.clipped(Rect(1, 1, 2, 2)), source.clipped(1, 1, 2, 2)));
	Test::AssertText(source.clipped(Rect(1, 1, 2, 2))[1, 1], "(50, 70, 100, 255)");
	// Partly outside: the part outside is transparent black, the rest keeps its place.
	const Image over = source.clipped(Rect(-1, -2, 3, 4));
	Test::AssertText(over.size(), "(3, 4)");
	Test::AssertText(over[0, 0], "(0, 0, 0, 0)");
	Test::AssertText(over[0, 3], "(0, 0, 0, 0)");
	Test::AssertText(over[1, 2], "(10, 10, 100, 255)");
	Test::AssertText(over[2, 3], "(30, 40, 100, 255)");
	const Image beyond = source.clipped(Rect(10, 10, 2, 2));
	Test::AssertText(beyond.size(), "(2, 2)");
	Test::AssertText(beyond[1, 1], "(0, 0, 0, 0)");
	Test::Assert(source.clipped(Rect(0, 0, -1, 2)).isEmpty());
	Test::Assert(source.clipped(Rect(0, 0, 16385, 1)).isEmpty());
	Test::Assert(source.clipped(Rect(0, 0, 0, 0)).isEmpty());
	Test::Assert(Same(source.clipped(Rect(0, 0, 4, 3)), source));
}

void test_warp_affine()
{
	const Image source = Numbered(4, 3);
	// The result is the transformed image's bounding box, so a translation changes nothing.
	Test::Assert(Same(source.warpAffine(Mat3x2::Translate(5, -7)), source));
	Test::Assert(Same(source.warpAffine(Mat3x2::Identity()), source));
	// Twice the size: every even pixel is a source pixel, the odd ones lie between.
	const Image doubled = source.warpAffine(Mat3x2::Scale(2));
	Test::AssertText(doubled.size(), "(8, 6)");
	for (int32 y = 0; y < 3; ++y)
	{
		for (int32 x = 0; x < 4; ++x)
		{
			Test::Assert(doubled[2 * x, 2 * y] == source[x, y], Test::Format(x) + ", " + Test::Format(y));
		}
	}
	Test::AssertText(doubled[1, 0], "(20, 10, 100, 255)");
	// Turned by 45 degrees: the corners of the box are outside the image and take the fill colour.
	const Image turned = source.warpAffine(Mat3x2::Rotate(Math::QuarterPi));
	Test::AssertText(turned[0, 0], "(0, 0, 0, 0)");
	const Image filled = source.warpAffine(Mat3x2::Rotate(Math::QuarterPi), Color(1, 2, 3, 4));
	Test::AssertText(filled[0, 0], "(1, 2, 3, 4)");
	Test::Assert(filled.size() == turned.size() && turned.width() >= 4);
	// The rotation about the centre is the same warp.
	Test::Assert(Same(source.rotated(0.5, Color(9, 9, 9, 9)),
		source.warpAffine(Mat3x2::Rotate(0.5, Float2(2, 1.5)), Color(9, 9, 9, 9))));
	// Nothing to warp, or a transform that is no number: the empty image.
	Test::Assert(Image().warpAffine(Mat3x2::Scale(2)).isEmpty());
	Test::Assert(source.warpAffine(Mat3x2::Scale(ParseDouble("nan"))).isEmpty());
	Test::Assert(source.warpAffine(Mat3x2::Scale(100000)).isEmpty());
}

void test_warp_perspective()
{
	const Image source = Numbered(4, 3);
	// The image's own corners: unchanged, wherever the quad lies.
	Test::Assert(Same(source.warpPerspective(Quad(0, 0, 4, 0, 4, 3, 0, 3)), source));
	Test::Assert(Same(source.warpPerspective(Quad(Vec2(20, 30), Vec2(24, 30), Vec2(24, 33), Vec2(20, 33))), source));
	// Twice the size, as the affine scale.
	const Image doubled = source.warpPerspective(Quad(0, 0, 8, 0, 8, 6, 0, 6));
	Test::AssertText(doubled.size(), "(8, 6)");
	for (int32 y = 0; y < 3; ++y)
	{
		for (int32 x = 0; x < 4; ++x)
		{
			const Color a = doubled[2 * x, 2 * y];
			const Color b = source[x, y];
			Test::Assert(Math::Abs(int32(a.r) - b.r) <= 1 && Math::Abs(int32(a.g) - b.g) <= 1 && a.b == b.b);
		}
	}
	// A trapezoid narrow at the top: its top corners are outside and take the fill colour.
	const Image trapezoid = Numbered(16, 16).warpPerspective(Quad(6, 0, 10, 0, 16, 16, 0, 16), Color(5, 6, 7, 8));
	Test::AssertText(trapezoid.size(), "(16, 16)");
	Test::AssertText(trapezoid[0, 0], "(5, 6, 7, 8)");
	Test::AssertText(trapezoid[15, 0], "(5, 6, 7, 8)");
	Test::Assert(trapezoid[8, 8].b == 100);
	Test::AssertText(Numbered(16, 16).warpPerspective(Quad(6, 0, 10, 0, 16, 16, 0, 16))[0, 0], "(0, 0, 0, 0)");
	Test::Assert(Image().warpPerspective(Quad(0, 0, 8, 0, 8, 6, 0, 6)).isEmpty());
	Test::Assert(source.warpPerspective(Quad(0, 0, 0, 0, 0, 0, 0, 0)).isEmpty());
}

// A transparent 16 x 16 image with an opaque ring: a 10 x 10 square from (3, 3) with a 4 x 4 hole from (6, 6).
Image Ring(uint8 alpha)
{
	Image image(16, 16, Color(0, 0, 0, 0));
	for (int32 y = 3; y < 13; ++y)
	{
		for (int32 x = 3; x < 13; ++x)
		{
			const bool hole = x >= 6 && x < 10 && y >= 6 && y < 10;
			image[x, y] = hole ? Color(0, 0, 0, 0) : Color(alpha, alpha, alpha, alpha);
		}
	}
	return image;
}

Image Painted(const Polygon& in polygon, const Vec2& in offset = Vec2(0, 0))
{
	Image image(16, 16, Color(0, 0, 0, 255));
	polygon.overwrite(image, offset, Color(255, 0, 0), false);
	return image;
}

bool Red(const Image& in image, int32 x, int32 y)
{
	return image[x, y] == Color(255, 0, 0, 255);
}

void test_outline_polygons()
{
	const Image ring = Ring(255);
	const Image withHole = Painted(ring.alphaToPolygon());
	Test::Assert(Red(withHole, 4, 4) && Red(withHole, 11, 11) && Red(withHole, 4, 11));
	Test::Assert(!Red(withHole, 1, 1) && !Red(withHole, 14, 8) && !Red(withHole, 8, 8));
	// Without holes the inside is filled too.
	const Image filled = Painted(ring.alphaToPolygon(160, AllowHoles::No));
	Test::Assert(Red(filled, 8, 8) && Red(filled, 4, 4));
	Test::Assert(!Red(filled, 1, 1) && !Red(filled, 14, 8));
	// Centred: the same outline moved by half the image.
	Test::Assert(Same(Painted(ring.alphaToPolygonCentered(), Vec2(8, 8)), withHole));
	// The threshold: an alpha of 100 is below the default and above 50.
	const Image faint = Ring(100);
	Test::Assert(!Red(Painted(faint.alphaToPolygon()), 4, 4));
	Test::Assert(Same(Painted(faint.alphaToPolygon(50)), withHole));
	// Grey from the red channel: the same shapes from the colour, whatever the alpha.
	Image grey = Ring(255);
	for (int32 y = 0; y < 16; ++y)
	{
		for (int32 x = 0; x < 16; ++x)
		{
			grey[x, y] = Color(grey[x, y].r, 0, 0, 255);
		}
	}
	Test::Assert(Same(Painted(grey.grayscaleToPolygon()), withHole));
	Test::Assert(Same(Painted(grey.grayscaleToPolygonCentered(160, AllowHoles::No), Vec2(8, 8)), filled));
	// Its alpha is opaque everywhere: the outline of the whole image.
	Test::Assert(Red(Painted(grey.alphaToPolygon()), 1, 1) && Red(Painted(grey.alphaToPolygon()), 8, 8));
	// Nothing above the threshold, or no image: nothing is painted.
	Test::Assert(!Red(Painted(Image(16, 16, Color(0, 0, 0, 0)).alphaToPolygon()), 8, 8));
	Test::Assert(!Red(Painted(Image().alphaToPolygon()), 0, 0));
}

int32 Visible(const Image& in image)
{
	int32 count = 0;
	for (int32 y = 0; y < image.height(); ++y)
	{
		for (int32 x = 0; x < image.width(); ++x)
		{
			if (image[x, y].a != 0)
			{
				++count;
			}
		}
	}
	return count;
}

void test_emoji_and_icon_images()
{
	const Image emoji(Emoji("😀"));
	Test::Assert(emoji.size() == Emoji::ImageSize);
	Test::Assert(Same(emoji, Emoji::CreateImage("😀")));
	Test::Assert(Visible(emoji) > 1000);
	Test::Assert(!Same(emoji, Image(Emoji("🚀"))));
	Test::Assert(Image(Emoji("ab")).isEmpty());

	// A house of the awesome font at 40 pixels.
	const Image icon(Icon(0xF015), 40);
	Test::Assert(!icon.isEmpty());
	Test::Assert(Same(icon, Icon::CreateImage(0xF015, 40)));
	Test::Assert(Visible(icon) > 200);
	Test::Assert(icon.width() <= 40 && icon.height() <= 40);
	Test::Assert(Image(Icon(0xF015), 80).height() > icon.height());
	Test::Assert(Image(Icon(0x41), 40).isEmpty());
	Test::Assert(Same(Image(Icon(0xF015), 0), Icon::CreateImage(0xF015, 0)));
	Test::Assert(Image(Icon(0xF015), -3).isEmpty());
}

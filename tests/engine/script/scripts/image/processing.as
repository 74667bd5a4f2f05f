// Image processing from scripts: every copy form against its in-place form on a copy, the size rules of
// rescaling, rotating and bordering, the filters' edge cases, OpenCV's refusals as script exceptions, and the
// values of the enumerations.

bool Same(const Image& in a, const Image& in b)
{
	if (a.width() != b.width() || a.height() != b.height())
	{
		return false;
	}
	for (int y = 0; y < a.height(); ++y)
	{
		for (int x = 0; x < a.width(); ++x)
		{
			if (!(a[uint32(x), uint32(y)] == b[uint32(x), uint32(y)]))
			{
				return false;
			}
		}
	}
	return true;
}

/// 7 x 5 pixels with every channel different, alpha included.
Image Sample()
{
	Image image(7, 5);
	for (int y = 0; y < 5; ++y)
	{
		for (int x = 0; x < 7; ++x)
		{
			image[uint32(x), uint32(y)] = Color(uint8(x * 37 + y * 11), uint8(y * 50), uint8((x * y * 29) % 256),
				uint8(255 - x * 20));
		}
	}
	return image;
}

funcdef Image CopyForm(const Image& in);
funcdef void InPlaceForm(Image& inout);

// One pair per operation: the copy form and the in-place form with the same arguments.
Image negated(const Image& in i) { return i.negated(); }
void negate(Image& inout i) { i.negate(); }
Image grayscaled(const Image& in i) { return i.grayscaled(); }
void grayscale(Image& inout i) { i.grayscale(); }
Image sepiaed(const Image& in i) { return i.sepiaed(); }
void sepia(Image& inout i) { i.sepia(); }
Image posterized(const Image& in i) { return i.posterized(4); }
void posterize(Image& inout i) { i.posterize(4); }
Image brightened(const Image& in i) { return i.brightened(-40); }
void brighten(Image& inout i) { i.brighten(-40); }
Image mirrored(const Image& in i) { return i.mirrored(); }
void mirror(Image& inout i) { i.mirror(); }
Image flipped(const Image& in i) { return i.flipped(); }
void flip(Image& inout i) { i.flip(); }
Image rotated90(const Image& in i) { return i.rotated90(); }
void rotate90(Image& inout i) { i.rotate90(); }
Image rotated180(const Image& in i) { return i.rotated180(); }
void rotate180(Image& inout i) { i.rotate180(); }
Image rotated270(const Image& in i) { return i.rotated270(); }
void rotate270(Image& inout i) { i.rotate270(); }
Image gammaCorrected(const Image& in i) { return i.gammaCorrected(2); }
void gammaCorrect(Image& inout i) { i.gammaCorrect(2); }
Image thresholded(const Image& in i) { return i.thresholded(100, true); }
void threshold(Image& inout i) { i.threshold(100, true); }
Image thresholdedOtsu(const Image& in i) { return i.thresholded_Otsu(); }
void thresholdOtsu(Image& inout i) { i.threshold_Otsu(); }
Image adaptiveThresholded(const Image& in i) { return i.adaptiveThresholded(AdaptiveThresholdMethod::Gaussian, 3, 2); }
void adaptiveThreshold(Image& inout i) { i.adaptiveThreshold(AdaptiveThresholdMethod::Gaussian, 3, 2); }
Image mosaiced(const Image& in i) { return i.mosaiced(2, 3); }
void mosaic(Image& inout i) { i.mosaic(2, 3); }
Image blurred(const Image& in i) { return i.blurred(1, 2, BorderType::Replicate); }
void blur(Image& inout i) { i.blur(1, 2, BorderType::Replicate); }
Image medianBlurred(const Image& in i) { return i.medianBlurred(3); }
void medianBlur(Image& inout i) { i.medianBlur(3); }
Image gaussianBlurred(const Image& in i) { return i.gaussianBlurred(1); }
void gaussianBlur(Image& inout i) { i.gaussianBlur(1); }
Image bilateralFiltered(const Image& in i) { return i.bilateralFiltered(3, 20, 5); }
void bilateralFilter(Image& inout i) { i.bilateralFilter(3, 20, 5); }
Image dilated(const Image& in i) { return i.dilated(2); }
void dilate(Image& inout i) { i.dilate(2); }
Image eroded(const Image& in i) { return i.eroded(); }
void erode(Image& inout i) { i.erode(); }
Image floodFilled(const Image& in i) { return i.floodFilled(Point(1, 1), Color(1, 2, 3), FloodFillConnectivity::Value8, 60, 60); }
void floodFill(Image& inout i) { i.floodFill(Point(1, 1), Color(1, 2, 3), FloodFillConnectivity::Value8, 60, 60); }
Image scaled(const Image& in i) { return i.scaled(Point(13, 4), InterpolationAlgorithm::Linear); }
void scale(Image& inout i) { i.scale(Point(13, 4), InterpolationAlgorithm::Linear); }
Image scaledBy(const Image& in i) { return i.scaled(1.5); }
void scaleBy(Image& inout i) { i.scale(1.5); }
Image fitted(const Image& in i) { return i.fitted(Point(3, 20), false); }
void fit(Image& inout i) { i.fit(Point(3, 20), false); }
Image bordered(const Image& in i) { return i.bordered(1, 2, 3, 4, Color(9, 8, 7, 6)); }
void border(Image& inout i) { i.border(1, 2, 3, 4, Color(9, 8, 7, 6)); }

void test_every_copy_form_equals_its_in_place_form_and_leaves_the_source()
{
	const Array<CopyForm@> copies = { negated, grayscaled, sepiaed, posterized, brightened, mirrored, flipped,
		rotated90, rotated180, rotated270, gammaCorrected, thresholded, thresholdedOtsu, adaptiveThresholded,
		mosaiced, blurred, medianBlurred, gaussianBlurred, bilateralFiltered, dilated, eroded, floodFilled, scaled,
		scaledBy, fitted, bordered };
	const Array<InPlaceForm@> inPlace = { negate, grayscale, sepia, posterize, brighten, mirror, flip, rotate90,
		rotate180, rotate270, gammaCorrect, threshold, thresholdOtsu, adaptiveThreshold, mosaic, blur, medianBlur,
		gaussianBlur, bilateralFilter, dilate, erode, floodFill, scale, scaleBy, fit, border };
	Test::AssertEq(copies.size(), inPlace.size());
	const Image source = Sample();
	for (uint i = 0; i < copies.size(); ++i)
	{
		const Image copied = copies[i](source);
		Test::Assert(Same(source, Sample()), "source changed by copy form " + Test::Format(i));
		Image changed = source;
		inPlace[i](changed);
		Test::Assert(Same(copied, changed), "forms differ at " + Test::Format(i));
		Test::Assert(!Same(changed, source), "no change at " + Test::Format(i));
	}
}

void test_sizes()
{
	const Image image = Sample();
	Test::AssertText(image.scaled(0, 0).size(), "(1, 1)");
	Test::AssertText(image.scaled(20000, 10).size(), "(16384, 10)");
	Test::AssertText(Image(3, 2).rotated90().size(), "(2, 3)");
	Test::AssertText(image.fitted(14, 100).size(), "(14, 10)");
	Test::AssertText(image.fitted(14, 100, false).size(), "(7, 5)");
	Image three(3, Color(1, 2, 3, 4));
	three[1, 1] = Color(5, 6, 7, 8);
	three.border(2);
	Test::AssertText(three.size(), "(7, 7)");
	Test::AssertText(three[0, 0], "(255, 255, 255, 255)");
	Test::AssertText(three[3, 3], "(5, 6, 7, 8)");
	Test::AssertText(three[2, 4], "(1, 2, 3, 4)");
	Test::AssertText(three[6, 6], "(255, 255, 255, 255)");
}

void test_filter_edge_cases()
{
	const Image image = Sample();
	Test::Assert(Same(image.blurred(0), image));
	Test::Assert(Same(image.medianBlurred(0), image));
	// An even aperture is raised by one.
	Test::Assert(Same(image.medianBlurred(4), image.medianBlurred(5)));
	Test::Assert(!Same(image.medianBlurred(4), image.medianBlurred(3)));
	Test::Assert(Same(image.mosaiced(1), image));
	Test::Assert(Same(image.dilated(0), image));
	Test::Assert(Same(image.floodFilled(Point(-1, 0), Color(1, 2, 3)), image));
}

/// OpenCV's refusal of a block size of 1, as the script sees it.
bool IsBlockRefusal(const String& in text)
{
	return text.indexOf("blockSize % 2 == 1 && blockSize > 1") >= 0;
}

void test_adaptive_threshold_refuses_a_block_of_one_and_leaves_the_image()
{
	Image image = Sample();
	try
	{
		image.adaptiveThreshold(AdaptiveThresholdMethod::Mean, 1, 0);
		Test::Assert(false, "no exception");
	}
	catch
	{
		Test::Assert(IsBlockRefusal(Test::LastException()), Test::LastException());
	}
	Test::Assert(Same(image, Sample()));
	try
	{
		const Image copy = image.adaptiveThresholded(AdaptiveThresholdMethod::Mean, 1, 0);
		Test::Assert(false, "no exception");
	}
	catch
	{
		Test::Assert(IsBlockRefusal(Test::LastException()), Test::LastException());
	}
	Test::Assert(Same(image, Sample()));
}

void test_enumerations()
{
	const Array<int> values = { int(AdaptiveThresholdMethod::Mean), int(AdaptiveThresholdMethod::Gaussian),
		int(BorderType::Replicate), int(BorderType::Reflect), int(BorderType::Reflect_101),
		int(FloodFillConnectivity::Value4), int(FloodFillConnectivity::Value8), int(InterpolationAlgorithm::Nearest),
		int(InterpolationAlgorithm::Linear), int(InterpolationAlgorithm::Cubic), int(InterpolationAlgorithm::Area),
		int(InterpolationAlgorithm::Lanczos), int(InterpolationAlgorithm::Auto) };
	const Array<int> expected = { 0, 1, 0, 1, 2, 4, 8, 0, 1, 2, 3, 4, 5 };
	for (uint i = 0; i < values.size(); ++i)
	{
		Test::AssertEq(values[i], expected[i]);
	}
}

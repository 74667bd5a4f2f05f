// Shape painting into a 1024 x 1024 image against the plain OpenCV call on a matrix over the same pixels: a filled
// 64-point star polygon (cv::fillPoly), a 200-point line string of thickness 5 (cv::polylines) and a disc of
// radius 400 (cv::circle), each through overwrite (the same OpenCV call, so the aim is 1.2x) and paint (coverage
// list, sort, one blend per pixel; aim 4x against the same OpenCV call).
//   image_shape_paint --benchmark_repetitions=5
//   image_shape_paint --peak-memory    the peak memory of painting one polygon over a 16384 x 16384 image
#include <sys/resource.h>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <random>
#include <vector>
#include <opencv2/imgproc.hpp>
#include "BenchRatio.hpp"
#include "engine/geometry2d/Circle.hpp"
#include "engine/geometry2d/LineString.hpp"
#include "engine/geometry2d/Polygon.hpp"
#include "engine/image/Image.hpp"

namespace
{
	using namespace vlk;

	constexpr int32 Side = 1024;

	constexpr Color Opaque{ 200, 60, 90, 255 };

	constexpr Color Half{ 200, 60, 90, 128 };

	Image Picture()
	{
		return Image{ std::size_t(Side), std::size_t(Side), Color{ 30, 40, 50, 255 } };
	}

	// The matrix borrows the image's pixels, so drawing into it changes the image. It must not be
	// used after the image is gone.
	cv::Mat View(Image& image)
	{
		return cv::Mat(image.height(), image.width(), CV_8UC4, image.data());
	}

	/// A clockwise star around the centre of a side x side image, reaching most of it.
	Array<Vec2> Star(const double side)
	{
		Array<Vec2> ring;
		for (int i = 0; i < 64; ++i)
		{
			const double a = (i * 6.283185307179586 / 64);
			// Odd points lie on the outer radius and even ones on the inner. For side 1024 these
			// are 481.28 and 368.64, so point 0 is (880.64, 512), and no point gets beyond 993.28.
			const double r = (side * ((i % 2) ? 0.47 : 0.36));
			ring.push_back(Vec2{ side / 2 + r * std::cos(a), side / 2 + r * std::sin(a) });
		}
		return ring;
	}

	const Polygon& StarPolygon()
	{
		static const Polygon polygon{ Star(Side) };
		return polygon;
	}

	// Built on the first call and shared afterwards. The fixed seed makes the overwrite, paint and
	// OpenCV benchmarks draw the same line, and the 20 pixel margin keeps a stroke of thickness 5
	// inside the image.
	const LineString& Walk()
	{
		static const LineString line = [] {
			std::mt19937 random{ 11 };
			std::uniform_real_distribution<double> coordinate{ 20.0, Side - 20.0 };
			LineString points;
			for (int i = 0; i < 200; ++i)
			{
				// Braces evaluate their elements from left to right, so x is drawn before y. With
				// a parenthesised call the order would be unspecified and the points could differ
				// between compilers.
				points.push_back(Vec2{ coordinate(random), coordinate(random) });
			}
			return points;
		}();
		return line;
	}

	// Drops the fraction, since cv::Point holds integers: (880.64, 512) becomes (880, 512).
	std::vector<cv::Point> Truncated(const Array<Vec2>& points)
	{
		std::vector<cv::Point> result;
		for (const Vec2& p : points)
		{
			result.emplace_back(int(p.x), int(p.y));
		}
		return result;
	}

	// OpenCV writes these four values to channels 0 to 3 in turn, so their order has to match the
	// byte order of a pixel in memory.
	cv::Scalar Scalar(const Color c)
	{
		return cv::Scalar(c.r, c.g, c.b, c.a);
	}

	// One image serves all passes and is not reset, so a half-transparent shape is blended over
	// its own earlier result. ClobberMemory makes the compiler treat the pixel writes as observed,
	// so they cannot be dropped.
	template <class Body>
	void Loop(benchmark::State& state, const Body& body)
	{
		Image image = Picture();
		for (auto _ : state)
		{
			body(image);
			benchmark::DoNotOptimize(image.data());
			benchmark::ClobberMemory();
		}
	}

	void PolygonOverwrite(benchmark::State& state)
	{
		Loop(state, [](Image& image) { StarPolygon().overwrite(image, Opaque, Antialiased::No); });
	}

	void PolygonPaint(benchmark::State& state)
	{
		Loop(state, [](Image& image) { StarPolygon().paint(image, Half); });
	}

	void PolygonOpenCV(benchmark::State& state)
	{
		// Converted before the loop, so that only the view header and the fill are timed.
		const std::vector<std::vector<cv::Point>> contours{ Truncated(StarPolygon().outer()) };
		Loop(state, [&](Image& image) {
			cv::Mat view = View(image);
			cv::fillPoly(view, contours, Scalar(Opaque), cv::LINE_8, 0);
		});
	}

	void LineStringOverwrite(benchmark::State& state)
	{
		Loop(state, [](Image& image) { Walk().overwrite(image, 5, Opaque, Antialiased::No); });
	}

	void LineStringPaint(benchmark::State& state)
	{
		Loop(state, [](Image& image) { Walk().paint(image, 5, Half); });
	}

	void LineStringOpenCV(benchmark::State& state)
	{
		const std::vector<std::vector<cv::Point>> contours{ Truncated(Walk()) };
		Loop(state, [&](Image& image) {
			cv::Mat view = View(image);
			// The false leaves the line open, with no segment from the last point back to the
			// first.
			cv::polylines(view, contours, false, Scalar(Opaque), 5, cv::LINE_8, 0);
		});
	}

	void DiscOverwrite(benchmark::State& state)
	{
		Loop(state, [](Image& image) { Circle{ 512, 512, 400 }.overwrite(image, Opaque, Antialiased::No); });
	}

	void DiscPaint(benchmark::State& state)
	{
		Loop(state, [](Image& image) { Circle{ 512, 512, 400 }.paint(image, Half, Antialiased::No); });
	}

	void DiscOpenCV(benchmark::State& state)
	{
		Loop(state, [](Image& image) {
			cv::Mat view = View(image);
			cv::circle(view, cv::Point(512, 512), 400, Scalar(Opaque), cv::FILLED, cv::LINE_8, 0);
		});
	}

	// The function name becomes the benchmark name, and main pairs the results by these strings,
	// so a rename has to be made in both places.
	BENCHMARK(PolygonOverwrite)->Unit(benchmark::kMicrosecond);
	BENCHMARK(PolygonPaint)->Unit(benchmark::kMicrosecond);
	BENCHMARK(PolygonOpenCV)->Unit(benchmark::kMicrosecond);
	BENCHMARK(LineStringOverwrite)->Unit(benchmark::kMicrosecond);
	BENCHMARK(LineStringPaint)->Unit(benchmark::kMicrosecond);
	BENCHMARK(LineStringOpenCV)->Unit(benchmark::kMicrosecond);
	BENCHMARK(DiscOverwrite)->Unit(benchmark::kMicrosecond);
	BENCHMARK(DiscPaint)->Unit(benchmark::kMicrosecond);
	BENCHMARK(DiscOpenCV)->Unit(benchmark::kMicrosecond);

	// ru_maxrss is a high-water mark that does not fall when memory is freed. Linux reports it in
	// KiB, which the divisions in PeakMemory rely on.
	[[nodiscard]] long PeakKiB()
	{
		rusage usage{};
		getrusage(RUSAGE_SELF, &usage);
		return usage.ru_maxrss;
	}

	/// The image alone, then the image painted with a polygon over nearly all of it.
	int PeakMemory()
	{
		constexpr int32 big = 16384;
		Image image{ std::size_t(big), std::size_t(big), Color{ 30, 40, 50, 255 } };
		const Polygon square{ Array<Vec2>{ { 1, 1 }, { big - 1, 1 }, { big - 1, big - 1 }, { 1, big - 1 } } };
		// Read after the image has been filled, so its pixels, 1 GiB at 4 bytes each, already
		// count. The difference to the second reading is then what painting added to the peak:
		// 1048576 KiB more would print as 4.00 bytes a pixel.
		const long before = PeakKiB();
		square.paint(image, Half);
		const long after = PeakKiB();
		std::printf("16384 x 16384 image: peak %.0f MiB with the image alone, %.0f MiB after Polygon::paint over it "
					"(%.0f MiB for the paint, %.2f bytes a pixel); pixel (100, 100) is %d %d %d\n",
			before / 1024.0, after / 1024.0, (after - before) / 1024.0, (after - before) * 1024.0 / (double(big) * big),
			image[100][100].r, image[100][100].g, image[100][100].b);
		return 0;
	}
}

int main(int argc, char** argv)
{
	// Handled before any benchmark runs, as their allocations would already have raised the peak.
	// The option works only as the sole argument.
	if ((argc == 2) && (std::strcmp(argv[1], "--peak-memory") == 0))
	{
		return PeakMemory();
	}
	// Ours comes first and the reference second. Overwrite and paint of a shape share one
	// reference, which draws the opaque colour.
	return bench::Run(argc, argv,
		{ { "PolygonOverwrite", "PolygonOpenCV" }, { "PolygonPaint", "PolygonOpenCV" },
			{ "LineStringOverwrite", "LineStringOpenCV" }, { "LineStringPaint", "LineStringOpenCV" },
			{ "DiscOverwrite", "DiscOpenCV" }, { "DiscPaint", "DiscOpenCV" } });
}
#include "engine/image/PixelCoverage.hpp"
#include "engine/image/detail/ShapePainting.hpp"
namespace
{
	// Times the blending step by itself: the coverage list is collected once before the loop and
	// painted again on each pass, whereas PolygonPaint times the whole paint call.
	void ZBlend(benchmark::State& state)
	{
		Array<Point> ring;
		for (const Vec2& p : StarPolygon().outer())
		{
			ring.push_back(Point{ int32(p.x), int32(p.y) });
		}
		const Array<Array<Point>> contours{ ring };
		Array<uint32> list;
		// The limits equal the size of the image from Picture, which the list is painted into
		// below.
		detail::CollectPolygonWithHoles(list, contours.asVector(), Side, Side);
		Image image = Picture();
		for (auto _ : state)
		{
			detail::PaintCoverage(image, list, Half);
			benchmark::DoNotOptimize(image.data());
		}
	}
	// Registration happens during static initialisation, so standing after main makes no
	// difference.
	BENCHMARK(ZBlend)->Unit(benchmark::kMicrosecond);
}

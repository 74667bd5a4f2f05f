// The image operations against OpenCV on the same 1920 x 1080 and 4096 x 4096 RGBA pixels: the orientation changes
// against cv::flip and cv::rotate, the per-channel tables against cv::LUT (which also rewrites alpha, so it bounds
// the work), the filters, resampling and rotation against the bare OpenCV call on a matrix over the same pixels, and
// the Otsu threshold against the same steps written inline.
#include <opencv2/imgproc.hpp>
#include <random>
#include <string>
#include "BenchRatio.hpp"
#include "engine/image/Image.hpp"

namespace
{
	using namespace vlk;

	struct Size
	{
		const char* name;
		int w, h;
	};

	constexpr Size Sizes[] = { { "1920x1080", 1920, 1080 }, { "4096x4096", 4096, 4096 } };

	// The generator has a fixed seed and is drawn once per pixel in row order, so every run gets
	// the same picture. Sums wrap at 256: with x = 1020 and noise 5, red is 255 + 5 = 260, stored
	// as 4.
	Image Picture(const Size size)
	{
		std::mt19937 random{ 7 };
		Image image{ static_cast<std::size_t>(size.w), static_cast<std::size_t>(size.h) };
		for (int y = 0; y < size.h; ++y)
		{
			for (int x = 0; x < size.w; ++x)
			{
				const auto noise = static_cast<uint8>(random() & 31);
				// Alpha runs from 0 to 248 in steps of 8, so no pixel is fully opaque.
				image[y][x] = Color{ static_cast<uint8>((x / 4 + noise) & 255), static_cast<uint8>((y / 4) & 255),
					static_cast<uint8>((x + y + noise) & 255), static_cast<uint8>((noise * 8) & 255) };
			}
		}
		return image;
	}

	// Wraps the pixels without copying, so OpenCV writes straight into the image. The matrix does
	// not own the memory: the image must outlive it and keep its buffer. With no step given, rows
	// must be packed without padding.
	cv::Mat View(Image& image)
	{
		return cv::Mat(image.height(), image.width(), CV_8UC4, image.data());
	}

	// Calls f once for each byte value. As the table has one channel, cv::LUT applies it to all
	// four channels alike.
	cv::Mat Table(uint8 (*f)(int))
	{
		cv::Mat lut(1, 256, CV_8UC1);
		for (int i = 0; i < 256; ++i)
		{
			lut.at<uint8>(i) = f(i);
		}
		return lut;
	}

	using Body = void (*)(benchmark::State&, Image&);

	struct Case
	{
		const char* ours;
		Body oursBody;
		const char* reference;
		Body referenceBody;
	};

// In-place operations start each pass from the result of the pass before. The expression is one
// macro argument, so a comma outside parentheses would split it.
#define VELKOR_OURS(expression) \
	[](benchmark::State& state, Image& image) { \
		for (auto _ : state) \
		{ \
			expression; \
			benchmark::DoNotOptimize(image.data()); \
		} \
	}
// The view is made once, outside the timing. OpenCV keeps a destination's buffer when size and
// type already fit, so in-place calls go on writing into the image. A static table in the
// expression is built the first time the body runs and then reused, also for the other picture
// size.
#define VELKOR_CV(expression) \
	[](benchmark::State& state, Image& image) { \
		cv::Mat view = View(image); \
		for (auto _ : state) \
		{ \
			expression; \
			benchmark::DoNotOptimize(view.data); \
		} \
	}

	// The blurs called with 2 are paired with a 5x5 kernel, 2 * 2 + 1. The posterize table maps
	// four bands to 0, 85, 170 and 255: 200 / 64 is 3, giving 255. brighten is called twice per
	// pass, so its reference looks up twice. The 16384 cap on doubling is not reached with these
	// sizes, as 4096 becomes 8192.
	const Case Cases[] = {
		{ "mirror", VELKOR_OURS(image.mirror()), "cv::flip(1)", VELKOR_CV(cv::flip(view, view, 1)) },
		{ "flip", VELKOR_OURS(image.flip()), "cv::flip(0)", VELKOR_CV(cv::flip(view, view, 0)) },
		{ "rotated90", VELKOR_OURS(Image r = image.rotated90(); benchmark::DoNotOptimize(r.data())),
			"cv::rotate(90)", VELKOR_CV(cv::Mat r; cv::rotate(view, r, cv::ROTATE_90_CLOCKWISE);
								benchmark::DoNotOptimize(r.data)) },
		{ "rotate180", VELKOR_OURS(image.rotate180()), "cv::rotate(180)",
			VELKOR_CV(cv::rotate(view, view, cv::ROTATE_180)) },
		{ "rotated270", VELKOR_OURS(Image r = image.rotated270(); benchmark::DoNotOptimize(r.data())),
			"cv::rotate(270)", VELKOR_CV(cv::Mat r; cv::rotate(view, r, cv::ROTATE_90_COUNTERCLOCKWISE);
								 benchmark::DoNotOptimize(r.data)) },
		{ "negate", VELKOR_OURS(image.negate()), "cv::LUT(negate)",
			VELKOR_CV(static const cv::Mat lut = Table([](int i) { return uint8(255 - i); }); cv::LUT(view, lut, view)) },
		{ "posterize", VELKOR_OURS(image.posterize(4)), "cv::LUT(posterize)",
			VELKOR_CV(static const cv::Mat lut = Table([](int i) { return uint8((i / 64) * 85); }); cv::LUT(view, lut, view)) },
		{ "gammaCorrect", VELKOR_OURS(image.gammaCorrect(1.0)), "cv::LUT(gamma)",
			VELKOR_CV(static const cv::Mat lut = Table([](int i) { return uint8(i); }); cv::LUT(view, lut, view)) },
		{ "brighten", VELKOR_OURS(image.brighten(1); image.brighten(-1)), "cv::LUT(brighten)x2",
			VELKOR_CV(static const cv::Mat lut = Table([](int i) { return uint8(i < 255 ? i + 1 : 255); });
				cv::LUT(view, lut, view); cv::LUT(view, lut, view)) },
		{ "blur(2)", VELKOR_OURS(image.blur(2)), "cv::blur(5x5)",
			VELKOR_CV(cv::blur(view, view, cv::Size(5, 5), cv::Point(-1, -1), cv::BORDER_REFLECT_101)) },
		{ "blurred(2)", VELKOR_OURS(Image r = image.blurred(2); benchmark::DoNotOptimize(r.data())),
			"clone+cv::blur(5x5)", VELKOR_CV(cv::Mat r = view.clone();
									   cv::blur(r, r, cv::Size(5, 5), cv::Point(-1, -1), cv::BORDER_REFLECT_101)) },
		{ "gaussianBlur(2)", VELKOR_OURS(image.gaussianBlur(2)), "cv::GaussianBlur(5x5)",
			VELKOR_CV(cv::GaussianBlur(view, view, cv::Size(5, 5), 0.0, 0.0, cv::BORDER_REFLECT_101)) },
		{ "medianBlur(5)", VELKOR_OURS(image.medianBlur(5)), "cv::medianBlur(5)",
			VELKOR_CV(cv::medianBlur(view, view, 5)) },
		{ "scaled(half)", VELKOR_OURS(Image r = image.scaled(image.width() / 2, image.height() / 2);
							  benchmark::DoNotOptimize(r.data())),
			"cv::resize(half)", VELKOR_CV(cv::Mat r(view.rows / 2, view.cols / 2, CV_8UC4);
									cv::resize(view, r, r.size(), 0, 0, cv::INTER_AREA)) },
		{ "scaled(double)", VELKOR_OURS(Image r = image.scaled(std::min(image.width() * 2, 16384), std::min(image.height() * 2, 16384));
								benchmark::DoNotOptimize(r.data())),
			"cv::resize(double)", VELKOR_CV(cv::Mat r(std::min(view.rows * 2, 16384), std::min(view.cols * 2, 16384), CV_8UC4);
									  cv::resize(view, r, r.size(), 0, 0, cv::INTER_LANCZOS4)) },
		{ "rotated(0.3)", VELKOR_OURS(Image r = image.rotated(0.3); benchmark::DoNotOptimize(r.data())),
			"cv::warpAffine(0.3)", [](benchmark::State& state, Image& image) {
				// Written out without the macro, because the declarations below contain bare
				// commas and belong outside the timed loop.
				cv::Mat view = View(image);
				const float s = std::sin(0.3f), c = std::cos(0.3f), cx = image.width() * 0.5f, cy = image.height() * 0.5f;
				// Size of the box around the rotated picture. At 0.3 radians, 1920 x 1080 gives
				// about 2153.4 x 1599.2, rounded up to 2154 x 1600 below.
				const float w = image.width() * c + image.height() * s, h = image.width() * s + image.height() * c;
				// Left and top edge of that box after turning about the centre: corner (0, height)
				// lands furthest left and corner (0, 0) highest. This holds only while s and c are
				// both positive.
				const float x0 = -image.height() * s + (cx - cx * c + cy * s), y0 = cy - cx * s - cy * c;
				// Subtracting x0 and y0 moves the box to the origin, so no corner is cut off. The
				// matrix maps source to destination, and warpAffine inverts it itself.
				const cv::Mat m = (cv::Mat_<float>(2, 3) << c, -s, (cx - cx * c + cy * s) - x0, s, c,
					(cy - cx * s - cy * c) - y0);
				for (auto _ : state)
				{
					cv::Mat r(int(std::ceil(h)), int(std::ceil(w)), CV_8UC4);
					cv::warpAffine(view, r, m, r.size(), cv::INTER_LINEAR, cv::BORDER_CONSTANT, cv::Scalar(0, 0, 0, 0));
					benchmark::DoNotOptimize(r.data);
				}
			} },
		{ "threshold_Otsu", VELKOR_OURS(image.threshold_Otsu()), "inline Otsu", [](benchmark::State& state, Image& image) {
				for (auto _ : state)
				{
					cv::Mat grey(image.height(), image.width(), CV_8UC1);
					const Color* p = image.data();
					// A freshly allocated matrix is continuous, so one pointer can run over all
					// pixels without regard to rows.
					for (uint8* g = grey.data; g != grey.data + grey.total(); ++g, ++p)
					{
						*g = p->grayscale0_255();
					}
					// THRESH_OTSU derives the threshold from the histogram, so the 0 passed here
					// is ignored.
					cv::threshold(grey, grey, 0, 255, cv::THRESH_BINARY | cv::THRESH_OTSU);
					Color* q = image.data();
					for (const uint8* g = grey.data; g != grey.data + grey.total(); ++g, ++q)
					{
						// Alpha stays as it was. From the second pass on, the colours read are
						// already 0 or 255.
						q->r = q->g = q->b = *g;
					}
					benchmark::DoNotOptimize(image.data());
				}
			} },
	};
#undef VELKOR_OURS
#undef VELKOR_CV
}

int main(int argc, char** argv)
{
	// Static, so the lambdas registered below can use it without a capture. They take the body
	// pointer and s by value, since c and s are gone once the loops end.
	static Image pictures[std::size(Sizes)];
	std::vector<std::pair<std::string, std::string>> pairs;
	for (std::size_t s = 0; s < std::size(Sizes); ++s)
	{
		pictures[s] = Picture(Sizes[s]);
		for (const Case& c : Cases)
		{
			const std::string ours = std::string{ c.ours } + "/" + Sizes[s].name;
			const std::string reference = std::string{ c.reference } + "/" + Sizes[s].name;
			// Each benchmark works on its own copy, so that in-place work of one does not feed the next.
			benchmark::RegisterBenchmark(ours.c_str(), [body = c.oursBody, s](benchmark::State& state) {
				// Made before the body's timed loop, so the copy is not measured, and every call
				// of this function starts from the unchanged picture.
				Image image = pictures[s];
				body(state, image);
			})->Unit(benchmark::kMillisecond);
			benchmark::RegisterBenchmark(reference.c_str(), [body = c.referenceBody, s](benchmark::State& state) {
				Image image = pictures[s];
				body(state, image);
			})->Unit(benchmark::kMillisecond);
			pairs.emplace_back(ours, reference);
		}
	}
	return bench::Run(argc, argv, std::move(pairs));
}

// The menu's generated picture buttons as the program embeds them: white ink on transparent, a glyph of fair weight
// near the centre that still reaches full strength at the size it is drawn, and the same bytes from a second run.
#include <gtest/gtest.h>
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>
#include "engine/fs/FileSystem.hpp"
#include "engine/image/Image.hpp"
#include "engine/image/PNGDecoder.hpp"
#include "engine/text/TextCodec.hpp"
#include "support/TempFolder.hpp"

namespace
{
	struct IconCase
	{
		const char* file;
		int size;
		/// The size the menu draws it at (scale 0.27 of 180, 0.2 of 200).
		int drawn;
	};

	constexpr IconCase Icons[] = {
		{ "drone.png", 180, 48 },
		{ "wind.png", 180, 48 },
		{ "controller.png", 180, 48 },
		{ "gear.png", 180, 48 },
		{ "power.png", 180, 48 },
		{ "return.png", 200, 40 },
	};

	const std::string IconFolder = VELKOR_BINARY_DIR "/generated/Hovrix/image/ui";
	const std::string Generator = VELKOR_SOURCE_DIR "/tools/assets/ui/icons.py";

	/// The alpha channel reduced by an area-weighted box filter (source pixels split across target pixel edges).
	std::vector<double> BoxReducedAlpha(const vlk::Image& image, const int target)
	{
		const int size = image.width();
		const double step = double(size) / target;
		std::vector<double> out(std::size_t(target * target), 0.0);
		const auto weight = [step](const int i, const int t) {
			// The overlap of source pixel [i, i + 1) with target pixel t's span.
			const double lo = std::max(double(i), t * step);
			const double hi = std::min(double(i + 1), (t + 1) * step);
			return std::max(0.0, hi - lo);
		};
		for (int ty = 0; ty < target; ++ty)
		{
			for (int tx = 0; tx < target; ++tx)
			{
				double sum = 0.0;
				for (int y = int(ty * step); y < std::min(size, int(std::ceil((ty + 1) * step))); ++y)
				{
					for (int x = int(tx * step); x < std::min(size, int(std::ceil((tx + 1) * step))); ++x)
					{
						sum += weight(x, tx) * weight(y, ty) * image[y][x].a;
					}
				}
				out[std::size_t(ty * target + tx)] = sum / (step * step);
			}
		}
		return out;
	}

	class IconFile : public testing::TestWithParam<IconCase>
	{};
}

TEST_P(IconFile, WhiteGlyphNearTheCentreSurvivesItsDrawnSize)
{
	const IconCase icon = GetParam();
	const vlk::String path = vlk::Resource(U"Hovrix/image/ui/" + vlk::TextCodec::DecodeUTF8(icon.file));
	const vlk::PNGDecoder decoder;
	const auto info = decoder.getImageInfo(path);
	ASSERT_TRUE(info.has_value());
	EXPECT_EQ(info->pixelFormat, vlk::ImagePixelFormat::R8G8B8A8);
	const vlk::Image image = decoder.decode(path);
	ASSERT_EQ(image.size(), (vlk::Point{ icon.size, icon.size }));

	double alphaSum = 0.0;
	double cx = 0.0;
	double cy = 0.0;
	int darkInk = 0;
	for (int y = 0; y < icon.size; ++y)
	{
		for (int x = 0; x < icon.size; ++x)
		{
			const vlk::Color c = image[y][x];
			if (c.a >= 16 && std::min({ c.r, c.g, c.b }) < 240)
			{
				++darkInk;
			}
			alphaSum += c.a;
			cx += double(c.a) * x;
			cy += double(c.a) * y;
		}
	}
	EXPECT_EQ(darkInk, 0) << "pixels with alpha >= 16 whose colour is not white";
	const double coverage = alphaSum / (255.0 * icon.size * icon.size);
	EXPECT_GE(coverage, 0.10);
	EXPECT_LE(coverage, 0.60);
	ASSERT_GT(alphaSum, 0.0);
	const double centre = (icon.size - 1) / 2.0;
	EXPECT_LE(std::hypot(cx / alphaSum - centre, cy / alphaSum - centre), 10.0);

	const std::vector<double> reduced = BoxReducedAlpha(image, icon.drawn);
	EXPECT_GE(*std::max_element(reduced.begin(), reduced.end()), 200.0);
	// The corners of the drawn picture stay clear: the glyph is not cut at the picture's edge.
	EXPECT_LT(reduced.front(), 8.0);
	EXPECT_LT(reduced.back(), 8.0);
}

INSTANTIATE_TEST_SUITE_P(
	Generated, IconFile, testing::ValuesIn(Icons), [](const testing::TestParamInfo<IconCase>& info) {
		std::string name = info.param.file;
		return name.substr(0, name.find('.'));
	});

TEST(IconGenerator, SecondRunGivesTheSameBytes)
{
	const vlk::test::TempFolder folder;
	const auto run = vlk::test::RunProgram({ "/usr/bin/python3", Generator, folder.path() });
	ASSERT_EQ(run.exitCode, 0);
	for (const IconCase& icon : Icons)
	{
		SCOPED_TRACE(icon.file);
		const std::string built = vlk::test::ReadFile(IconFolder + "/" + icon.file);
		ASSERT_FALSE(built.empty());
		EXPECT_EQ(vlk::test::ReadFile(folder / icon.file), built);
	}
}

/*
 * Reads pixel facts out of a window capture and writes a capture to disk as PNG. Box-based
 * readings first clip their box to the capture, so a box that hangs over an edge is read only
 * where pixels exist. The counters share one loop that takes the pixel test as an argument, and
 * the mark search builds on it row by row. Nothing is kept between calls.
 */
#include "Pixels.hpp"
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>
#include <png.h>

namespace vlk::test::e2e
{
	namespace
	{
		// A box wholly outside comes back with its ends crossed: columns 120 to 130 of a
		// 100-pixel-wide capture become 120 to 99, and the callers' inclusive loops then run zero
		// times.
		[[nodiscard]] Box Clipped(const Shot& shot, const Box& box)
		{
			return Box{ std::max(box.x0, 0), std::min(box.x1, shot.width - 1), std::max(box.y0, 0),
				std::min(box.y1, shot.height - 1) };
		}

		template <class Test>
		[[nodiscard]] int Count(const Shot& shot, const Box& box, Test test)
		{
			const Box b = Clipped(shot, box);
			int n = 0;
			for (int y = b.y0; y <= b.y1; ++y)
			{
				for (int x = b.x0; x <= b.x1; ++x)
				{
					n += test(shot.at(x, y)) ? 1 : 0;
				}
			}
			return n;
		}
	}

	bool IsWhite(const RGB& c)
	{
		return (c[0] >= 240) && (c[1] >= 240) && (c[2] >= 240);
	}

	bool IsNear(const RGB& c, const RGB& target, const int tolerance)
	{
		for (int i = 0; i < 3; ++i)
		{
			if (std::abs(c[i] - target[i]) > tolerance)
			{
				return false;
			}
		}
		return true;
	}

	int CountWhite(const Shot& shot, const Box& box)
	{
		return Count(shot, box, IsWhite);
	}

	int CountNonBlack(const Shot& shot, const Box& box)
	{
		// One channel reaching 8 is enough, so (0, 0, 8) counts and (7, 7, 7) does not.
		return Count(shot, box, [](const RGB& c) { return (c[0] >= 8) || (c[1] >= 8) || (c[2] >= 8); });
	}

	int Median9(const Shot& shot, const int x, const int y)
	{
		std::vector<int> values;
		const Box b = Clipped(shot, Box{ x - 4, x + 4, y - 4, y + 4 });
		for (int py = b.y0; py <= b.y1; ++py)
		{
			for (int px = b.x0; px <= b.x1; ++px)
			{
				const RGB c = shot.at(px, py);
				values.push_back((c[0] + c[1] + c[2]) / 3);
			}
		}
		if (values.empty())
		{
			// Reached only when the square misses the capture entirely; a real mean is never
			// negative.
			return -1;
		}
		// An inner pixel gives 81 values and takes index 40; at a corner clipping leaves 25, and
		// index 12.
		std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
		return values[values.size() / 2];
	}

	std::optional<int> MarkRow(const Shot& shot, const int dx)
	{
		// Below the meter's heading (the meter is the window's bottom 310 rows); the scale's 16-px end lines are one
		// row thick and never make 5 rows.
		int inRow = 0;
		for (int y = std::max(shot.height - 265, 0); y < shot.height; ++y)
		{
			const int white = CountWhite(shot, Box{ 747 + dx, 763 + dx, y, y });
			inRow = (white >= 12) ? inRow + 1 : 0;
			// With white rows 100 to 104 the count reaches 5 at y = 104, and 100 is returned.
			if (inRow == 5)
			{
				return y - 4;
			}
		}
		return std::nullopt;
	}

	WhiteRun LongestPureWhiteRun(const Shot& shot, const int y)
	{
		WhiteRun best;
		WhiteRun current;
		for (int x = 0; (y >= 0) && (y < shot.height) && (x < shot.width); ++x)
		{
			if (shot.at(x, y) == RGB{ 255, 255, 255 })
			{
				current.x = (current.length == 0) ? x : current.x;
				++current.length;
				// Strictly longer, so the leftmost of equal runs wins.
				if (current.length > best.length)
				{
					best = current;
				}
			}
			else
			{
				current.length = 0;
			}
		}
		return best;
	}

	Difference Compare(const Shot& a, const Shot& b, const Box& box)
	{
		Difference d;
		if ((a.width != b.width) || (a.height != b.height))
		{
			// The box is counted unclipped here, as there is no common area to clip it to.
			d.count = (box.x1 - box.x0 + 1) * (box.y1 - box.y0 + 1);
			d.around = box;
			return d;
		}
		const Box c = Clipped(a, box);
		for (int y = c.y0; y <= c.y1; ++y)
		{
			for (int x = c.x0; x <= c.x1; ++x)
			{
				if (a.at(x, y) != b.at(x, y))
				{
					// The first differing pixel replaces the -1 corners, which would otherwise
					// stay as the minimum.
					d.around = (d.count++ == 0) ? Box{ x, x, y, y }
												: Box{ std::min(d.around.x0, x), std::max(d.around.x1, x),
													  std::min(d.around.y0, y), std::max(d.around.y1, y) };
				}
			}
		}
		return d;
	}

	bool SavePng(const Shot& shot, const std::string& path)
	{
		FILE* file = std::fopen(path.c_str(), "wb");
		if (!file)
		{
			return false;
		}
		png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
		png_infop info = png ? png_create_info_struct(png) : nullptr;
		bool ok = (info != nullptr);
		// libpng reports an error by jumping back here with a nonzero value, which leads to the
		// else branch and the shared cleanup.
		if (ok && (setjmp(png_jmpbuf(png)) == 0))
		{
			png_init_io(png, file);
			png_set_IHDR(png, info, static_cast<png_uint_32>(shot.width), static_cast<png_uint_32>(shot.height), 8,
				PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
			png_write_info(png, info);
			for (int y = 0; y < shot.height; ++y)
			{
				png_write_row(png, shot.rgb.data() + static_cast<std::size_t>(y) * shot.width * 3);
			}
			png_write_end(png, nullptr);
		}
		else
		{
			ok = false;
		}
		png_destroy_write_struct(&png, &info);
		// fclose comes first so that the file is closed even after a failure; its result also
		// tells of buffered bytes that could not be written.
		return (std::fclose(file) == 0) && ok;
	}
}

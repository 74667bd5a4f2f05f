#pragma once
// Readings of the simulator's window captures: white and coloured pixels in boxes, the altitude mark, runs of pure
// white, the darkening median, and a capture kept as PNG for a failure.
#include <array>
#include <optional>
#include <string>
#include "xvfb/XClient.hpp"

namespace vlk::test::e2e
{
	using Shot = XWindowCapture;

	using RGB = std::array<int, 3>;

	/// A box of the capture, both ends included.
	struct Box
	{
		int x0 = 0;
		int x1 = 0;
		int y0 = 0;
		int y1 = 0;
	};

	/// All channels at least 240: the field (ground 204, lines 235) never gets there.
	[[nodiscard]] bool IsWhite(const RGB& c);

	[[nodiscard]] bool IsNear(const RGB& c, const RGB& target, int tolerance);

	[[nodiscard]] int CountWhite(const Shot& shot, const Box& box);

	/// Pixels whose channels are all at least 8 (the logo on the black screen).
	[[nodiscard]] int CountNonBlack(const Shot& shot, const Box& box);

	/// The median of the channel means over the 9 x 9 square centred at (x, y).
	[[nodiscard]] int Median9(const Shot& shot, int x, int y);

	/// The first row (from the top) of the altitude mark: at least 5 rows in a row of which 12 of the 17 columns
	/// 747-763 (shifted by `dx` for wider windows) are white, below the meter's heading; none when there is no mark.
	[[nodiscard]] std::optional<int> MarkRow(const Shot& shot, int dx = 0);

	/// The longest run of pure white (255, 255, 255) on a row: its first column and length.
	struct WhiteRun
	{
		int x = 0;
		int length = 0;
	};

	[[nodiscard]] WhiteRun LongestPureWhiteRun(const Shot& shot, int y);

	/// Where two captures of the same size differ inside a box: how many pixels, and the box around them.
	struct Difference
	{
		int count = 0;
		Box around{ -1, -1, -1, -1 };

		[[nodiscard]] int width() const { return (count > 0) ? around.x1 - around.x0 + 1 : 0; }

		[[nodiscard]] int height() const { return (count > 0) ? around.y1 - around.y0 + 1 : 0; }
	};

	/// Captures of different sizes differ everywhere.
	[[nodiscard]] Difference Compare(const Shot& a, const Shot& b, const Box& box);

	/// Writes the capture as an 8-bit RGB PNG; false when the file cannot be written.
	bool SavePng(const Shot& shot, const std::string& path);
}

// Scenes drawn only through the engine's interfaces, so that each back end can draw the same picture and the
// pictures can be compared pixel for pixel.
#pragma once
#include <functional>
#include <string>
#include <vector>

namespace vlk::test
{
	struct PixelScene
	{
		std::string name;

		/// Draws the scene into the current frame.
		std::function<void()> draw;

		/// The picture is one colour on purpose (else one colour means nothing was drawn).
		bool uniform = false;

		/// The window's pixels after present are compared too (the scene's copy into the back buffer).
		bool window = false;
	};

	/// The colour of the letterbox scenes' bars: (1, 2, 3).
	inline constexpr unsigned char LetterboxBars[3] = { 1, 2, 3 };

	/// The scenes of one group ("shapes"); empty for a group that has none.
	[[nodiscard]] std::vector<PixelScene> PixelScenesOf(const std::string& group);
}

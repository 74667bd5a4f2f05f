// Scenes drawn only through the engine's interfaces, so that each back end can draw the same picture and the
// pictures can be compared pixel for pixel. The OpenGL and font pixel suites draw their scenes from here too and
// assert on the result.
#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>
#include "engine/image/Color.hpp"
#include "engine/render/texture/RenderTexture.hpp"

namespace vlk::test
{
	struct PixelScene
	{
		std::string name;

		/// Draws the scene into the current frame.
		std::function<void()> draw{};

		/// The picture is one colour on purpose (else one colour means nothing was drawn).
		bool uniform = false;

		/// The window's pixels after present are compared too (the scene's copy into the back buffer).
		bool window = false;

		/// Where the result is a render texture: draws the frame and hands the target back, read once the frame
		/// has ended (in place of the scene capture).
		std::function<RenderTexture()> drawTarget{};

		/// The target holds 32-bit floats (read back as such, not as 8-bit pixels).
		bool floatTarget = false;

		/// The scene's background, set a frame before it draws (a frame keeps the background it began with).
		std::optional<ColorF> background{};

		/// The print overlay draws over the scene: the engine's frame draws it, a suite driving frames by hand
		/// draws it after the scene.
		bool overlay = false;

		/// Not compared between the back ends, for this cause (the suites assert each back end on its own).
		std::string perBackEnd{};

		/// How far a channel of the window's pixels may differ between the back ends. A copy scaled by a fraction
		/// with linear filtering blends rows whose texture coordinates OpenGL interpolates from the bottom and
		/// Direct3D from the top, which rounds a few blends a step apart; where the scene lies is exact still.
		int windowTolerance = 0;
	};

	/// The colour of the letterbox scenes' bars: (1, 2, 3).
	inline constexpr unsigned char LetterboxBars[3] = { 1, 2, 3 };

	/// The scenes of one group ("shapes"); empty for a group that has none.
	[[nodiscard]] std::vector<PixelScene> PixelScenesOf(const std::string& group);

	/// One scene of a group; throws std::out_of_range naming it when there is none.
	[[nodiscard]] PixelScene PixelSceneOf(const std::string& group, const std::string& name);
}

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
	};

	/// The scenes of one group ("shapes"); empty for a group that has none.
	[[nodiscard]] std::vector<PixelScene> PixelScenesOf(const std::string& group);
}

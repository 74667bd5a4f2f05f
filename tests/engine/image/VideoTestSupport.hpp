#pragma once
#include <filesystem>
#include <string>
#include "engine/geometry2d/Vector2D.hpp"
#include "engine/image/Image.hpp"

namespace vlk::test
{
	/// A clip the build made (tests/engine/image/video/make_clips.sh).
	[[nodiscard]] std::string ClipPath(const std::string& name);

	/// The colour of frame n of the index clips.
	[[nodiscard]] Color IndexColor(int n);

	/// "" when the frame has the size and every pixel is the index colour of frame n with alpha 255.
	[[nodiscard]] std::string IndexFrameMismatch(const Image& frame, int n, Point size);

	/// Frame k of a file of B, G, R frames, as RGBA with alpha 255.
	[[nodiscard]] Image ReadBGRFrames(const std::string& path, Point size, int k);

	/// The threads of this process (/proc/self/task), a sanitizer's own among them from the first count on.
	[[nodiscard]] size_t ThreadCount();

	/// An empty folder of this test program.
	[[nodiscard]] std::filesystem::path ScratchFolder(const std::string& name);
}

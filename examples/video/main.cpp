// Plays a video file in a loop in a window: the frame for the playback time is shown whole at the top left and
// scaled into a box in the middle, with its position under it. Space pauses, R starts it again.
//   example-video <file>
// The window's close button ends it; with VELKOR_NONINTERACTIVE=1 it ends by itself after a fixed number of frames.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include "engine/Velkor.hpp"
#include "engine/core/CommandLineArguments.hpp"

namespace
{
	using namespace vlk;

	[[nodiscard]] bool NonInteractive()
	{
		const char* value = std::getenv("VELKOR_NONINTERACTIVE");
		return value && (std::strcmp(value, "1") == 0);
	}
}

void Main()
{
	const auto& args = detail::GetCommandLineArguments().args;
	if (args.size() < 2)
	{
		std::fputs("usage: example-video <file>\n", stderr);
		std::exit(2);
	}
	// The reader tells what the file holds; the texture plays it.
	{
		const VideoReader reader{ args[1] };
		if (!reader.isOpen())
		{
			std::fprintf(
				stderr, "example-video: %s is not a video file this build can read\n", args[1].toUTF8().c_str());
			std::exit(1);
		}
		std::printf("%d frames, %.3f s each, %.2f s\n", int(reader.getFrameCount()), reader.getFrameDeltaSec(),
			reader.getLengthSec());
	}
	VideoTexture video{ args[1], Loop::Yes };
	Scene::SetBackground(ColorF{ 0.1, 0.12, 0.15 });
	const Font font{ 20 };

	bool paused = false;
	for (int frame = 0; System::Update(); ++frame)
	{
		if (KeySpace.down())
		{
			paused = !paused;
		}
		if (KeyR.down())
		{
			video.reset();
		}
		if (!paused)
		{
			video.advance();
		}
		video.draw(10, 10);
		video.fitted(400, 300).drawAt(Scene::Center());
		font(Fmt(U"{:.2f} / {:.2f} s{}", video.posSec(), video.lengthSec(), (paused ? U" (paused)" : U"")))
			.draw(10, Scene::Height() - 40);

		if (NonInteractive() && (frame == 90))
		{
			System::Exit();
		}
	}
}

// The smallest engine program. The engine's own entry opens the window, starts the engine thread and calls Main()
// there; when Main() returns, the engine shuts down in order. System::Update() shows what was drawn since the last
// call and answers false once the window is closed or System::Exit() was called.
// With VELKOR_NONINTERACTIVE=1 it ends by itself after a few frames. It needs a display for its window.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include "engine/Velkor.hpp"

void Main()
{
	using namespace vlk;

	const char* nonInteractive = std::getenv("VELKOR_NONINTERACTIVE");
	const bool endsByItself = nonInteractive && (std::strcmp(nonInteractive, "1") == 0);

	Window::SetTitle(U"Hello, Velkor");
	Scene::SetBackground(ColorF{ 0.15, 0.25, 0.4 });

	int32 frames = 0;
	while (System::Update())
	{
		// Drawn anew every frame: what was drawn shows at the next Update.
		Circle{ Scene::Center(), 120 }.draw(Palette::Orange);
		Circle{ Scene::Center(), 140 }.drawFrame(6, Palette::White);

		if (endsByItself && (++frames == 4))
		{
			System::Exit();
		}
	}
	std::printf("%s: %d frames in a %d x %d scene\n", Window::GetTitle().toUTF8().c_str(), Scene::FrameCount(),
		Scene::Width(), Scene::Height());
}

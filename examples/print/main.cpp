// The print overlay: lines written with Print, one-frame texts placed with PutText, the small clocks' reports, and
// a message box. Lines written from another thread show in the next frame. With VELKOR_NONINTERACTIVE=1 it ends by
// itself after a few frames, and the message box writes its line to standard error instead of waiting.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>
#include "engine/Velkor.hpp"

void Main()
{
	using namespace vlk;

	const char* nonInteractive = std::getenv("VELKOR_NONINTERACTIVE");
	const bool endsByItself = nonInteractive && (std::strcmp(nonInteractive, "1") == 0);

	Window::SetTitle(U"Print overlay");
	const MillisecClock startUp;

	// One line per statement, whatever is streamed into it.
	Print << U"Frame size: " << Scene::Width() << U" x " << Scene::Height();
	// Write continues the open line; WriteLine ends it.
	Print::Write(U"Written in ");
	Print::Write(U"three ");
	Print::WriteLine(U"pieces");

	std::thread worker{ [] { Print << U"Written from another thread"; } };
	worker.join();

	startUp.print();
	startUp.log();
	std::printf("start-up took ");
	startUp.console();

	const RDTSCClock cycles;
	int32 frames = 0;
	while (System::Update())
	{
		// Queued for this frame only: put again every frame to stay visible.
		PutText(U"Centred on the scene", Scene::Center());
		PutText(U"Top-left at (20, 200)", Arg::topLeft{ Vec2{ 20, 200 } });

		++frames;
		if (frames == 2)
		{
			cycles.print();
		}
		if (frames == 3)
		{
			// An interactive run waits for OK here; in full screen the box is drawn inside the window.
			System::MessageBoxOK(U"Print overlay", U"The lines stay until ClearPrint.");
			ClearPrint();
			Print << U"Cleared after " << frames << U" frames";
		}
		if (endsByItself && (frames == 5))
		{
			System::Exit();
		}
	}
	std::printf("%d frames drawn with the print overlay\n", frames);
}

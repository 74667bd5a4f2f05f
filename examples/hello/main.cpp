// The smallest engine program: start the engine, run a few frames, ask it to end.
// Its log (on standard error) shows the start-up information, the reason the loop ended and the shut-down.
#include <cstdio>
#include "engine/Velkor.hpp"

int main()
{
	try
	{
		// Builds all 48 components; destroying it at the end of the block shuts the engine down in order.
		vlk::VelkorEngine engine;

		// The start-up stages: information lines, then every component's init.
		vlk::detail::InitializeEngine();

		// One System::Update per frame: it presents the last frame and samples input for the next.
		for (int frame = 0; vlk::System::Update(); ++frame)
		{
			if (frame == 3)
			{
				// The next System::Update returns false.
				vlk::System::Exit();
			}
		}
	}
	catch (const vlk::Error& error)
	{
		std::fprintf(stderr, "%s\n", vlk::Fmt(U"{}", error).toUTF8().c_str());
		return 1;
	}
	return 0;
}

// Linked into every area's test program: tests play sound on SDL's dummy driver unless the caller chose one, so a
// run on a machine without a sound card prints no ALSA errors. (A CTest environment list cannot carry this: the
// test discovery flattens it.)
#include <cstdlib>

namespace
{
	const int DummyAudioDriverChosen = setenv("SDL_AUDIODRIVER", "dummy", 0);
}

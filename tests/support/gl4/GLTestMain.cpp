// The main of OpenGL test executables: the tests, then the engine's shut-down while the X server still runs.
#include <gtest/gtest.h>
#include "gl4/GLTestEngine.hpp"

int main(int argc, char** argv)
{
	::testing::InitGoogleTest(&argc, argv);
	const int result = RUN_ALL_TESTS();
	vlk::test::GLTestEngine::Shutdown();
	return result;
}

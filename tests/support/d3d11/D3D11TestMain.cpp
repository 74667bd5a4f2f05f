// The main of Direct3D 11 test executables: the tests, then the engine's shut-down while the X server still runs.
#include <gtest/gtest.h>
#include "d3d11/D3D11TestEngine.hpp"

int main(int argc, char** argv)
{
	::testing::InitGoogleTest(&argc, argv);
	const int result = RUN_ALL_TESTS();
	vlk::test::D3D11TestEngine::Shutdown();
	return result;
}

// A handle at namespace scope is built before main, while no engine exists.
#include "../engine/TestAsset.hpp"

vlk::test::TestAsset g_asset;

int main()
{
	return 0;
}

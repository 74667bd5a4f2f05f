#include <memory>
#include "app/core/LargeBlocks.hpp"
#include "app/scenes/HovrixApp.hpp"

void Main()
{
	// Before the first picture is decoded.
	Tarnwick::KeepLargeBlocksMapped();
	const auto app = std::make_shared<Tarnwick::HovrixApp>();
	app->Main();
}

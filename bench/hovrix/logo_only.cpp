// The pacing benchmark's reference: the simulator's set-up with only the logo scene registered, so its change request
// finds no flight scene and the logo stays on screen.
#include <memory>
#include "app/scenes/HovrixApp.hpp"

void Main()
{
	const auto app = std::make_shared<Tarnwick::HovrixApp>();
	app->flightScene = false;
	app->Main();
}

// The program's entry: the engine calls `Main` once it is up, and the application object runs the whole life.
#include <memory>
#include "app/scenes/HovrixApp.hpp"

void Main()
{
	const auto app = std::make_shared<Tarnwick::HovrixApp>();
	app->Main();
}

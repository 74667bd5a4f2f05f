#include <memory>
#include "app/scenes/HovrixApp.hpp"

void Main()
{
	const auto app = std::make_shared<Tarnwick::HovrixApp>();
	app->Main();
}

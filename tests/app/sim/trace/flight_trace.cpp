// Replays a flight script on a drone of the headless engine and prints one CSV row per frame. The scene clock
// is stepped by the script, so Scene::DeltaTime() is each frame's dt exactly.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include "app/core/SoundEffectManager.hpp"
#include "app/sim/Player.hpp"
#include "app/sim/WindSystem.hpp"
#include "engine/core/engine/CScene.hpp"
#include "engine/core/engine/ProcessEntry.hpp"
#include "engine/core/engine/Scene.hpp"
#include "engine/core/engine/VelkorEngine.hpp"
#include "engine/render/2d/Camera2D.hpp"

namespace
{
	// Reads the script line by line and flies one drone by it. `reset` and `set` act on the drone
	// at once; on other lines the first word is a frame count, followed by dt, four command values
	// and three wind values. For each frame the clock moves, the scene updates, the wind is
	// written and the drone updates, in that order, before the row is printed. The command reaches
	// the drone through its commandSource.
	vlk::uint64 g_now = 1'000'000'000;

	vlk::uint64 Now()
	{
		return g_now;
	}

	/// A number, or a fraction such as 1/60.
	double ParseNumber(const std::string& token)
	{
		const std::size_t slash = token.find('/');
		if (slash == std::string::npos)
		{
			// strtod returns 0 for an empty token, so values missing at the end of a script line
			// count as 0.
			return std::strtod(token.c_str(), nullptr);
		}
		return std::strtod(token.substr(0, slash).c_str(), nullptr) /
			std::strtod(token.substr(slash + 1).c_str(), nullptr);
	}

	Tarnwick::EditableParameter* Parameter(Tarnwick::Player& drone, const std::string& name)
	{
		if (name == "horizontal")
		{
			return &drone.horizontal;
		}
		if (name == "vertical")
		{
			return &drone.vertical;
		}
		if (name == "rotation")
		{
			return &drone.rotation;
		}
		if (name == "size")
		{
			return &drone.size;
		}
		if (name == "weight")
		{
			return &drone.weight;
		}
		// An unknown name gives null, and the caller then skips the `set` line.
		return nullptr;
	}

	void Print(const std::initializer_list<double> values)
	{
		bool first = true;
		for (const double v : values)
		{
			// 17 significant digits are enough to read back the same double, so rows can be
			// compared without loss.
			std::printf(first ? "%.17g" : ",%.17g", v);
			first = false;
		}
		std::printf("\n");
	}
}

void Main()
{
	// Installed before the first update, so the scene never takes a time from another clock within
	// Main.
	static_cast<vlk::CScene*>(VELKOR_ENGINE(Scene))->setClockFunction(&Now);
	VELKOR_ENGINE(Scene)->update();

	Tarnwick::WindSystem wind;
	// WindSystem::Update is not called here: the script's wind is written straight into wind.wind
	// for each frame.
	wind.units.clear();
	const vlk::Camera2D camera{ vlk::Vec2{ 0.0, 0.0 }, 1.0, vlk::CameraControl::None_ };
	Tarnwick::Player drone{ wind, camera };
	vlk::Vec4 command;
	// Captured by reference, so each script line's new command is what the drone reads from then
	// on.
	drone.commandSource = [&command] { return command; };

	std::ifstream script{ FLIGHT_SCRIPT };
	if (!script)
	{
		std::printf("error: cannot open %s\n", FLIGHT_SCRIPT);
		std::exit(2);
	}
	long frame = 0;
	for (std::string line; std::getline(script, line);)
	{
		std::istringstream fields{ line };
		std::string head;
		// Blank lines fail the read and are skipped along with the `#` lines.
		if (!(fields >> head) || head[0] == '#')
		{
			continue;
		}
		if (head == "reset")
		{
			drone.Reset();
			continue;
		}
		if (head == "set")
		{
			std::string name;
			std::string value;
			fields >> name >> value;
			if (Tarnwick::EditableParameter* parameter = Parameter(drone, name))
			{
				parameter->SetValue(ParseNumber(value));
			}
			continue;
		}
		// strtol gives 0 for a word that is not a number, and such a line flies no frames.
		const long frames = std::strtol(head.c_str(), nullptr, 10);
		std::string tokens[8];
		for (std::string& token : tokens)
		{
			fields >> token;
		}
		const double dt = ParseNumber(tokens[0]);
		command =
			vlk::Vec4{ ParseNumber(tokens[1]), ParseNumber(tokens[2]), ParseNumber(tokens[3]), ParseNumber(tokens[4]) };
		for (long i = 0; i < frames; ++i)
		{
			// The maximum delta time cuts the clock's step to dt exactly.
			vlk::Scene::SetMaxDeltaTime(dt);
			// For dt = 1/60 this adds 16666667 + 1000 ns, a little more than dt, so the maximum is
			// what sets the delta.
			g_now += vlk::uint64(std::llround(dt * 1e9)) + 1000;
			VELKOR_ENGINE(Scene)->update();
			wind.wind = vlk::Vec4{ ParseNumber(tokens[5]), ParseNumber(tokens[6]), ParseNumber(tokens[7]), 0.0 };
			drone.Update(vlk::Scene::DeltaTime());
			// Runs on across script lines and is not restarted by `reset`, so each row has its own
			// number, from 1.
			++frame;
			const Tarnwick::Player& d = drone;
			Print({ double(frame), vlk::Scene::DeltaTime(), d.input.x, d.input.y, d.input.z, d.input.w, d.position.x,
				d.position.y, d.altitude, d.heading, d.targetAltitude, d.lift, d.holdGain, d.velocity.x, d.velocity.y,
				d.velocity.z, d.velocity.w, d.force.x, d.force.y, d.force.z, d.force.w, d.smoothedInput.x,
				d.smoothedInput.y, d.smoothedInput.z, d.smoothedYaw, double(d.groundState), double(d.motorState),
				double(d.sinkState), d.sinkTimer });
		}
	}
	// Reached through GetInstance and not owned by Main, the sound instances are released here
	// while the engine still runs.
	Tarnwick::SoundEffectManager::GetInstance().instances.clear();
	std::fflush(stdout);
}

// One step of the drone (flight model with its sound and sprite steps) and of the wind, against one draw of the
// field's default view (camera (0, 0), scale 1, 800 x 600) tessellated into an in-memory vertex batch.
// Aim: the step at most 0.05 x the field draw. Instruction counts:
// valgrind --tool=callgrind ./hovrix_flight_step --benchmark_filter=FlightStep --benchmark_repetitions=1
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <vector>
#include "BenchRatio.hpp"
#include "MemoryRenderer2D.hpp"
#include "app/core/SoundEffectManager.hpp"
#include "app/sim/Field.hpp"
#include "app/sim/Player.hpp"
#include "app/sim/WindSystem.hpp"
#include "engine/core/engine/VelkorEngine.hpp"
#include "engine/render/2d/CRenderer2DBase.hpp"
#include "engine/render/2d/Camera2D.hpp"
#include "engine/render/headless/CRenderer_Null.hpp"

using namespace vlk;

namespace
{
	/// The headless renderer with an 800 x 600 scene.
	struct SizedRenderer : CRenderer_Null
	{
		Point sceneBufferSize() const override { return Point{ 800, 600 }; }
	};

	VelkorEngine::FactoryTable Table()
	{
		VelkorEngine::FactoryTable table = detail::MakeFactoryTable(1);
		table[IVelkorRenderer2D::EngineSlot] =
			+[]() -> IVelkorComponent* { return static_cast<IVelkorRenderer2D*>(new bench::MemoryRenderer2D); };
		table[IVelkorRenderer::EngineSlot] =
			+[]() -> IVelkorComponent* { return static_cast<IVelkorRenderer*>(new SizedRenderer); };
		return table;
	}

	void FlightStep(benchmark::State& state)
	{
		VelkorEngine engine{ Table() };
		Tarnwick::SoundEffectManager& sounds = Tarnwick::SoundEffectManager::GetInstance();
		Tarnwick::WindSystem wind;
		const Camera2D camera{ Vec2{ 0.0, 0.0 }, 1.0, CameraControl::None_ };
		Tarnwick::Player drone{ wind, camera };
		int frame = 0;
		// A command that changes now and then: turns, moves and climbs.
		drone.commandSource = [&frame] {
			const int phase = (frame / 120) % 4;
			return Vec4{ phase == 1 ? 0.7 : 0.0, phase == 2 ? -1.0 : 0.0, phase == 3 ? 1.0 : 0.0,
				phase == 1 ? 0.5 : 0.0 };
		};
		for (auto _ : state)
		{
			wind.Update(1.0 / 60);
			drone.Update(1.0 / 60);
			sounds.Update(1.0 / 60);
			++frame;
			benchmark::DoNotOptimize(drone.position);
		}
		sounds.instances.clear();
	}

	void FieldDraw(benchmark::State& state)
	{
		VelkorEngine engine{ Table() };
		VELKOR_ENGINE(Renderer2D)->init();
		const Tarnwick::Field field;
		const Camera2D camera{ Vec2{ 0.0, 0.0 }, 1.0, CameraControl::None_ };
		for (auto _ : state)
		{
			field.Draw(camera);
			VELKOR_ENGINE(Renderer2D)->flush();
		}
	}
}

BENCHMARK(FlightStep);
BENCHMARK(FieldDraw);

int main(int argc, char** argv)
{
	::setenv("SDL_AUDIODRIVER", "dummy", 0);
	return bench::Run(argc, argv, { { "FlightStep", "FieldDraw" } });
}

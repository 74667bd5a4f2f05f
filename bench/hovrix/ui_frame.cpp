// One frame of the flight display (the five panels' Update and Draw with three messages, the ticker and a tool tip)
// tessellated into an in-memory vertex batch with the headless font component, against a plain loop that draws
// the same texts in the same fonts and the same rects, lines, circles, triangles and check boxes straight through
// the engine's calls. Aim: the UI frame at most 1.3 x the plain loop. Instruction counts:
// valgrind --tool=callgrind ./hovrix_ui_frame --benchmark_filter=UIFrame --benchmark_repetitions=1
#include <benchmark/benchmark.h>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <vector>
#include "BenchRatio.hpp"
#include "CPURenderer2D.hpp"
#include "app/core/AppConfig.hpp"
#include "app/core/SoundEffectManager.hpp"
#include "app/core/TextTable.hpp"
#include "app/scenes/MainScene.hpp"
#include "app/sim/Player.hpp"
#include "app/ui/Information.hpp"
#include "app/ui/NavigationBar.hpp"
#include "app/ui/UI.hpp"
#include "engine/core/engine/EngineStartup.hpp"
#include "engine/core/engine/FontAsset.hpp"
#include "engine/core/engine/Scene.hpp"
#include "engine/core/engine/VelkorEngine.hpp"
#include "engine/font/DrawableText.hpp"
#include "engine/font/SimpleGUI.hpp"
#include "engine/geometry2d/Circle.hpp"
#include "engine/geometry2d/Line.hpp"
#include "engine/geometry2d/Mat3x2.hpp"
#include "engine/geometry2d/Triangle.hpp"
#include "engine/render/2d/CRenderer2DBase.hpp"
#include "engine/render/2d/Transformer2D.hpp"
#include "support/RenderDoubles.hpp"

using namespace vlk;

namespace
{
	// Four slots of the table are replaced before the engine is built from it. The unary plus
	// turns a captureless lambda into a plain function pointer, and the inner cast picks the
	// interface through which the new object becomes an IVelkorComponent pointer.
	VelkorEngine::FactoryTable Table()
	{
		VelkorEngine::FactoryTable table = detail::MakeFactoryTable(1);
		table[IVelkorRenderer2D::EngineSlot] =
			+[]() -> IVelkorComponent* { return static_cast<IVelkorRenderer2D*>(new bench::CPURenderer2D); };
		// The scene's texture filters need a texture and a shader component; the doubles draw nothing.
		table[IVelkorRenderer::EngineSlot] =
			+[]() -> IVelkorComponent* { return static_cast<IVelkorRenderer*>(new test::FakeRenderer); };
		table[IVelkorShader::EngineSlot] =
			+[]() -> IVelkorComponent* { return static_cast<IVelkorShader*>(new test::FakeShader); };
		table[IVelkorTexture::EngineSlot] =
			+[]() -> IVelkorComponent* { return static_cast<IVelkorTexture*>(new test::FakeTexture); };
		return table;
	}

	/// The flight scene with its UI in place: three messages, a windy drone at altitude 120, a tool tip held.
	struct Flight
	{
		// Members are built in the order they are declared and destroyed in reverse, so the engine
		// stands first: the context and the scene live entirely within its lifetime.
		VelkorEngine engine{ Table() };
		std::shared_ptr<Tarnwick::AppContext> context = [] {
			// Done inside this initialiser because it must come before the scene member is
			// constructed; the constructor's body would be too late.
			detail::InitializeEngine();
			auto c = std::make_shared<Tarnwick::AppContext>();
			c->config = std::make_shared<Tarnwick::AppConfig>();
			return c;
		}();
		Tarnwick::MainScene scene{ Tarnwick::MainScene::InitData{ U"MainScene", context, nullptr } };

		Flight()
		{
			scene.Initialize();
			Tarnwick::UI& ui = *scene.context.ui;
			for (auto& [name, component] : ui.components)
			{
				component->hidden = false;
				component->OnResize(Scene::Rect());
			}
			// PlainFrame repeats these values as literals: the altitudes 120 and 150 in its scale
			// marks, the lift as a 30 pixel line and the wind's 8 and 14 in the dial's angle. A
			// change here has to be made there too.
			scene.player->altitude = 120.0;
			scene.player->targetAltitude = 150.0;
			scene.player->lift = 3.0;
			scene.wind.wind = Vec4{ 8.0, -14.0, 1.0, 0.0 };
			for (const auto& [id, key, value] :
				{ std::tuple{ U"ControllMode", Tarnwick::TextId::ControlModeChangedTo1, -1 },
					std::tuple{ U"OutOfField", Tarnwick::TextId::LeavingFieldWarning, 12 },
					std::tuple{ U"ResetPosition", Tarnwick::TextId::ReturnedToStart, -1 } })
			{
				Tarnwick::InformationMessage message;
				message.textKey = key;
				message.intArgument = value;
				ui.ShowInformation(message, id);
			}
			ui.toolTip.Show(
				Tarnwick::GetText(ui.language, Tarnwick::TextId::PlayerGuideHelp), Point{ 680, 205 }, Point{ 15, 15 });
			// The 10000 frames of 1/60 s come to about 167 s of simulated time, far below this
			// value.
			ui.toolTip.holdTime = 1e12;
		}

		// The sound manager is a singleton that outlives this object. A destructor's body runs
		// before the members are destroyed, so the sounds go while the engine still exists.
		~Flight() { Tarnwick::SoundEffectManager::GetInstance().instances.clear(); }
	};

	void UIFrame(benchmark::State& state)
	{
		Flight flight;
		Tarnwick::UI& ui = *flight.scene.context.ui;
		for (auto _ : state)
		{
			// Two passes, so that the last panel has been updated before the first one is drawn.
			for (auto& [name, component] : ui.components)
			{
				component->Update(1.0 / 60.0);
			}
			for (auto& [name, component] : ui.components)
			{
				component->Draw();
			}
			ui.toolTip.Draw();
			// Flushed inside the timed loop, as in PlainFrame, so both sides pay for handing over
			// their frame.
			VELKOR_ENGINE(Renderer2D)->flush();
		}
	}

	/// The same drawing with no panel, registry or layout code: the texts already built, the positions known.
	void PlainFrame(benchmark::State& state)
	{
		Flight flight;
		Tarnwick::UI& ui = *flight.scene.context.ui;
		auto& info = ui.GetMenuUI<Tarnwick::Information>(U"Information");
		// Called for what it leaves in the message: the timed loop reads message.text and
		// message.region.h, and no panel is updated or drawn in this function to fill them.
		for (auto& [id, message] : info.messages)
		{
			(void)info.BuildText(message);
		}
		auto& bar = ui.GetMenuUI<Tarnwick::NavigationBar>(U"NavigationBar");
		// Indexed in step with the ticker's texts below, so it needs an entry for each of the
		// bar's text keys.
		const std::vector<double> widths = bar.ItemWidths();
		const Font information = FontAsset{ U"Information" };
		const Font label = FontAsset{ U"MenuLabel" };
		const Font small = FontAsset{ U"UIFontS" };
		const ColorF text{ 235 / 255.0, 235 / 255.0, 235 / 255.0, 1.0 };
		const ColorF white{ 1.0 };
		std::vector<String> ticker;
		for (const Tarnwick::TextId key : bar.textKeys)
		{
			ticker.push_back(Tarnwick::GetText(ui.language, key));
		}
		const Tarnwick::ToolTip& tip = ui.toolTip;
		bool guide = false, arrows = false;
		for (auto _ : state)
		{
			// The strip.
			RectF{ 0, 0, 800, 100 }.draw(ColorF{ 0, 0, 0, 110 / 255.0 }, ColorF{ 0, 0, 0, 0 });
			// Running top of the next message: the text sits 10 pixels below it, and the message's
			// height moves it on.
			double y = 0.0;
			for (const auto& [id, message] : info.messages)
			{
				information(message.text).draw(90.0, y + 10.0, ColorF{ 1, 1, 1, 1 });
				y += message.region.h;
			}
			// The altitude scale.
			Rect{ 710, 290, 90, 260 }.draw(ColorF{ 0, 0, 0, 70 / 255.0 });
			label(Tarnwick::GetText(ui.language, Tarnwick::TextId::AltitudeLabel)).drawAt(Vec2{ 755, 310 }, text);
			Line{ 725, 327, 785, 327 }.draw(1.3, text);
			Line{ 745, 540, 760, 540 }.draw(1.0, text);
			Line{ 745, 540, 745, 340 }.draw(1.0, text);
			Line{ 745, 340, 760, 340 }.draw(1.0, text);
			// Ten ticks, 20 pixels apart, from y = 540 up to 540 - 9 * 20 = 360; the line at 340
			// closes the scale.
			for (int i = 0; i < 10; ++i)
			{
				Line{ 745.0, 540.0 - i * 20.0, 750.0, 540.0 - i * 20.0 }.draw(1.0, text);
			}
			// The scale maps 395 units of altitude to its 200 pixels (540 to 340). Altitude 120
			// gives yA = 540 - 60.8 = 479.2, and the target 150 gives yT = 540 - 75.9 = 464.1.
			const double yA = 540 - 120 * 200 / 395.0, yT = 540 - 150 * 200 / 395.0;
			Line{ 752, yT, 752, yA }.draw(3.0, ColorF{ Color{ 144, 238, 144 } });
			Line{ 745, yT, 765, yT }.draw(5.0, ColorF{ Color{ 144, 238, 144 } });
			Line{ 745, yA, 765, yA }.draw(8.0, white);
			Line{ 735, 540, 735, 540 + 10 * flight.scene.player->gravity }.draw(3.0, ColorF{ 1, 0, 0 });
			// The lift of 3.0 at the gravity line's 10 pixels per unit: 30 pixels up from 540.
			Line{ 730, 540, 730, 510 }.draw(3.0, ColorF{ 0, 1, 1 });
			for (int i = 0; i < 3; ++i)
			{
				Line{ 775.0 + 5 * i, yA, 775.0 + 5 * i, yA - 2.0 * flight.scene.wind.units[i].vector.z }.draw(
					3.0, white);
			}
			// The ticker.
			Rect{ 0, 560, 800, 40 }.draw(ColorF{ 0, 0, 0, 110 / 255.0 });
			// The bar is not updated in this loop, so the offset stays put and the ticker is drawn
			// at the same place in each frame.
			double x = -bar.scrollOffset;
			for (std::size_t i = 0; i < ticker.size(); ++i)
			{
				small(ticker[i]).draw(x, 565.0, white);
				x += widths[i] + 100.0;
			}
			// The wind meter with its gauge and check boxes.
			Rect{ 600, 0, 200, 270 }.draw(ColorF{ 0, 0, 0, 50 / 255.0 });
			label(Tarnwick::GetText(ui.language, Tarnwick::TextId::WindMeterTitle)).drawAt(Vec2{ 630, 30 }, text);
			Line{ 660, 15, 660, 120 }.draw(1.3, text);
			Circle{ 730, 65, 50 }.draw(ColorF{ 0, 0, 0, 1 });
			{
				// The block ends the rotation right after the needle, so the labels below stay
				// upright. The angle is atan2(8, 14), about 29.7 degrees, around the dial's centre
				// (730, 65).
				const Transformer2D rotation{ Mat3x2::Rotate(float(std::atan2(8.0, 14.0)), Float2{ 730.0f, 65.0f }),
					TransformCursor::No };
				Triangle{ Vec2{ 730, 25 }, Vec2{ 720, 105 }, Vec2{ 740, 105 } }.draw(white);
			}
			label(Tarnwick::GetText(ui.language, Tarnwick::TextId::GuideViewLabel)).draw(610.0, 140.0, text);
			Line{ 610, 170, 780, 170 }.draw(1.3, text);
			SimpleGUI::CheckBox(
				guide, Tarnwick::GetText(ui.language, Tarnwick::TextId::PlayerGuideLabel), Vec2{ 630, 180 });
			(void)SimpleGUI::CheckBoxRegion(
				Tarnwick::GetText(ui.language, Tarnwick::TextId::PlayerGuideLabel), Vec2{ 630, 180 })
				.mouseOver();
			SimpleGUI::CheckBox(
				arrows, Tarnwick::GetText(ui.language, Tarnwick::TextId::WindGuideLabel), Vec2{ 630, 220 });
			(void)SimpleGUI::CheckBoxRegion(
				Tarnwick::GetText(ui.language, Tarnwick::TextId::WindGuideLabel), Vec2{ 630, 220 })
				.mouseOver();
			// The tool tip.
			const Rect box{ tip.position.x - 5, tip.position.y - 5, tip.size.x + 10, tip.size.y + 10 };
			// Shadow, fill, frame and text go back to front. The box is the tip's area with a
			// margin of 5 pixels on all four sides.
			box.drawShadow(Vec2{ 0, 0 }, 10.0, 2.0, ColorF{ 0.5, 0.5, 0.5, 1.0 }, false);
			box.draw(white);
			box.drawFrame(1.0, ColorF{ 0, 0, 0, 1 });
			tip.font(tip.text).drawAt(
				Vec2{ double(tip.position.x + tip.size.x / 2), double(tip.position.y + tip.size.y / 2) },
				ColorF{ 0, 0, 0, 1 });
			VELKOR_ENGINE(Renderer2D)->flush();
		}
	}
}

// A fixed count gives both benchmarks the same number of frames, and it adds "/iterations:10000"
// to their registered names.
BENCHMARK(UIFrame)->Iterations(10000);
BENCHMARK(PlainFrame)->Iterations(10000);

// The last argument 0 keeps a driver the caller has already chosen. The variable is set before a
// benchmark can build an engine.
int main(int argc, char** argv)
{
	::setenv("SDL_AUDIODRIVER", "dummy", 0);
	// The names must carry the iterations suffix, or they would not match the registered ones.
	return bench::Run(argc, argv, { { "UIFrame/iterations:10000", "PlainFrame/iterations:10000" } });
}

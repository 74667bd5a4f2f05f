// Effect groups and trails: every left click sets off a burst of sparks that fly, fall and fade (each burst is one
// effect of the group, which ends it after 1.5 s at the latest); the cursor leaves an orange ribbon that narrows
// and fades. The space key pauses the sparks. The window's close button ends it; with VELKOR_NONINTERACTIVE=1 it
// sets off three bursts by itself, draws a circling trail and ends a few frames later. It needs a display.
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <numbers>
#include "engine/Velkor.hpp"

namespace
{
	using namespace vlk;

	[[nodiscard]] bool NonInteractive()
	{
		const char* value = std::getenv("VELKOR_NONINTERACTIVE");
		return value && (std::strcmp(value, "1") == 0);
	}

	void Show(const String& line)
	{
		std::puts(line.toUTF8().c_str());
		std::fflush(stdout);
	}

	/// One burst: sparks thrown from one point, falling under gravity and fading out over their life.
	class Sparks : public IEffect
	{
	public:
		explicit Sparks(const Vec2& origin)
			: m_origin{ origin }
		{
			for (Vec2& velocity : m_velocities)
			{
				const double angle = Random(0.0, 2.0 * std::numbers::pi);
				const double speed = Random(80.0, 320.0);
				velocity = Vec2{ std::sin(angle) * speed, -std::cos(angle) * speed };
			}
		}

		bool update(const double t) override
		{
			const double fade = (1.0 - (t / LifeTimeSec));
			for (const Vec2& velocity : m_velocities)
			{
				const Vec2 pos = m_origin + (velocity * t) + (Vec2{ 0.0, Gravity } * (0.5 * t * t));
				Circle{ pos, 1.0 + (3.0 * fade) }.draw(ColorF{ 1.0, 0.6 + (0.4 * fade), 0.2, fade });
			}
			return (t < LifeTimeSec);
		}

	private:
		static constexpr double LifeTimeSec = 1.2;

		static constexpr double Gravity = 400.0;

		Vec2 m_origin;

		std::array<Vec2, 24> m_velocities;
	};
}

void Main()
{
	Scene::SetBackground(ColorF{ 0.08, 0.09, 0.12 });
	const Effect sparks{ 1.5 };
	Trail trail{ 0.6 };
	int32 bursts = 0;

	Show(U"Click to make sparks; the cursor leaves a trail.");
	for (int32 frame = 0; System::Update(); ++frame)
	{
		Vec2 cursor = Cursor::PosF();
		bool click = MouseL.down();
		if (NonInteractive())
		{
			const double angle = (frame * 0.4);
			cursor = Vec2{ 400.0 + (150.0 * std::sin(angle)), 300.0 - (150.0 * std::cos(angle)) };
			click = ((frame % 4) == 1) && (bursts < 3);
		}

		if (click)
		{
			sparks.add<Sparks>(cursor);
			++bursts;
		}
		if (KeySpace.down())
		{
			sparks.isPaused() ? sparks.resume() : sparks.pause();
		}

		trail.update();
		trail.add(cursor, Palette::Orange, 12).draw();
		sparks.update();

		if (NonInteractive() && (frame == 16))
		{
			System::Exit();
		}
	}
	Show(Fmt(U"Sparks: {} bursts", bursts));
}

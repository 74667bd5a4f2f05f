// Two scenes under the scene manager: a title that shows a named texture asset and a "game" that counts clicks.
// Space or a left click changes the scene with a fade through the fade colour; both scenes share one data object.
// The window's close button ends it; with VELKOR_NONINTERACTIVE=1 the title moves on to the game by itself and the
// game ends the program a few frames later. It needs a display for its window.
#include <cmath>
#include <cstdlib>
#include <cstring>
#include "engine/Velkor.hpp"

namespace
{
	using namespace vlk;

	[[nodiscard]] bool NonInteractive()
	{
		const char* value = std::getenv("VELKOR_NONINTERACTIVE");
		return value && (std::strcmp(value, "1") == 0);
	}

	/// The scenes' names.
	enum class State
	{
		Title,
		Game,
	};

	/// What both scenes share; the manager makes one and hands it to every scene it builds.
	struct GameData
	{
		int32 titleVisits = 0;

		int32 clicks = 0;
	};

	using App = SceneManager<State, GameData>;

	/// How long a change of scene takes: out over the first half, in over the second.
	constexpr int32 FadeMillisec = 600;

	/// Space or a left click.
	[[nodiscard]] bool Proceed()
	{
		return (KeySpace.down() || MouseL.down());
	}

	class Title : public App::BaseScene
	{
	public:
		/// A scene is built each time the manager changes to it, and destroyed when it leaves.
		explicit Title(const InitData& init)
			: IScene{ init }
		{
			++getData().titleVisits;
		}

		void update() override
		{
			++m_frames;
			if (Proceed() || (NonInteractive() && (m_frames == 3)))
			{
				changeScene(State::Game, FadeMillisec);
			}
		}

		void draw() const override
		{
			Scene::SetBackground(ColorF{ 0.1, 0.2, 0.35 });
			// The texture registered under "Logo", loaded on its first use and shared by every handle of the name.
			const TextureAsset logo{ U"Logo" };
			logo.scaled(3.0).drawAt(Scene::CenterF() + Vec2{ 0, 8 * std::sin(Scene::Time() * 3) });
			for (int32 i = 0; i < getData().titleVisits; ++i)
			{
				Circle{ 20.0 + i * 24.0, 20.0, 8 }.draw(Palette::Gold);
			}
		}

	private:
		int32 m_frames = 0;
	};

	class Game : public App::BaseScene
	{
	public:
		explicit Game(const InitData& init)
			: IScene{ init }
		{}

		void update() override
		{
			++m_frames;
			m_slide = 0.0;
			if (MouseL.down())
			{
				++getData().clicks;
			}
			if (KeySpace.down())
			{
				changeScene(State::Title, FadeMillisec);
			}
			if (NonInteractive() && (m_frames == 3))
			{
				System::Exit();
			}
		}

		/// While fading in, the board slides down from above.
		void fadeInUpdate(const double t) override { m_slide = (1.0 - t); }

		void draw() const override
		{
			Scene::SetBackground(ColorF{ 0.2, 0.3, 0.2 });
			const Transformer2D slide{ Mat3x2::Translate(0.0f, static_cast<float>(-200.0 * m_slide)) };
			for (int32 i = 0; i < getData().clicks; ++i)
			{
				RectF{ 40.0 + (i % 20) * 36.0, 200.0 + (i / 20) * 36.0, 30, 30 }.draw(HSV{ i * 17.0, 0.6, 0.9 });
			}
			RoundRect{ 40, 120, 720, 60, 12 }.drawFrame(3, Palette::White);
			TextureAsset{ U"Logo" }.drawAt(80, 150);
		}

	private:
		int32 m_frames = 0;

		double m_slide = 0.0;
	};

	/// A 32 × 32 logo, a ring on a transparent ground, written to a PNG file for the asset to load from.
	[[nodiscard]] String WriteLogo()
	{
		Image logo{ 32, 32, Color{ 0, 0, 0, 0 } };
		for (int32 y = 0; y < 32; ++y)
		{
			for (int32 x = 0; x < 32; ++x)
			{
				const double d = std::hypot(x - 15.5, y - 15.5);
				if ((d > 9) && (d < 15))
				{
					logo[y][x] = Color{ HSV{ std::atan2(y - 15.5, x - 15.5) * 57.3, 0.7, 1.0 } };
				}
			}
		}
		// A name of its own, so that two runs at once do not share the file.
		const String path =
			FileSystem::TemporaryDirectoryPath() + U"velkor-example-scene-" + UUID::Generate().str() + U".png";
		return logo.save(path) ? path : String{};
	}
}

void Main()
{
	const String logoPath = WriteLogo();

	// A named asset: registered once by name, then used anywhere by that name alone.
	TextureAsset::Register(U"Logo", logoPath, TextureDesc::Mipped);

	App manager;
	manager.add<Title>(State::Title).add<Game>(State::Game).setFadeColor(ColorF{ 0.0, 0.0, 0.0, 1.0 });
	manager.init(State::Title, FadeMillisec);

	// The manager updates and draws the current scene (two of them during a cross-fade) every frame.
	while (System::Update())
	{
		if (not manager.update())
		{
			break;
		}
	}

	TextureAsset::Unregister(U"Logo");
	FileSystem::Remove(logoPath);
}

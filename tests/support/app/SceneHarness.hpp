#pragma once
// The application's scenes in a headless engine: the recording 2D renderer, the render and input doubles, a window
// double that records its size calls and reports what the test sets, and a scene clock stepped by the test.
// The working folder is a temporary one for "config.json"; the window manager starts afresh.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>
#include "../RecordingRenderer2D.hpp"
#include "../RenderDoubles.hpp"
#include "../TempFolder.hpp"
#include "app/core/WindowManager.hpp"
#include "engine/core/engine/CScene.hpp"
#include "engine/core/engine/EngineStartup.hpp"
#include "engine/core/engine/System.hpp"
#include "engine/core/engine/VelkorEngine.hpp"
#include "engine/window/CWindow_Null.hpp"

namespace vlk::test::app
{
	/// A window that records its size, position and full-screen calls and reports a client size and a minimised
	/// flag that the test sets.
	class FakeWindow : public CWindow_Null
	{
	public:
		/// "resize 800x600", "pos 100,50", "fullscreen 0 0", "style 0", "toggle 0", "hide", in order.
		std::vector<std::string> calls;

		WindowState state;

		FakeWindow()
		{
			state.virtualSize = Point{ 800, 600 };
			state.frameBufferSize = Point{ 800, 600 };
		}

		[[nodiscard]] WindowState getState() const override { return state; }

		void SetStyle(const WindowStyle style) override
		{
			calls.push_back("style " + std::to_string(static_cast<int>(style)));
		}

		void setPos(const Point& pos) override
		{
			calls.push_back("pos " + std::to_string(pos.x) + "," + std::to_string(pos.y));
		}

		bool resizeToVirtualSize(const Point& size) override
		{
			calls.push_back("resize " + std::to_string(size.x) + "x" + std::to_string(size.y));
			return true;
		}

		void SetFullscreen(const bool fullscreen, const std::size_t monitorIndex) override
		{
			calls.push_back("fullscreen " + std::to_string(int(fullscreen)) + " " + std::to_string(monitorIndex));
		}

		void SetToggleFullscreenEnabled(const bool enabled) override
		{
			calls.push_back("toggle " + std::to_string(int(enabled)));
		}

		/// Runs at each hide, after the call is recorded.
		std::function<void()> onHide;

		void hide() override
		{
			calls.push_back("hide");
			if (onHide)
			{
				onHide();
			}
		}
	};

	namespace detail
	{
		inline std::uint64_t g_sceneClockNanosec = 1'000'000'000;

		inline std::uint64_t SceneClock()
		{
			return g_sceneClockNanosec;
		}
	}

	/// The headless engine of the scene tests, started as the program starts it. One at a time.
	class SceneTestEngine
	{
	public:
		/// Frame length of the stepped scene clock, in nanoseconds (1/60 s).
		static constexpr std::uint64_t FrameNanosec = 16'666'667;

		/// `adjust` may replace doubles (a benchmark's renderer, a cursor that records nothing); the accessors of the
		/// replaced doubles must then not be used.
		explicit SceneTestEngine(void (*adjust)(VelkorEngine::FactoryTable&) = nullptr)
		{
			m_previousFolder = std::filesystem::current_path();
			std::filesystem::current_path(m_folder.path());
			Tarnwick::WindowManager::GetInstance() = Tarnwick::WindowManager{};

			VelkorEngine::FactoryTable table = vlk::detail::MakeFactoryTable(1);
			table[IVelkorRenderer2D::EngineSlot] = &Make<IVelkorRenderer2D, RecordingRenderer2D>;
			table[IVelkorShader::EngineSlot] = &Make<IVelkorShader, FakeShader>;
			table[IVelkorTexture::EngineSlot] = &Make<IVelkorTexture, FakeTexture>;
			table[IVelkorRenderer::EngineSlot] = &Make<IVelkorRenderer, FakeRenderer>;
			table[IVelkorAssetMonitor::EngineSlot] = &Make<IVelkorAssetMonitor, CountingAssetMonitor>;
			table[IVelkorCursor::EngineSlot] = &Make<IVelkorCursor, FakeCursor>;
			table[IVelkorKeyboard::EngineSlot] = &Make<IVelkorKeyboard, FakeKeyboard>;
			table[IVelkorMouse::EngineSlot] = &Make<IVelkorMouse, FakeMouse>;
			table[IVelkorWindow::EngineSlot] = &Make<IVelkorWindow, FakeWindow>;
			if (adjust)
			{
				adjust(table);
			}
			m_engine = std::make_unique<VelkorEngine>(table);
			detail::g_sceneClockNanosec = 1'000'000'000;
			static_cast<CScene*>(m_engine->get<IVelkorScene>())->setClockFunction(&detail::SceneClock);
			vlk::detail::InitializeEngine();
		}

		SceneTestEngine(const SceneTestEngine&) = delete;
		SceneTestEngine& operator=(const SceneTestEngine&) = delete;

		~SceneTestEngine()
		{
			m_engine.reset();
			Tarnwick::WindowManager::GetInstance() = Tarnwick::WindowManager{};
			std::error_code error;
			std::filesystem::current_path(m_previousFolder, error);
		}

		/// Ends the frame: the clock moves on by `nanosec`, then System::Update runs (the next frame's delta time).
		bool endFrame(const std::uint64_t nanosec = FrameNanosec)
		{
			detail::g_sceneClockNanosec += nanosec;
			return System::Update();
		}

		/// The scene size the renderer reports (Scene::Size and everything made of it).
		void setSceneSize(const Point size) { renderer().sceneSize = size; }

		[[nodiscard]] const std::string& folder() const { return m_folder.path(); }

		[[nodiscard]] RecordingRenderer2D& renderer2D() const
		{
			return static_cast<RecordingRenderer2D&>(*m_engine->get<IVelkorRenderer2D>());
		}

		[[nodiscard]] FakeRenderer& renderer() const
		{
			return static_cast<FakeRenderer&>(*m_engine->get<IVelkorRenderer>());
		}

		[[nodiscard]] FakeTexture& textures() const
		{
			return static_cast<FakeTexture&>(*m_engine->get<IVelkorTexture>());
		}

		[[nodiscard]] FakeWindow& window() const { return static_cast<FakeWindow&>(*m_engine->get<IVelkorWindow>()); }

		[[nodiscard]] FakeCursor& cursor() const { return static_cast<FakeCursor&>(*m_engine->get<IVelkorCursor>()); }

		[[nodiscard]] FakeKeyboard& keyboard() const
		{
			return static_cast<FakeKeyboard&>(*m_engine->get<IVelkorKeyboard>());
		}

		[[nodiscard]] FakeMouse& mouse() const { return static_cast<FakeMouse&>(*m_engine->get<IVelkorMouse>()); }

		/// The recorded 2D calls of one slot since the last clearCalls.
		[[nodiscard]] std::vector<RenderCall> callsOf(const int slot) const { return renderer2D().callsOf(slot); }

		void clearCalls() const { renderer2D().calls.clear(); }

	private:
		TempFolder m_folder;

		std::filesystem::path m_previousFolder;

		std::unique_ptr<VelkorEngine> m_engine;

		template <class Interface, class Component>
		static IVelkorComponent* Make()
		{
			return static_cast<Interface*>(new Component);
		}
	};

	/// Slots of the recorded 2D calls the scene tests look at.
	namespace slot
	{
		/// addRect with one colour: rect x, y, w, h, colour r, g, b, a.
		inline constexpr int FilledRect = 8;

		/// addTexturedRect with one colour: rect x, y, w, h, uv (4), colour (4); the texture ID aside.
		inline constexpr int TexturedRect = 32;

		/// setLocalTransform: the six matrix elements.
		inline constexpr int SetLocalTransform = 63;

		/// setCameraTransform: the six matrix elements.
		inline constexpr int SetCameraTransform = 64;
	}
}

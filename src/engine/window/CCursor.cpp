// The cursor component between the two threads. The main thread reads the pointer on the pump's publishing passes,
// keeps a second of moves, and shows the cursor the engine thread published; the engine thread's `update` turns the
// pointer into client, scene and screen positions and publishes the cursor requested this frame. Making cursors,
// warping the pointer and clipping it go through the main-thread call queue.
#include "engine/window/CCursor.hpp"
#include <algorithm>
#include <SDL.h>
#include "engine/core/ClockSource.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/component/EngineComponents.hpp"
#include "engine/image/Image.hpp"
#include "engine/input/IVelkorMouse.hpp"
#include "engine/input/MainThreadCall.hpp"
#include "engine/render/IVelkorRenderer.hpp"
#include "engine/window/IVelkorWindow.hpp"
#include "engine/window/PointerQuery.hpp"
#include "engine/window/WindowEventTranslator.hpp"

namespace vlk
{
	namespace
	{
		constexpr std::array<SDL_SystemCursor, 10> SystemCursors = { SDL_SYSTEM_CURSOR_ARROW, SDL_SYSTEM_CURSOR_IBEAM,
			SDL_SYSTEM_CURSOR_CROSSHAIR, SDL_SYSTEM_CURSOR_HAND, SDL_SYSTEM_CURSOR_NO, SDL_SYSTEM_CURSOR_SIZENS,
			SDL_SYSTEM_CURSOR_SIZEWE, SDL_SYSTEM_CURSOR_SIZENWSE, SDL_SYSTEM_CURSOR_SIZENESW,
			SDL_SYSTEM_CURSOR_SIZEALL };

		constexpr CCursor::CursorID FirstCustomID = 11;

		[[nodiscard]] Point Truncated(const Float2 p) noexcept
		{
			return Vec2{ p }.asPoint();
		}
	}

	CCursor::CCursor()
	{
		m_history.push_back(CursorMove{ Time::GetMicrosec(), Point{ 0, 0 } });
	}

	CCursor::~CCursor()
	{
		detail::RunInputCallOnMainThread([this] {
			for (SDL_Cursor*& cursor : m_systemCursors)
			{
				if (cursor)
				{
					SDL_FreeCursor(cursor);
					cursor = nullptr;
				}
			}
			for (SDL_Cursor* cursor : m_customCursors)
			{
				if (cursor)
				{
					SDL_FreeCursor(cursor);
				}
			}
			m_customCursors.clear();
		});
	}

	void CCursor::init()
	{
		detail::RunInputCallOnMainThread([this] {
			// Without a video driver SDL makes no cursors; the shapes then change nothing.
			if (SDL_WasInit(SDL_INIT_VIDEO) != 0)
			{
				for (std::size_t i = 0; i < SystemCursors.size(); ++i)
				{
					m_systemCursors[i] = SDL_CreateSystemCursor(SystemCursors[i]);
				}
			}
			if (SDL_Window* window = MainWindow())
			{
				readPointer(window);
			}
		});

		Point screen;
		Point origin;
		{
			std::lock_guard lock{ m_mutex };
			screen = m_pointerScreen;
			origin = m_clientOrigin;
			m_history.push_back(CursorMove{ now(), (screen - origin) });
		}

		const bool hasEngine = detail::EngineAvailable();
		if (hasEngine)
		{
			if (const PrimaryTouch touch = detail::EngineComponent<IVelkorMouse>()->getPrimaryTouch(); touch.touchDown)
			{
				screen = touch.position;
			}
		}
		const double scaling = hasEngine ? detail::EngineComponent<IVelkorWindow>()->getState().scaling : 1.0;
		const Point client = screen - origin;

		m_state.previousClient = m_state.client;
		m_state.client = client;
		m_state.clientDelta = m_state.client - m_state.previousClient;
		m_state.previousSceneF = m_state.sceneF;
		m_state.sceneF = Vec2{ client } / scaling;
		m_state.sceneDeltaF = m_state.sceneF - m_state.previousSceneF;
		m_state.previousScene = m_state.scene;
		m_state.scene = m_state.sceneF.asPoint();
		m_state.sceneDelta = m_state.scene - m_state.previousScene;
		m_state.previousScreen = m_state.screen;
		m_state.screen = screen;
		m_state.screenDelta = m_state.screen - m_state.previousScreen;

		m_applied = m_default = m_requested = static_cast<CursorID>(CursorStyle::Arrow);
		m_published.store(m_applied, std::memory_order_release);
		detail::RequestCursorApply();
	}

	// The scene position is the client position through the inverse of local x camera x screen, where the screen
	// factor is the letterbox placement read from the renderer each frame, so that the pointer maps into the scene
	// as soon as the window's size changes. A pointer at rest under unchanged transforms leaves the state as it is.
	// A style request lasts one frame: the next update falls back to the default unless it is asked for again.
	void CCursor::update()
	{
		Point screen;
		Point origin;
		{
			std::lock_guard lock{ m_mutex };
			// The last record always stays: with one (the pointer at rest) there is nothing to drop, nor a clock to
			// read.
			if (m_history.size() > 1)
			{
				const uint64 time = now();
				const auto old = std::find_if(m_history.begin(), m_history.end(),
					[time](const CursorMove& move) { return (time - move.time) < HistoryMicrosec; });
				m_history.erase(m_history.begin(), std::min(old, m_history.end() - 1));
			}
			screen = m_pointerScreen;
			origin = m_clientOrigin;
		}

		bool transformsChanged = false;
		const bool hasEngine = detail::EngineAvailable();
		if (hasEngine)
		{
			const LetterboxComposition letterbox = detail::EngineComponent<IVelkorRenderer>()->getLetterboxComposition();
			const Mat3x2 screenTransform{ letterbox.scale, 0.0f, 0.0f, letterbox.scale,
				static_cast<float>(letterbox.sceneRect.x), static_cast<float>(letterbox.sceneRect.y) };
			// The product and its inverse change only with the letterbox (the other factors recompute when set).
			if (screenTransform != m_screen)
			{
				m_screen = screenTransform;
				recomputeTransforms();
				transformsChanged = true;
			}

			// The touch's lock is taken only while a touch is down.
			if (const IVelkorMouse* mouse = detail::EngineComponent<IVelkorMouse>(); mouse->isTouching())
			{
				if (const PrimaryTouch touch = mouse->getPrimaryTouch(); touch.touchDown)
				{
					screen = touch.position;
				}
			}
		}

		const Point client = screen - origin;
		// A pointer at rest for a second frame, under the same transforms, gives the same state again (the scene
		// position always follows the client position and the transforms, which recompute it when they are set).
		const bool atRest = !transformsChanged && (client == m_state.client) &&
			(m_state.previousClient == m_state.client) && (screen == m_state.screen) &&
			(m_state.previousScreen == m_state.screen) && (m_state.previousSceneF == m_state.sceneF) &&
			(m_state.previousScene == m_state.scene);
		if (!atRest)
		{
			m_state.previousClient = m_state.client;
			m_state.client = client;
			m_state.clientDelta = m_state.client - m_state.previousClient;
			m_state.previousScreen = m_state.screen;
			m_state.screen = screen;
			m_state.screenDelta = m_state.screen - m_state.previousScreen;
			m_state.previousSceneF = m_state.sceneF;
			m_state.previousScene = m_state.scene;
			m_state.sceneF = toScene(client);
			m_state.scene = m_state.sceneF.asPoint();
			m_state.sceneDeltaF = m_state.sceneF - m_state.previousSceneF;
			m_state.sceneDelta = m_state.scene - m_state.previousScene;
		}

		// A request lasts one frame; the main thread shows what is published after its next pass.
		m_applied = m_requested;
		if (m_published.exchange(m_applied, std::memory_order_acq_rel) != m_applied)
		{
			detail::RequestCursorApply();
		}
		m_requested = m_default;
	}

	void CCursor::SetPos(const Point& pos)
	{
		const Point client = Truncated(m_combined.transformPoint(Float2{ pos }));
		detail::RunInputCallOnMainThread([this, client] {
			SDL_Window* window = MainWindow();
			if (!window)
			{
				return;
			}
			SDL_WarpMouseInWindow(window, client.x, client.y);
			int32 x = 0;
			int32 y = 0;
			SDL_GetWindowPosition(window, &x, &y);
			// The warp reaches the server later than this pass; publish where the pointer goes.
			setPointer(Point{ x, y } + client, Point{ x, y });
		});
		update();
	}

	void CCursor::setLocalTransform(const Mat3x2& matrix)
	{
		setTransform(m_local, matrix);
	}

	void CCursor::setCameraTransform(const Mat3x2& matrix)
	{
		setTransform(m_camera, matrix);
	}

	void CCursor::setScreenTransform(const Mat3x2& matrix)
	{
		setTransform(m_screen, matrix);
	}

	void CCursor::ClipToWindow(const bool on)
	{
		if (on == m_clipped)
		{
			return;
		}
		m_clipped = on;
		detail::RunInputCallOnMainThread([this, on] {
			m_mainClip = on;
			applyClip(MainWindow());
		});
	}

	void CCursor::SetDefaultStyle(const CursorStyle style)
	{
		if (style <= CursorStyle::Hidden)
		{
			m_default = static_cast<CursorID>(style);
		}
	}

	void CCursor::requestCustomStyle(const StringView name)
	{
		for (const auto& [registered, id] : m_customNames)
		{
			if (StringView{ registered } == name)
			{
				m_requested = id;
				return;
			}
		}
	}

	void CCursor::RequestStyle(const CursorStyle style)
	{
		if (style <= CursorStyle::Hidden)
		{
			m_requested = static_cast<CursorID>(style);
		}
	}

	bool CCursor::registerCursor(const StringView name, const Image& image, const Point& hotSpot)
	{
		const bool known = std::any_of(m_customNames.begin(), m_customNames.end(),
			[name](const auto& entry) { return StringView{ entry.first } == name; });
		if (known || image.isEmpty() || (hotSpot.x < 0) || (hotSpot.y < 0) || (hotSpot.x >= image.width()) ||
			(hotSpot.y >= image.height()))
		{
			return false;
		}

		CursorID id = -1;
		detail::RunInputCallOnMainThread([this, &image, hotSpot, &id] {
			// The surface only borrows the pixels; the cursor keeps its own copy.
			SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8*>(image.dataAsUint8()),
				image.width(), image.height(), 32, static_cast<int>(image.stride()), SDL_PIXELFORMAT_RGBA32);
			if (!surface)
			{
				return;
			}
			SDL_Cursor* cursor = SDL_CreateColorCursor(surface, hotSpot.x, hotSpot.y);
			SDL_FreeSurface(surface);
			if (!cursor)
			{
				return;
			}
			m_customCursors.push_back(cursor);
			id = FirstCustomID + static_cast<CursorID>(m_customCursors.size() - 1);
		});
		if (id < 0)
		{
			return false;
		}
		m_customNames.emplace_back(String{ name }, id);
		return true;
	}

	void CCursor::onMouseMove(const Point& clientPos)
	{
		const uint64 time = now();
		std::lock_guard lock{ m_mutex };
		if (m_history.isEmpty() || (m_history.back().client != clientPos))
		{
			m_history.push_back(CursorMove{ time, clientPos });
		}
	}

	void CCursor::applyCursor()
	{
		const CursorID id = m_published.load(std::memory_order_acquire);
		if (id == m_mainApplied.load(std::memory_order_relaxed))
		{
			return;
		}
		if (id == HiddenID)
		{
			SDL_ShowCursor(SDL_DISABLE);
			m_mainHidden = true;
		}
		else
		{
			SDL_Cursor* cursor = (id < HiddenID) ? m_systemCursors[static_cast<std::size_t>(id)]
												 : m_customCursors[static_cast<std::size_t>(id - FirstCustomID)];
			if (cursor)
			{
				SDL_SetCursor(cursor);
			}
			if (m_mainHidden)
			{
				SDL_ShowCursor(SDL_ENABLE);
				m_mainHidden = false;
			}
		}
		m_mainApplied.store(id, std::memory_order_release);
	}

	void CCursor::publishMainThreadState()
	{
		SDL_Window* window = MainWindow();
		if (!window)
		{
			return;
		}
		readPointer(window);
		if (m_mainClip)
		{
			// Cheaper than a call per frame: only when the client area moved or changed size.
			applyClip(window);
		}
	}

	void CCursor::setPointer(const Point& screen, const Point& clientOrigin)
	{
		std::lock_guard lock{ m_mutex };
		m_pointerScreen = screen;
		m_clientOrigin = clientOrigin;
	}

	Array<CursorMove> CCursor::getHistory() const
	{
		std::lock_guard lock{ m_mutex };
		return m_history;
	}

	uint64 CCursor::now() const
	{
		return m_clock ? static_cast<uint64>(m_clock->getMicrosec()) : Time::GetMicrosec();
	}

	SDL_Window* CCursor::MainWindow()
	{
		const bool hasEngine = detail::EngineAvailable();
		return hasEngine ? static_cast<SDL_Window*>(detail::EngineComponent<IVelkorWindow>()->getHandle()) : nullptr;
	}

	void CCursor::applyClip(SDL_Window* window)
	{
		if (!window)
		{
			return;
		}
		if (!m_mainClip)
		{
			SDL_SetWindowMouseRect(window, nullptr);
			m_mainClipRect = {};
			return;
		}
		std::array<int32, 4> rect{};
		SDL_GetWindowPosition(window, &rect[0], &rect[1]);
		SDL_GetWindowSize(window, &rect[2], &rect[3]);
		if (rect == m_mainClipRect)
		{
			return;
		}
		m_mainClipRect = rect;
		const SDL_Rect area{ 0, 0, rect[2], rect[3] };
		SDL_SetWindowMouseRect(window, &area);
	}

	void CCursor::readPointer(SDL_Window* window)
	{
		const detail::PointerPlace place = detail::QueryPointer(window);
		setPointer(place.screen, place.clientOrigin);
	}

	void CCursor::setTransform(Mat3x2& stored, const Mat3x2& matrix)
	{
		if (matrix != stored)
		{
			stored = matrix;
			recomputeTransforms();
			refreshScenePositions();
		}
	}

	void CCursor::recomputeTransforms()
	{
		m_combined = m_local * m_camera * m_screen;
		m_inverse = detail::InverseOrFallback(m_combined, m_inverse);
	}

	void CCursor::refreshScenePositions()
	{
		m_state.previousSceneF = toScene(m_state.previousClient);
		m_state.sceneF = toScene(m_state.client);
		m_state.sceneDeltaF = m_state.sceneF - m_state.previousSceneF;
		m_state.previousScene = m_state.previousSceneF.asPoint();
		m_state.scene = m_state.sceneF.asPoint();
		m_state.sceneDelta = m_state.scene - m_state.previousScene;
	}

	Vec2 CCursor::toScene(const Point& client) const
	{
		return m_inverse.transformPoint(Float2{ client });
	}

	namespace detail
	{
		Mat3x2 InverseOrFallback(const Mat3x2& m, const Mat3x2& fallback) noexcept
		{
			const float det = (m._11 * m._22) - (m._12 * m._21);
			if (!(det != 0.0f) || !std::isfinite(det))
			{
				return fallback;
			}
			const float r = 1.0f / det;
			const float i11 = m._22 * r;
			const float i12 = -m._12 * r;
			const float i21 = -m._21 * r;
			const float i22 = m._11 * r;
			return Mat3x2{ i11, i12, i21, i22, -((m._31 * i11) + (m._32 * i21)), -((m._31 * i12) + (m._32 * i22)) };
		}
	}
}

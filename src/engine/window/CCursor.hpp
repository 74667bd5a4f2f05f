// velkor: internal
#pragma once
#include <array>
#include <atomic>
#include <mutex>
#include <utility>
#include "engine/core/Array.hpp"
#include "engine/window/IVelkorCursor.hpp"
#include "engine/text/String.hpp"

struct SDL_Cursor;
struct SDL_Window;

namespace vlk
{
	class IClockSource;

	/// One recorded pointer move.
	struct CursorMove
	{
		/// Microseconds on the engine clock.
		uint64 time = 0;

		Point client{ 0, 0 };
	};

	/// The cursor over SDL. The main thread publishes the pointer's screen position and the client origin on the
	/// passes that publish the pointer (after events, and every PointerPollPasses passes while the pointer is outside
	/// the window) and shows the cursor that `update` chose; moving, clipping and making cursors go through the call
	/// queue.
	class CCursor : public IVelkorCursor
	{
	public:
		/// The cursor a request or the main thread names: 0-10 the styles (10 hidden), 11 and up the custom ones.
		using CursorID = int32;

		static constexpr CursorID HiddenID = static_cast<CursorID>(CursorStyle::Hidden);

		/// Moves older than this leave the history (the last one stays).
		static constexpr uint64 HistoryMicrosec = 1000000;

		CCursor();

		/// Frees the cursors on the main thread.
		~CCursor() override;

		void init() override;

		void update() override;

		[[nodiscard]] const CursorState& getState() const override { return m_state; }

		void SetPos(const Point& pos) override;

		[[nodiscard]] const Mat3x2& getLocalTransform() const override { return m_local; }

		[[nodiscard]] const Mat3x2& getCameraTransform() const override { return m_camera; }

		[[nodiscard]] const Mat3x2& getScreenTransform() const override { return m_screen; }

		void setLocalTransform(const Mat3x2& matrix) override;

		void setCameraTransform(const Mat3x2& matrix) override;

		void setScreenTransform(const Mat3x2& matrix) override;

		[[nodiscard]] bool IsClippedToWindow() const override { return m_clipped; }

		void ClipToWindow(bool on) override;

		void SetDefaultStyle(CursorStyle style) override;

		void requestCustomStyle(StringView name) override;

		void RequestStyle(CursorStyle style) override;

		bool registerCursor(StringView name, const Image& image, const Point& hotSpot) override;

		void onMouseMove(const Point& clientPos) override;

		void applyCursor() override;

		void publishMainThreadState() override;

		/// Main thread: the pointer's screen position and the client area's origin on the screen.
		void setPointer(const Point& screen, const Point& clientOrigin);

		/// A copy of the move history.
		[[nodiscard]] Array<CursorMove> getHistory() const;

		/// The cursor the main thread shows now; -1 before the first.
		[[nodiscard]] CursorID appliedByMainThread() const noexcept
		{
			return m_mainApplied.load(std::memory_order_acquire);
		}

		/// The history's clock (the engine's when null); set before use.
		void setClock(IClockSource* clock) noexcept { m_clock = clock; }

	private:
		IClockSource* m_clock = nullptr;

		// Shared with the main thread, under m_mutex.
		mutable std::mutex m_mutex;

		Array<CursorMove> m_history;

		Point m_pointerScreen{ 0, 0 };

		Point m_clientOrigin{ 0, 0 };

		// Engine thread.
		CursorState m_state;

		Mat3x2 m_local = Mat3x2::Identity();
		Mat3x2 m_camera = Mat3x2::Identity();
		Mat3x2 m_screen = Mat3x2::Identity();
		Mat3x2 m_combined = Mat3x2::Identity();
		Mat3x2 m_inverse = Mat3x2::Identity();

		bool m_clipped = false;

		CursorID m_applied = 0;

		CursorID m_default = 0;

		CursorID m_requested = 0;

		/// Registered names and their cursors.
		Array<std::pair<String, CursorID>> m_customNames;

		/// The cursor `update` chose, for the main thread.
		std::atomic<CursorID> m_published{ 0 };

		std::atomic<CursorID> m_mainApplied{ -1 };

		// Main thread only.
		std::array<SDL_Cursor*, 10> m_systemCursors{};

		/// By CursorID - 11.
		Array<SDL_Cursor*> m_customCursors;

		bool m_mainHidden = false;

		bool m_mainClip = false;

		/// The client rectangle the clip was applied to, to apply it again when the window moves or resizes.
		std::array<int32, 4> m_mainClipRect{};

		[[nodiscard]] uint64 now() const;

		[[nodiscard]] static SDL_Window* MainWindow();

		/// Main thread.
		void applyClip(SDL_Window* window);

		/// Main thread: publishes the pointer position of the window.
		void readPointer(SDL_Window* window);

		/// Stores a changed transform and moves the scene positions with it.
		void setTransform(Mat3x2& stored, const Mat3x2& matrix);

		void recomputeTransforms();

		/// Recomputes the scene positions from the stored client positions.
		void refreshScenePositions();

		[[nodiscard]] Vec2 toScene(const Point& client) const;
	};

	namespace detail
	{
		/// The inverse of an affine transform; `fallback` when it has none.
		[[nodiscard]] Mat3x2 InverseOrFallback(const Mat3x2& m, const Mat3x2& fallback) noexcept;
	}
}

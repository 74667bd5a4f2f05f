// The window, the cursor and the renderer settings the script reaches: WindowStyle, Window, CursorStyle, Cursor,
// Graphics and Graphics2D.
#include <angelscript.h>
#include "engine/core/component/EngineComponents.hpp"
#include "engine/input/Cursor.hpp"
#include "engine/input/CursorStyle.hpp"
#include "engine/render/2d/Graphics2D.hpp"
#include "engine/render/IVelkorRenderer.hpp"
#include "engine/window/Monitor.hpp"
#include "engine/window/Window.hpp"

using namespace AngelScript;

namespace vlk::detail
{
	namespace
	{
		alignas(8) const Point g_defaultClientSize = Window::DefaultClientSize;

		// Scripts pass enums as 32-bit values, which may lie outside the lists: those are ignored, so that no
		// 8-bit engine field holds a value no table knows.
		void SetStyle(const int32 style)
		{
			if ((0 <= style) && (style <= static_cast<int32>(WindowStyle::Frameless)))
			{
				Window::SetStyle(static_cast<WindowStyle>(style));
			}
		}

		int32 GetStyle() { return static_cast<int32>(Window::GetStyle()); }

		void SetPosPoint(const Point& pos) { Window::SetPos(pos); }

		void SetPosXY(const int32 x, const int32 y) { Window::SetPos(x, y); }

		// Resize is ResizeVirtual under another name.
		bool ResizeVirtualPoint(const Point size, const bool centering) { return Window::ResizeVirtual(size, centering); }

		bool ResizeVirtualXY(const int32 width, const int32 height, const bool centering)
		{
			return Window::ResizeVirtual(width, height, centering);
		}

		bool ResizeActualPoint(const Point size, const bool centering) { return Window::ResizeActual(size, centering); }

		bool ResizeActualXY(const int32 width, const int32 height, const bool centering)
		{
			return Window::ResizeActual(width, height, centering);
		}

		void SetMinimumFrameBufferSize(const Point size) { Window::SetMinimumFrameBufferSize(size); }

		void SetFullscreen(const bool fullscreen, const std::size_t monitorIndex)
		{
			Window::SetFullscreen(fullscreen, monitorIndex);
		}

		void SetDefaultStyle(const int32 style) { Cursor::SetDefaultStyle(static_cast<CursorStyle>(style)); }

		/// The engine ignores styles past Hidden; values that do not fit in 8 bits must not wrap into the list.
		void RequestStyle(const int32 style)
		{
			if ((0 <= style) && (style <= 0xFF))
			{
				Cursor::RequestStyle(static_cast<CursorStyle>(style));
			}
		}

		void SetDefaultStyleChecked(const int32 style)
		{
			if ((0 <= style) && (style <= 0xFF))
			{
				SetDefaultStyle(style);
			}
		}

		void CursorSetPosXY(const int32 x, const int32 y) { Cursor::SetPos(x, y); }

		void CursorSetPosPoint(const Point pos) { Cursor::SetPos(pos); }

		void SetVSyncEnabled(const bool enabled)
		{
			if (IVelkorRenderer* renderer = VELKOR_ENGINE(Renderer))
			{
				renderer->SetVSyncEnabled(enabled);
			}
		}

		bool IsVSyncEnabled()
		{
			const IVelkorRenderer* renderer = VELKOR_ENGINE(Renderer);
			return renderer && renderer->IsVSyncEnabled();
		}

		void SetScissorRect(const Rect& rect) { Graphics2D::SetScissorRect(rect); }
	}
}

#include "window.inc"
#include "graphics.inc"

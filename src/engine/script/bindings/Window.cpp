// The window, the cursor and the renderer settings the script reaches: WindowStyle, Window, CursorStyle, Cursor,
// Graphics and Graphics2D.
#include <angelscript.h>
#include "engine/core/component/EngineComponents.hpp"
#include "engine/input/Cursor.hpp"
#include "engine/input/CursorStyle.hpp"
#include "engine/render/2d/Graphics2D.hpp"
#include "engine/render/IVelkorRenderer.hpp"
#include "engine/window/Window.hpp"

using namespace AngelScript;

namespace vlk::detail
{
	namespace
	{
		// The script property holds the address of this object and not a copy, so it must stay at
		// namespace scope and outlive the script engine.
		alignas(8) const Point g_defaultClientSize = Window::DefaultClientSize;

		// RegisterGlobalProperty takes a plain void pointer, so the const is cast away here. The
		// const in the script declaration is then what keeps scripts from writing to a constant
		// object.
		void* Address(const void* constant) noexcept { return const_cast<void*>(constant); }

		// Scripts pass enums as 32-bit values, which may lie outside the lists: those are ignored, so that no
		// 8-bit engine field holds a value no table knows.
		void SetStyle(const int32 style)
		{
			// The test runs on the full 32-bit value, before the cast can narrow it. With
			// Frameless at 2, a style of 258 would otherwise become 2 in 8 bits and pass as
			// Frameless.
			if ((0 <= style) && (style <= static_cast<int32>(WindowStyle::Frameless)))
			{
				Window::SetStyle(static_cast<WindowStyle>(style));
			}
		}

		// Widened because the script engine reads a 32-bit enum result; an 8-bit return would
		// leave the upper bits undefined.
		int32 GetStyle() { return static_cast<int32>(Window::GetStyle()); }

		// Window::SetPos is overloaded and asFUNCTION cannot choose between overloads, so each
		// form gets a wrapper with a name of its own. The parameters must match the registered
		// declaration, here a reference for "const Point& in".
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

		// Point comes by value because the script declaration says so. A reference here would take
		// the value's bytes for an address.
		void SetMinimumFrameBufferSize(const Point size) { Window::SetMinimumFrameBufferSize(size); }

		void SetFullscreen(const bool fullscreen, const std::size_t monitorIndex)
		{
			Window::SetFullscreen(fullscreen, monitorIndex);
		}

		// Casts without a range test. Scripts reach it only through SetDefaultStyleChecked.
		void SetDefaultStyle(const int32 style) { Cursor::SetDefaultStyle(static_cast<CursorStyle>(style)); }

		/// The engine ignores styles past Hidden; values that do not fit in 8 bits must not wrap into the list.
		void RequestStyle(const int32 style)
		{
			// 266 would narrow to 10, which is Hidden, so it is dropped here. 11 keeps its value
			// through the cast and is left to the engine.
			if ((0 <= style) && (style <= 0xFF))
			{
				Cursor::RequestStyle(static_cast<CursorStyle>(style));
			}
		}

		// Guards SetDefaultStyle with the same 8-bit range: -1 and 256 change nothing, while 0 to
		// 255 reach the cast intact.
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
			// With no renderer the request is dropped, not kept for one that is created later.
			if (IVelkorRenderer* renderer = VELKOR_ENGINE(Renderer))
			{
				renderer->SetVSyncEnabled(enabled);
			}
		}

		bool IsVSyncEnabled()
		{
			const IVelkorRenderer* renderer = VELKOR_ENGINE(Renderer);
			// False means either that vertical sync is off or that there is no renderer.
			return renderer && renderer->IsVSyncEnabled();
		}

		void SetScissorRect(const Rect& rect) { Graphics2D::SetScissorRect(rect); }
	}

	// Adds values only, so the enum type WindowStyle must already be registered. The numbers must
	// equal those of the engine's enum, because SetStyle and GetStyle cast straight between the
	// two.
	void RegisterWindowStyle(asIScriptEngine* engine)
	{
		engine->RegisterEnumValue("WindowStyle", "Fixed", 0);
		engine->RegisterEnumValue("WindowStyle", "Sizable", 1);
		engine->RegisterEnumValue("WindowStyle", "Frameless", 2);
	}

	void RegisterWindow(asIScriptEngine* engine)
	{
		// The default namespace is a state of the whole script engine: it applies to each
		// registration up to the reset at the end. Without that reset, whatever is registered next
		// would land in Window too.
		engine->SetDefaultNamespace("Window");
		// Static member functions have no this pointer, so they share the plain C calling
		// convention with the free wrappers above.
		const auto global = [engine](const char* declaration, const asSFuncPtr& function) {
			engine->RegisterGlobalFunction(declaration, function, asCALL_CDECL);
		};
		engine->RegisterGlobalProperty("const Point DefaultClientSize", Address(&g_defaultClientSize));
		global("void SetTitle(const String& in)", asFUNCTION(Window::SetTitle));
		global("const String& GetTitle()", asFUNCTION(Window::GetTitle));
		global("void SetStyle(WindowStyle)", asFUNCTION(SetStyle));
		global("WindowStyle GetStyle()", asFUNCTION(GetStyle));
		global("void SetPos(const Point& in)", asFUNCTION(SetPosPoint));
		global("void SetPos(int32, int32)", asFUNCTION(SetPosXY));
		global("Point GetPos()", asFUNCTION(Window::GetPos));
		global("void Centering()", asFUNCTION(Window::Centering));
		global("void Maximize()", asFUNCTION(Window::Maximize));
		global("void Restore()", asFUNCTION(Window::Restore));
		global("void Minimize()", asFUNCTION(Window::Minimize));
		// The default argument is script text, compiled where a script leaves it out, so
		// Centering::Yes has to be visible to scripts by then.
		global("bool Resize(Point, bool centering = Centering::Yes)", asFUNCTION(ResizeVirtualPoint));
		global("bool Resize(int32, int32, bool centering = Centering::Yes)", asFUNCTION(ResizeVirtualXY));
		global("bool ResizeVirtual(Point, bool centering = Centering::Yes)", asFUNCTION(ResizeVirtualPoint));
		global("bool ResizeVirtual(int32, int32, bool centering = Centering::Yes)", asFUNCTION(ResizeVirtualXY));
		global("bool ResizeActual(Point, bool centering = Centering::Yes)", asFUNCTION(ResizeActualPoint));
		global("bool ResizeActual(int32, int32, bool centering = Centering::Yes)", asFUNCTION(ResizeActualXY));
		global("void SetMinimumFrameBufferSize(Point)", asFUNCTION(SetMinimumFrameBufferSize));
		// The default is evaluated by the script at each call that omits it, which gives the
		// current monitor at that moment and not at registration.
		global("void SetFullscreen(bool, size_t monitorIndex = System::GetCurrentMonitorIndex())",
			asFUNCTION(SetFullscreen));
		global("void SetToggleFullscreenEnabled(bool enabled)", asFUNCTION(Window::SetToggleFullscreenEnabled));
		global("bool IsToggleFullscreenEnabled()", asFUNCTION(Window::IsToggleFullscreenEnabled));
		engine->SetDefaultNamespace("");
	}

	void RegisterCursorStyle(asIScriptEngine* engine)
	{
		// The position in this list is the enum value: Arrow is 0, Hand is 3 and Hidden is 10. An
		// insertion or a swap shifts the values that follow, and they must stay equal to the
		// engine's CursorStyle.
		constexpr const char* Names[] = { "Arrow", "IBeam", "Cross", "Hand", "NotAllowed", "ResizeUpDown",
			"ResizeLeftRight", "ResizeNWSE", "ResizeNESW", "ResizeAll", "Hidden" };
		int value = 0;
		for (const char* name : Names)
		{
			engine->RegisterEnumValue("CursorStyle", name, value++);
		}
		// A second name for the value of Arrow, which is also 0.
		engine->RegisterEnumValue("CursorStyle", "Default", 0);
	}

	void RegisterCursor(asIScriptEngine* engine)
	{
		engine->SetDefaultNamespace("Cursor");
		const auto global = [engine](const char* declaration, const asSFuncPtr& function) {
			engine->RegisterGlobalFunction(declaration, function, asCALL_CDECL);
		};
		global("Point Pos()", asFUNCTION(Cursor::Pos));
		global("Vec2 PosF()", asFUNCTION(Cursor::PosF));
		global("Point PreviousPos()", asFUNCTION(Cursor::PreviousPos));
		global("Vec2 PreviousPosF()", asFUNCTION(Cursor::PreviousPosF));
		global("Point Delta()", asFUNCTION(Cursor::Delta));
		global("Vec2 DeltaF()", asFUNCTION(Cursor::DeltaF));
		global("Point PosRaw()", asFUNCTION(Cursor::PosRaw));
		global("Point PreviousPosRaw()", asFUNCTION(Cursor::PreviousPosRaw));
		global("Point DeltaRaw()", asFUNCTION(Cursor::DeltaRaw));
		global("Point ScreenPos()", asFUNCTION(Cursor::ScreenPos));
		global("Point ScreenPreviousPos()", asFUNCTION(Cursor::ScreenPreviousPos));
		global("Point ScreenDelta()", asFUNCTION(Cursor::ScreenDelta));
		global("void SetPos(int32, int32)", asFUNCTION(CursorSetPosXY));
		global("void SetPos(Point)", asFUNCTION(CursorSetPosPoint));
		global("bool OnClientRect()", asFUNCTION(Cursor::OnClientRect));
		global("bool IsClippedToWindow()", asFUNCTION(Cursor::IsClippedToWindow));
		global("void ClipToWindow(bool)", asFUNCTION(Cursor::ClipToWindow));
		// Bound to the checked wrapper; binding SetDefaultStyle itself would let 256 wrap to 0,
		// the arrow.
		global("void SetDefaultStyle(CursorStyle style)", asFUNCTION(SetDefaultStyleChecked));
		global("void RequestStyle(CursorStyle style)", asFUNCTION(RequestStyle));
		engine->SetDefaultNamespace("");
	}

	// Both functions fetch the renderer anew at each call, so registration needs no renderer to
	// exist and a replaced one is picked up.
	void RegisterGraphics(asIScriptEngine* engine)
	{
		engine->SetDefaultNamespace("Graphics");
		engine->RegisterGlobalFunction("void SetVSyncEnabled(bool)", asFUNCTION(SetVSyncEnabled), asCALL_CDECL);
		engine->RegisterGlobalFunction("bool IsVSyncEnabled()", asFUNCTION(IsVSyncEnabled), asCALL_CDECL);
		engine->SetDefaultNamespace("");
	}

	void RegisterGraphics2D(asIScriptEngine* engine)
	{
		engine->SetDefaultNamespace("Graphics2D");
		const auto global = [engine](const char* declaration, const asSFuncPtr& function) {
			engine->RegisterGlobalFunction(declaration, function, asCALL_CDECL);
		};
		// For results by value, the flags under which Float4 was registered decide whether the
		// script engine expects them in registers or in memory, so they must describe the native
		// type.
		global("Float4 GetColorMul()", asFUNCTION(Graphics2D::GetColorMul));
		global("Float4 GetColorAdd()", asFUNCTION(Graphics2D::GetColorAdd));
		global("void SetScissorRect(const Rect& in)", asFUNCTION(SetScissorRect));
		global("Rect GetScissorRect()", asFUNCTION(Graphics2D::GetScissorRect));
		// Returned by reference: the script reads the engine's own matrix, and gets a copy only
		// when it assigns the result to a variable.
		global("const Mat3x2& GetLocalTransform()", asFUNCTION(Graphics2D::GetLocalTransform));
		global("const Mat3x2& GetCameraTransform()", asFUNCTION(Graphics2D::GetCameraTransform));
		global("float GetMaxScaling()", asFUNCTION(Graphics2D::GetMaxScaling));
		global("Point GetRenderTargetSize()", asFUNCTION(Graphics2D::GetRenderTargetSize));
		global("void Flush()", asFUNCTION(Graphics2D::Flush));
		engine->SetDefaultNamespace("");
	}
}

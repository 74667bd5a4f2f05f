// The print overlay from scripts: `Print << a << b;` collects one line in a counted buffer that writes it when its
// last handle goes; ClearPrint; PutText at a point, centred or by its top-left corner.
#include <angelscript.h>
#include <new>
#include <utility>
#include "engine/core/Anchor.hpp"
#include "engine/core/component/EngineComponents.hpp"
#include "engine/font/IVelkorPrint.hpp"
#include "engine/font/Print.hpp"
#include "engine/font/PutText.hpp"
#include "engine/script/FormatScriptValues.hpp"
#include "engine/script/detail/ScriptTagTypes.hpp"

using namespace AngelScript;

namespace vlk::detail
{
	namespace
	{
		/// The buffer owns its text: it is written when the count reaches 0, also when the context that made it
		/// has gone (a stored handle released from C++).
		class ScriptPrintBuffer
		{
		public:
			explicit ScriptPrintBuffer(String text) noexcept
				: m_text{ std::move(text) }
			{}

			void addRef() noexcept { ++m_count; }

			// The line is written by the last release, so a script that stores the handle delays
			// its output. The count is a plain integer, so handles must not be changed from two
			// threads at once.
			void release()
			{
				if (--m_count == 0)
				{
					// Without a print component the line is dropped, but the buffer is still freed
					// below.
					if (IVelkorPrint* print = VELKOR_ENGINE(Print))
					{
						print->writeln(m_text);
					}
					// Must come after the write, which reads m_text; nothing may touch the object
					// afterwards.
					delete this;
				}
			}

			// Returns the same buffer by reference, so a chain keeps adding to one line without
			// changing the count.
			ScriptPrintBuffer& appendText(const String& text)
			{
				m_text.append(text);
				return *this;
			}

			// A ?&in parameter arrives as an address and a type id. Their own addresses serve as
			// arrays of length 1 for the formatter.
			ScriptPrintBuffer& appendValue(const void* address, const int typeId)
			{
				m_text.append(FormatScriptValues(&address, &typeId, 1));
				return *this;
			}

		private:
			String m_text;

			// Starts at 1 for the handle that the creating function returns. In Print << a << b
			// the first insertion creates the buffer, the second appends, and the end of the
			// statement brings the count to 0.
			int32 m_count = 1;
		};

		// A buffer made this way and never added to still writes an empty line when it is
		// released.
		ScriptPrintBuffer* NewBuffer() { return new ScriptPrintBuffer{ String{} }; }

		// The tag is the Print object, passed last by the calling convention; it holds nothing the
		// line needs.
		ScriptPrintBuffer* StartWithText(const String& text, const PrintTag*) { return new ScriptPrintBuffer{ text }; }

		ScriptPrintBuffer* StartWithValue(const void* address, const int typeId, const PrintTag*)
		{
			return new ScriptPrintBuffer{ FormatScriptValues(&address, &typeId, 1) };
		}

		// Gives the script's Print an address to register. The engine keeps that address, so the
		// storage must outlive it.
		alignas(8) const PrintTag g_print[8] = {};

		// AngelScript takes a plain void pointer; the const in the script declaration keeps
		// scripts from writing through it.
		void* Address(const void* constant) noexcept { return const_cast<void*>(constant); }

		void PutTextXY(const String& text, const double x, const double y) { PutText(text, x, y); }

		void PutTextVec2(const String& text, const Vec2 pos) { PutText(text, pos); }

		// The script's argument type selects the anchor, and the position is rewrapped in the
		// engine's matching Arg type.
		void PutTextTopLeft(const String& text, const ArgTopLeftVec2 pos) { PutText(text, Arg::topLeft{ pos.value }); }

		void PutTextCenter(const String& text, const ArgCenterVec2 pos) { PutText(text, Arg::center{ pos.value }); }
	}

	void RegisterPrint(asIScriptEngine* engine)
	{
		engine->RegisterObjectBehaviour("PrintBuffer", asBEHAVE_FACTORY, "PrintBuffer@ f()", asFUNCTION(NewBuffer),
			asCALL_CDECL);
		engine->RegisterObjectBehaviour("PrintBuffer", asBEHAVE_ADDREF, "void f()",
			asMETHOD(ScriptPrintBuffer, addRef), asCALL_THISCALL);
		engine->RegisterObjectBehaviour("PrintBuffer", asBEHAVE_RELEASE, "void f()",
			asMETHOD(ScriptPrintBuffer, release), asCALL_THISCALL);
		// Text has its own overload, which appends the string directly; other types go through the
		// formatter.
		engine->RegisterObjectMethod("PrintBuffer", "PrintBuffer& opShl(const String&in text)",
			asMETHOD(ScriptPrintBuffer, appendText), asCALL_THISCALL);
		engine->RegisterObjectMethod("PrintBuffer", "PrintBuffer& opShl(const ?&in)",
			asMETHOD(ScriptPrintBuffer, appendValue), asCALL_THISCALL);
		engine->RegisterObjectMethod("Print_impl", "PrintBuffer@ opShl(const String&in text) const",
			asFUNCTION(StartWithText), asCALL_CDECL_OBJLAST);
		engine->RegisterObjectMethod("Print_impl", "PrintBuffer@ opShl(const ?&in) const", asFUNCTION(StartWithValue),
			asCALL_CDECL_OBJLAST);
		engine->RegisterGlobalProperty("const Print_impl Print", Address(g_print));
		engine->RegisterGlobalFunction("void ClearPrint()", asFUNCTION(ClearPrint), asCALL_CDECL);
	}

	void RegisterPutText(asIScriptEngine* engine)
	{
		engine->RegisterGlobalFunction("void PutText(const String& in, double, double)", asFUNCTION(PutTextXY),
			asCALL_CDECL);
		engine->RegisterGlobalFunction("void PutText(const String& in, Vec2)", asFUNCTION(PutTextVec2), asCALL_CDECL);
		engine->RegisterGlobalFunction("void PutText(const String& in, Arg::topLeft_Vec2)", asFUNCTION(PutTextTopLeft),
			asCALL_CDECL);
		engine->RegisterGlobalFunction("void PutText(const String& in, Arg::center_Vec2)", asFUNCTION(PutTextCenter),
			asCALL_CDECL);
	}
}

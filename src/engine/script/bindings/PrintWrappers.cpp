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
#include "engine/script/detail/ScriptLineBuffer.hpp"
#include "engine/script/detail/ScriptTagTypes.hpp"
#include "engine/script/detail/ValueMembers.hpp"

using namespace AngelScript;

namespace vlk::detail
{
	namespace
	{
		/// Writes the collected line to the print overlay.
		struct PrintLine
		{
			static void write(const String& text)
			{
				if (IVelkorPrint* print = VELKOR_ENGINE(Print))
				{
					print->writeln(text);
				}
			}
		};

		using ScriptPrintBuffer = ScriptLineBuffer<PrintLine>;

		ScriptPrintBuffer* NewBuffer() { return new ScriptPrintBuffer{ String{} }; }

		ScriptPrintBuffer* StartWithText(const String& text, const PrintTag*) { return new ScriptPrintBuffer{ text }; }

		ScriptPrintBuffer* StartWithValue(const void* address, const int typeId, const PrintTag*)
		{
			return new ScriptPrintBuffer{ FormatScriptValues(&address, &typeId, 1) };
		}

		alignas(8) const PrintTag g_print[8] = {};

		void PutTextXY(const String& text, const double x, const double y) { PutText(text, x, y); }

		void PutTextVec2(const String& text, const Vec2 pos) { PutText(text, pos); }

		void PutTextTopLeft(const String& text, const ArgTopLeftVec2 pos) { PutText(text, Arg::topLeft{ pos.value }); }

		void PutTextCenter(const String& text, const ArgCenterVec2 pos) { PutText(text, Arg::center{ pos.value }); }
	}
}

#include "print.inc"

// LineStyleParameters and LineStyle for scripts: construction and copy, the offset forms, the style queries and the
// named styles. Both types are a double and four bools (16 bytes); the System V ABI returns such a value in one SSE
// and one integer register, which the library's native calls cannot describe, so the two members that return
// LineStyleParameters by value go through the generic convention. Everything else is native.
#include <angelscript.h>
#include <cstddef>
#include "engine/geometry2d/LineStyle.hpp"
#include "engine/script/detail/BindingHelpers.hpp"
#include "engine/script/detail/GenericCall.hpp"
#include "engine/script/detail/ShapeRegistrar.hpp"

using namespace AngelScript;

namespace vlk::detail
{
	static_assert(sizeof(LineStyleParameters) == 16 && sizeof(LineStyle) == 16);

	namespace
	{
		[[nodiscard]] void* Address(const LineStyleParameters& constant) noexcept
		{
			return const_cast<LineStyleParameters*>(&constant);
		}
	}

	void RegisterLineStyleParameters(asIScriptEngine* engine)
	{
		const ShapeRegistrar m{ engine, "LineStyleParameters" };
		m.constructor("void f()", asFUNCTION(DefaultConstruct<LineStyleParameters>));
		m.constructor("void f(const LineStyleParameters& in)", asFUNCTION(CopyConstruct<LineStyleParameters>));
		m.destructor(asFUNCTION(Destruct<LineStyleParameters>));
		engine->RegisterObjectMethod(m.type, "LineStyleParameters opCall(double) const",
			WRAP_MFN_PR(LineStyleParameters, operator(), (double) const, LineStyleParameters), asCALL_GENERIC);
		engine->RegisterObjectMethod(m.type, "LineStyleParameters offset(double) const",
			WRAP_MFN_PR(LineStyleParameters, offset, (double) const, LineStyleParameters), asCALL_GENERIC);
	}

	void RegisterLineStyle(asIScriptEngine* engine)
	{
		const ShapeRegistrar m{ engine, "LineStyle" };
		m.constructor("void f()", asFUNCTION(DefaultConstruct<LineStyle>));
		m.constructor("void f(const LineStyle& in)", asFUNCTION(CopyConstruct<LineStyle>));
		// Not explicit: every LineStyle parameter takes a named style (LineStyle::RoundCap) as it is.
		m.constructor(
			"void f(const LineStyleParameters& in)", asFUNCTION((ConvertConstruct<LineStyle, LineStyleParameters>)));
		m.destructor(asFUNCTION(Destruct<LineStyle>));
		// Without it a LineStyle could not be assigned at all, nor declared from a named style's offset form
		// (`LineStyle s = LineStyle::RoundDot(2.5);`), which the library compiles as construction then assignment.
		m.method("LineStyle& opAssign(const LineStyle& in)",
			asMETHODPR(LineStyle, operator=, (const LineStyle&), LineStyle&));
		m.method("bool hasSquareCap() const", asMETHODPR(LineStyle, hasSquareCap, () const, bool));
		m.method("bool hasRoundCap() const", asMETHODPR(LineStyle, hasRoundCap, () const, bool));
		m.method("bool hasNoCap() const", asMETHODPR(LineStyle, hasNoCap, () const, bool));
		m.method("bool hasSquareDot() const", asMETHODPR(LineStyle, hasSquareDot, () const, bool));
		m.method("bool hasRoundDot() const", asMETHODPR(LineStyle, hasRoundDot, () const, bool));

		engine->SetDefaultNamespace("LineStyle");
		engine->RegisterGlobalProperty("const LineStyleParameters SquareCap", Address(LineStyle::SquareCap));
		engine->RegisterGlobalProperty("const LineStyleParameters RoundCap", Address(LineStyle::RoundCap));
		engine->RegisterGlobalProperty("const LineStyleParameters Uncapped", Address(LineStyle::Uncapped));
		engine->RegisterGlobalProperty("const LineStyleParameters SquareDot", Address(LineStyle::SquareDot));
		engine->RegisterGlobalProperty("const LineStyleParameters RoundDot", Address(LineStyle::RoundDot));
		engine->RegisterGlobalProperty("const LineStyleParameters Default", Address(LineStyle::Default));
		engine->SetDefaultNamespace("");
	}
}

// TextStyle for scripts, which scripts build only through the TextStyle:: factories and pass on unchanged (no fields,
// no assignment).
#include <angelscript.h>
#include "engine/font/TextStyle.hpp"
#include "engine/script/bindings/GraphicsBindings.hpp"
#include "engine/script/detail/BindingHelpers.hpp"

using namespace AngelScript;

namespace vlk::detail
{
	namespace
	{
		void DestructNothing(TextStyle*) noexcept {}
	}

	void RegisterTextStyle(asIScriptEngine* engine)
	{
		const char* t = "TextStyle";
		engine->RegisterObjectBehaviour(t, asBEHAVE_CONSTRUCT, "void f()", asFUNCTION(DefaultConstruct<TextStyle>),
			asCALL_CDECL_OBJLAST);
		engine->RegisterObjectBehaviour(t, asBEHAVE_CONSTRUCT, "void f(const TextStyle& in)",
			asFUNCTION(CopyConstruct<TextStyle>), asCALL_CDECL_OBJLAST);
		engine->RegisterObjectBehaviour(t, asBEHAVE_DESTRUCT, "void f()", asFUNCTION(DestructNothing),
			asCALL_CDECL_OBJLAST);

		engine->SetDefaultNamespace("TextStyle");
		engine->RegisterGlobalFunction("TextStyle Default()", asFUNCTION(TextStyle::Default), asCALL_CDECL);
		engine->RegisterGlobalFunction("TextStyle CustomShader()", asFUNCTION(TextStyle::CustomShader), asCALL_CDECL);
		engine->RegisterGlobalFunction("TextStyle Outline(double, const ColorF& in)",
			asFUNCTIONPR(TextStyle::Outline, (double, const ColorF&), TextStyle), asCALL_CDECL);
		engine->RegisterGlobalFunction("TextStyle Outline(double, double, const ColorF& in)",
			asFUNCTIONPR(TextStyle::Outline, (double, double, const ColorF&), TextStyle), asCALL_CDECL);
		engine->RegisterGlobalFunction("TextStyle Shadow(const Vec2& in, const ColorF& in)",
			asFUNCTION(TextStyle::Shadow), asCALL_CDECL);
		engine->RegisterGlobalFunction("TextStyle OutlineShadow(double, const ColorF& in, const Vec2& in, const ColorF& in)",
			asFUNCTIONPR(TextStyle::OutlineShadow, (double, const ColorF&, const Vec2&, const ColorF&), TextStyle),
			asCALL_CDECL);
		engine->RegisterGlobalFunction(
			"TextStyle OutlineShadow(double, double, const ColorF& in, const Vec2& in, const ColorF& in)",
			asFUNCTIONPR(TextStyle::OutlineShadow, (double, double, const ColorF&, const Vec2&, const ColorF&), TextStyle),
			asCALL_CDECL);
		engine->SetDefaultNamespace("");
	}
}

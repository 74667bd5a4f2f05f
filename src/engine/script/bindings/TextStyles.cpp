// The font vocabulary for scripts: FontStyle, Typeface and FontMethod values, and TextStyle, which scripts build only
// through the TextStyle:: factories and pass on unchanged (no fields, no assignment).
#include <angelscript.h>
#include "engine/font/FontMethod.hpp"
#include "engine/font/FontStyle.hpp"
#include "engine/font/TextStyle.hpp"
#include "engine/font/Typeface.hpp"
#include "engine/script/bindings/GraphicsBindings.hpp"
#include "engine/script/detail/BindingHelpers.hpp"

using namespace AngelScript;

namespace vlk::detail
{
	namespace
	{
		template <class Enum>
		struct EnumName
		{
			const char* name;
			Enum value;
		};

		template <class Enum, std::size_t N>
		void RegisterValues(asIScriptEngine* engine, const char* type, const EnumName<Enum> (&names)[N])
		{
			for (const auto& [name, value] : names)
			{
				engine->RegisterEnumValue(type, name, static_cast<int32>(value));
			}
		}

		void DestructNothing(TextStyle*) noexcept {}
	}

	void RegisterFontStyle(asIScriptEngine* engine)
	{
		using enum FontStyle;
		constexpr EnumName<FontStyle> names[] = { { "Default", Default }, { "Bold", Bold }, { "Italic", Italic },
			{ "BoldItalic", BoldItalic }, { "Bitmap", Bitmap }, { "BoldBitmap", BoldBitmap },
			{ "ItalicBitmap", ItalicBitmap }, { "BoldItalicBitmap", BoldItalicBitmap } };
		RegisterValues(engine, "FontStyle", names);
	}

	void RegisterTypeface(asIScriptEngine* engine)
	{
		using enum Typeface;
		constexpr EnumName<Typeface> names[] = { { "CJK_Regular_JP", CJK_Regular_JP },
			{ "CJK_Regular_KR", CJK_Regular_KR }, { "CJK_Regular_SC", CJK_Regular_SC },
			{ "CJK_Regular_TC", CJK_Regular_TC }, { "CJK_Regular_HK", CJK_Regular_HK },
			{ "MonochromeEmoji", MonochromeEmoji }, { "ColorEmoji", ColorEmoji }, { "Mplus_Thin", Mplus_Thin },
			{ "Mplus_Light", Mplus_Light }, { "Mplus_Regular", Mplus_Regular }, { "Mplus_Medium", Mplus_Medium },
			{ "Mplus_Bold", Mplus_Bold }, { "Mplus_Heavy", Mplus_Heavy }, { "Mplus_Black", Mplus_Black },
			{ "Icon_Awesome_Solid", Icon_Awesome_Solid }, { "Icon_Awesome_Brand", Icon_Awesome_Brand },
			{ "Icon_MaterialDesign", Icon_MaterialDesign }, { "Thin", Thin }, { "Light", Light },
			{ "Regular", Regular }, { "Medium", Medium }, { "Bold", Bold }, { "Heavy", Heavy }, { "Black", Black } };
		RegisterValues(engine, "Typeface", names);
	}

	void RegisterFontMethod(asIScriptEngine* engine)
	{
		using enum FontMethod;
		constexpr EnumName<FontMethod> names[] = { { "Bitmap", Bitmap }, { "SDF", SDF }, { "MSDF", MSDF } };
		RegisterValues(engine, "FontMethod", names);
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

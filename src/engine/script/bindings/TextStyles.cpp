// The font vocabulary for scripts: the FontStyle, Typeface and FontMethod values.
#include <angelscript.h>
#include "engine/font/FontMethod.hpp"
#include "engine/font/FontStyle.hpp"
#include "engine/font/Typeface.hpp"
#include "engine/script/detail/BindingHelpers.hpp"

using namespace AngelScript;

namespace vlk::detail
{
	namespace
	{
		// Pairs the name a script sees with the engine's value. The name is plain text that the
		// compiler does not check against the enumerator, so a renamed or added enumerator needs
		// its string edited by hand.
		template <class Enum>
		struct EnumName
		{
			const char* name;
			Enum value;
		};

		// Taking the array by reference lets N come from the list itself, so a new entry needs no
		// count. The enum called type has to be registered already, since this only adds values to
		// it.
		template <class Enum, std::size_t N>
		void RegisterValues(asIScriptEngine* engine, const char* type, const EnumName<Enum> (&names)[N])
		{
			for (const auto& [name, value] : names)
			{
				// A scoped enum does not convert to an integer by itself, hence the cast.
				engine->RegisterEnumValue(type, name, static_cast<int32>(value));
			}
		}
	}

	void RegisterFontStyle(asIScriptEngine* engine)
	{
		using enum FontStyle;
		// The using enum stays inside the function: Bold is also a Typeface and Bitmap also a
		// FontMethod, so at namespace scope the names would clash.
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
}

// Palette and Linear::Palette for scripts: read-only global properties bound to the engine's own constants, so
// that scripts read the same storage as C++ and can never write it.
#include <angelscript.h>
#include "engine/image/LinearPalette.hpp"
#include "engine/image/Palette.hpp"

using namespace AngelScript;

// The script order of the names: the grey scale first, then by hue, the engine's two colours last.
#define VELKOR_SCRIPT_PALETTE_NAMES(X) \
	X(Black) \
	X(Dimgray) \
	X(Dimgrey) \
	X(Gray) \
	X(Grey) \
	X(Darkgray) \
	X(Darkgrey) \
	X(Silver) \
	X(Lightgray) \
	X(Lightgrey) \
	X(Gainsboro) \
	X(Whitesmoke) \
	X(White) \
	X(Snow) \
	X(Ghostwhite) \
	X(Floralwhite) \
	X(Linen) \
	X(Antiquewhite) \
	X(Papayawhip) \
	X(Blanchedalmond) \
	X(Bisque) \
	X(Moccasin) \
	X(Navajowhite) \
	X(Peachpuff) \
	X(Mistyrose) \
	X(Lavenderblush) \
	X(Seashell) \
	X(Oldlace) \
	X(Ivory) \
	X(Honeydew) \
	X(Mintcream) \
	X(Azure) \
	X(Aliceblue) \
	X(Lavender) \
	X(Lightsteelblue) \
	X(Lightslategray) \
	X(Lightslategrey) \
	X(Slategray) \
	X(Slategrey) \
	X(Steelblue) \
	X(Royalblue) \
	X(Midnightblue) \
	X(Navy) \
	X(Darkblue) \
	X(Mediumblue) \
	X(Blue) \
	X(Dodgerblue) \
	X(Cornflowerblue) \
	X(Deepskyblue) \
	X(Lightskyblue) \
	X(Skyblue) \
	X(Lightblue) \
	X(Powderblue) \
	X(Paleturquoise) \
	X(Lightcyan) \
	X(Cyan) \
	X(Aqua) \
	X(Turquoise) \
	X(Mediumturquoise) \
	X(Darkturquoise) \
	X(Lightseagreen) \
	X(Cadetblue) \
	X(Darkcyan) \
	X(Teal) \
	X(Darkslategray) \
	X(Darkslategrey) \
	X(Darkgreen) \
	X(Green) \
	X(Forestgreen) \
	X(Seagreen) \
	X(Mediumseagreen) \
	X(Mediumaquamarine) \
	X(Darkseagreen) \
	X(Aquamarine) \
	X(Palegreen) \
	X(Lightgreen) \
	X(Springgreen) \
	X(Mediumspringgreen) \
	X(Lawngreen) \
	X(Chartreuse) \
	X(Greenyellow) \
	X(Lime) \
	X(Limegreen) \
	X(Yellowgreen) \
	X(Darkolivegreen) \
	X(Olivedrab) \
	X(Olive) \
	X(Darkkhaki) \
	X(Palegoldenrod) \
	X(Cornsilk) \
	X(Beige) \
	X(Lightyellow) \
	X(Lightgoldenrodyellow) \
	X(Lemonchiffon) \
	X(Wheat) \
	X(Burlywood) \
	X(Tan) \
	X(Khaki) \
	X(Yellow) \
	X(Gold) \
	X(Orange) \
	X(Sandybrown) \
	X(Darkorange) \
	X(Goldenrod) \
	X(Peru) \
	X(Darkgoldenrod) \
	X(Chocolate) \
	X(Sienna) \
	X(Saddlebrown) \
	X(Maroon) \
	X(Darkred) \
	X(Brown) \
	X(Firebrick) \
	X(Indianred) \
	X(Rosybrown) \
	X(Darksalmon) \
	X(Lightcoral) \
	X(Salmon) \
	X(Lightsalmon) \
	X(Coral) \
	X(Tomato) \
	X(Orangered) \
	X(Red) \
	X(Crimson) \
	X(Mediumvioletred) \
	X(Deeppink) \
	X(Hotpink) \
	X(Palevioletred) \
	X(Pink) \
	X(Lightpink) \
	X(Thistle) \
	X(Magenta) \
	X(Fuchsia) \
	X(Violet) \
	X(Plum) \
	X(Orchid) \
	X(Mediumorchid) \
	X(Darkorchid) \
	X(Darkviolet) \
	X(Darkmagenta) \
	X(Purple) \
	X(Indigo) \
	X(Darkslateblue) \
	X(Blueviolet) \
	X(Mediumpurple) \
	X(Slateblue) \
	X(Mediumslateblue) \
	X(DefaultLetterbox) \
	X(DefaultBackground)

namespace vlk::detail
{
	namespace
	{
		// The registration call takes a plain void*, so constness has to be cast away here. What
		// keeps scripts from writing is the word const in each declaration below; without it a
		// script could assign into a C++ constant.
		[[nodiscard]] void* Address(const void* constant) noexcept
		{
			return const_cast<void*>(constant);
		}
	}

	// Color and ColorF must be registered before this runs, because the declarations name them.
	// The engine keeps the addresses it is given and reads through them later, so the constants
	// must live as long as it does.
	void RegisterPalette(asIScriptEngine* engine)
	{
		engine->SetDefaultNamespace("Palette");
// #name turns the list entry into text that joins the literal before it, while the bare name picks
// the C++ constant. X(White) becomes "const Color White" with the address of Palette::White, so
// the script name and the constant cannot drift apart. The semicolon is inside the macro because
// the list puts nothing between its entries.
#define VELKOR_REGISTER_COLOR(name) engine->RegisterGlobalProperty("const Color " #name, Address(&Palette::name));
		// Registers one property per entry, in list order. An entry that Palette lacks does not
		// compile.
		VELKOR_SCRIPT_PALETTE_NAMES(VELKOR_REGISTER_COLOR)
#undef VELKOR_REGISTER_COLOR
		engine->SetDefaultNamespace("");
		// The path is absolute and not relative to the namespace set before. Scripts write
		// Linear::Palette::White, which does not clash with Palette::White.
		engine->SetDefaultNamespace("Linear::Palette");
// The same expansion with the other type and source: each entry is read from Linear::Palette as a
// ColorF.
#define VELKOR_REGISTER_COLORF(name) \
	engine->RegisterGlobalProperty("const ColorF " #name, Address(&Linear::Palette::name));
		// Walking the same list gives both namespaces the same names, so a new colour must exist
		// in both C++ palettes before it can be added.
		VELKOR_SCRIPT_PALETTE_NAMES(VELKOR_REGISTER_COLORF)
#undef VELKOR_REGISTER_COLORF
		engine->SetDefaultNamespace("");
	}
}

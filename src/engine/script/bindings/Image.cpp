// The ImageFormat values for scripts.
#include <angelscript.h>

using namespace AngelScript;

namespace vlk::detail
{
	// The enum type must already exist when its values are added. Unknown and Unspecified are both
	// 0, so scripts cannot tell them apart by value.
	void RegisterImageFormat(asIScriptEngine* engine)
	{
		constexpr const char* type = "ImageFormat";
		constexpr struct
		{
			const char* name;
			int value;
		} values[] = {
			{ "Unknown", 0 }, { "DDS", 1 }, { "PNG", 2 }, { "JPEG", 3 }, { "JPEG2000", 4 }, { "BMP", 5 }, { "WebP", 6 },
			{ "GIF", 7 }, { "TIFF", 8 }, { "TGA", 9 }, { "PPM", 10 }, { "SVG", 11 }, { "Unspecified", 0 },
		};
		for (const auto& value : values)
		{
			engine->RegisterEnumValue(type, value.name, value.value);
		}
	}
}

// TextureFormat for scripts, over the engine's one format table (so scripts read the same codes the back ends use).
#include <angelscript.h>
#include <cstring>
#include <iterator>
#include "engine/render/texture/TextureFormat.hpp"
#include "engine/script/bindings/GraphicsBindings.hpp"
#include "engine/script/detail/BindingHelpers.hpp"

using namespace AngelScript;

namespace vlk::detail
{
	namespace
	{
		// One row per script constant. The row's position matters as well as its value, because
		// registration pairs name i with FormatConstants[i].
		struct PixelFormatName
		{
			const char* name;
			int32 value;
		};

		// The engine's R16G16_Unorm (3) has no script name.
		constexpr PixelFormatName PixelFormatNames[] = {
			{ "Unknown", 0 },
			{ "R8G8B8A8_Unorm", 1 },
			{ "R8G8B8A8_Unorm_SRGB", 2 },
			{ "R16G16_Float", 4 },
			{ "R32_Float", 5 },
			{ "R10G10B10A2_Unorm", 6 },
			{ "R11G11B10_UFloat", 7 },
			{ "R16G16B16A16_Float", 8 },
			{ "R32G32_Float", 9 },
			{ "R32G32B32A32_Float", 10 },
		};

		/// The storage of the TextureFormat:: constants: script enum values are 32 bits wide. Registered const, so
		/// scripts never write it.
		int32 FormatConstants[] = { 0, 1, 2, 4, 5, 6, 7, 8, 9, 10 };

		// This compares lengths only. The order and values must be kept equal by hand: row 3 is
		// R16G16_Float with 4, and FormatConstants[3] is 4 as well, since 3 is skipped in both.
		static_assert(std::size(FormatConstants) == std::size(PixelFormatNames));

		void ConstructFromPixelFormat(const int32 format, TextureFormat* self)
		{
			// The script enum is 32 bits wide and the engine takes a uint8, so only the low byte
			// counts: 258 would give 2.
			new (self) TextureFormat(static_cast<uint8>(format & 0xFF));
		}

		// The object comes last for asCALL_CDECL_OBJLAST, so in a script's a == b, self is a and
		// other is b.
		bool FormatEquals(const TextureFormat& other, const TextureFormat* self) noexcept { return (*self == other); }
	}

	void RegisterTextureFormat(asIScriptEngine* engine)
	{
		const char* t = "TextureFormat";
		engine->RegisterObjectBehaviour(t, asBEHAVE_CONSTRUCT, "void f()", asFUNCTION(DefaultConstruct1<TextureFormat>),
			asCALL_CDECL_OBJLAST);
		engine->RegisterObjectBehaviour(t, asBEHAVE_CONSTRUCT, "void f(const TextureFormat &in)",
			asFUNCTION(CopyConstruct<TextureFormat>), asCALL_CDECL_OBJLAST);
		// Not explicit, so a script can pass a constant such as TextureFormat::R32_Float where a
		// TextureFormat is expected.
		engine->RegisterObjectBehaviour(t, asBEHAVE_CONSTRUCT, "void f(TexturePixelFormat)",
			asFUNCTION(ConstructFromPixelFormat), asCALL_CDECL_OBJLAST);
		engine->RegisterObjectMethod(t, "int32 DXGIFormat() const", asMETHOD(TextureFormat, DXGIFormat), asCALL_THISCALL);
		engine->RegisterObjectMethod(t, "int32 GLInternalFormat() const", asMETHOD(TextureFormat, GLInternalFormat),
			asCALL_THISCALL);
		engine->RegisterObjectMethod(t, "int32 GLFormat() const", asMETHOD(TextureFormat, GLFormat), asCALL_THISCALL);
		engine->RegisterObjectMethod(t, "int32 GLType() const", asMETHOD(TextureFormat, GLType), asCALL_THISCALL);
		engine->RegisterObjectMethod(t, "uint32 pixelSize() const", asMETHOD(TextureFormat, pixelSize), asCALL_THISCALL);
		engine->RegisterObjectMethod(t, "uint32 num_channels() const", asMETHOD(TextureFormat, num_channels),
			asCALL_THISCALL);
		engine->RegisterObjectMethod(t, "bool isSRGB() const", asMETHOD(TextureFormat, isSRGB), asCALL_THISCALL);
		engine->RegisterObjectMethod(t, "bool opEquals(const TextureFormat& in) const", asFUNCTION(FormatEquals),
			asCALL_CDECL_OBJLAST);

		// From here the globals are registered inside this namespace, which is what makes scripts
		// write TextureFormat::R32_Float.
		engine->SetDefaultNamespace("TextureFormat");
		for (std::size_t i = 0; i < std::size(PixelFormatNames); ++i)
		{
			char text[64] = "const TexturePixelFormat ";
			// The prefix takes 25 characters and the longest name 19, so 45 of the 64 bytes are
			// used with the terminator. The bound leaves room for that terminator.
			std::strncat(text, PixelFormatNames[i].name, sizeof(text) - std::strlen(text) - 1);
			// The engine keeps this address rather than the value, so the storage must outlive it;
			// a local variable would not do.
			engine->RegisterGlobalProperty(text, &FormatConstants[i]);
		}
		// Back to the global namespace, or later registrations would land in TextureFormat.
		engine->SetDefaultNamespace("");
	}
}

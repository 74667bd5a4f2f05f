// Emoji and Icon for scripts: the engine's glyph lookups and renderings. Icon's family follows its code point
// (from 0x10000 the material design face, below it the awesome faces), both in the constructor and in _icon.
#include <angelscript.h>
#include <cstddef>
#include "engine/image/Image.hpp"
#include "engine/render/texture/Emoji.hpp"
#include "engine/render/texture/Icon.hpp"
#include "engine/script/bindings/GraphicsBindings.hpp"
#include "engine/script/detail/BindingHelpers.hpp"

using namespace AngelScript;

namespace vlk::detail
{
	namespace
	{
		// The script engine supplies raw memory and owns it, so the value is built in place with
		// placement new. The object pointer comes last because the registration uses
		// asCALL_CDECL_OBJLAST.
		void ConstructEmoji(const String& codePoints, Emoji* self) { new (self) Emoji(codePoints); }

		// Copies the code points into an Emoji that is already constructed, and returns it by
		// reference so that scripts can chain assignments. Assigning a value to itself leaves it
		// untouched.
		Emoji& AssignEmoji(const Emoji& other, Emoji* self)
		{
			if (self != &other)
			{
				self->codePoints = other.codePoints;
			}
			return *self;
		}

		[[nodiscard]] Emoji MakeEmoji(const String& codePoints) { return Emoji(codePoints); }

		[[nodiscard]] Icon MakeIcon(const uint32 code) noexcept
		{
			// The boundary itself belongs to type 1: 0xFFFF gives type 0, 0x10000 gives type 1.
			// The code is stored unchanged in both cases.
			return Icon{ static_cast<uint8>((code >= 0x10000) ? 1 : 0), code };
		}

		// Goes through MakeIcon so that Icon(code) and _icon(code) cannot disagree about the type.
		void ConstructIcon(const uint32 code, Icon* self) noexcept { new (self) Icon(MakeIcon(code)); }

		// The engine call takes a third argument that the script signature does not offer. It is
		// fixed at 3 here and in CreateMSDFIcon, so change both together if the two renderings are
		// to stay alike.
		[[nodiscard]] Image CreateSDFIcon(const uint32 code, const int32 size) { return Icon::CreateSDFImage(code, size, 3); }

		[[nodiscard]] Image CreateMSDFIcon(const uint32 code, const int32 size)
		{
			return Icon::CreateMSDFImage(code, size, 3);
		}
	}

	// The declarations are parsed as they are registered, so Emoji, String, Point, Image and
	// GlyphIndex must already be known to the engine when this runs.
	void RegisterEmoji(asIScriptEngine* engine)
	{
		const char* t = "Emoji";
		engine->RegisterObjectBehaviour(t, asBEHAVE_CONSTRUCT, "void f()", asFUNCTION(DefaultConstruct<Emoji>),
			asCALL_CDECL_OBJLAST);
		engine->RegisterObjectBehaviour(t, asBEHAVE_CONSTRUCT, "void f(const Emoji& in)",
			asFUNCTION(CopyConstruct<Emoji>), asCALL_CDECL_OBJLAST);
		engine->RegisterObjectBehaviour(t, asBEHAVE_CONSTRUCT, "void f(const String& in)", asFUNCTION(ConstructEmoji),
			asCALL_CDECL_OBJLAST);
		engine->RegisterObjectBehaviour(t, asBEHAVE_DESTRUCT, "void f()", asFUNCTION(Destruct<Emoji>),
			asCALL_CDECL_OBJLAST);
		engine->RegisterObjectMethod(t, "Emoji& opAssign(const Emoji& in)", asFUNCTION(AssignEmoji),
			asCALL_CDECL_OBJLAST);

		// The default namespace is state of the engine: the globals below become Emoji::..., until
		// it is set back to empty. Without that reset, _emoji would land in Emoji:: too.
		engine->SetDefaultNamespace("Emoji");
		// Registered const: scripts never write the engine's constant.
		engine->RegisterGlobalProperty("const Point ImageSize", const_cast<Point*>(&Emoji::ImageSize));
		engine->RegisterGlobalFunction("bool HasGlyph(const String& in)", asFUNCTION(Emoji::HasGlyph), asCALL_CDECL);
		engine->RegisterGlobalFunction("GlyphIndex GetGlyphIndex(const String& in)", asFUNCTION(Emoji::GetGlyphIndex),
			asCALL_CDECL);
		engine->RegisterGlobalFunction("Image CreateImage(const String& in)", asFUNCTION(Emoji::CreateImage),
			asCALL_CDECL);
		engine->RegisterGlobalFunction("Image CreateImageByGlyphIndex(GlyphIndex)",
			asFUNCTION(Emoji::CreateImageByGlyphIndex), asCALL_CDECL);
		engine->RegisterGlobalFunction("Image CreateSilhouetteImage(const String& in)",
			asFUNCTION(Emoji::CreateSilhouetteImage), asCALL_CDECL);
		engine->RegisterGlobalFunction("Image CreateSilhouetteImageByGlyphIndex(GlyphIndex)",
			asFUNCTION(Emoji::CreateSilhouetteImageByGlyphIndex), asCALL_CDECL);
		engine->SetDefaultNamespace("");

		engine->RegisterGlobalFunction("Emoji _emoji(const String& in)", asFUNCTION(MakeEmoji), asCALL_CDECL);
	}

	void RegisterIcon(asIScriptEngine* engine)
	{
		const char* t = "Icon";
		// Scripts reach both fields directly by offset. Writing code does not recompute type; only
		// MakeIcon derives one from the other.
		engine->RegisterObjectProperty(t, "uint8 type", offsetof(Icon, type));
		engine->RegisterObjectProperty(t, "uint32 code", offsetof(Icon, code));
		engine->RegisterObjectBehaviour(t, asBEHAVE_CONSTRUCT, "void f(const Icon &in)", asFUNCTION(CopyConstruct<Icon>),
			asCALL_CDECL_OBJLAST);
		// Marked explicit so that a plain uint32 does not silently turn into an Icon where one is
		// expected.
		engine->RegisterObjectBehaviour(t, asBEHAVE_CONSTRUCT, "void f(uint32 code) explicit", asFUNCTION(ConstructIcon),
			asCALL_CDECL_OBJLAST);

		engine->SetDefaultNamespace("Icon");
		engine->RegisterGlobalFunction("bool HasGlyph(uint32)", asFUNCTION(Icon::HasGlyph), asCALL_CDECL);
		engine->RegisterGlobalFunction("Image CreateImage(uint32 code, int32 size)", asFUNCTION(Icon::CreateImage),
			asCALL_CDECL);
		engine->RegisterGlobalFunction("Image CreateSDFImage(uint32 code, int32 size)", asFUNCTION(CreateSDFIcon),
			asCALL_CDECL);
		engine->RegisterGlobalFunction("Image CreateMSDFImage(uint32 code, int32 size)", asFUNCTION(CreateMSDFIcon),
			asCALL_CDECL);
		engine->SetDefaultNamespace("");

		engine->RegisterGlobalFunction("Icon _icon(uint32)", asFUNCTION(MakeIcon), asCALL_CDECL);
	}
}

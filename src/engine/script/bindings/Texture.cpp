// Texture for scripts: a handle, so copies share one texture and only the ID holder is copied. Constructors and
// the handle operations are wrappers in script memory; the texture methods (TextureMethodSet.hpp) are the engine's.
#include <angelscript.h>
#include "engine/image/Image.hpp"
#include "engine/render/texture/Emoji.hpp"
#include "engine/render/texture/Icon.hpp"
#include "engine/render/texture/Texture.hpp"
#include "engine/render/texture/TextureRegion.hpp"
#include "engine/render/texture/TexturedQuad.hpp"
#include "engine/render/texture/TexturedRoundRect.hpp"
#include "engine/script/bindings/GraphicsBindings.hpp"
#include "engine/script/bindings/TextureMethodSet.hpp"
#include "engine/script/detail/BindingHelpers.hpp"
#include "engine/text/String.hpp"

using namespace AngelScript;

namespace vlk::detail
{
	namespace
	{
		// Script enums arrive as 32-bit integers. Only the low byte is kept before the cast, so
		// 0x102 becomes 2; no check is made that the result is a named TextureDesc.
		[[nodiscard]] TextureDesc Desc(const int32 desc) noexcept { return static_cast<TextureDesc>(desc & 0xFF); }

		// Like the other constructor wrappers here, it builds the object with placement new in
		// memory the script engine has already reserved. self comes last because the registration
		// uses asCALL_CDECL_OBJLAST; moving it would mismatch the arguments.
		void ConstructFromImage(const Image& image, const int32 desc, Texture* self)
		{
			new (self) Texture(image, Desc(desc));
		}

		void ConstructFromPath(const String& path, const int32 desc, Texture* self)
		{
			new (self) Texture(path, Desc(desc));
		}

		void ConstructFromPaths(const String& rgb, const String& alpha, const int32 desc, Texture* self)
		{
			new (self) Texture(rgb, alpha, Desc(desc));
		}

		void ConstructFromColor(const Color& rgb, const String& alpha, const int32 desc, Texture* self)
		{
			new (self) Texture(rgb, alpha, Desc(desc));
		}

		void ConstructFromEmoji(const Emoji& emoji, const int32 desc, Texture* self)
		{
			new (self) Texture(emoji, Desc(desc));
		}

		void ConstructFromIcon(const Icon& icon, const int32 size, const int32 desc, Texture* self)
		{
			new (self) Texture(icon, size, Desc(desc));
		}
	}

	// Sits outside the unnamed namespace, unlike the constructor wrappers, so it has external
	// linkage and other binding files can register the same function.
	void ReleaseTextureHandle(Texture* self) { self->release(); }

	// The name t chooses the script type that receives the methods, while the C++ side stays
	// Texture. Any type passed here must therefore be usable as a Texture at the same address.
	void RegisterTextureMethods(asIScriptEngine* engine, const char* t)
	{
		RegisterTextureMethodSet<Texture>(engine, t, true);
	}

	// Adds behaviours and methods to a type that must already be registered under this name. The
	// types named in the declarations, such as Image, String, Emoji and Icon, must be known to the
	// engine too, or the declarations cannot be parsed.
	void RegisterTexture(asIScriptEngine* engine)
	{
		const char* t = "Texture";
		engine->RegisterObjectBehaviour(t, asBEHAVE_CONSTRUCT, "void f()", asFUNCTION(DefaultConstruct<Texture>),
			asCALL_CDECL_OBJLAST);
		engine->RegisterObjectBehaviour(t, asBEHAVE_CONSTRUCT, "void f(const Texture& in)",
			asFUNCTION(CopyConstruct<Texture>), asCALL_CDECL_OBJLAST);
		// Runs when a script value goes out of scope, pairing with whichever constructor built it.
		engine->RegisterObjectBehaviour(t, asBEHAVE_DESTRUCT, "void f()", asFUNCTION(DestructAssetHandle<Texture>),
			asCALL_CDECL_OBJLAST);
		// explicit keeps a script from turning an Image into a new Texture silently, for instance
		// when passing one to a Texture parameter.
		engine->RegisterObjectBehaviour(t, asBEHAVE_CONSTRUCT,
			"void f(const Image& in, TextureDesc = TextureDesc::Unmipped) explicit", asFUNCTION(ConstructFromImage),
			asCALL_CDECL_OBJLAST);
		engine->RegisterObjectBehaviour(t, asBEHAVE_CONSTRUCT,
			"void f(const String& in, TextureDesc = TextureDesc::Unmipped) explicit", asFUNCTION(ConstructFromPath),
			asCALL_CDECL_OBJLAST);
		engine->RegisterObjectBehaviour(t, asBEHAVE_CONSTRUCT,
			"void f(const String& in, const String& in, TextureDesc = TextureDesc::Unmipped)",
			asFUNCTION(ConstructFromPaths), asCALL_CDECL_OBJLAST);
		engine->RegisterObjectBehaviour(t, asBEHAVE_CONSTRUCT,
			"void f(const Color& in, const String& in, TextureDesc = TextureDesc::Unmipped)",
			asFUNCTION(ConstructFromColor), asCALL_CDECL_OBJLAST);
		// Emoji and icons default to Mipped, whereas the image, path and color constructors
		// default to Unmipped.
		engine->RegisterObjectBehaviour(t, asBEHAVE_CONSTRUCT,
			"void f(const Emoji& in, TextureDesc = TextureDesc::Mipped) explicit", asFUNCTION(ConstructFromEmoji),
			asCALL_CDECL_OBJLAST);
		engine->RegisterObjectBehaviour(t, asBEHAVE_CONSTRUCT,
			"void f(const Icon& in, int32 size, TextureDesc = TextureDesc::Mipped) explicit",
			asFUNCTION(ConstructFromIcon), asCALL_CDECL_OBJLAST);

		// asMETHODPR spells out the signature to pick the copy assignment among possible overloads
		// of operator=.
		engine->RegisterObjectMethod(t, "Texture& opAssign(const Texture& in)",
			asMETHODPR(Texture, operator=, (const Texture&), Texture&), asCALL_THISCALL);
		engine->RegisterObjectMethod(t, "void release()", asFUNCTION(ReleaseTextureHandle), asCALL_CDECL_OBJLAST);
		// The implicit conversion lets a script test a texture directly as a condition.
		engine->RegisterObjectMethod(t, "bool opImplConv() const", asFUNCTION(AssetHandleNotEmpty<Texture>),
			asCALL_CDECL_OBJLAST);
		engine->RegisterObjectMethod(t, "bool isEmpty() const", asFUNCTION(AssetHandleIsEmpty<Texture>),
			asCALL_CDECL_OBJLAST);
		// The script compiler also uses opEquals for the != operator.
		engine->RegisterObjectMethod(t, "bool opEquals(const Texture& in)", asFUNCTION(AssetHandleEqualsID<Texture>),
			asCALL_CDECL_OBJLAST);

		RegisterTextureMethods(engine, t);

		engine->RegisterObjectMethod(t, "void swap(Texture& inout)", asMETHOD(Texture, swap), asCALL_THISCALL);
	}
}

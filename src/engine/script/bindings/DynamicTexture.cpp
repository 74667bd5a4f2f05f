// DynamicTexture for scripts: a Texture handle whose pixels fills replace. The fills and constructors are the
// engine's; the handle operations and the texture methods are Texture's, called on the same object (the class adds
// no data to Texture).
#include <angelscript.h>
#include "engine/image/Image.hpp"
#include "engine/render/texture/DynamicTexture.hpp"
#include "engine/script/bindings/GraphicsBindings.hpp"
#include "engine/script/detail/BindingHelpers.hpp"
#include "engine/script/detail/ValueMembers.hpp"

using namespace AngelScript;

namespace vlk::detail
{
	// swap, release and the empty tests below are Texture's own and receive a pointer to a
	// DynamicTexture. A data member added to the class would be left out by them, so this stops
	// the build if the sizes ever differ.
	static_assert(sizeof(DynamicTexture) == sizeof(Texture), "Texture's members are called on a DynamicTexture");

	namespace
	{
		using D = DynamicTexture;

		// Script enums arrive as 32-bit integers. Only the low byte is kept, so 0x102 becomes 2
		// and the result lies in 0..255.
		[[nodiscard]] TextureDesc Desc(const int32 desc) noexcept { return static_cast<TextureDesc>(desc & 0xFF); }

		// The parameters must follow the script declaration's order exactly, with self last; desc
		// is an int32 because that is how AngelScript passes an enum.
		void ConstructSized(const uint32 w, const uint32 h, const TextureFormat& format, const int32 desc, D* self)
		{
			new (self) D(w, h, format, Desc(desc));
		}

		void ConstructSizedColor(const uint32 w, const uint32 h, const ColorF& color, const TextureFormat& format,
			const int32 desc, D* self)
		{
			new (self) D(w, h, color, format, Desc(desc));
		}

		void ConstructOfSize(const Point& size, const TextureFormat& format, const int32 desc, D* self)
		{
			new (self) D(size, format, Desc(desc));
		}

		void ConstructOfSizeColor(
			const Point& size, const ColorF& color, const TextureFormat& format, const int32 desc, D* self)
		{
			new (self) D(size, color, format, Desc(desc));
		}

		void ConstructFromImage(const Image& image, const int32 desc, D* self) { new (self) D(image, Desc(desc)); }

		void ConstructFromImageFormat(const Image& image, const TextureFormat& format, const int32 desc, D* self)
		{
			new (self) D(image, format, Desc(desc));
		}
	}

	void RegisterDynamicTexture(asIScriptEngine* engine)
	{
		const ValueMembers m{ engine, "DynamicTexture" };
		m.constructor("void f()", asFUNCTION(DefaultConstruct<D>));
		m.constructor("void f(const DynamicTexture& in)", asFUNCTION(CopyConstruct<D>));
		m.destructor(asFUNCTION(DestructAssetHandle<D>));
		// DynamicTexture(64, 64) comes here with both defaults filled in, while a ColorF as third
		// argument selects the next form.
		m.constructor("void f(uint32, uint32, const TextureFormat& in format = TextureFormat::R8G8B8A8_Unorm, "
					  "TextureDesc desc = TextureDesc::Unmipped)",
			asFUNCTION(ConstructSized));
		m.constructor("void f(uint32, uint32, const ColorF&in color, const TextureFormat& in format = "
					  "TextureFormat::R8G8B8A8_Unorm, TextureDesc desc = TextureDesc::Unmipped)",
			asFUNCTION(ConstructSizedColor));
		m.constructor("void f(const Point&in, const TextureFormat& in format = TextureFormat::R8G8B8A8_Unorm, "
					  "TextureDesc desc = TextureDesc::Unmipped)",
			asFUNCTION(ConstructOfSize));
		m.constructor("void f(const Point&in, const ColorF&in color, const TextureFormat& in format = "
					  "TextureFormat::R8G8B8A8_Unorm, TextureDesc desc = TextureDesc::Unmipped)",
			asFUNCTION(ConstructOfSizeColor));
		// desc has no default here on purpose of overload choice: DynamicTexture(image) then
		// matches only the next constructor, whose format and desc both default. A default here
		// would make that call ambiguous.
		m.constructor("void f(const Image& in, TextureDesc desc)", asFUNCTION(ConstructFromImage));
		// Being explicit, it keeps an Image from turning silently into a new texture where a
		// DynamicTexture is expected.
		m.constructor("void f(const Image& in, const TextureFormat& in format = TextureFormat::R8G8B8A8_Unorm, "
					  "TextureDesc desc = TextureDesc::Unmipped) explicit",
			asFUNCTION(ConstructFromImageFormat));

		// fill and fillRegion are overloaded on colour and image, so their signatures are spelled
		// out; the IfNotBusy members can be named by plain asMETHOD.
		m.method("bool fill(const ColorF& in)", asMETHODPR(D, fill, (const ColorF&), bool));
		m.method("bool fillRegion(const ColorF& in, const Rect& in)",
			asMETHODPR(D, fillRegion, (const ColorF&, const Rect&), bool));
		m.method("bool fill(const Image& in)", asMETHODPR(D, fill, (const Image&), bool));
		m.method("bool fillRegion(const Image& in, const Rect& in)",
			asMETHODPR(D, fillRegion, (const Image&, const Rect&), bool));
		m.method("bool fillIfNotBusy(const Image& in)", asMETHOD(D, fillIfNotBusy));
		m.method("bool fillRegionIfNotBusy(const Image& in, const Rect& in)", asMETHOD(D, fillRegionIfNotBusy));

		// Both the object and the argument are treated as Texture, which relies on the size check
		// above.
		m.method("void swap(DynamicTexture& inout)", asMETHOD(Texture, swap));
		m.method("DynamicTexture& opAssign(const DynamicTexture& in)", asMETHODPR(D, operator=, (const D&), D&));
		m.wrapper("void release()", asFUNCTION(ReleaseTextureHandle));
		// Lets a script write the handle itself where a bool is expected, as in a condition.
		m.wrapper("bool opImplConv() const", asFUNCTION(AssetHandleNotEmpty<Texture>));
		m.wrapper("bool isEmpty() const", asFUNCTION(AssetHandleIsEmpty<Texture>));
		// AngelScript also derives != from opEquals. The parameter is a Texture, not a
		// DynamicTexture.
		m.wrapper("bool opEquals(const Texture& in)", asFUNCTION(AssetHandleEqualsID<Texture>));

		// Passing this type's name puts the shared texture methods on DynamicTexture instead of
		// Texture.
		RegisterTextureMethods(engine, m.type);
	}
}

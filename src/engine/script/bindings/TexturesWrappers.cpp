// Textures for scripts: TextureFormat, Texture, Emoji and Icon, then texture regions, textured shapes, dynamic and
// video textures. TextureFormat is the texture format over the engine's one format table (so scripts read the same
// codes the back ends use). Texture is a handle, so copies share one texture and only the ID holder is copied; its
// constructors and handle operations are wrappers in script memory, its texture methods the engine's. Emoji and
// Icon: the engine's glyph lookups and renderings. Icon's family follows its code point (from 0x10000 the material
// design face, below it the awesome faces), both in the constructor and in _icon. TextureRegion is the engine's
// region, its fields viewed in place; the texture field is a handle, so copies and assignments share the texture
// (the shared holder is taken before the old one is dropped, which makes self-assignment safe). TexturedQuad,
// TexturedCircle and TexturedRoundRect: a shape with a shared texture and its UV rectangle, the draws the engine's,
// except that the in-place draw returns the stored shape itself, as the script's "const Quad&" and the like ask.
// DynamicTexture: a Texture handle whose pixels fills replace; the handle operations and the texture methods are
// Texture's, called on the same object (the class adds no data to Texture). VideoTexture: one shared pointer to the
// playback state, so copies share one playback; its members act on the frame texture shown at the time of the call.
#include <angelscript.h>
#include <cstddef>
#include <new>
#include "engine/image/Image.hpp"
#include "engine/image/VideoTexture.hpp"
#include "engine/render/texture/DynamicTexture.hpp"
#include "engine/render/texture/Emoji.hpp"
#include "engine/render/texture/Icon.hpp"
#include "engine/render/texture/Texture.hpp"
#include "engine/render/texture/TextureDesc.hpp"
#include "engine/render/texture/TextureFormat.hpp"
#include "engine/render/texture/TextureRegion.hpp"
#include "engine/render/texture/TexturedCircle.hpp"
#include "engine/render/texture/TexturedQuad.hpp"
#include "engine/render/texture/TexturedRoundRect.hpp"
#include "engine/script/bindings/GraphicsBindings.hpp"
#include "engine/script/bindings/TextureMethodSet.hpp"
#include "engine/script/detail/BindingHelpers.hpp"
#include "engine/script/detail/ValueMembers.hpp"
#include "engine/text/String.hpp"

using namespace AngelScript;

namespace vlk::detail
{
	static_assert(sizeof(DynamicTexture) == sizeof(Texture), "Texture's members are called on a DynamicTexture");

	namespace
	{
		/// The storage of the TextureFormat:: constants: script enum values are 32 bits wide. Registered const, so
		/// scripts never write it. The engine's R16G16_Unorm (3) has no script name.
		int32 FormatConstants[] = { 0, 1, 2, 4, 5, 6, 7, 8, 9, 10 };

		void ConstructFromPixelFormat(const int32 format, TextureFormat* self)
		{
			new (self) TextureFormat(static_cast<uint8>(format & 0xFF));
		}

		bool FormatEquals(const TextureFormat& other, const TextureFormat* self) noexcept { return (*self == other); }

		[[nodiscard]] TextureDesc Desc(const int32 desc) noexcept { return static_cast<TextureDesc>(desc & 0xFF); }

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

		void ConstructEmoji(const String& codePoints, Emoji* self) { new (self) Emoji(codePoints); }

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
			return Icon{ static_cast<uint8>((code >= 0x10000) ? 1 : 0), code };
		}

		void ConstructIcon(const uint32 code, Icon* self) noexcept { new (self) Icon(MakeIcon(code)); }

		[[nodiscard]] Image CreateSDFIcon(const uint32 code, const int32 size) { return Icon::CreateSDFImage(code, size, 3); }

		[[nodiscard]] Image CreateMSDFIcon(const uint32 code, const int32 size)
		{
			return Icon::CreateMSDFImage(code, size, 3);
		}

		// The engine types have no default constructor: every number 0 and the empty texture.

		void ConstructEmptyQuad(TexturedQuad* self) { new (self) TexturedQuad(Texture{}, FloatRect{}, Quad{}, Float2{}); }

		void ConstructEmptyCircle(TexturedCircle* self) { new (self) TexturedCircle(Texture{}, FloatRect{}, Circle{}); }

		void ConstructEmptyRoundRect(TexturedRoundRect* self)
		{
			new (self) TexturedRoundRect(Texture{}, FloatRect{}, RoundRect{});
		}

		/// Draws in place and returns the stored shape (`Shape Type::*` names it).
		template <class Type, class Shape, Shape Type::*Field>
		const Shape& DrawInPlace(const ColorF& color, const Type* self)
		{
			self->draw(color);
			return self->*Field;
		}

		/// Every number 0 and the empty texture (the engine region has no default constructor).
		void ConstructEmpty(TextureRegion* self) { new (self) TextureRegion(Texture{}, FloatRect{}, Vec2{ 0, 0 }); }

		using D = DynamicTexture;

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

		void ConstructDynamicFromImage(const Image& image, const int32 desc, D* self)
		{
			new (self) D(image, Desc(desc));
		}

		void ConstructFromImageFormat(const Image& image, const TextureFormat& format, const int32 desc, D* self)
		{
			new (self) D(image, format, Desc(desc));
		}

		using V = VideoTexture;

		void ConstructVideoFromPath(const String& path, const bool loop, const int32 desc, V* self)
		{
			new (self) V(StringView{ path }, Loop{ loop }, static_cast<TextureDesc>(desc & 0xFF));
		}

		[[nodiscard]] bool NotEmpty(const V* self) { return !self->isEmpty(); }
	}

	void ReleaseTextureHandle(Texture* self) { self->release(); }
}

#include "textures.inc"
#include "emoji.inc"

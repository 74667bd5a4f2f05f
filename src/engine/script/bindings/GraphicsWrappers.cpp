// TextureFormat, Texture, Emoji and Icon for scripts. TextureFormat is the texture format over the engine's one
// format table (so scripts read the same codes the back ends use). Texture is a handle, so copies share one texture
// and only the ID holder is copied; its constructors and handle operations are wrappers in script memory, its
// texture methods the engine's. Emoji and Icon: the engine's glyph lookups and renderings. Icon's family follows
// its code point (from 0x10000 the material design face, below it the awesome faces), both in the constructor and
// in _icon.
#include <angelscript.h>
#include <cstddef>
#include <new>
#include "engine/image/Image.hpp"
#include "engine/render/texture/Emoji.hpp"
#include "engine/render/texture/Icon.hpp"
#include "engine/render/texture/Texture.hpp"
#include "engine/render/texture/TextureDesc.hpp"
#include "engine/render/texture/TextureFormat.hpp"
#include "engine/render/texture/TextureRegion.hpp"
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
	}

	void ReleaseTextureHandle(Texture* self) { self->release(); }
}

#include "graphics.inc"

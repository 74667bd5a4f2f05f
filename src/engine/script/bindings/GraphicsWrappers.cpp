// Emoji and Icon for scripts: the engine's glyph lookups and renderings. Icon's family follows its code point
// (from 0x10000 the material design face, below it the awesome faces), both in the constructor and in _icon.
#include <angelscript.h>
#include <cstddef>
#include "engine/image/Image.hpp"
#include "engine/render/texture/Emoji.hpp"
#include "engine/render/texture/Icon.hpp"
#include "engine/render/texture/TextureDesc.hpp"
#include "engine/script/detail/BindingHelpers.hpp"
#include "engine/script/detail/ValueMembers.hpp"

using namespace AngelScript;

namespace vlk::detail
{
	namespace
	{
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
}

#include "graphics.inc"

// Texture regions, textured shapes, dynamic and video textures for scripts. TextureRegion is the engine's region,
// its fields viewed in place; the texture field is a handle, so copies and assignments share the texture (the shared
// holder is taken before the old one is dropped, which makes self-assignment safe). TexturedQuad, TexturedCircle and
// TexturedRoundRect: a shape with a shared texture and its UV rectangle, the draws the engine's, except that the
// in-place draw returns the stored shape itself, as the script's "const Quad&" and the like ask. DynamicTexture: a
// Texture handle whose pixels fills replace; the handle operations and the texture methods are Texture's, called on
// the same object (the class adds no data to Texture). VideoTexture: one shared pointer to the playback state, so
// copies share one playback; its members act on the frame texture shown at the time of the call.
#include <angelscript.h>
#include <cstddef>
#include <new>
#include "engine/image/Image.hpp"
#include "engine/image/VideoTexture.hpp"
#include "engine/render/texture/DynamicTexture.hpp"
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

		[[nodiscard]] TextureDesc Desc(const int32 desc) noexcept { return static_cast<TextureDesc>(desc & 0xFF); }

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

		using V = VideoTexture;

		void ConstructFromPath(const String& path, const bool loop, const int32 desc, V* self)
		{
			new (self) V(StringView{ path }, Loop{ loop }, static_cast<TextureDesc>(desc & 0xFF));
		}

		[[nodiscard]] bool NotEmpty(const V* self) { return !self->isEmpty(); }
	}
}

#include "textures.inc"

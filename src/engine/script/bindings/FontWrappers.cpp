// The font types for scripts: TextStyle, which scripts build only through the TextStyle:: factories and pass on
// unchanged (no fields, no assignment); Font, a handle, so copies share one font and only the ID holder is copied;
// and DrawableText, the engine value itself, its font and text in place, measured and drawn by the engine's own
// members. The creating constructors of Font take the enums as script integers (their low byte is the engine
// value); the call operators build a DrawableText from a text, or from the texts of up to ten script values of any
// type. The clusters stay as shaped when a script writes the font or the text: the engine bounds every cluster by
// the text it is given.
#include <angelscript.h>
#include <cstddef>
#include <new>
#include <string>
#include "engine/font/DrawableText.hpp"
#include "engine/font/Font.hpp"
#include "engine/font/FontMethod.hpp"
#include "engine/font/FontStyle.hpp"
#include "engine/font/TextStyle.hpp"
#include "engine/font/Typeface.hpp"
#include "engine/geometry2d/RectF.hpp"
#include "engine/geometry2d/Vector2D.hpp"
#include "engine/image/Color.hpp"
#include "engine/render/texture/Texture.hpp"
#include "engine/script/FormatScriptValues.hpp"
#include "engine/script/bindings/GraphicsBindings.hpp"
#include "engine/script/detail/BindingHelpers.hpp"
#include "engine/script/detail/ValueMembers.hpp"
#include "engine/text/String.hpp"

using namespace AngelScript;

namespace vlk::detail
{
	namespace
	{
		void DestructNothing(TextStyle*) noexcept {}

		[[nodiscard]] FontStyle Style(const int32 style) noexcept
		{
			return static_cast<FontStyle>(style & 0xFF);
		}

		[[nodiscard]] Typeface Face(const int32 typeface) noexcept
		{
			return static_cast<Typeface>(typeface & 0xFF);
		}

		[[nodiscard]] FontMethod Method(const int32 method) noexcept
		{
			return static_cast<FontMethod>(method & 0xFF);
		}

		void ConstructFromPath(const int32 size, const String& path, const int32 style, Font* self)
		{
			new (self) Font(size, path, Style(style));
		}

		void ConstructFromPathFace(
			const int32 size, const String& path, const std::size_t faceIndex, const int32 style, Font* self)
		{
			new (self) Font(size, path, faceIndex, Style(style));
		}

		void ConstructFromTypeface(const int32 size, const int32 typeface, const int32 style, Font* self)
		{
			new (self) Font(size, Face(typeface), Style(style));
		}

		void ConstructMethodFromPath(
			const int32 method, const int32 size, const String& path, const int32 style, Font* self)
		{
			new (self) Font(Method(method), size, path, Style(style));
		}

		void ConstructMethodFromPathFace(const int32 method, const int32 size, const String& path,
			const std::size_t faceIndex, const int32 style, Font* self)
		{
			new (self) Font(Method(method), size, path, faceIndex, Style(style));
		}

		void ConstructMethodFromTypeface(
			const int32 method, const int32 size, const int32 typeface, const int32 style, Font* self)
		{
			new (self) Font(Method(method), size, Face(typeface), Style(style));
		}

		[[nodiscard]] bool HasGlyphs(const String& text, const Font* self)
		{
			return self->hasGlyph(StringView{ text });
		}

		[[nodiscard]] GlyphIndex GlyphIndexOf(const String& text, const Font* self)
		{
			return self->getGlyphIndex(StringView{ text });
		}

		bool Preload(const String& text, const Font* self)
		{
			return self->preload(StringView{ text });
		}

		[[nodiscard]] DrawableText CallEmpty(const Font* self)
		{
			return (*self)(String{});
		}

		/// "DrawableText opCall(const ?&in, ...) const" with N values. Generic: as a native call, the
		/// ten-value form (twenty-one arguments) lost two of its values on x86-64.
		template <std::size_t N>
		void CallValues(asIScriptGeneric* generic)
		{
			const void* addresses[N];
			int32 typeIds[N];
			for (std::size_t i = 0; i < N; ++i)
			{
				addresses[i] = generic->GetArgAddress(static_cast<asUINT>(i));
				typeIds[i] = generic->GetArgTypeId(static_cast<asUINT>(i));
			}
			const auto* self = static_cast<const Font*>(generic->GetObject());
			// The formatted text is moved into the result and shaped once, there.
			new (generic->GetAddressOfReturnLocation())
				DrawableText((*self)(FormatScriptValues(addresses, typeIds, N)));
		}

		using T = DrawableText;
		using Pos = RectF (T::*)(const Vec2&) const;
		using SizePos = RectF (T::*)(double, const Vec2&) const;

		void ConstructFromText(const Font& font, const String& text, T* self)
		{
			new (self) T(font, text);
		}

		// The measuring forms that take the position by value in scripts.
		template <RectF (T::*Measure)(const Vec2&) const>
		[[nodiscard]] RectF AtPos(const Vec2 pos, const T* self)
		{
			return (self->*Measure)(pos);
		}

		template <RectF (T::*Measure)(double, const Vec2&) const>
		[[nodiscard]] RectF SizedAtPos(const double size, const Vec2 pos, const T* self)
		{
			return (self->*Measure)(size, pos);
		}
	}

	void ReleaseFontHandle(Font* self)
	{
		self->release();
	}
}

#include "font.inc"

// Font for scripts: a handle, so copies share one font and only the ID holder is copied. The creating
// constructors take the enums as script integers (their low byte is the engine value); the call operators build a
// DrawableText from a text, or from the texts of up to ten script values of any type.
#include <angelscript.h>
#include <cstddef>
#include <string>
#include <new>
#include <utility>
#include "engine/font/DrawableText.hpp"
#include "engine/font/Font.hpp"
#include "engine/render/texture/Texture.hpp"
#include "engine/script/FormatScriptValues.hpp"
#include "engine/script/bindings/GraphicsBindings.hpp"
#include "engine/script/detail/BindingHelpers.hpp"
#include "engine/text/String.hpp"

using namespace AngelScript;

namespace vlk::detail
{
	namespace
	{
		// The mask drops the bits above the low byte before the cast: 257 (0x101) becomes 1, and
		// -1 becomes 255. The result is not checked against the named enum values.
		[[nodiscard]] FontStyle Style(const int32 style) noexcept
		{
			return static_cast<FontStyle>(style & 0xFF);
		}

		// Same narrowing as Style, for the typeface argument.
		[[nodiscard]] Typeface Face(const int32 typeface) noexcept
		{
			return static_cast<Typeface>(typeface & 0xFF);
		}

		[[nodiscard]] FontMethod Method(const int32 method) noexcept
		{
			return static_cast<FontMethod>(method & 0xFF);
		}

		// The six creating constructors share one pattern: the parameters follow the script
		// declaration in order, the enums arrive as int32, and the memory to build in comes last.
		// Reordering parameters here without changing the declaration string would misread the
		// arguments, since nothing checks one against the other.
		void ConstructFromPath(const int32 size, const String& path, const int32 style, Font* self)
		{
			new (self) Font(size, path, Style(style));
		}

		// faceIndex is passed on as given; it selects a different Font constructor from the one
		// used by ConstructFromPath.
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

		// The engine member is overloaded for a single char32 and for text. This wrapper turns the
		// script String into a view, which borrows the characters just for the call.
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

		// A call without values yields the DrawableText of an empty String, so scripts get a valid
		// object rather than an error.
		[[nodiscard]] DrawableText CallEmpty(const Font* self)
		{
			return (*self)(String{});
		}

		/// "DrawableText opCall(const ?&in, ...) const" with N values. Generic: as a native call, the
		/// ten-value form (twenty-one arguments) lost two of its values on x86-64.
		template <std::size_t N>
		void CallValues(asIScriptGeneric* generic)
		{
			// N is at least 1, because RegisterCallOperators adds one to each index; an array of
			// length zero never arises. Both arrays live on the stack until the text has been
			// formatted.
			const void* addresses[N];
			int32 typeIds[N];
			for (std::size_t i = 0; i < N; ++i)
			{
				// In the generic convention a "?" parameter counts as one argument: its address
				// and its type id are read with the same index. The id is what tells the formatter
				// how to read the untyped address.
				addresses[i] = generic->GetArgAddress(static_cast<asUINT>(i));
				typeIds[i] = generic->GetArgTypeId(static_cast<asUINT>(i));
			}
			// The Font on which the script made the call. The result below is built with placement
			// new, because the return location is raw memory.
			const auto* self = static_cast<const Font*>(generic->GetObject());
			// The formatted text is moved into the result and shaped once, there.
			new (generic->GetAddressOfReturnLocation())
				DrawableText((*self)(FormatScriptValues(addresses, typeIds, N)));
		}

		// Builds the declaration for exactly N values. For N = 2 it reads "DrawableText
		// opCall(const ?&in, const ?&in) const".
		template <std::size_t N>
		void RegisterCallOperator(asIScriptEngine* engine)
		{
			std::string declaration = "DrawableText opCall(";
			for (std::size_t i = 0; i < N; ++i)
			{
				declaration += (i == 0) ? "const ?&in" : ", const ?&in";
			}
			declaration += ") const";
			// asCALL_GENERIC must go with CallValues, which takes just the asIScriptGeneric
			// pointer; another convention would pass it the wrong arguments.
			engine->RegisterObjectMethod("Font", declaration.c_str(), asFUNCTION(CallValues<N>), asCALL_GENERIC);
		}

		// Unfolds into one registration per index, in ascending order. The indices start at 0,
		// hence the N + 1: index 0 registers the one-value form.
		template <std::size_t... N>
		void RegisterCallOperators(asIScriptEngine* engine, std::index_sequence<N...>)
		{
			(RegisterCallOperator<N + 1>(engine), ...);
		}
	}

	// Defined outside the unnamed namespace, so it has external linkage, unlike the helpers above.
	void ReleaseFontHandle(Font* self)
	{
		self->release();
	}

	// Adds the behaviours and methods of a type that must already be registered under the name
	// "Font". The other types named in the declarations, such as FontStyle, Texture and
	// DrawableText, must be known by then as well.
	void RegisterFont(asIScriptEngine* engine)
	{
		const char* t = "Font";
		// Fixes the calling convention for the behaviours below: a function handed to this lambda
		// must take the object pointer as its last parameter.
		auto behaviour = [engine, t](const asEBehaviours kind, const char* declaration, const asSFuncPtr& function) {
			engine->RegisterObjectBehaviour(t, kind, declaration, function, asCALL_CDECL_OBJLAST);
		};
		behaviour(asBEHAVE_CONSTRUCT, "void f()", asFUNCTION(DefaultConstruct<Font>));
		behaviour(asBEHAVE_CONSTRUCT, "void f(const Font& in)", asFUNCTION(CopyConstruct<Font>));
		behaviour(asBEHAVE_CONSTRUCT, "void f(int32, const String& in path, FontStyle style = FontStyle::Default)",
			asFUNCTION(ConstructFromPath));
		// faceIndex has no default, so a script call with just a size and a path resolves to the
		// form registered above.
		behaviour(asBEHAVE_CONSTRUCT,
			"void f(int32, const String& in path, size_t faceIndex, FontStyle style = FontStyle::Default)",
			asFUNCTION(ConstructFromPathFace));
		// Both enums have defaults, so Font(20) arrives in ConstructFromTypeface as size 20,
		// Typeface::Regular and FontStyle::Default. The script compiler fills these in; the C++
		// function has no defaults.
		behaviour(asBEHAVE_CONSTRUCT,
			"void f(int32, Typeface typeface = Typeface::Regular, FontStyle style = FontStyle::Default)",
			asFUNCTION(ConstructFromTypeface));
		behaviour(asBEHAVE_CONSTRUCT,
			"void f(FontMethod fontMethod, int32, const String& in path, FontStyle style = FontStyle::Default)",
			asFUNCTION(ConstructMethodFromPath));
		behaviour(asBEHAVE_CONSTRUCT,
			"void f(FontMethod fontMethod, int32, const String& in path, size_t faceIndex, "
			"FontStyle style = FontStyle::Default)",
			asFUNCTION(ConstructMethodFromPathFace));
		behaviour(asBEHAVE_CONSTRUCT,
			"void f(FontMethod fontMethod, int32, Typeface typeface = Typeface::Regular, "
			"FontStyle style = FontStyle::Default)",
			asFUNCTION(ConstructMethodFromTypeface));
		behaviour(asBEHAVE_DESTRUCT, "void f()", asFUNCTION(DestructAssetHandle<Font>));

		// Two conventions are used from here on: method binds a C++ member function directly,
		// wrapper binds a free function that takes the object last. Passing a function to the
		// wrong one would make it read its arguments from the wrong places.
		auto method = [engine, t](const char* declaration, const asSFuncPtr& function) {
			engine->RegisterObjectMethod(t, declaration, function, asCALL_THISCALL);
		};
		auto wrapper = [engine, t](const char* declaration, const asSFuncPtr& function) {
			engine->RegisterObjectMethod(t, declaration, function, asCALL_CDECL_OBJLAST);
		};
		// The PR macro spells out the parameter list and return type, which picks one overload
		// where the plain macro would be ambiguous.
		method("Font& opAssign(const Font& in)", asMETHODPR(Font, operator=, (const Font&), Font&));
		wrapper("void release()", asFUNCTION(ReleaseFontHandle));
		// Lets scripts use a Font directly as a condition, as in if (font).
		wrapper("bool opImplConv() const", asFUNCTION(AssetHandleNotEmpty<Font>));
		wrapper("bool isEmpty() const", asFUNCTION(AssetHandleIsEmpty<Font>));
		// Scripts get != from this as well, since AngelScript rewrites it as a negated opEquals.
		wrapper("bool opEquals(const Font& in)", asFUNCTION(AssetHandleEqualsID<Font>));
		// The engine's success flag stays in C++; an empty fallback is logged there.
		method("void addFallback(const Font& in) const", asMETHOD(Font, addFallback));
		method("const String& familyName() const", asMETHOD(Font, familyName));
		method("const String& styleName() const", asMETHOD(Font, styleName));
		method("bool hasColor() const", asMETHOD(Font, hasColor));
		method("int32 fontSize() const", asMETHOD(Font, fontSize));
		method("int32 ascender() const", asMETHOD(Font, ascender));
		method("int32 descender() const", asMETHOD(Font, descender));
		method("int32 height() const", asMETHOD(Font, height));
		method("double spaceWidth() const", asMETHOD(Font, spaceWidth));
		method("int32 indentSize() const", asMETHOD(Font, indentSize));
		// Returns the font itself and is const, so the setters can be chained and also called on a
		// const Font.
		method("const Font& setIndentSize(int32) const", asMETHOD(Font, setIndentSize));
		method("const Font& setBufferThickness(int32) const", asMETHOD(Font, setBufferThickness));
		method("int32 getBufferThickness() const", asMETHOD(Font, getBufferThickness));
		method("bool hasGlyph(char32) const", asMETHODPR(Font, hasGlyph, (char32) const, bool));
		// The text forms are declared without const; the const twins keep them callable on a const Font.
		wrapper("bool hasGlyph(const String& in)", asFUNCTION(HasGlyphs));
		wrapper("bool hasGlyph(const String& in) const", asFUNCTION(HasGlyphs));
		method("uint32 num_glyphs() const", asMETHOD(Font, num_glyphs));
		method("GlyphIndex getGlyphIndex(char32) const", asMETHODPR(Font, getGlyphIndex, (char32) const, GlyphIndex));
		wrapper("GlyphIndex getGlyphIndex(const String& in)", asFUNCTION(GlyphIndexOf));
		wrapper("GlyphIndex getGlyphIndex(const String& in) const", asFUNCTION(GlyphIndexOf));
		wrapper("bool preload(const String& in)", asFUNCTION(Preload));
		wrapper("bool preload(const String& in) const", asFUNCTION(Preload));
		method("const Texture& getTexture() const", asMETHOD(Font, getTexture));
		wrapper("DrawableText opCall() const", asFUNCTION(CallEmpty));
		// A single String matches this form better than the "?" form, so it goes straight to the
		// engine without passing through FormatScriptValues.
		method("DrawableText opCall(const String& in) const",
			asMETHODPR(Font, operator(), (const String&) const, DrawableText));
		// The sequence runs from 0 to 9 and gives the forms with one to ten values. The form
		// without values is CallEmpty, registered above.
		RegisterCallOperators(engine, std::make_index_sequence<10>{});
		method("void swap(Font& inout)", asMETHOD(Font, swap));
	}
}

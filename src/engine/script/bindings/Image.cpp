// The image value type of scripts: construction from sizes, colours, files, emoji and icons, the storage
// queries, checked pixel access, filling, resizing, clipping, the channel swap and saving.
#include <angelscript.h>
#include <new>
#include "engine/image/Image.hpp"
#include "engine/image/ImageFormat.hpp"
#include "engine/render/texture/Emoji.hpp"
#include "engine/render/texture/Icon.hpp"
#include "engine/script/bindings/GraphicsBindings.hpp"
#include "engine/script/bindings/ImageBindings.hpp"
#include "engine/script/detail/BindingHelpers.hpp"
#include "engine/text/String.hpp"

using namespace AngelScript;

namespace vlk::detail
{
	namespace
	{
		// Sizes arrive as 64-bit script values; the image keeps their low 32 bits, and the engine's size rule
		// then empties anything above its limit.
		[[nodiscard]] std::size_t Low32(const uint64 value) noexcept { return static_cast<uint32>(value); }

		void ConstructSquare(const uint64 size, Image* self) { new (self) Image(Low32(size)); }

		void ConstructSquareFilled(const uint64 size, const Color& color, Image* self)
		{
			new (self) Image(Low32(size), color);
		}

		void ConstructPoint(const Point& size, Image* self) { new (self) Image(size); }

		void ConstructPointFilled(const Point& size, const Color& color, Image* self) { new (self) Image(size, color); }

		void ConstructSized(const uint64 w, const uint64 h, Image* self) { new (self) Image(Low32(w), Low32(h)); }

		void ConstructSizedFilled(const uint64 w, const uint64 h, const Color& color, Image* self)
		{
			new (self) Image(Low32(w), Low32(h), color);
		}

		void ConstructPath(const String& path, Image* self) { new (self) Image(path.view(), ImageFormat::Unspecified); }

		void ConstructPathAlphaPath(const String& rgbPath, const String& alphaPath, Image* self)
		{
			new (self) Image(rgbPath.view(), alphaPath.view());
		}

		void ConstructColorAlphaPath(const Color& rgb, const String& alphaPath, Image* self)
		{
			new (self) Image(rgb, alphaPath.view());
		}

		void ConstructEmoji(const Emoji& emoji, Image* self) { new (self) Image(Emoji::CreateImage(emoji.codePoints)); }

		void ConstructIcon(const Icon& icon, const int32 size, Image* self)
		{
			new (self) Image(Icon::CreateImage(icon.code, size));
		}

		bool IsNotEmpty(const Image& self) noexcept { return !self.isEmpty(); }

		// Only the linear index is tested, so x past the width reaches a later row, as it does natively.
		Color* PixelAt(const uint64 index, Image& self) noexcept
		{
			if (index < uint64{ self.num_pixels() })
			{
				return (self.data() + index);
			}

			SetScriptException("Image::operator[]: Index out of bounds");
			return nullptr;
		}

		Color* IndexXY(const uint32 x, const uint32 y, Image& self) noexcept
		{
			return PixelAt(uint64{ x } + uint64{ y } * static_cast<uint32>(self.width()), self);
		}

		Color* IndexPoint(const Point& p, Image& self) noexcept
		{
			// Wrapping 32-bit arithmetic without signed overflow, then widened with its sign: a negative sum is
			// rejected as a huge unsigned index.
			const uint32 linear = static_cast<uint32>(self.width()) * static_cast<uint32>(p.y) + static_cast<uint32>(p.x);
			return PixelAt(static_cast<uint64>(static_cast<int64>(static_cast<int32>(linear))), self);
		}

		void ResizeXY(const uint64 x, const uint64 y, Image& self) { self.resize(x, y); }

		void ResizeXYFilled(const uint64 x, const uint64 y, const Color& color, Image& self) { self.resize(x, y, color); }

		void ResizeRows(const uint64 rows, const Color color, Image& self) { self.resizeRows(rows, color); }

		// The script passes these points by reference; the members take them by value.
		Image ClippedPosSize(const Point& pos, const int32 w, const int32 h, const Image& self)
		{
			return self.clipped(pos, w, h);
		}

		Image ClippedXYSize(const int32 x, const int32 y, const Point& size, const Image& self)
		{
			return self.clipped(x, y, size);
		}

		Image ClippedPointPoint(const Point& pos, const Point& size, const Image& self)
		{
			return self.clipped(pos, size);
		}

		bool Save(const String& path, const int format, const Image& self)
		{
			return self.save(path.view(), static_cast<ImageFormat>(static_cast<uint8>(format)));
		}
	}

	void RegisterImage(asIScriptEngine* engine)
	{
		constexpr const char* type = "Image";
		const auto behaviour = [engine, type](const asEBehaviours kind, const char* declaration,
								   const asSFuncPtr& function) {
			engine->RegisterObjectBehaviour(type, kind, declaration, function, asCALL_CDECL_OBJLAST);
		};
		behaviour(asBEHAVE_CONSTRUCT, "void f()", asFUNCTION(DefaultConstruct<Image>));
		behaviour(asBEHAVE_CONSTRUCT, "void f(const Image& in)", asFUNCTION(CopyConstruct<Image>));
		behaviour(asBEHAVE_CONSTRUCT, "void f(size_t size) explicit", asFUNCTION(ConstructSquare));
		behaviour(asBEHAVE_CONSTRUCT, "void f(size_t size, const Color& in)", asFUNCTION(ConstructSquareFilled));
		behaviour(asBEHAVE_CONSTRUCT, "void f(const Point& in) explicit", asFUNCTION(ConstructPoint));
		behaviour(asBEHAVE_CONSTRUCT, "void f(const Point& in, const Color& in)", asFUNCTION(ConstructPointFilled));
		behaviour(asBEHAVE_CONSTRUCT, "void f(size_t w, size_t h)", asFUNCTION(ConstructSized));
		behaviour(asBEHAVE_CONSTRUCT, "void f(size_t w, size_t h, const Color& in)", asFUNCTION(ConstructSizedFilled));
		behaviour(asBEHAVE_CONSTRUCT, "void f(const String& in) explicit", asFUNCTION(ConstructPath));
		behaviour(asBEHAVE_CONSTRUCT, "void f(const String& in, const String& in)", asFUNCTION(ConstructPathAlphaPath));
		behaviour(asBEHAVE_CONSTRUCT, "void f(const Color& in, const String& in)", asFUNCTION(ConstructColorAlphaPath));
		behaviour(asBEHAVE_CONSTRUCT, "void f(const Emoji& in) explicit", asFUNCTION(ConstructEmoji));
		behaviour(asBEHAVE_CONSTRUCT, "void f(const Icon& in, int32)", asFUNCTION(ConstructIcon));
		behaviour(asBEHAVE_DESTRUCT, "void f()", asFUNCTION(Destruct<Image>));

		const auto member = [engine, type](const char* declaration, const asSFuncPtr& function) {
			engine->RegisterObjectMethod(type, declaration, function, asCALL_THISCALL);
		};
		const auto wrapper = [engine, type](const char* declaration, const asSFuncPtr& function) {
			engine->RegisterObjectMethod(type, declaration, function, asCALL_CDECL_OBJLAST);
		};
		member("Image& opAssign(const Image& in)", asMETHODPR(Image, operator=, (const Image&), Image&));
		member("int32 width() const", asMETHOD(Image, width));
		member("int32 height() const", asMETHOD(Image, height));
		member("Point size() const", asMETHOD(Image, size));
		member("uint32 stride() const", asMETHOD(Image, stride));
		member("uint32 num_pixels() const", asMETHOD(Image, num_pixels));
		member("size_t size_bytes() const", asMETHOD(Image, size_bytes));
		member("bool isEmpty() const", asMETHOD(Image, isEmpty));
		wrapper("bool opImplConv() const", asFUNCTION(IsNotEmpty));
		member("void shrink_to_fit()", asMETHOD(Image, shrink_to_fit));
		member("void clear()", asMETHOD(Image, clear));
		member("void release()", asMETHOD(Image, release));
		member("void swap(Image& inout)", asMETHOD(Image, swap));
		member("Image cloned() const", asMETHOD(Image, cloned));
		wrapper("Color& opIndex(uint32 x, uint32 y)", asFUNCTION(IndexXY));
		wrapper("const Color& opIndex(uint32 x, uint32 y) const", asFUNCTION(IndexXY));
		wrapper("Color& opIndex(const Point& in)", asFUNCTION(IndexPoint));
		wrapper("const Color& opIndex(const Point& in) const", asFUNCTION(IndexPoint));
		member("void fill(Color)", asMETHOD(Image, fill));
		wrapper("void resize(size_t x, size_t y)", asFUNCTION(ResizeXY));
		member("void resize(Point)", asMETHODPR(Image, resize, (Point), void));
		wrapper("void resize(size_t x, size_t y, const Color& in)", asFUNCTION(ResizeXYFilled));
		member("void resize(Point, Color)", asMETHODPR(Image, resize, (Point, Color), void));
		wrapper("void resizeRows(size_t, Color)", asFUNCTION(ResizeRows));
		member("Image clipped(const Rect& in) const", asMETHODPR(Image, clipped, (const Rect&) const, Image));
		member("Image clipped(int32 x, int32 y, int32 w, int32 h) const",
			asMETHODPR(Image, clipped, (int32, int32, int32, int32) const, Image));
		wrapper("Image clipped(const Point& in pos, int32 w, int32 h) const", asFUNCTION(ClippedPosSize));
		wrapper("Image clipped(int32 x, int32 y, const Point& in size) const", asFUNCTION(ClippedXYSize));
		wrapper("Image clipped(const Point& in pos, const Point& in size) const", asFUNCTION(ClippedPointPoint));
		member("Image squareClipped() const", asMETHOD(Image, squareClipped));
		member("Image& RGBAtoBGRA()", asMETHOD(Image, RGBAtoBGRA));
		wrapper("bool save(const String& in, ImageFormat format = ImageFormat::Unspecified) const", asFUNCTION(Save));
		member("bool saveWithDialog() const", asMETHOD(Image, saveWithDialog));
		RegisterImageProcessing(engine);
		RegisterImageOntoImage(engine);
		RegisterImageTracing(engine);
		RegisterShapePainting(engine);
		RegisterTextPainting(engine);
	}
}

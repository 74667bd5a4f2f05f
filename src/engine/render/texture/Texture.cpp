// The texture handle's creations, properties, regions and draws. Every property asks the texture component and
// every draw is one 2D renderer call, so a handle keeps nothing that could go stale; regions are worked out here in
// UV from the texture's pixel size. A creation from a file checks for the engine before it decodes anything.
#include "engine/render/texture/Texture.hpp"
#include "engine/font/IVelkorFont.hpp"
#include "engine/render/texture/Emoji.hpp"
#include "engine/render/texture/Icon.hpp"
#include <algorithm>
#include "engine/geometry2d/Quad.hpp"
#include "engine/geometry2d/RoundRect.hpp"
#include "engine/image/Image.hpp"
#include "engine/render/2d/IVelkorRenderer2D.hpp"
#include "engine/render/RenderAssetCreation.hpp"
#include "engine/render/texture/TexturedQuad.hpp"
#include "engine/render/texture/TexturedRoundRect.hpp"
#include "engine/render/texture/TextureRegion.hpp"

namespace vlk
{
	namespace
	{
		// Left, top, right and bottom in UV: the texture exactly once.
		constexpr FloatRect WholeUV{ 0.0f, 0.0f, 1.0f, 1.0f };

		[[nodiscard]] IVelkorRenderer2D& Renderer2D()
		{
			return *VELKOR_ENGINE(Renderer2D);
		}

		[[nodiscard]] FloatRect ToFloatRect(
			const double left, const double top, const double right, const double bottom) noexcept
		{
			// Callers compute in double and lose precision only in this last step; the casts are
			// required because braces reject implicit narrowing.
			return { static_cast<float>(left), static_cast<float>(top), static_cast<float>(right),
				static_cast<float>(bottom) };
		}
	}

	Texture::Texture() = default;

	Texture::Texture(const Image& image, const TextureDesc desc)
		: AssetHandle{ CreateTag{},
			  detail::CountEveryCreation([&](IVelkorTexture& owner) { return owner.create(image, desc); }) }
	{}

	Texture::Texture(const Image& image, const Array<Image>& mipmaps, const TextureDesc desc)
		: AssetHandle{ CreateTag{},
			  detail::CountEveryCreation([&](IVelkorTexture& owner) { return owner.create(image, mipmaps, desc); }) }
	{}

	// The decoding is passed as a lambda because a plain `Image{ path }` argument would be
	// evaluated before any check could run.
	Texture::Texture(const String& path, const TextureDesc desc)
		: Texture{ Decoded([&] { return Image{ path }; }), desc }
	{}

	Texture::Texture(const String& rgbPath, const String& alphaPath, const TextureDesc desc)
		: Texture{ Decoded([&] {
					  return Image{ rgbPath, alphaPath };
				  }),
			  desc }
	{}

	// Without a glyph the image is empty, the component answers 0 and the handle stays empty.
	Texture::Texture(const Emoji& emoji, const TextureDesc desc)
		: Texture{ Emoji::CreateImage(emoji.codePoints), desc }
	{}

	// The icon's own type chooses the font here, whereas the static functions of Icon derive it
	// from the code. Type 0 with code 0xF0001 therefore asks font 0, not font 1.
	Texture::Texture(const Icon& icon, const int32 size, const TextureDesc desc)
		: Texture{ VELKOR_ENGINE(Font)->renderIcon(icon.type, char32(icon.code), size), desc }
	{}

	Texture::Texture(const Color& rgb, const String& alphaPath, const TextureDesc desc)
		: Texture{ Decoded([&] {
					  return Image{ rgb, alphaPath };
				  }),
			  desc }
	{}

	Texture::Texture(const detail::AssetIDTag tag, const TextureID id)
		: AssetHandle{ tag, id }
	{}

	// The empty Dynamic tag only selects this overload. The name travels along so that a missing
	// engine is reported for the derived class and not for Texture.
	Texture::Texture(
		Dynamic, const Point& size, const ColorF& color, const TextureFormat& format, const TextureDesc desc)
		: Texture{ U"DynamicTexture",
			  [&](IVelkorTexture& owner) { return owner.createDynamic(size, color, format, desc); } }
	{}

	// Null data is allowed and leaves the contents undefined; otherwise the stride is the number
	// of bytes from one row to the next.
	Texture::Texture(Dynamic, const Point& size, const void* pData, const uint32 stride, const TextureFormat& format,
		const TextureDesc desc)
		: Texture{ U"DynamicTexture",
			  [&](IVelkorTexture& owner) { return owner.createDynamic(size, pData, stride, format, desc); } }
	{}

	Texture::Texture(Render, const Point& size, const TextureFormat& format, const bool hasDepth, const bool hasMipMap)
		: Texture{ U"RenderTexture",
			  [&](IVelkorTexture& owner) { return owner.createRT(size, format, hasDepth, hasMipMap); } }
	{}

	// Dereferences the engine's slot without a check, so every member that goes through here needs
	// a running engine.
	IVelkorTexture& Texture::Component()
	{
		return *VELKOR_ENGINE(Texture);
	}

	// An empty handle asks for ID 0 and so gets the size of the null texture.
	Point Texture::size() const
	{
		return Component().getSize(id());
	}

	// This and height() each make a lookup of their own, so code that needs both sides should call
	// size() once.
	int32 Texture::width() const
	{
		return size().x;
	}

	int32 Texture::height() const
	{
		return size().y;
	}

	bool Texture::hasMipMap() const
	{
		return detail::IsMipped(Component().getDesc(id()));
	}

	bool Texture::isSDF() const
	{
		// Compares the whole description, so only the exact value SDF counts.
		return (Component().getDesc(id()) == TextureDesc::SDF);
	}

	bool Texture::srgbSampling() const
	{
		// Read from the pixel format, not from the description the texture was created with.
		return Component().getFormat(id()).isSRGB();
	}

	bool Texture::hasDepth() const
	{
		return Component().hasDepth(id());
	}

	Rect Texture::region(const int32 x, const int32 y) const
	{
		const Point s = size();
		return { x, y, s.x, s.y };
	}

	Rect Texture::region(const Point pos) const
	{
		return region(pos.x, pos.y);
	}

	RectF Texture::region(const double x, const double y) const
	{
		const Point s = size();
		return { x, y, static_cast<double>(s.x), static_cast<double>(s.y) };
	}

	RectF Texture::region(const Vec2 pos) const
	{
		return region(pos.x, pos.y);
	}

	RectF Texture::regionAt(const double x, const double y) const
	{
		const Point s = size();
		// (x, y) is the centre. Halving in floating point keeps odd sizes exact: a width of 5 at x
		// = 10 starts at 7.5.
		return { (x - s.x * 0.5), (y - s.y * 0.5), static_cast<double>(s.x), static_cast<double>(s.y) };
	}

	RectF Texture::regionAt(const Vec2 pos) const
	{
		return regionAt(pos.x, pos.y);
	}

	TextureRegion Texture::operator()(const double x, const double y, const double w, const double h) const
	{
		const Point s = size();
		// Held as double so that the divisions below are not integer ones. On a 256 × 128 texture,
		// (64, 32, 64, 32) gives UV 0.25, 0.25 to 0.5, 0.5 and a drawn size of 64 × 32. Nothing is
		// clamped, so a rectangle beyond the texture gives UV outside 0 to 1.
		const double W = s.x, H = s.y;
		return { *this, ToFloatRect((x / W), (y / H), ((x + w) / W), ((y + h) / H)), Vec2{ w, h } };
	}

	TextureRegion Texture::operator()(const double x, const double y, const double size) const
	{
		return (*this)(x, y, size, size);
	}

	TextureRegion Texture::operator()(const Vec2 pos, const Vec2 size) const
	{
		return (*this)(pos.x, pos.y, size.x, size.y);
	}

	TextureRegion Texture::operator()(const Vec2 pos, const double w, const double h) const
	{
		return (*this)(pos.x, pos.y, w, h);
	}

	TextureRegion Texture::operator()(const double x, const double y, const Vec2 size) const
	{
		return (*this)(x, y, size.x, size.y);
	}

	TextureRegion Texture::operator()(const RectF& rect) const
	{
		return (*this)(rect.x, rect.y, rect.w, rect.h);
	}

	TextureRegion Texture::uv(const double u, const double v, const double w, const double h) const
	{
		const Point s = size();
		// The reverse of the pixel form: the UV is given and the drawn size follows from it, so w
		// = 0.5 on a texture 256 wide draws 128 pixels.
		return { *this, ToFloatRect(u, v, (u + w), (v + h)), Vec2{ (s.x * w), (s.y * h) } };
	}

	TextureRegion Texture::uv(const RectF& rect) const
	{
		return uv(rect.x, rect.y, rect.w, rect.h);
	}

	TextureRegion Texture::mirrored() const
	{
		// Swapping left and right in UV reverses the image while the drawn size stays positive.
		return { *this, FloatRect{ 1.0f, 0.0f, 0.0f, 1.0f }, Vec2{ size() } };
	}

	TextureRegion Texture::mirrored(const bool doMirror) const
	{
		return (doMirror ? mirrored() : TextureRegion{ *this });
	}

	TextureRegion Texture::flipped() const
	{
		// As in mirrored(), but top and bottom are swapped.
		return { *this, FloatRect{ 0.0f, 1.0f, 1.0f, 0.0f }, Vec2{ size() } };
	}

	TextureRegion Texture::flipped(const bool doFlip) const
	{
		return (doFlip ? flipped() : TextureRegion{ *this });
	}

	TextureRegion Texture::scaled(const double s) const
	{
		return scaled(s, s);
	}

	TextureRegion Texture::scaled(const double sx, const double sy) const
	{
		const Point s = size();
		// Only the drawn size changes and the UV still covers the whole texture: 200 × 100 scaled
		// by (0.5, 2) is drawn as 100 × 200.
		return { *this, WholeUV, Vec2{ (s.x * sx), (s.y * sy) } };
	}

	TextureRegion Texture::scaled(const Vec2 s) const
	{
		return scaled(s.x, s.y);
	}

	TextureRegion Texture::resized(const double size) const
	{
		// `this->` is needed because the parameter hides the member function.
		const Point s = this->size();
		// The longer side becomes `size` and the other keeps the proportion: 200 × 100 resized to
		// 50 gives k = 0.25 and 50 × 25.
		const double k = (size / std::max(s.x, s.y));
		return { *this, WholeUV, Vec2{ (s.x * k), (s.y * k) } };
	}

	TextureRegion Texture::resized(const double w, const double h) const
	{
		// Both sides are taken as given, so the proportions may change, unlike with the
		// single-value form.
		return { *this, WholeUV, Vec2{ w, h } };
	}

	TextureRegion Texture::resized(const Vec2 size) const
	{
		return resized(size.x, size.y);
	}

	TextureRegion Texture::repeated(const double x, const double y) const
	{
		const Point s = size();
		// UV above 1 is what repeats the image, so the tiles appear only under a sampler state
		// that wraps; none is set here. (3, 2) on 64 × 64 gives UV up to (3, 2), drawn at 192 ×
		// 128.
		return { *this, ToFloatRect(0.0, 0.0, x, y), Vec2{ (s.x * x), (s.y * y) } };
	}

	TextureRegion Texture::repeated(const Vec2 count) const
	{
		return repeated(count.x, count.y);
	}

	TextureRegion Texture::mapped(const double w, const double h) const
	{
		const Point s = size();
		// The drawn size is fixed and the number of repeats follows, so each tile keeps its pixel
		// size: 100 × 50 over a 50 × 50 texture gives 2 × 1 tiles. Like repeated(), it relies on a
		// wrapping sampler.
		return { *this, ToFloatRect(0.0, 0.0, (w / s.x), (h / s.y)), Vec2{ w, h } };
	}

	TextureRegion Texture::mapped(const Vec2 size) const
	{
		return mapped(size.x, size.y);
	}

	TextureRegion Texture::fitted(double w, double h, const bool scaleUp) const
	{
		const Point s = size();
		const double W = s.x, H = s.y;
		if (!scaleUp)
		{
			// Limiting the box to the texture's own size keeps the scale at 1 or below: 400 × 200
			// in a box of 800 × 600 stays 400 × 200.
			w = std::min(w, W);
			h = std::min(h, H);
		}
		// The side with the smaller ratio limits the scale. 400 × 200 in 100 × 100 has ratios 0.25
		// for the width and 0.5 for the height, so the width decides and the result is 100 × 50.
		// With equal ratios both branches give the same size.
		const Vec2 fitted = ((h / H) > (w / W)) ? Vec2{ w, (w / W * H) } : Vec2{ (h / H * W), h };
		return { *this, WholeUV, fitted };
	}

	TextureRegion Texture::fitted(const Vec2& size, const bool scaleUp) const
	{
		return fitted(size.x, size.y, scaleUp);
	}

	TexturedQuad Texture::rotated(const double angle) const
	{
		const Point s = size();
		// The quad is built around a rectangle at the origin; the last argument is that
		// rectangle's centre, in the same local pixels.
		return { *this, WholeUV, Rect{ 0, 0, s.x, s.y }.rotated(angle), Float2{ (s.x * 0.5f), (s.y * 0.5f) } };
	}

	TexturedQuad Texture::rotatedAt(const double x, const double y, const double angle) const
	{
		const Point s = size();
		// The pivot is measured from the texture's top left corner, not in screen coordinates. The
		// same point is passed on with the quad, and the two must agree.
		return { *this, WholeUV, Rect{ 0, 0, s.x, s.y }.rotatedAt(x, y, angle),
			Float2{ static_cast<float>(x), static_cast<float>(y) } };
	}

	TexturedQuad Texture::rotatedAt(const Vec2& pos, const double angle) const
	{
		return rotatedAt(pos.x, pos.y, angle);
	}

	TexturedRoundRect Texture::rounded(const double r) const
	{
		const Point s = size();
		return { *this, WholeUV, RoundRect{ 0.0, 0.0, static_cast<double>(s.x), static_cast<double>(s.y), r } };
	}

	TexturedRoundRect Texture::rounded(
		const double x, const double y, const double w, const double h, const double r) const
	{
		const Point s = size();
		const double W = s.x, H = s.y;
		// x and y only choose the source pixels through the UV. The shape itself starts at the
		// origin with size w × h, so r is in pixels of the region and not of the whole texture.
		return { *this, ToFloatRect((x / W), (y / H), ((x + w) / W), ((y + h) / H)), RoundRect{ 0.0, 0.0, w, h, r } };
	}

	// The size comes in as a parameter so that callers which already needed it for centring do not
	// look it up twice. The rectangle returned is the one before narrowing to float.
	RectF Texture::drawRect(const double x, const double y, const Point& s, const Float4 (&colors)[4]) const
	{
		Renderer2D().addTexturedRect(*this, ToFloatRect(x, y, (x + s.x), (y + s.y)), WholeUV, colors);
		return { x, y, static_cast<double>(s.x), static_cast<double>(s.y) };
	}

	RectF Texture::drawRect(const double x, const double y, const Point& s, const Float4& color) const
	{
		Renderer2D().addTexturedRect(*this, ToFloatRect(x, y, (x + s.x), (y + s.y)), WholeUV, color);
		return { x, y, static_cast<double>(s.x), static_cast<double>(s.y) };
	}

	RectF Texture::draw(const ColorF& diffuse) const
	{
		return drawRect(0.0, 0.0, size(), diffuse.toFloat4());
	}

	RectF Texture::draw(const double x, const double y, const ColorF& diffuse) const
	{
		return drawRect(x, y, size(), diffuse.toFloat4());
	}

	RectF Texture::draw(const Vec2& pos, const ColorF& diffuse) const
	{
		return drawRect(pos.x, pos.y, size(), diffuse.toFloat4());
	}

	RectF Texture::draw(
		const double x, const double y, const ColorF& c0, const ColorF& c1, const ColorF& c2, const ColorF& c3) const
	{
		// The braces form an array of four colours, which selects the drawRect overload with one
		// colour per corner; the order c0 to c3 is handed on unchanged.
		return drawRect(x, y, size(), { c0.toFloat4(), c1.toFloat4(), c2.toFloat4(), c3.toFloat4() });
	}

	RectF Texture::draw(const Vec2& pos, const ColorF& c0, const ColorF& c1, const ColorF& c2, const ColorF& c3) const
	{
		return draw(pos.x, pos.y, c0, c1, c2, c3);
	}

	RectF Texture::draw(const ColorF& c0, const ColorF& c1, const ColorF& c2, const ColorF& c3) const
	{
		return draw(0.0, 0.0, c0, c1, c2, c3);
	}

	RectF Texture::drawAt(const double x, const double y, const ColorF& diffuse) const
	{
		// One lookup serves both the offset and the extent, so the two cannot disagree.
		const Point s = size();
		return drawRect((x - s.x * 0.5), (y - s.y * 0.5), s, diffuse.toFloat4());
	}

	RectF Texture::drawAt(const Vec2& pos, const ColorF& diffuse) const
	{
		return drawAt(pos.x, pos.y, diffuse);
	}

	RectF Texture::drawAt(
		const double x, const double y, const ColorF& c0, const ColorF& c1, const ColorF& c2, const ColorF& c3) const
	{
		const Point s = size();
		return drawRect(
			(x - s.x * 0.5), (y - s.y * 0.5), s, { c0.toFloat4(), c1.toFloat4(), c2.toFloat4(), c3.toFloat4() });
	}

	RectF Texture::drawAt(const Vec2& pos, const ColorF& c0, const ColorF& c1, const ColorF& c2, const ColorF& c3) const
	{
		return drawAt(pos.x, pos.y, c0, c1, c2, c3);
	}

	RectF Texture::drawClipped(const double x, const double y, const RectF& clipRect, const ColorF& diffuse) const
	{
		const Point s = size();
		// The full placement and the whole UV go in together with the clip rectangle, and the
		// helper's result is returned instead of the texture's full rectangle.
		return detail::DrawTextureClipped(*this, x, y, s.x, s.y, WholeUV, clipRect, diffuse);
	}

	RectF Texture::drawClipped(const Vec2& pos, const RectF& clipRect, const ColorF& diffuse) const
	{
		return drawClipped(pos.x, pos.y, clipRect, diffuse);
	}

	RectF Texture::drawAtClipped(const double x, const double y, const RectF& clipRect, const ColorF& diffuse) const
	{
		const Point s = size();
		// The centring uses the full texture size, so the clip rectangle never shifts the image.
		return detail::DrawTextureClipped(
			*this, (x - s.x * 0.5), (y - s.y * 0.5), s.x, s.y, WholeUV, clipRect, diffuse);
	}

	RectF Texture::drawAtClipped(const Vec2& pos, const RectF& clipRect, const ColorF& diffuse) const
	{
		return drawAtClipped(pos.x, pos.y, clipRect, diffuse);
	}
}

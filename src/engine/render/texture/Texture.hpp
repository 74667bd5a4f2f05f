#pragma once
// The texture handle a game holds: made from images, files, emoji and icons, cut into regions and textured shapes,
// and drawn. It holds only the shared ID (the texture component owns the device object and frees it with the last
// handle). An image texture may be made on a loading thread, its device work then done on the engine thread; draws
// belong to the engine thread.
#include "engine/core/Array.hpp"
#include "engine/core/asset/AssetHandle.hpp"
#include "engine/geometry2d/Rect.hpp"
#include "engine/geometry2d/RectF.hpp"
#include "engine/geometry2d/Vector2D.hpp"
#include "engine/image/Color.hpp"
#include "engine/render/texture/IVelkorTexture.hpp"
#include "engine/render/RenderAssetCreation.hpp"
#include "engine/render/texture/TextureDesc.hpp"
#include "engine/render/texture/TextureFormat.hpp"

namespace vlk
{
	class Image;
	class Texture;
	struct Emoji;
	struct Icon;
	struct TextureRegion;
	struct TexturedQuad;
	struct TexturedRoundRect;

	template <>
	struct AssetKindTraits<Texture>
	{
		static constexpr const char32* Name = U"Texture";

		using Component = IVelkorTexture;

		static void Release(Component& owner, const uint64 id) { owner.release(id); }
	};

	/// Handle of a texture owned by the texture component: one shared ID holder, nothing else. Every property asks
	/// the component (an empty handle asks about the null texture), every draw call makes one 2D renderer call.
	/// Two handles are equal when they name the same texture.
	class Texture : public AssetHandle<Texture>
	{
	public:
		/// The null texture (ID 0). Without an engine: error 200 and exit(1).
		Texture();

		/// Without an engine: error 200 and exit(1). An empty image gives the null texture.
		explicit Texture(const Image& image, TextureDesc desc = TextureDesc::Unmipped);

		/// Level 0 from the image, the next levels from the mip images.
		Texture(const Image& image, const Array<Image>& mipmaps, TextureDesc desc);

		/// The image file or embedded resource, its format found from the contents. A file that does not decode
		/// gives the null texture (the decoder logs why).
		explicit Texture(const String& path, TextureDesc desc = TextureDesc::Unmipped);

		/// The colour file with the alpha file's red channel as alpha.
		Texture(const String& rgbPath, const String& alphaPath, TextureDesc desc = TextureDesc::Unmipped);

		/// The colour everywhere, with the alpha file's red channel as alpha.
		Texture(const Color& rgb, const String& alphaPath, TextureDesc desc = TextureDesc::Unmipped);

		/// The emoji rendered by the font component; the null texture when the face lacks it.
		explicit Texture(const Emoji& emoji, TextureDesc desc = TextureDesc::Mipped);

		/// The icon of its own type and code at `size` pixels.
		Texture(const Icon& icon, int32 size, TextureDesc desc = TextureDesc::Mipped);

		/// Wraps an ID without the engine check (components' own members, tests).
		Texture(detail::AssetIDTag tag, TextureID id);

		void swap(Texture& other) noexcept { AssetHandle::swap(other); }

		// Properties.

		[[nodiscard]] Point size() const;

		[[nodiscard]] int32 width() const;

		[[nodiscard]] int32 height() const;

		/// The desc is Mipped or MippedSRGB.
		[[nodiscard]] bool hasMipMap() const;

		[[nodiscard]] bool isSDF() const;

		/// The format is an sRGB one.
		[[nodiscard]] bool srgbSampling() const;

		[[nodiscard]] bool hasDepth() const;

		[[nodiscard]] Rect region(int32 x, int32 y) const;

		[[nodiscard]] Rect region(Point pos = Point{ 0, 0 }) const;

		[[nodiscard]] RectF region(double x, double y) const;

		[[nodiscard]] RectF region(Vec2 pos) const;

		[[nodiscard]] RectF regionAt(double x, double y) const;

		[[nodiscard]] RectF regionAt(Vec2 pos) const;

		// Regions: the UV rectangle of the part shown and the drawing size.

		/// The pixel rectangle (x, y, w, h) at size (w, h).
		[[nodiscard]] TextureRegion operator()(double x, double y, double w, double h) const;

		[[nodiscard]] TextureRegion operator()(double x, double y, double size) const;

		[[nodiscard]] TextureRegion operator()(Vec2 pos, Vec2 size) const;

		[[nodiscard]] TextureRegion operator()(Vec2 pos, double w, double h) const;

		[[nodiscard]] TextureRegion operator()(double x, double y, Vec2 size) const;

		[[nodiscard]] TextureRegion operator()(const RectF& rect) const;

		/// The UV rectangle (u, v, u + w, v + h) at the matching pixel size.
		[[nodiscard]] TextureRegion uv(double u, double v, double w, double h) const;

		[[nodiscard]] TextureRegion uv(const RectF& rect) const;

		[[nodiscard]] TextureRegion mirrored() const;

		[[nodiscard]] TextureRegion mirrored(bool doMirror) const;

		[[nodiscard]] TextureRegion flipped() const;

		[[nodiscard]] TextureRegion flipped(bool doFlip) const;

		[[nodiscard]] TextureRegion scaled(double s) const;

		[[nodiscard]] TextureRegion scaled(double sx, double sy) const;

		[[nodiscard]] TextureRegion scaled(Vec2 s) const;

		/// The longer side becomes `size`; the aspect ratio is kept.
		[[nodiscard]] TextureRegion resized(double size) const;

		[[nodiscard]] TextureRegion resized(double w, double h) const;

		[[nodiscard]] TextureRegion resized(Vec2 size) const;

		/// The texture repeated x by y times (with a repeating sampler).
		[[nodiscard]] TextureRegion repeated(double x, double y) const;

		[[nodiscard]] TextureRegion repeated(Vec2 count) const;

		/// A w × h area at one texel per pixel.
		[[nodiscard]] TextureRegion mapped(double w, double h) const;

		[[nodiscard]] TextureRegion mapped(Vec2 size) const;

		/// The largest size inside (w, h) with the texture's aspect ratio; without scaleUp never larger than the
		/// texture.
		[[nodiscard]] TextureRegion fitted(double w, double h, bool scaleUp = true) const;

		[[nodiscard]] TextureRegion fitted(const Vec2& size, bool scaleUp = true) const;

		// Textured shapes.

		/// Rotated about the texture's centre.
		[[nodiscard]] TexturedQuad rotated(double angle) const;

		[[nodiscard]] TexturedQuad rotatedAt(double x, double y, double angle) const;

		[[nodiscard]] TexturedQuad rotatedAt(const Vec2& pos, double angle) const;

		[[nodiscard]] TexturedRoundRect rounded(double r) const;

		/// The pixel rectangle (x, y, w, h) with rounded corners of radius r.
		[[nodiscard]] TexturedRoundRect rounded(double x, double y, double w, double h, double r) const;

		// Drawing; each returns the rectangle covered.

		RectF draw(const ColorF& diffuse = ColorF{ 1.0 }) const;

		RectF draw(double x, double y, const ColorF& diffuse = ColorF{ 1.0 }) const;

		RectF draw(const Vec2& pos, const ColorF& diffuse = ColorF{ 1.0 }) const;

		/// Corner colours top-left, top-right, bottom-right, bottom-left.
		RectF draw(double x, double y, const ColorF& c0, const ColorF& c1, const ColorF& c2, const ColorF& c3) const;

		RectF draw(const Vec2& pos, const ColorF& c0, const ColorF& c1, const ColorF& c2, const ColorF& c3) const;

		RectF draw(const ColorF& c0, const ColorF& c1, const ColorF& c2, const ColorF& c3) const;

		/// Centred on (x, y).
		RectF drawAt(double x, double y, const ColorF& diffuse = ColorF{ 1.0 }) const;

		RectF drawAt(const Vec2& pos, const ColorF& diffuse = ColorF{ 1.0 }) const;

		RectF drawAt(double x, double y, const ColorF& c0, const ColorF& c1, const ColorF& c2, const ColorF& c3) const;

		RectF drawAt(const Vec2& pos, const ColorF& c0, const ColorF& c1, const ColorF& c2, const ColorF& c3) const;

		/// Only the part inside the clip rectangle; returns that part (zero-sized when nothing is drawn).
		RectF drawClipped(double x, double y, const RectF& clipRect, const ColorF& diffuse = ColorF{ 1.0 }) const;

		RectF drawClipped(const Vec2& pos, const RectF& clipRect, const ColorF& diffuse = ColorF{ 1.0 }) const;

		RectF drawAtClipped(double x, double y, const RectF& clipRect, const ColorF& diffuse = ColorF{ 1.0 }) const;

		RectF drawAtClipped(const Vec2& pos, const RectF& clipRect, const ColorF& diffuse = ColorF{ 1.0 }) const;

	protected:
		struct Dynamic
		{};

		struct Render
		{};

		/// Creating constructor of a derived kind: the engine check reports `kindName`; the creation is counted at
		/// the asset monitor also when it fails.
		template <class CreateFunction>
		Texture(const char32* kindName, CreateFunction&& create)
			: AssetHandle{ CreateTag{},
				  detail::CountEveryCreation(RequireEngine(kindName, std::forward<CreateFunction>(create))) }
		{}

		/// A dynamic texture filled with the colour.
		Texture(Dynamic, const Point& size, const ColorF& color, const TextureFormat& format, TextureDesc desc);

		/// A dynamic texture from rows of `stride` bytes (null: contents undefined).
		Texture(Dynamic, const Point& size, const void* pData, uint32 stride, const TextureFormat& format,
			TextureDesc desc);

		/// A render texture.
		Texture(Render, const Point& size, const TextureFormat& format, bool hasDepth, bool hasMipMap);

		/// The texture component of the running engine.
		[[nodiscard]] static IVelkorTexture& Component();

	private:
		/// The engine check comes before the decoding.
		template <class Decode>
		[[nodiscard]] static auto Decoded(Decode&& decode)
		{
			if (!detail::EngineAvailable())
			{
				detail::ReportHandleWithoutEngine(AssetKindTraits<Texture>::Name);
			}
			return decode();
		}

		template <class CreateFunction>
		[[nodiscard]] static CreateFunction&& RequireEngine(const char32* kindName, CreateFunction&& create)
		{
			if (!detail::EngineAvailable())
			{
				detail::ReportHandleWithoutEngine(kindName);
			}
			return std::forward<CreateFunction>(create);
		}

		RectF drawRect(double x, double y, const Point& size, const Float4 (&colors)[4]) const;

		RectF drawRect(double x, double y, const Point& size, const Float4& color) const;
	};
}

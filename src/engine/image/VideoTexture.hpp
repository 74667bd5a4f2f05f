#pragma once
#include <memory>
#include "engine/core/YesNo.hpp"
#include "engine/core/engine/Scene.hpp"
#include "engine/render/texture/Texture.hpp"

namespace vlk
{
	/// A video file shown as a texture: the program advances its playback time, and the frame for that time is
	/// uploaded into one of two dynamic textures while the other is shown. Copies share one video; every drawing
	/// and region form is that of the texture shown (the null texture while nothing is loaded).
	class VideoTexture
	{
	public:
		struct VideoTextureDetail;

		VideoTexture();

		/// An empty video texture when the file does not open as a video.
		explicit VideoTexture(StringView path, Loop loop = Loop::Yes, TextureDesc desc = TextureDesc::Unmipped);

		/// This handle takes the video when the file opens; false, changing nothing, when it does not.
		bool load(StringView path, Loop loop = Loop::Yes, TextureDesc desc = TextureDesc::Unmipped);

		[[nodiscard]] explicit operator bool() const { return !isEmpty(); }

		/// Moves the time on and shows its frame; at the end the time wraps (loop) or stays at the length.
		void advance(double deltaTimeSec = Scene::DeltaTime());

		/// Time 0 and frame 0, waiting for the device.
		void reset();

		/// Clamped to 0 ... length; the frame changes at the next `advance`.
		void setPosSec(double posSec);

		[[nodiscard]] double posSec() const;

		[[nodiscard]] double lengthSec() const;

		[[nodiscard]] bool isLoop() const;

		/// This handle takes a new empty video; the old one lives on in its other copies.
		void release();

		void swap(VideoTexture& other) noexcept { m_detail.swap(other.m_detail); }

		[[nodiscard]] const Texture& getTexture() const;

		[[nodiscard]] operator const Texture&() const { return getTexture(); }

		// The texture shown.

		[[nodiscard]] bool isEmpty() const;

		[[nodiscard]] Point size() const;

		[[nodiscard]] int32 width() const;

		[[nodiscard]] int32 height() const;

		[[nodiscard]] bool hasMipMap() const;

		[[nodiscard]] bool isSDF() const;

		[[nodiscard]] bool srgbSampling() const;

		[[nodiscard]] bool hasDepth() const;

		[[nodiscard]] Rect region(int32 x, int32 y) const;

		[[nodiscard]] Rect region(Point pos = Point{ 0, 0 }) const;

		[[nodiscard]] RectF region(double x, double y) const;

		[[nodiscard]] RectF region(Vec2 pos) const;

		[[nodiscard]] RectF regionAt(double x, double y) const;

		[[nodiscard]] RectF regionAt(Vec2 pos) const;

		[[nodiscard]] TextureRegion operator()(double x, double y, double w, double h) const;

		[[nodiscard]] TextureRegion operator()(double x, double y, double size) const;

		[[nodiscard]] TextureRegion operator()(Vec2 pos, Vec2 size) const;

		[[nodiscard]] TextureRegion operator()(Vec2 pos, double w, double h) const;

		[[nodiscard]] TextureRegion operator()(double x, double y, Vec2 size) const;

		[[nodiscard]] TextureRegion operator()(const RectF& rect) const;

		[[nodiscard]] TextureRegion uv(double u, double v, double w, double h) const;

		[[nodiscard]] TextureRegion uv(const RectF& rect) const;

		[[nodiscard]] TextureRegion mirrored() const;

		[[nodiscard]] TextureRegion mirrored(bool doMirror) const;

		[[nodiscard]] TextureRegion flipped() const;

		[[nodiscard]] TextureRegion flipped(bool doFlip) const;

		[[nodiscard]] TextureRegion scaled(double s) const;

		[[nodiscard]] TextureRegion scaled(double sx, double sy) const;

		[[nodiscard]] TextureRegion scaled(Vec2 s) const;

		[[nodiscard]] TextureRegion resized(double size) const;

		[[nodiscard]] TextureRegion resized(double w, double h) const;

		[[nodiscard]] TextureRegion resized(Vec2 size) const;

		[[nodiscard]] TextureRegion repeated(double x, double y) const;

		[[nodiscard]] TextureRegion repeated(Vec2 count) const;

		[[nodiscard]] TextureRegion mapped(double w, double h) const;

		[[nodiscard]] TextureRegion mapped(Vec2 size) const;

		[[nodiscard]] TextureRegion fitted(double w, double h, bool scaleUp = true) const;

		[[nodiscard]] TextureRegion fitted(const Vec2& size, bool scaleUp = true) const;

		[[nodiscard]] TexturedQuad rotated(double angle) const;

		[[nodiscard]] TexturedQuad rotatedAt(double x, double y, double angle) const;

		[[nodiscard]] TexturedQuad rotatedAt(const Vec2& pos, double angle) const;

		[[nodiscard]] TexturedRoundRect rounded(double r) const;

		[[nodiscard]] TexturedRoundRect rounded(double x, double y, double w, double h, double r) const;

		RectF draw(const ColorF& diffuse = ColorF{ 1.0 }) const;

		RectF draw(double x, double y, const ColorF& diffuse = ColorF{ 1.0 }) const;

		RectF draw(const Vec2& pos, const ColorF& diffuse = ColorF{ 1.0 }) const;

		RectF draw(double x, double y, const ColorF& c0, const ColorF& c1, const ColorF& c2, const ColorF& c3) const;

		RectF draw(const Vec2& pos, const ColorF& c0, const ColorF& c1, const ColorF& c2, const ColorF& c3) const;

		RectF draw(const ColorF& c0, const ColorF& c1, const ColorF& c2, const ColorF& c3) const;

		RectF drawAt(double x, double y, const ColorF& diffuse = ColorF{ 1.0 }) const;

		RectF drawAt(const Vec2& pos, const ColorF& diffuse = ColorF{ 1.0 }) const;

		RectF drawAt(double x, double y, const ColorF& c0, const ColorF& c1, const ColorF& c2, const ColorF& c3) const;

		RectF drawAt(const Vec2& pos, const ColorF& c0, const ColorF& c1, const ColorF& c2, const ColorF& c3) const;

		RectF drawClipped(double x, double y, const RectF& clipRect, const ColorF& diffuse = ColorF{ 1.0 }) const;

		RectF drawClipped(const Vec2& pos, const RectF& clipRect, const ColorF& diffuse = ColorF{ 1.0 }) const;

		RectF drawAtClipped(double x, double y, const RectF& clipRect, const ColorF& diffuse = ColorF{ 1.0 }) const;

		RectF drawAtClipped(const Vec2& pos, const RectF& clipRect, const ColorF& diffuse = ColorF{ 1.0 }) const;

	private:
		std::shared_ptr<VideoTextureDetail> m_detail;
	};
}

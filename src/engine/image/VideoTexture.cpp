// VideoTexture's playback, on the thread that draws: the playback time picks a frame index, the reader gives that
// frame, and it is uploaded into the back one of two dynamic textures, which then becomes the one shown. advance
// uploads only when the device no longer reads the back texture, keeping the frame for the next advance otherwise,
// so it never waits for the device (reset does). The rest of the file forwards each drawing and region form to the
// texture shown.
#include "engine/image/VideoTexture.hpp"
#include <algorithm>
#include <array>
#include <cmath>
#include "engine/image/Image.hpp"
#include "engine/image/VideoReader.hpp"
#include "engine/render/texture/DynamicTexture.hpp"
#include "engine/render/texture/TextureRegion.hpp"
#include "engine/render/texture/TexturedQuad.hpp"
#include "engine/render/texture/TexturedRoundRect.hpp"

namespace vlk
{
	// Playback state behind a VideoTexture. After frame n has been read, the reader's index is n +
	// 1 and the frame image holds n; updateFrame relies on that pairing to tell whether it must
	// read, so nothing else should read from or move the reader once load has taken the first
	// frame.
	struct VideoTexture::VideoTextureDetail
	{
		VideoReader reader;

		bool loop = false;

		// Playback position in seconds, not below 0. It moves without touching the picture: only
		// updateFrame turns it into a frame index.
		double time = 0.0;

		// The picture last read, kept after its upload as well. A refused upload can therefore be
		// retried without decoding again, and its buffer goes back to the reader at the next read.
		Image frame;

		// Index of the texture shown, 0 or 1; the back one is 1 - currentIndex. It flips only
		// after the back texture has been given its picture, so the shown texture is not written
		// to.
		size_t currentIndex = 0;

		std::array<DynamicTexture, 2> textures;

		// Set when a frame was read but the device was still using the back texture. Later calls
		// that want the same frame then retry the upload instead of returning at once.
		bool fillPending = false;

		bool sRGB = false;

		// Expects a fresh detail: time, currentIndex and the back texture are not reset here. The
		// first frame has to be read before makeTexture, which builds from the frame image. The
		// second texture stays empty until updateFrame first needs it.
		bool load(const StringView path, const Loop loopFlag, const TextureDesc desc)
		{
			if (!reader.open(path))
			{
				return false;
			}
			loop = loopFlag.getBool();
			// Only the sRGB half of the desc is kept. MippedSRGB, for example, gives an sRGB
			// format, but makeTexture still creates the texture without mipmaps.
			sRGB = ((desc == TextureDesc::UnmippedSRGB) || (desc == TextureDesc::MippedSRGB));
			reader.readFrame(frame);
			textures[currentIndex] = makeTexture();
			return true;
		}

		[[nodiscard]] DynamicTexture makeTexture() const
		{
			return DynamicTexture{ frame, (sRGB ? TextureFormat::R8G8B8A8_Unorm_SRGB : TextureFormat::R8G8B8A8_Unorm),
				TextureDesc::Unmipped };
		}

		// Moves the time by the given seconds and shows the matching frame. A negative step plays
		// backwards and stops at 0. A step that is not finite is dropped, because a NaN added to
		// the time would stay in it for good.
		void advance(const double deltaTimeSec)
		{
			if (!reader.isOpen() || !std::isfinite(deltaTimeSec))
			{
				return;
			}
			// Asked for on each call, since the reader lowers its frame count when the file ends
			// earlier than it reported.
			const double length = reader.getLengthSec();
			time = std::max(time + deltaTimeSec, 0.0);
			if (length <= 0.0)
			{
				time = 0.0;
			}
			else if (length <= time)
			{
				// With a length of 10 s, a time of 10.2 becomes 0.2 when looping, so the overshoot
				// is kept and the rhythm does not slip. Without looping it stays at 10, which
				// updateFrame maps to the last frame.
				time = (loop ? std::fmod(time, length) : length);
			}
			updateFrame(false);
		}

		void reset()
		{
			if (reader.isOpen())
			{
				time = 0.0;
				updateFrame(true);
			}
		}

		// Changes the time only; the picture follows at the next advance. An infinite position is
		// clamped to an end of the video, and with no video open the length is 0, so the time
		// becomes 0.
		void setPosSec(const double posSec)
		{
			// NaN stays where it was rather than reaching the frame index.
			if (!std::isnan(posSec))
			{
				time = std::clamp(posSec, 0.0, reader.getLengthSec());
			}
		}

		/// Shows the frame for the time; the back texture is filled and becomes the front one.
		void updateFrame(const bool wait)
		{
			const size_t count = reader.getFrameCount();
			// In double and clamped first: a huge time must not overflow the integer. The end of the video shows
			// its last frame; there is none past it to read.
			const double last = ((count == 0) ? 0.0 : double(count - 1));
			// At 30 fps a time of 0.51 s gives 15.3, so frame 15. For 300 frames the time 10 s is
			// clamped to index 299.
			const size_t target = size_t(std::clamp(std::floor(time / reader.getFrameDeltaSec()), 0.0, last));
			DynamicTexture& back = textures[1 - currentIndex];
			// The reader's index is that of the next frame to read: the frame image holds the one before it.
			const size_t next = reader.getCurrentFrameIndex();
			// If frame 15 is wanted and the reader stands at 16, the image already holds it and
			// nothing is read. This is the usual case when drawing runs faster than the video, and
			// it leaves room to retry a pending upload.
			if ((target + 1) != next)
			{
				// Plain playback wants exactly the reader's next frame, already decoded ahead. Any
				// other target, such as a skipped frame or the wrap of a loop, sets the index and
				// makes the reader seek.
				if (target != next)
				{
					reader.setCurrentFrameIndex(int64(target));
				}
				// This can wait for the decoding task, even when the upload may not wait for the
				// device. At the end of the file it returns false and leaves the image alone, so
				// the previous picture is uploaded again. If a file turns out to have 100 frames,
				// the read at index 100 fails and lowers the count to 100; the next target is 99,
				// which matches the reader's index, and reading stops.
				reader.readFrame(frame);
				if (back.isEmpty())
				{
					back = makeTexture();
					currentIndex = (1 - currentIndex);
				}
				else if (wait)
				{
					back.fill(frame);
					currentIndex = (1 - currentIndex);
				}
				else if (back.fillIfNotBusy(frame))
				{
					currentIndex = (1 - currentIndex);
				}
				else
				{
					// No flip here: the old picture stays on screen. If the time reaches another
					// frame before a retry succeeds, that read replaces the image and this picture
					// is never shown.
					fillPending = true;
				}
			}
			else if (fillPending)
			{
				if (back.isEmpty())
				{
					back = makeTexture();
				}
				else if (!back.fillIfNotBusy(frame))
				{
					// Still busy: the flag stays set, so the next call for this frame tries again.
					return;
				}
				fillPending = false;
				currentIndex = (1 - currentIndex);
			}
		}
	};

	// The detail is created here and replaced whole by load and release, which is why the other
	// methods use it without a null check.
	VideoTexture::VideoTexture()
		: m_detail{ std::make_shared<VideoTextureDetail>() }
	{}

	// The result of the load is not reported. After a failed open the textures are still empty, so
	// isEmpty tells the caller.
	VideoTexture::VideoTexture(const StringView path, const Loop loop, const TextureDesc desc)
		: VideoTexture{}
	{
		m_detail->load(path, loop, desc);
	}

	// Loads into a separate detail and swaps it in only on success, so a failed load leaves the
	// current video, its time and its picture as they were.
	bool VideoTexture::load(const StringView path, const Loop loop, const TextureDesc desc)
	{
		auto detail = std::make_shared<VideoTextureDetail>();
		if (!detail->load(path, loop, desc))
		{
			return false;
		}
		m_detail = std::move(detail);
		return true;
	}

	void VideoTexture::advance(const double deltaTimeSec)
	{
		m_detail->advance(deltaTimeSec);
	}

	void VideoTexture::reset()
	{
		m_detail->reset();
	}

	void VideoTexture::setPosSec(const double posSec)
	{
		m_detail->setPosSec(posSec);
	}

	// The time itself, not the start of the frame shown: after setPosSec it already gives the new
	// position while the old picture is still up.
	double VideoTexture::posSec() const
	{
		return m_detail->time;
	}

	// Frame count times frame duration, so it can shrink during playback once the reader meets the
	// real end of the file.
	double VideoTexture::lengthSec() const
	{
		return m_detail->reader.getLengthSec();
	}

	bool VideoTexture::isLoop() const
	{
		return m_detail->loop;
	}

	// A fresh detail brings back the defaults, loop flag and time included. The old one, with its
	// reader and textures, goes when its last owner lets go.
	void VideoTexture::release()
	{
		m_detail = std::make_shared<VideoTextureDetail>();
	}

	// Ask again for each use: after a flip, a reference kept from before names the back texture,
	// which the next upload overwrites, and load or release may destroy it.
	const Texture& VideoTexture::getTexture() const
	{
		return m_detail->textures[m_detail->currentIndex];
	}

	bool VideoTexture::isEmpty() const
	{
		return getTexture().isEmpty();
	}

	Point VideoTexture::size() const
	{
		return getTexture().size();
	}

	int32 VideoTexture::width() const
	{
		return getTexture().width();
	}

	int32 VideoTexture::height() const
	{
		return getTexture().height();
	}

	// Answered by the texture, which makeTexture creates unmipped whatever desc was given to load.
	bool VideoTexture::hasMipMap() const
	{
		return getTexture().hasMipMap();
	}

	bool VideoTexture::isSDF() const
	{
		return getTexture().isSDF();
	}

	bool VideoTexture::srgbSampling() const
	{
		return getTexture().srgbSampling();
	}

	bool VideoTexture::hasDepth() const
	{
		return getTexture().hasDepth();
	}

	Rect VideoTexture::region(const int32 x, const int32 y) const
	{
		return getTexture().region(x, y);
	}

	Rect VideoTexture::region(const Point pos) const
	{
		return getTexture().region(pos);
	}

	RectF VideoTexture::region(const double x, const double y) const
	{
		return getTexture().region(x, y);
	}

	RectF VideoTexture::region(const Vec2 pos) const
	{
		return getTexture().region(pos);
	}

	RectF VideoTexture::regionAt(const double x, const double y) const
	{
		return getTexture().regionAt(x, y);
	}

	RectF VideoTexture::regionAt(const Vec2 pos) const
	{
		return getTexture().regionAt(pos);
	}

	// The shown texture is chosen at this call, so a region built before an advance that flips was
	// made from the earlier texture. The same goes for the other region, quad and round-rect forms
	// below.
	TextureRegion VideoTexture::operator()(const double x, const double y, const double w, const double h) const
	{
		return getTexture()(x, y, w, h);
	}

	TextureRegion VideoTexture::operator()(const double x, const double y, const double size) const
	{
		return getTexture()(x, y, size);
	}

	TextureRegion VideoTexture::operator()(const Vec2 pos, const Vec2 size) const
	{
		return getTexture()(pos, size);
	}

	TextureRegion VideoTexture::operator()(const Vec2 pos, const double w, const double h) const
	{
		return getTexture()(pos, w, h);
	}

	TextureRegion VideoTexture::operator()(const double x, const double y, const Vec2 size) const
	{
		return getTexture()(x, y, size);
	}

	TextureRegion VideoTexture::operator()(const RectF& rect) const
	{
		return getTexture()(rect);
	}

	TextureRegion VideoTexture::uv(const double u, const double v, const double w, const double h) const
	{
		return getTexture().uv(u, v, w, h);
	}

	TextureRegion VideoTexture::uv(const RectF& rect) const
	{
		return getTexture().uv(rect);
	}

	TextureRegion VideoTexture::mirrored() const
	{
		return getTexture().mirrored();
	}

	TextureRegion VideoTexture::mirrored(const bool doMirror) const
	{
		return getTexture().mirrored(doMirror);
	}

	TextureRegion VideoTexture::flipped() const
	{
		return getTexture().flipped();
	}

	TextureRegion VideoTexture::flipped(const bool doFlip) const
	{
		return getTexture().flipped(doFlip);
	}

	TextureRegion VideoTexture::scaled(const double s) const
	{
		return getTexture().scaled(s);
	}

	TextureRegion VideoTexture::scaled(const double sx, const double sy) const
	{
		return getTexture().scaled(sx, sy);
	}

	TextureRegion VideoTexture::scaled(const Vec2 s) const
	{
		return getTexture().scaled(s);
	}

	TextureRegion VideoTexture::resized(const double size) const
	{
		return getTexture().resized(size);
	}

	TextureRegion VideoTexture::resized(const double w, const double h) const
	{
		return getTexture().resized(w, h);
	}

	TextureRegion VideoTexture::resized(const Vec2 size) const
	{
		return getTexture().resized(size);
	}

	TextureRegion VideoTexture::repeated(const double x, const double y) const
	{
		return getTexture().repeated(x, y);
	}

	TextureRegion VideoTexture::repeated(const Vec2 count) const
	{
		return getTexture().repeated(count);
	}

	TextureRegion VideoTexture::mapped(const double w, const double h) const
	{
		return getTexture().mapped(w, h);
	}

	TextureRegion VideoTexture::mapped(const Vec2 size) const
	{
		return getTexture().mapped(size);
	}

	TextureRegion VideoTexture::fitted(const double w, const double h, const bool scaleUp) const
	{
		return getTexture().fitted(w, h, scaleUp);
	}

	TextureRegion VideoTexture::fitted(const Vec2& size, const bool scaleUp) const
	{
		return getTexture().fitted(size, scaleUp);
	}

	TexturedQuad VideoTexture::rotated(const double angle) const
	{
		return getTexture().rotated(angle);
	}

	TexturedQuad VideoTexture::rotatedAt(const double x, const double y, const double angle) const
	{
		return getTexture().rotatedAt(x, y, angle);
	}

	TexturedQuad VideoTexture::rotatedAt(const Vec2& pos, const double angle) const
	{
		return getTexture().rotatedAt(pos, angle);
	}

	TexturedRoundRect VideoTexture::rounded(const double r) const
	{
		return getTexture().rounded(r);
	}

	TexturedRoundRect VideoTexture::rounded(
		const double x, const double y, const double w, const double h, const double r) const
	{
		return getTexture().rounded(x, y, w, h, r);
	}

	// Drawing neither moves the time nor uploads: several draws between two advances use the same
	// texture, and without advance the picture stands still.
	RectF VideoTexture::draw(const ColorF& diffuse) const
	{
		return getTexture().draw(diffuse);
	}

	RectF VideoTexture::draw(const double x, const double y, const ColorF& diffuse) const
	{
		return getTexture().draw(x, y, diffuse);
	}

	RectF VideoTexture::draw(const Vec2& pos, const ColorF& diffuse) const
	{
		return getTexture().draw(pos, diffuse);
	}

	RectF VideoTexture::draw(
		const double x, const double y, const ColorF& c0, const ColorF& c1, const ColorF& c2, const ColorF& c3) const
	{
		return getTexture().draw(x, y, c0, c1, c2, c3);
	}

	RectF VideoTexture::draw(
		const Vec2& pos, const ColorF& c0, const ColorF& c1, const ColorF& c2, const ColorF& c3) const
	{
		return getTexture().draw(pos, c0, c1, c2, c3);
	}

	RectF VideoTexture::draw(const ColorF& c0, const ColorF& c1, const ColorF& c2, const ColorF& c3) const
	{
		return getTexture().draw(c0, c1, c2, c3);
	}

	RectF VideoTexture::drawAt(const double x, const double y, const ColorF& diffuse) const
	{
		return getTexture().drawAt(x, y, diffuse);
	}

	RectF VideoTexture::drawAt(const Vec2& pos, const ColorF& diffuse) const
	{
		return getTexture().drawAt(pos, diffuse);
	}

	RectF VideoTexture::drawAt(
		const double x, const double y, const ColorF& c0, const ColorF& c1, const ColorF& c2, const ColorF& c3) const
	{
		return getTexture().drawAt(x, y, c0, c1, c2, c3);
	}

	RectF VideoTexture::drawAt(
		const Vec2& pos, const ColorF& c0, const ColorF& c1, const ColorF& c2, const ColorF& c3) const
	{
		return getTexture().drawAt(pos, c0, c1, c2, c3);
	}

	RectF VideoTexture::drawClipped(const double x, const double y, const RectF& clipRect, const ColorF& diffuse) const
	{
		return getTexture().drawClipped(x, y, clipRect, diffuse);
	}

	RectF VideoTexture::drawClipped(const Vec2& pos, const RectF& clipRect, const ColorF& diffuse) const
	{
		return getTexture().drawClipped(pos, clipRect, diffuse);
	}

	RectF VideoTexture::drawAtClipped(
		const double x, const double y, const RectF& clipRect, const ColorF& diffuse) const
	{
		return getTexture().drawAtClipped(x, y, clipRect, diffuse);
	}

	RectF VideoTexture::drawAtClipped(const Vec2& pos, const RectF& clipRect, const ColorF& diffuse) const
	{
		return getTexture().drawAtClipped(pos, clipRect, diffuse);
	}
}

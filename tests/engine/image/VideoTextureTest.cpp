/*
 * Checks how VideoTexture turns playing time into frames and frames into texture uploads. A fake
 * texture component logs the frame carried by each create and fill, and a wrapper around the real
 * capture counts seeks, so the tests can tell reading on from jumping. The uploads alternate
 * between two textures: a new frame goes to the one not shown, and the two change places when the
 * upload succeeds. The last test runs on an ordinary engine without these doubles and checks that
 * time still advances when no texture is made.
 */
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include <opencv2/videoio.hpp>
#include "../../support/RenderDoubles.hpp"
#include "PngTestSupport.hpp"
#include "VideoTestSupport.hpp"
#include "engine/core/engine/VelkorEngine.hpp"
#include "engine/image/VideoTexture.hpp"
#include "engine/image/detail/VideoCapture.hpp"
#include "engine/render/texture/TextureRegion.hpp"

namespace vlk::test
{
	namespace
	{
		/// The fake texture component, also logging which index frame each create and fill carries (the green
		/// channel of the first pixel is the frame index of the index clips).
		class FrameLoggingTexture : public FakeTexture
		{
		public:
			// A create reads "create <frame> -> <id>" and a fill "fill <id> <frame> wait <flag>",
			// so "fill 1 2 wait 0" puts frame 2 into texture 1.
			std::vector<std::string> uploads;

			TextureID createDynamic(const Point& size, const void* pData, const uint32 stride,
				const TextureFormat& format, const TextureDesc desc) override
			{
				// The base call comes first because the log line needs the id it returns.
				const TextureID id = FakeTexture::createDynamic(size, pData, stride, format, desc);
				uploads.push_back("create " + FrameOf(pData) + " -> " + std::to_string(id));
				return id;
			}

			bool fill(const TextureID id, const void* pData, const uint32 stride, const bool wait) override
			{
				// A refused fill is logged as well, with "busy" at the end, so retries can be
				// counted.
				const bool done = FakeTexture::fill(id, pData, stride, wait);
				uploads.push_back("fill " + std::to_string(id) + " " + FrameOf(pData) + " wait " +
					std::to_string(wait) + (done ? "" : " busy"));
				return done;
			}

			using FakeTexture::createDynamic;
			using FakeTexture::fill;

		private:
			[[nodiscard]] static std::string FrameOf(const void* pData)
			{
				// The first pixel is enough, as an index frame has one colour throughout. Its
				// green value is the frame number modulo 256, which is unique within 96 frames.
				return (pData ? std::to_string(int(static_cast<const Color*>(pData)->g)) : "none");
			}
		};

		/// The engine's capture, counting the position changes.
		class SeekCountingCapture final : public detail::IVideoCapture
		{
		public:
			explicit SeekCountingCapture(int& seeks)
				: m_seeks{ seeks }
			{}

			bool open(const std::string& path) override { return m_capture->open(path); }

			void release() override { m_capture->release(); }

			bool grab() override { return m_capture->grab(); }

			bool retrieve(cv::Mat& frame) override { return m_capture->retrieve(frame); }

			bool set(const int property, const double value) override
			{
				// The comparison adds 1 for a position change and 0 for other properties.
				m_seeks += (property == cv::CAP_PROP_POS_FRAMES);
				return m_capture->set(property, value);
			}

			[[nodiscard]] double get(const int property) const override { return m_capture->get(property); }

		private:
			std::unique_ptr<detail::IVideoCapture> m_capture = detail::MakeFFmpegVideoCapture();
			// Refers to the fixture's counter, so the total survives the capture and adds up over
			// several of them.
			int& m_seeks;
		};

		class VideoTextureTest : public ::testing::Test
		{
		protected:
			RenderTestEngine engine{ [](VelkorEngine::FactoryTable& table) {
				table[IVelkorTexture::EngineSlot] = [] {
					return static_cast<IVelkorComponent*>(static_cast<IVelkorTexture*>(new FrameLoggingTexture));
				};
			} };

			int seeks = 0;

			detail::VideoCaptureFactory previous;

			void SetUp() override
			{
				// Has to run before a test opens its video, because the capture is made through
				// the factory in force at that time.
				previous =
					detail::SetVideoCaptureFactory([this] { return std::make_unique<SeekCountingCapture>(seeks); });
			}

			// The factory holds a pointer to this fixture, so it is taken out before the fixture
			// goes away.
			void TearDown() override { detail::SetVideoCaptureFactory(previous); }

			[[nodiscard]] FrameLoggingTexture& textures() const
			{
				// The cast is valid only because the table above puts a FrameLoggingTexture into
				// this slot.
				return static_cast<FrameLoggingTexture&>(engine.textures());
			}

			[[nodiscard]] std::vector<std::string>& uploads() const { return textures().uploads; }

			/// The uploads since the last call.
			[[nodiscard]] std::vector<std::string> takeUploads() const
			{
				std::vector<std::string> result;
				// Swapping with an empty list hands over the log and clears it in one step.
				result.swap(uploads());
				return result;
			}

			[[nodiscard]] static String Index32() { return Widen(ClipPath("index32.avi")); }
		};

		using Uploads = std::vector<std::string>;
	}

	TEST_F(VideoTextureTest, PlaysTheFramesOfItsTimeAndSeeksOnlyOnAJump)
	{
		VideoTexture v{ Index32() };
		ASSERT_FALSE(v.isEmpty());
		EXPECT_TRUE(static_cast<bool>(v));
		// Frame 0 is uploaded during construction, so there is a texture to show before the first
		// advance.
		EXPECT_EQ(takeUploads(), (Uploads{ "create 0 -> 1" }));
		EXPECT_EQ(v.getTexture().id(), 1u);
		EXPECT_EQ(v.size(), (Point{ 64, 48 }));
		EXPECT_DOUBLE_EQ(v.lengthSec(), 3.0);
		EXPECT_TRUE(v.isLoop());
		EXPECT_FALSE(v.hasMipMap());

		// Each step to the next frame shows that frame, read on without a seek.
		v.advance(1.0 / 32.0);
		// Frame 1 gets a second texture instead of overwriting the one on show. From then on the
		// two are reused.
		EXPECT_EQ(takeUploads(), (Uploads{ "create 1 -> 2" }));
		EXPECT_EQ(v.getTexture().id(), 2u);
		v.advance(1.0 / 64.0);
		// The time is 3/64 s, which is still within frame 1 (3/64 * 32 = 1.5), so nothing is
		// uploaded.
		EXPECT_EQ(takeUploads(), Uploads{});
		v.advance(1.0 / 64.0);
		// 4/64 s is the start of frame 2. It goes into texture 1, the hidden one, which is then
		// shown.
		EXPECT_EQ(takeUploads(), (Uploads{ "fill 1 2 wait 0" }));
		EXPECT_EQ(v.getTexture().id(), 1u);
		EXPECT_EQ(seeks, 0);

		v.setPosSec(1.0);
		// Setting the position only changes the time. The frame is fetched by the next advance,
		// even one of zero seconds: 1.0 * 32 = frame 32.
		EXPECT_EQ(takeUploads(), Uploads{});
		v.advance(0.0);
		EXPECT_EQ(takeUploads(), (Uploads{ "fill 2 32 wait 0" }));
		EXPECT_EQ(v.getTexture().id(), 2u);
		EXPECT_EQ(seeks, 1);
		EXPECT_DOUBLE_EQ(v.posSec(), 1.0);

		// Every drawing form draws the texture shown.
		engine.renderer2D().texturedRects.clear();
		v.draw();
		v.resized(200).drawAt(400, 300);
		v(0, 0, 32, 24).draw(5, 5);
		const auto& rects = engine.renderer2D().texturedRects;
		ASSERT_EQ(rects.size(), 3u);
		for (const auto& rect : rects)
		{
			EXPECT_EQ(rect.texture, 2u);
		}
		EXPECT_FLOAT_EQ(rects[0].rect.right, 64.0f);
		// Resizing 64 x 48 to 200 gives 200 x 150. Centred on (400, 300), it spans 300 to 500
		// across and ends at 300 + 75 = 375 below.
		EXPECT_FLOAT_EQ(rects[1].rect.left, 300.0f);
		EXPECT_FLOAT_EQ(rects[1].rect.right, 500.0f);
		EXPECT_FLOAT_EQ(rects[1].rect.bottom, 375.0f);
	}

	TEST_F(VideoTextureTest, LoopingWrapsTheTimeAndAVideoWithoutLoopStaysAtItsEnd)
	{
		VideoTexture looping{ Index32(), Loop::Yes };
		(void)takeUploads();
		looping.advance(3.5);
		// 3.5 s wraps around the length of 3 s to 0.5 s, which is frame 16.
		EXPECT_DOUBLE_EQ(looping.posSec(), 0.5);
		EXPECT_EQ(takeUploads(), (Uploads{ "create 16 -> 2" }));
		// After a jump the frame shown is the target itself: staying inside it reads nothing, and play goes on
		// from it frame by frame.
		looping.advance(0.0);
		EXPECT_EQ(takeUploads(), Uploads{});
		looping.advance(1.0 / 32.0);
		EXPECT_EQ(takeUploads(), (Uploads{ "fill 1 17 wait 0" }));
		looping.advance(1.0 / 32.0);
		EXPECT_EQ(takeUploads(), (Uploads{ "fill 2 18 wait 0" }));

		VideoTexture once{ Index32(), Loop::No };
		EXPECT_FALSE(once.isLoop());
		(void)takeUploads();
		once.advance(3.5);
		// Without looping the time stops at the length. 3.0 * 32 would be frame 96, one past the
		// last, so frame 95 is shown instead.
		EXPECT_DOUBLE_EQ(once.posSec(), 3.0);
		// The end shows the last frame (95 of 96), and staying there reads nothing more.
		EXPECT_EQ(takeUploads(), (Uploads{ "create 95 -> 4" }));
		// Both steps start at the end and are clamped back to it, so no frame changes.
		once.advance(1.0);
		once.advance(1.0);
		EXPECT_DOUBLE_EQ(once.posSec(), 3.0);
		EXPECT_EQ(takeUploads(), Uploads{});
	}

	TEST_F(VideoTextureTest, PositionsAreClampedAndResetWaitsForFrameZero)
	{
		VideoTexture v{ Index32() };
		// Shows frame 16 in texture 2, which leaves texture 1 as the target of the reset below.
		v.advance(0.5);
		(void)takeUploads();
		v.setPosSec(-1.0);
		EXPECT_DOUBLE_EQ(v.posSec(), 0.0);
		v.setPosSec(v.lengthSec() + 5.0);
		EXPECT_DOUBLE_EQ(v.posSec(), 3.0);
		EXPECT_EQ(takeUploads(), Uploads{});
		v.reset();
		EXPECT_DOUBLE_EQ(v.posSec(), 0.0);
		// Unlike setPosSec, reset uploads at once, and it passes wait 1 where advance passes wait
		// 0.
		EXPECT_EQ(takeUploads(), (Uploads{ "fill 1 0 wait 1" }));
		EXPECT_EQ(v.getTexture().id(), 1u);
		// Deltas that are not numbers change nothing; a negative time stops at 0.
		v.advance(std::nan(""));
		v.advance(-INFINITY);
		EXPECT_DOUBLE_EQ(v.posSec(), 0.0);
		v.advance(-2.0);
		EXPECT_DOUBLE_EQ(v.posSec(), 0.0);
		// Only the range is checked, because at this magnitude a double has no precision left for
		// a particular frame.
		v.advance(1e300);
		EXPECT_GE(v.posSec(), 0.0);
		EXPECT_LT(v.posSec(), 3.0);
	}

	TEST_F(VideoTextureTest, ABusyTextureKeepsTheOldFrameShownAndUploadsOnceMore)
	{
		VideoTexture v{ Index32() };
		// Starts with frame 2 in texture 2, so the uploads that follow aim at texture 1.
		v.setPosSec(2.0 / 32.0);
		v.advance(0.0);
		(void)takeUploads();
		ASSERT_EQ(v.getTexture().id(), 2u);

		// A new frame while busy: the old texture stays shown, then the next advance without a new frame flips.
		textures().busy = true;
		v.advance(1.0 / 32.0);
		EXPECT_EQ(takeUploads(), (Uploads{ "fill 1 3 wait 0 busy" }));
		EXPECT_EQ(v.getTexture().id(), 2u);
		// No new frame is due, yet the refused upload of frame 3 is tried again, so the frame has
		// to be kept until a fill succeeds.
		v.advance(0.0);
		EXPECT_EQ(takeUploads(), (Uploads{ "fill 1 3 wait 0 busy" }));
		textures().busy = false;
		v.advance(0.0);
		EXPECT_EQ(takeUploads(), (Uploads{ "fill 1 3 wait 0" }));
		EXPECT_EQ(v.getTexture().id(), 1u);
		// The successful retry has cleared the pending upload, so nothing is sent now.
		v.advance(0.0);
		EXPECT_EQ(takeUploads(), Uploads{});

		// A successful fill while one is pending leaves the flag set: one more upload of that frame follows.
		textures().busy = true;
		v.advance(1.0 / 32.0);
		EXPECT_EQ(takeUploads(), (Uploads{ "fill 2 4 wait 0 busy" }));
		textures().busy = false;
		// Frame 5 replaces the refused frame 4, which is never shown. Its own upload succeeds and
		// flips to texture 2.
		v.advance(1.0 / 32.0);
		EXPECT_EQ(takeUploads(), (Uploads{ "fill 2 5 wait 0" }));
		EXPECT_EQ(v.getTexture().id(), 2u);
		// The upload still marked as pending sends frame 5 again, now into texture 1, and that
		// clears the mark.
		v.advance(0.0);
		EXPECT_EQ(takeUploads(), (Uploads{ "fill 1 5 wait 0" }));
		EXPECT_EQ(v.getTexture().id(), 1u);
		v.advance(0.0);
		EXPECT_EQ(takeUploads(), Uploads{});
	}

	TEST_F(VideoTextureTest, SRGBDescsCreateAnSRGBFormatWithoutMips)
	{
		VideoTexture v{ Index32(), Loop::Yes, TextureDesc::UnmippedSRGB };
		VideoTexture m{ Index32(), Loop::Yes, TextureDesc::MippedSRGB };
		VideoTexture plain{ Index32(), Loop::Yes, TextureDesc::Mipped };
		Uploads creates;
		for (const auto& call : textures().changes())
		{
			if (call.starts_with("createDynamic"))
			{
				creates.push_back(call);
			}
		}
		ASSERT_EQ(creates.size(), 3u);
		// The stride is 64 pixels * 4 bytes = 256. The two sRGB descs give fmt 2 and the plain one
		// fmt 1, while desc is 0 in all three, so the request for mips is dropped.
		EXPECT_EQ(creates[0], "createDynamic 64x48 data stride 256 fmt 2 desc 0 -> 1");
		EXPECT_EQ(creates[1], "createDynamic 64x48 data stride 256 fmt 2 desc 0 -> 2");
		EXPECT_EQ(creates[2], "createDynamic 64x48 data stride 256 fmt 1 desc 0 -> 3");
		EXPECT_TRUE(v.srgbSampling());
		EXPECT_FALSE(m.hasMipMap());
	}

	TEST_F(VideoTextureTest, CopiesShareOneVideoAndReleaseDropsOnlyTheHandle)
	{
		VideoTexture a{ Index32() };
		VideoTexture b = a;
		// The time belongs to the shared video, so advancing one copy moves the other.
		a.advance(0.5);
		EXPECT_DOUBLE_EQ(b.posSec(), 0.5);
		a.release();
		EXPECT_TRUE(a.isEmpty());
		EXPECT_DOUBLE_EQ(a.lengthSec(), 0.0);
		// The video lives on through b, whose time continues from 0.5 to 0.75.
		b.advance(0.25);
		EXPECT_DOUBLE_EQ(b.posSec(), 0.75);
		EXPECT_FALSE(b.isEmpty());
		a.swap(b);
		EXPECT_FALSE(a.isEmpty());
		EXPECT_TRUE(b.isEmpty());
	}

	TEST_F(VideoTextureTest, ADefaultOrFailedVideoTextureIsEmptyAndMakesNoCalls)
	{
		VideoTexture none;
		VideoTexture missing{ U"/no/such/clip.avi" };
		VideoTexture loaded{ Index32() };
		// A failed load leaves the video loaded before it in place.
		EXPECT_FALSE(loaded.load(U"/no/such/clip.avi"));
		EXPECT_FALSE(loaded.isEmpty());
		// Forgets the upload made for the loaded video, so that what is recorded from here on
		// comes from the two empty ones.
		textures().calls.clear();
		for (VideoTexture* v : { &none, &missing })
		{
			EXPECT_TRUE(v->isEmpty());
			EXPECT_FALSE(static_cast<bool>(*v));
			EXPECT_DOUBLE_EQ(v->lengthSec(), 0.0);
			v->advance(1.0);
			v->reset();
			EXPECT_DOUBLE_EQ(v->posSec(), 0.0);
		}
		EXPECT_EQ(textures().changes(), std::vector<std::string>{});
		EXPECT_TRUE(none.load(Index32()));
		EXPECT_FALSE(none.isEmpty());
	}
}

namespace vlk::test
{
	TEST(VideoTextureHeadless, OpensReadsAndAdvancesOverTheNullTexture)
	{
		VelkorEngine engine{ detail::MakeFactoryTable(1) };
		VideoTexture v{ Widen(ClipPath("index32.avi")) };
		EXPECT_DOUBLE_EQ(v.lengthSec(), 3.0);
		v.advance(0.5);
		EXPECT_DOUBLE_EQ(v.posSec(), 0.5);
		// 0.5 + 3.0 = 3.5 wraps to 0.5, so looping works from the video's length and needs no
		// texture.
		v.advance(3.0);
		EXPECT_DOUBLE_EQ(v.posSec(), 0.5);
		EXPECT_EQ(v.getTexture().id(), 0u);
		// Emptiness goes by the texture, not the video: with id 0 the object counts as empty
		// although it has a length and a running time.
		EXPECT_TRUE(v.isEmpty());
	}
}

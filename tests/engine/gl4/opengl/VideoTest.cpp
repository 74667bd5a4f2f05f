// A video texture on the OpenGL components: the frames it shows after load, sequential steps and jumps, pixel for
// pixel (frame n of the index clip is the colour (7n mod 256, n, 128)), and the frame kept while the device still
// reads the texture that would take the next one.
#include <string>
#include "GLFrameTest.hpp"
#include "engine/image/VideoTexture.hpp"
#include "engine/text/TextCodec.hpp"

namespace vlk
{
	namespace
	{
		class GLVideo : public test::GLFrameTest
		{
		protected:
			/// "" when every pixel inside the frame's 64 x 48 rectangle at the origin is the colour of frame n.
			[[nodiscard]] std::string shows(const int n)
			{
				const Image frame = gl.captureFrame();
				const Color expected{ uint8((n * 7) % 256), uint8(n), 128, 255 };
				for (int32 y = 1; y < 47; ++y)
				{
					for (int32 x = 1; x < 63; ++x)
					{
						if (frame[y][x] != expected)
						{
							return "frame " + std::to_string(n) + ": (" + std::to_string(x) + ", " + std::to_string(y) +
								") is " + test::Describe(frame[y][x]);
						}
					}
				}
				return "";
			}
		};
	}

	TEST_F(GLVideo, ShowsTheFrameOfItsTime)
	{
		VideoTexture video{ TextCodec::DecodeUTF8(VELKOR_VIDEO_CLIPS_DIR "/index32_gop.mp4") };
		ASSERT_FALSE(video.isEmpty());
		ASSERT_EQ(video.size(), (Point{ 64, 48 }));
		video.draw();
		EXPECT_EQ(shows(0), "");
		video.advance(1.0 / 32.0);
		video.draw();
		EXPECT_EQ(shows(1), "");
		video.advance(1.0 / 32.0);
		video.draw();
		EXPECT_EQ(shows(2), "");
		for (const auto& [sec, n] : { std::pair{ 1.0, 32 }, std::pair{ 2.9, 92 } })
		{
			video.setPosSec(sec);
			video.advance(0.0);
			video.draw(0, 0);
			EXPECT_EQ(shows(n), "") << sec;
		}
	}

	TEST_F(GLVideo, AdvanceKeepsTheShownFrameWhileTheOtherTextureIsBusy)
	{
		VideoTexture video{ TextCodec::DecodeUTF8(VELKOR_VIDEO_CLIPS_DIR "/index32.avi") };
		ASSERT_FALSE(video.isEmpty());
		const TextureID first = video.getTexture().id();
		video.advance(2.0 / 32.0);
		const TextureID second = video.getTexture().id();
		ASSERT_NE(second, first) << "the second texture shows frame 2";
		video.draw();
		EXPECT_EQ(shows(2), "");

		// The texture that would take frame 32 is still being read: frame 2 stays.
		gl.texture().holdBusyForTest(first, true);
		video.setPosSec(1.0);
		video.advance(0.0);
		video.draw();
		EXPECT_EQ(shows(2), "");
		video.advance(0.0);
		video.draw();
		EXPECT_EQ(shows(2), "") << "still busy";

		gl.texture().holdBusyForTest(first, false);
		video.advance(0.0);
		EXPECT_EQ(video.getTexture().id(), first);
		video.draw();
		EXPECT_EQ(shows(32), "") << "the frame held back comes once the texture is free";

		// reset waits for the device rather than giving up.
		gl.texture().holdBusyForTest(second, true);
		video.reset();
		EXPECT_EQ(video.getTexture().id(), second);
		video.draw();
		EXPECT_EQ(shows(0), "");
		gl.texture().holdBusyForTest(second, false);
	}
}

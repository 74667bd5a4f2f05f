// A video texture on the OpenGL components: the frames it shows after load, sequential steps and jumps, pixel for
// pixel (frame n of the index clip is the colour (7n mod 256, n, 128)).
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
		video.advance(1.0 / 32.0);
		video.draw();
		EXPECT_EQ(shows(1), "");
		for (const auto& [sec, n] : { std::pair{ 1.0, 32 }, std::pair{ 2.9, 92 } })
		{
			video.setPosSec(sec);
			video.advance(0.0);
			video.draw(0, 0);
			EXPECT_EQ(shows(n), "") << sec;
		}
	}
}

/*
 * Checks VideoReader in two ways: on real clips, whose pixels show which frame was read, and over
 * a fake capture that supplies rates, counts, sizes and errors no clip gives. In the index clips
 * the colour encodes the frame number, so a frame that is skipped, repeated or wrongly sought
 * shows as a colour mismatch. The fake tests replace the global capture factory in SetUp and put
 * the previous one back in TearDown. Their fake captures write calls and thread counts into a
 * state owned by the fixture, which the tests then compare with the reader's results.
 */
#include <gtest/gtest.h>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>
#include <opencv2/videoio.hpp>
#include "PngTestSupport.hpp"
#include "VideoTestSupport.hpp"
#include "engine/image/Image.hpp"
#include "engine/image/VideoReader.hpp"
#include "engine/image/detail/VideoCapture.hpp"

namespace vlk::test
{
	namespace
	{
		// Reported as the frame count while the capture gives no usable one. Reading to the end
		// replaces it with the number of frames read, 96 for index32_pipe.mkv.
		constexpr size_t UnknownCount = 2147483647;

		/// The engine's own lines; FFmpeg's messages arrive at Trace and are left out.
		[[nodiscard]] std::vector<std::string> LogTexts(const LogCapture& log)
		{
			std::vector<std::string> result;
			for (const auto& line : log.lines())
			{
				if (line.severity != LogSeverity::Trace)
				{
					result.push_back(line.text);
				}
			}
			return result;
		}

		/// Reads `count` frames in order, checking each against the index colour.
		void ExpectIndexFrames(VideoReader& reader, const int first, const int count)
		{
			Image frame;
			for (int n = first; n < (first + count); ++n)
			{
				// A failed ASSERT returns from this helper alone, so the calling test goes on with
				// its next statement.
				ASSERT_TRUE(reader.readFrame(frame)) << "frame " << n;
				ASSERT_EQ(IndexFrameMismatch(frame, n, Point{ 64, 48 }), "") << "frame " << n;
			}
		}
	}

	TEST(VideoReader, IndexClipGivesItsInformationOneLineAndEveryFrameInOrder)
	{
		// Must exist before the reader, because the opening line is logged during construction.
		LogCapture log;
		const std::string path = ClipPath("index32.avi");
		VideoReader reader{ Widen(path) };
		ASSERT_TRUE(reader.isOpen());
		EXPECT_TRUE(static_cast<bool>(reader));
		EXPECT_EQ(reader.getFrameCount(), 96u);
		EXPECT_DOUBLE_EQ(reader.getFrameDeltaSec(), 1.0 / 32.0);
		// 96 frames at 1/32 s each.
		EXPECT_DOUBLE_EQ(reader.getLengthSec(), 3.0);
		EXPECT_EQ(LogTexts(log),
			(std::vector<std::string>{
				"ℹ️ VideoReader: file `" + path + "` opened (resolution: (64, 48), fps: 32, frameCount: 96)" }));

		ExpectIndexFrames(reader, 0, 96);
		EXPECT_EQ(reader.getCurrentFrameIndex(), 96u);
		// A size and colour unlike the clip's, so that a failed read which touched the image would
		// show.
		Image frame{ Point{ 3, 2 }, Color{ 1, 2, 3, 4 } };
		EXPECT_FALSE(reader.readFrame(frame));
		EXPECT_EQ(frame, (Image{ Point{ 3, 2 }, Color{ 1, 2, 3, 4 } }));

		// Reaching the end is not final: a seek back makes frames readable again, here 32 and 33.
		reader.setCurrentFrameIndex(32);
		ExpectIndexFrames(reader, 32, 2);
		reader.close();
		EXPECT_FALSE(reader.isOpen());
		EXPECT_EQ(reader.getFrameCount(), 0u);
		// A closed reader falls back to a thirtieth of a second, not zero, although its frame
		// count is 0.
		EXPECT_DOUBLE_EQ(reader.getFrameDeltaSec(), 1.0 / 30.0);
		EXPECT_FALSE(reader.readFrame(frame));
	}

	TEST(VideoReader, SeeksLandOnTheirFramesInsideGroupsOfPictures)
	{
		VideoReader reader{ Widen(ClipPath("index32_gop.mp4")) };
		ASSERT_TRUE(reader.isOpen());
		ASSERT_EQ(reader.getFrameCount(), 96u);
		// The targets share one reader, so they jump both forwards and backwards from wherever the
		// previous case stopped. The target -3 is clamped to frame 0.
		const struct
		{
			int64 target;
			int frame;
		} cases[] = { { 32, 32 }, { 5, 5 }, { 95, 95 }, { 50, 50 }, { 13, 13 }, { 0, 0 }, { -3, 0 } };
		for (const auto& c : cases)
		{
			reader.setCurrentFrameIndex(c.target);
			Image frame;
			ASSERT_TRUE(reader.readFrame(frame)) << c.target;
			EXPECT_EQ(IndexFrameMismatch(frame, c.frame, Point{ 64, 48 }), "") << "seek to " << c.target;
			// The next frame follows without a seek.
			ASSERT_EQ(reader.readFrame(frame), (c.frame < 95));
			// Frame 95 is the last of 96, so nothing follows it and the read above has to fail.
			if (c.frame < 95)
			{
				EXPECT_EQ(IndexFrameMismatch(frame, c.frame + 1, Point{ 64, 48 }), "") << "after " << c.target;
			}
		}
		// The count itself is a valid position, just past the last frame. Larger targets such as
		// 1000 are clamped to it.
		reader.setCurrentFrameIndex(96);
		EXPECT_EQ(reader.getCurrentFrameIndex(), 96u);
		Image frame;
		EXPECT_FALSE(reader.readFrame(frame));
		reader.setCurrentFrameIndex(1000);
		EXPECT_EQ(reader.getCurrentFrameIndex(), 96u);
	}

	TEST(VideoReader, FramesEqualFFmpegsOwnDecode)
	{
		{
			VideoReader reader{ Widen(ClipPath("testsrc32.avi")) };
			ASSERT_TRUE(reader.isOpen());
			// Each reference file for this clip holds a single frame, hence the frame index 0
			// below, while k picks the file.
			for (const int k : { 0, 32, 77 })
			{
				reader.setCurrentFrameIndex(k);
				Image frame;
				ASSERT_TRUE(reader.readFrame(frame));
				const Image expected =
					ReadBGRFrames(ClipPath("ref/testsrc32_" + std::to_string(k) + ".bgr"), Point{ 320, 240 }, 0);
				EXPECT_EQ(CompareImages(frame, expected, 0), "") << "frame " << k;
			}
		}
		// Odd sizes expose stride mistakes: a row is 63 * 3 = 189 bytes, not a multiple of four.
		// All 32 reference frames lie in one file without padding, so frame k starts at byte 8883
		// * k.
		VideoReader reader{ Widen(ClipPath("odd63x47.avi")) };
		ASSERT_TRUE(reader.isOpen());
		ASSERT_EQ(reader.getFrameCount(), 32u);
		for (int k = 0; k < 32; ++k)
		{
			Image frame;
			ASSERT_TRUE(reader.readFrame(frame));
			const Image expected = ReadBGRFrames(ClipPath("ref/odd63x47.bgr"), Point{ 63, 47 }, k);
			ASSERT_EQ(CompareImages(frame, expected, 0), "") << "frame " << k;
		}
	}

	TEST(VideoReader, AClipWithADisplayRotationIsTurnedAsFFmpegTurnsIt)
	{
		VideoReader reader{ Widen(ClipPath("rotated90.mp4")) };
		ASSERT_TRUE(reader.isOpen());
		ASSERT_EQ(reader.getFrameCount(), 8u);
		for (int k = 0; k < 8; ++k)
		{
			Image frame;
			ASSERT_TRUE(reader.readFrame(frame));
			// The quarter turn is already applied in the size: the frame is 48 wide and 64 high.
			ASSERT_EQ(frame.size(), (Point{ 48, 64 }));
			const Image expected = ReadBGRFrames(ClipPath("ref/rotated90.bgr"), Point{ 48, 64 }, k);
			ASSERT_EQ(CompareImages(frame, expected, 0), "") << "frame " << k;
		}
		// The marked corner of the coded frame shows at the bottom left.
		reader.setCurrentFrameIndex(0);
		Image frame;
		ASSERT_TRUE(reader.readFrame(frame));
		// The opposite corner is checked too, because a quarter turn the wrong way would put the
		// mark at the top right.
		EXPECT_EQ(frame[Point(0, 63)], (Color{ 255, 0, 128, 255 }));
		EXPECT_EQ(frame[Point(47, 0)], (Color{ 0, 0, 128, 255 }));
	}

	TEST(VideoReader, AClipWithoutACountLearnsItAtTheEndAndStillSeeks)
	{
		VideoReader reader{ Widen(ClipPath("index32_pipe.mkv")) };
		ASSERT_TRUE(reader.isOpen());
		// The count is unknown on opening, and the failing read after frame 95 settles it at 96.
		// The length follows from it: 96 / 32 = 3 seconds.
		EXPECT_EQ(reader.getFrameCount(), UnknownCount);
		ExpectIndexFrames(reader, 0, 96);
		Image frame{ Point{ 1, 1 }, Color{ 9, 9, 9, 9 } };
		EXPECT_FALSE(reader.readFrame(frame));
		EXPECT_EQ(frame, (Image{ Point{ 1, 1 }, Color{ 9, 9, 9, 9 } }));
		EXPECT_EQ(reader.getFrameCount(), 96u);
		EXPECT_DOUBLE_EQ(reader.getLengthSec(), 3.0);
		// The capture answers true to a seek here without seeking; the reader opens the file again.
		for (const int target : { 40, 0, 95 })
		{
			// The end has been reached by now, so the first target goes back, the second returns
			// to the start and the third jumps to the last frame.
			reader.setCurrentFrameIndex(target);
			ExpectIndexFrames(reader, target, 1);
		}
	}

	TEST(VideoReader, AFileCutShortEndsAtItsLastWholeFrame)
	{
		VideoReader reader{ Widen(ClipPath("index32_half.avi")) };
		ASSERT_TRUE(reader.isOpen());
		// The count on opening is still that of the full clip. It is corrected when reading fails
		// after frame 47.
		EXPECT_EQ(reader.getFrameCount(), 96u);
		Image frame;
		for (int n = 0; n < 48; ++n)
		{
			ASSERT_TRUE(reader.readFrame(frame)) << n;
			ASSERT_EQ(IndexFrameMismatch(frame, n, Point{ 64, 48 }), "") << n;
		}
		EXPECT_FALSE(reader.readFrame(frame));
		// The failed read leaves the last good frame in the image, and so does the repeated one
		// below.
		EXPECT_EQ(IndexFrameMismatch(frame, 47, Point{ 64, 48 }), "");
		EXPECT_EQ(reader.getFrameCount(), 48u);
		// The length follows the corrected count: 48 / 32 = 1.5 seconds.
		EXPECT_DOUBLE_EQ(reader.getLengthSec(), 1.5);
		EXPECT_FALSE(reader.readFrame(frame));
		EXPECT_EQ(IndexFrameMismatch(frame, 47, Point{ 64, 48 }), "");
		reader.setCurrentFrameIndex(10);
		ExpectIndexFrames(reader, 10, 1);
	}

	TEST(VideoReader, FramesOfAnotherSizeArriveInTheOpenedSize)
	{
		// The stream changes its frame size half way; every frame keeps the size the file opened with.
		const struct
		{
			const char* file;
			Point size;
			// The colour of frames 0 to 15, then the colour from frame 16 on, where the size
			// changes.
			Color first, second;
		} cases[] = { { "grows.ts", Point{ 64, 48 }, Color{ 255, 0, 0 }, Color{ 0, 0, 255 } },
			{ "shrinks.ts", Point{ 96, 80 }, Color{ 0, 0, 255 }, Color{ 255, 0, 0 } } };
		for (const auto& c : cases)
		{
			VideoReader reader{ Widen(ClipPath(c.file)) };
			ASSERT_TRUE(reader.isOpen()) << c.file;
			Image frame;
			int read = 0;
			// Counts the successful reads and stops at the first failure, so the check after the
			// loop also proves that the change of size did not end the video early.
			for (; reader.readFrame(frame); ++read)
			{
				ASSERT_EQ(frame.size(), c.size) << c.file << " frame " << read;
				const Color expected = ((read < 16) ? c.first : c.second);
				const Point corner{ c.size.x - 1, c.size.y - 1 };
				// The far corner and the centre are probed because a picture copied in without
				// scaling could leave part of the frame unfilled while its first pixel looks
				// right.
				for (const Point p : { Point{ 0, 0 }, corner, Point{ c.size.x / 2, c.size.y / 2 } })
				{
					// The three channel differences are added together: 5 + 4 + 3 = 12 still
					// passes, 13 does not.
					const Color got = frame[p];
					EXPECT_LE(std::abs(int(got.r) - int(expected.r)) + std::abs(int(got.g) - int(expected.g)) +
							std::abs(int(got.b) - int(expected.b)),
						12)
						<< c.file << " frame " << read << " at " << p.x << "," << p.y;
				}
			}
			EXPECT_EQ(read, 32) << c.file;
			// Frame 20 lies in the second half, so a seek straight into the other size has to give
			// the opened size as well.
			reader.setCurrentFrameIndex(20);
			ASSERT_TRUE(reader.readFrame(frame)) << c.file;
			EXPECT_EQ(frame.size(), c.size) << c.file;
		}
	}

	TEST(VideoReader, FramesFarLargerThanTheOpenedSizeEndTheVideo)
	{
		// 16 x 16, then 128 x 128 (64 times the area): the decoder does not make the large frames.
		VideoReader reader{ Widen(ClipPath("leaps.ts")) };
		ASSERT_TRUE(reader.isOpen());
		Image frame;
		int read = 0;
		for (; reader.readFrame(frame); ++read)
		{
			ASSERT_EQ(frame.size(), (Point{ 16, 16 }));
			EXPECT_EQ(frame[Point(8, 8)].b, 0) << "frame " << read;
		}
		EXPECT_EQ(read, 16);
		// The count becomes the number of frames delivered, just as at an ordinary end.
		EXPECT_EQ(reader.getFrameCount(), 16u);
	}

	TEST(VideoReader, AUnicodeNameWithASpaceOpens)
	{
		VideoReader reader{ Widen(ClipPath("ビデオ 1.avi")) };
		ASSERT_TRUE(reader.isOpen());
		ExpectIndexFrames(reader, 0, 3);
	}

	TEST(VideoReader, ANameThatLooksLikeAProtocolIsJustAFile)
	{
		// FFmpeg takes a leading "concat:" for a protocol. Here it begins the file name, behind
		// the folder path, and the clip has to open as a plain file.
		const std::filesystem::path named = ScratchFolder("protocol_name") / "concat:x.avi";
		std::filesystem::copy_file(ClipPath("index32.avi"), named, std::filesystem::copy_options::overwrite_existing);
		VideoReader reader{ Widen(named.string()) };
		ASSERT_TRUE(reader.isOpen());
		ExpectIndexFrames(reader, 0, 1);
	}

	TEST(VideoReader, CopiesShareOneVideo)
	{
		VideoReader a{ Widen(ClipPath("index32.avi")) };
		// The copy shares the position as well: a reads frames 0 and 1, so b goes on with 2 and 3.
		VideoReader b = a;
		ExpectIndexFrames(a, 0, 2);
		ExpectIndexFrames(b, 2, 2);
		VideoReader c;
		// The swap exchanges handles without touching the video, so b becomes the empty reader and
		// c goes on at frame 4.
		c.swap(b);
		EXPECT_FALSE(b.isOpen());
		ExpectIndexFrames(c, 4, 1);
		// Closing acts on the shared video, not on one handle, so c is closed too.
		a.close();
		EXPECT_FALSE(c.isOpen());
	}

	TEST(VideoReader, BadInputFailsQuietlyWithoutAThread)
	{
		const std::filesystem::path dir = ScratchFolder("bad_input");
		const std::filesystem::path empty = dir / "empty.avi";
		// The temporary stream closes at the end of the statement, which leaves a file of zero
		// bytes.
		std::ofstream{ empty };
		const std::filesystem::path junk = dir / "junk.avi";
		{
			std::ofstream out{ junk, std::ios::binary };
			for (int i = 0; i < 4096; ++i)
			{
				// A fixed formula gives the same junk on each run. It starts 11, 48, 85.
				out.put(char((i * 37 + 11) & 0xFF));
			}
		}
		const std::filesystem::path undecodable = dir / "text.mp4";
		std::ofstream{ undecodable } << "RIFF....AVI LIST not really a video\n";
		const std::filesystem::path fifo = dir / "fifo.avi";
		// Opening a pipe for reading normally blocks until a writer comes, so a reader that simply
		// opened it would hang the test here.
		ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
		const std::filesystem::path loop = dir / "loop.avi";
		// A link that points to itself can't be resolved, so asking for the file's type ends in an
		// error, which must not escape from open.
		std::filesystem::create_symlink(loop, loop);
		// Paths that are not regular files, strings FFmpeg would take for protocols, and regular
		// files without a video in them. The empty path comes last.
		const std::string cases[] = { (dir / "missing.avi").string(), dir.string(), fifo.string(), "/dev/zero",
			"/engine/texture/box-shadow/8.png", "concat:" + ClipPath("index32.avi") + "|" + ClipPath("index32.avi"),
			"http://127.0.0.1:9/clip.avi", empty.string(), junk.string(), undecodable.string(), loop.string(), "" };
		// Taken once before the first attempt, so a thread left behind by one case also fails the
		// cases after it.
		const size_t threads = ThreadCount();
		for (const auto& path : cases)
		{
			LogCapture log;
			VideoReader reader;
			EXPECT_FALSE(reader.open(Widen(path))) << path;
			EXPECT_FALSE(reader.isOpen()) << path;
			EXPECT_EQ(reader.getFrameCount(), 0u) << path;
			Image frame;
			EXPECT_FALSE(reader.readFrame(frame)) << path;
			EXPECT_EQ(LogTexts(log), std::vector<std::string>{}) << path;
			if (path == junk.string())
			{
				// FFmpeg's complaint about the junk goes to the engine log, never to stderr.
				bool traced = false;
				for (const auto& line : log.lines())
				{
					traced = traced ||
						((line.severity == LogSeverity::Trace) && (line.text.find("avi @") != std::string::npos));
				}
				EXPECT_TRUE(traced);
			}
			// The reader is still alive here, so an equal count shows that the failed open left no
			// thread, not that the destructor ended one.
			EXPECT_EQ(ThreadCount(), threads) << path;
		}
	}

	// Everything below runs the reader over a fake capture: what no file gives.

	struct FakeCaptureState
	{
		// Held by add while it appends, since capture calls may come from the reader's thread as
		// well as the test's.
		std::mutex mutex;
		std::vector<std::string> events;
		double fps = 25.0;
		double count = 10.0;
		double width = 4.0;
		double height = 2.0;
		int frames = 10;
		// The frame index at which retrieve throws. -1 matches no frame, because the index after a
		// grab starts at 0.
		int throwAt = -1;
		int seeks = 0;
		// Numbers the captures from 1, so the events tell which capture they belong to.
		int made = 0;
		// Overwritten by each open, so it holds the count seen by the latest one.
		size_t threadsAtOpen = 0;

		void add(std::string event)
		{
			const std::lock_guard lock{ mutex };
			events.push_back(std::move(event));
		}
	};

	// Stands in for a decoder of numbered frames: grab steps the position on, and retrieve builds
	// the picture of the frame just grabbed. Position changes are counted and the other calls of
	// interest are logged with the capture's id.
	class FakeCapture final : public detail::IVideoCapture
	{
	public:
		FakeCapture(FakeCaptureState& state, const int id)
			: m_state{ state },
			  m_id{ id }
		{}

		~FakeCapture() override { m_state.add("destroy " + std::to_string(m_id)); }

		bool open(const std::string&) override
		{
			m_state.threadsAtOpen = ThreadCount();
			m_state.add("open " + std::to_string(m_id));
			m_position = 0;
			return true;
		}

		void release() override { m_state.add("release " + std::to_string(m_id)); }

		// The position moves even when the grab fails. With 10 frames, the grabs at positions 0 to
		// 9 succeed and the one at 10 does not.
		bool grab() override { return (m_position++ < m_state.frames); }

		bool retrieve(cv::Mat& frame) override
		{
			// The grab has already moved on, so the current frame is one behind: after the first
			// grab the position is 1 and the index 0.
			const int index = (m_position - 1);
			if (index == m_state.throwAt)
			{
				throw cv::Exception{ cv::Error::StsError, "corrupt frame", "retrieve", __FILE__, __LINE__ };
			}
			// OpenCV's channel order is blue first, so the index lands in blue. It saturates at
			// 255, which keeps the frames distinct up to that index.
			frame = cv::Mat(int(m_state.height), int(m_state.width), CV_8UC3, cv::Scalar(index, 0, 0));
			return true;
		}

		bool set(const int property, const double value) override
		{
			if (property == cv::CAP_PROP_POS_FRAMES)
			{
				++m_state.seeks;
				// The next grab then delivers exactly this frame: a seek to 40 gives index 40.
				m_position = int(value);
			}
			return true;
		}

		[[nodiscard]] double get(const int property) const override
		{
			switch (property)
			{
			case cv::CAP_PROP_FRAME_WIDTH:
				return m_state.width;
			case cv::CAP_PROP_FRAME_HEIGHT:
				return m_state.height;
			case cv::CAP_PROP_FPS:
				return m_state.fps;
			case cv::CAP_PROP_FRAME_COUNT:
				return m_state.count;
			default:
				return 0.0;
			}
		}

	private:
		// The destructor still logs through this reference, so the state must outlive the readers.
		// It is a fixture member and they are locals of the tests.
		FakeCaptureState& m_state;
		int m_id;
		int m_position = 0;
	};

	class VideoReaderFakeCapture : public ::testing::Test
	{
	protected:
		FakeCaptureState state;
		std::string file;
		detail::VideoCaptureFactory previous;

		void SetUp() override
		{
			// The reader checks for a regular file before it asks the capture.
			file = (ScratchFolder("fake_capture") / "any.avi").string();
			// The content doesn't matter, since the fake ignores the path it is given.
			std::ofstream{ file } << "x";
			previous =
				detail::SetVideoCaptureFactory([this] { return std::make_unique<FakeCapture>(state, ++state.made); });
		}

		// The installed factory captures the fixture, so it must not stay in place after the test.
		void TearDown() override { detail::SetVideoCaptureFactory(previous); }

		/// Blue channel of the frame read = the fake's frame index.
		[[nodiscard]] int readIndex(VideoReader& reader)
		{
			Image frame;
			// -1 marks a failed read and can't be mistaken for a blue value, which lies in 0 to
			// 255.
			return (reader.readFrame(frame) ? int(frame[0][0].b) : -1);
		}
	};

	TEST_F(VideoReaderFakeCapture, RatesThatAreNotRatesGiveAThirtiethOfASecond)
	{
		const struct
		{
			double fps;
			double delta;
		} cases[] = { { 0.0, 1.0 / 30.0 }, { -1.0, 1.0 / 30.0 }, { std::nan(""), 1.0 / 30.0 }, { INFINITY, 1.0 / 30.0 },
			{ 25.0, 1.0 / 25.0 } };
		for (const auto& c : cases)
		{
			state.fps = c.fps;
			VideoReader reader{ Widen(file) };
			ASSERT_TRUE(reader.isOpen());
			EXPECT_DOUBLE_EQ(reader.getFrameDeltaSec(), c.delta) << c.fps;
			// The length uses the corrected rate too: ten frames last 10 / 30 s for a bad rate and
			// 10 / 25 = 0.4 s for the good one.
			EXPECT_DOUBLE_EQ(reader.getLengthSec(), 10 * c.delta) << c.fps;
		}
	}

	TEST_F(VideoReaderFakeCapture, CountsThatAreNotCountsStandAtTheBoundUntilTheEnd)
	{
		// Negative, zero, not a number, and too large: 3e9 is already above the bound of
		// 2147483647.
		for (const double count : { -2.95e17, -1.0, 0.0, std::nan(""), 3e9, 9.22e18 })
		{
			state.count = count;
			VideoReader reader{ Widen(file) };
			ASSERT_TRUE(reader.isOpen());
			EXPECT_EQ(reader.getFrameCount(), UnknownCount) << count;
			for (int n = 0; n < 10; ++n)
			{
				ASSERT_EQ(readIndex(reader), n) << count;
			}
			EXPECT_EQ(readIndex(reader), -1);
			EXPECT_EQ(reader.getFrameCount(), 10u) << count;
		}
	}

	TEST_F(VideoReaderFakeCapture, SizesOutOfRangeFailQuietly)
	{
		// Two limits are bracketed. A side may be 16384 but not 16385, and the area may be 8192 *
		// 8192 but not 8193 * 8192, although both of those sides are allowed.
		const struct
		{
			double width, height;
			bool opens;
		} cases[] = { { 0, 48, false }, { 64, -1, false }, { 16385, 2, false }, { 2, 16385, false },
			{ 8193, 8192, false }, { 8192, 8192, true }, { std::nan(""), 4, false }, { 16384, 1, true } };
		for (const auto& c : cases)
		{
			LogCapture log;
			state.width = c.width;
			state.height = c.height;
			// Without frames the first grab fails, so the 8192 x 8192 case never builds a picture
			// of about 200 MB.
			state.frames = 0;
			const size_t threads = ThreadCount();
			VideoReader reader;
			EXPECT_EQ(reader.open(Widen(file)), c.opens) << c.width << "x" << c.height;
			if (!c.opens)
			{
				EXPECT_TRUE(log.lines().empty());
				EXPECT_EQ(ThreadCount(), threads);
				// A rejected capture is released first and destroyed after that, before open
				// returns.
				EXPECT_EQ(state.events.back(), "destroy " + std::to_string(state.made));
				EXPECT_EQ(state.events.end()[-2], "release " + std::to_string(state.made));
			}
		}
	}

	TEST_F(VideoReaderFakeCapture, ARetrieveThatThrowsEndsTheVideoWithOneLine)
	{
		state.throwAt = 3;
		LogCapture log;
		VideoReader reader{ Widen(file) };
		ASSERT_TRUE(reader.isOpen());
		log.clear();
		for (int n = 0; n < 3; ++n)
		{
			EXPECT_EQ(readIndex(reader), n);
		}
		EXPECT_EQ(readIndex(reader), -1);
		// Frames 0, 1 and 2 were delivered before the throw at index 3, so the count drops from 10
		// to 3.
		EXPECT_EQ(reader.getFrameCount(), 3u);
		// Nothing more is decoded, not even after a seek back.
		reader.setCurrentFrameIndex(0);
		EXPECT_EQ(readIndex(reader), -1);
		// Two reads have failed by now, yet the error is logged once.
		ASSERT_EQ(log.failLines().size(), 1u);
		EXPECT_TRUE(log.failLines()[0].starts_with("VideoReader: decoding `" + file + "` failed: "));
		EXPECT_NE(log.failLines()[0].find("corrupt frame"), std::string::npos);
		reader.close();
		EXPECT_FALSE(reader.isOpen());
	}

	TEST_F(VideoReaderFakeCapture, OnlyAJumpSetsThePosition)
	{
		state.frames = 96;
		state.count = 96;
		VideoReader reader{ Widen(file) };
		for (int n = 0; n < 96; ++n)
		{
			ASSERT_EQ(readIndex(reader), (n % 256));
		}
		// Reading in order relies on grab alone, without setting a position.
		EXPECT_EQ(state.seeks, 0);
		reader.setCurrentFrameIndex(40);
		EXPECT_EQ(readIndex(reader), 40);
		EXPECT_EQ(readIndex(reader), 41);
		// The jump to 40 costs one position change, and frame 41 follows from it without another.
		EXPECT_EQ(state.seeks, 1);
	}

	TEST_F(VideoReaderFakeCapture, ASecondOpenEndsTheFirstTaskBeforeTheNewCaptureOpens)
	{
		const size_t threads = ThreadCount();
		VideoReader reader{ Widen(file) };
		EXPECT_EQ(readIndex(reader), 0);
		EXPECT_EQ(ThreadCount(), threads + 1);
		ASSERT_TRUE(reader.open(Widen(file)));
		// Measured inside the second open: the first reader thread has ended and the new one has
		// not started.
		EXPECT_EQ(state.threadsAtOpen, threads);
		EXPECT_EQ(state.events, (std::vector<std::string>{ "open 1", "release 1", "destroy 1", "open 2" }));
		EXPECT_EQ(readIndex(reader), 0);
		// Assigning an empty reader drops the last handle, which ends the thread and destroys the
		// second capture.
		reader = VideoReader{};
		EXPECT_EQ(state.events.back(), "destroy 2");
		EXPECT_EQ(ThreadCount(), threads);
	}
}

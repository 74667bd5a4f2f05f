// VideoReader's decoding, for games and VideoTexture: a task on its own thread runs the capture (FFmpeg's, or a
// test's fake) one frame ahead of the caller, and the two hand the frame over under one mutex and condition. While
// the task runs, every capture call is made under that mutex, by the task or, for a seek, by the caller while the
// task waits; a capture failure ends the decoding and logs once, so a damaged file cannot leave the caller waiting.
#include "engine/image/VideoReader.hpp"
#include <algorithm>
#include <cmath>
#include <condition_variable>
#include <exception>
#include <future>
#include <mutex>
#include <opencv2/imgproc.hpp>
#include <opencv2/videoio.hpp>
#include "engine/core/log/EngineLogFormat.hpp"
#include "engine/fs/FileSystem.hpp"
#include "engine/geometry2d/ShapeText.hpp"
#include "engine/image/Image.hpp"
#include "engine/image/OpenCVBridge.hpp"
#include "engine/image/detail/VideoCapture.hpp"
#include "engine/text/TextCodec.hpp"

namespace vlk
{
	namespace
	{
		/// A count that is not a count stands at this bound until the end of the file is read.
		constexpr size_t UnknownFrameCount = 2147483647;

		/// Beyond this a header of a few bytes would make the reader hold several frames of a gigabyte each.
		constexpr double MaxFramePixels = double(1 << 26);

		[[nodiscard]] bool IsFrameSize(const double width, const double height) noexcept
		{
			return std::isfinite(width) && std::isfinite(height) && (1.0 <= width) && (1.0 <= height) &&
				(width <= Image::MaxSide) && (height <= Image::MaxSide) &&
				(std::floor(width) * std::floor(height) <= MaxFramePixels);
		}

		/// The frame as 8-bit BGR, whatever depth and channel count the capture delivered.
		[[nodiscard]] cv::Mat_<cv::Vec3b> ToBGR8(const cv::Mat& frame)
		{
			if (!IsFrameSize(frame.cols, frame.rows))
			{
				throw std::runtime_error{ "frame size " + std::to_string(frame.cols) + "x" +
					std::to_string(frame.rows) + " out of range" };
			}
			cv::Mat bytes;
			switch (frame.depth())
			{
			case CV_8U:
				bytes = frame;
				break;
			case CV_16U:
				frame.convertTo(bytes, CV_8U, 1.0 / 257.0);
				break;
			default:
				throw std::runtime_error{ "unsupported sample depth " + std::to_string(frame.depth()) };
			}
			switch (bytes.channels())
			{
			case 3:
				return cv::Mat_<cv::Vec3b>(bytes);
			case 1:
			{
				cv::Mat bgr;
				cv::cvtColor(bytes, bgr, cv::COLOR_GRAY2BGR);
				return cv::Mat_<cv::Vec3b>(bgr);
			}
			case 4:
			{
				cv::Mat bgr;
				cv::cvtColor(bytes, bgr, cv::COLOR_BGRA2BGR);
				return cv::Mat_<cv::Vec3b>(bgr);
			}
			default:
				throw std::runtime_error{ "unsupported channel count " + std::to_string(bytes.channels()) };
			}
		}
	}

	struct VideoReader::VideoReaderDetail
	{
		struct Decoding
		{
			std::unique_ptr<detail::IVideoCapture> capture;

			int32 nextReadIndex = 0;

			bool endReached = false;

			bool stopRequested = false;

			/// The task failed; it has ended and nothing more is decoded.
			bool failed = false;

			int32 bufferedFrameIndex = -1;

			cv::Mat decodedMatrix;

			Image bufferedFrame;

			bool frameReady = false;
		};

		struct Information
		{
			String path;

			Point resolution{ 0, 0 };

			double fps = 30.0;

			size_t currentFrameIndex = 0;

			size_t frameCount = 0;

			/// The count was not usable at open: the capture's own seek cannot be trusted either.
			bool countUnknown = false;

			bool isOpen = false;
		};

		std::mutex mutex;

		std::condition_variable condition;

		std::future<void> task;

		Decoding decoding;

		Information information;

		VideoReaderDetail() = default;

		VideoReaderDetail(const VideoReaderDetail&) = delete;

		VideoReaderDetail& operator=(const VideoReaderDetail&) = delete;

		~VideoReaderDetail() { close(); }

		bool open(const StringView path)
		{
			close();
			try
			{
				if (FileSystem::IsResourcePath(path) || !FileSystem::IsFile(path))
				{
					return false;
				}
			}
			catch (const std::exception&)
			{
				// A symlink loop or a folder that cannot be searched: not a file to read.
				return false;
			}
			const String fullPath = FileSystem::FullPath(path);
			if (!fullPath.starts_with(U'/'))
			{
				return false;
			}
			std::unique_ptr<detail::IVideoCapture> capture = detail::MakeVideoCapture();
			double width = 0.0, height = 0.0, count = 0.0, fps = 0.0;
			try
			{
				if (!capture->open(fullPath.toUTF8()))
				{
					capture->release();
					return false;
				}
				width = capture->get(cv::CAP_PROP_FRAME_WIDTH);
				height = capture->get(cv::CAP_PROP_FRAME_HEIGHT);
				count = capture->get(cv::CAP_PROP_FRAME_COUNT);
				fps = capture->get(cv::CAP_PROP_FPS);
				if (!IsFrameSize(width, height))
				{
					capture->release();
					return false;
				}
			}
			catch (const std::exception&)
			{
				return false;
			}
			const bool countKnown = std::isfinite(count) && (1.0 <= count) && (count <= double(UnknownFrameCount));
			information.path = fullPath;
			information.resolution = Point{ int32(width), int32(height) };
			information.fps = ((std::isfinite(fps) && (0.0 < fps)) ? fps : 0.0);
			information.currentFrameIndex = 0;
			information.frameCount = (countKnown ? size_t(count) : UnknownFrameCount);
			information.countUnknown = !countKnown;
			information.isOpen = true;
			decoding.capture = std::move(capture);
			WriteEngineLog(LogSeverity::Info,
				U"ℹ️ VideoReader: file `{0}` opened (resolution: {1}, fps: {2}, frameCount: {3})", path,
				information.resolution, information.fps, information.frameCount);
			task = std::async(std::launch::async, [this] { run(); });
			return true;
		}

		void close()
		{
			if (task.valid())
			{
				{
					const std::lock_guard lock{ mutex };
					decoding.stopRequested = true;
				}
				condition.notify_all();
				task.wait();
				task = {};
			}
			if (decoding.capture)
			{
				try
				{
					decoding.capture->release();
				}
				catch (const std::exception&)
				{}
			}
			decoding = Decoding{};
			information = Information{};
		}

		[[nodiscard]] double frameDeltaSec() const noexcept
		{
			return ((information.fps == 0.0) ? (1.0 / 30.0) : (1.0 / information.fps));
		}

		// The handover has one slot: `frameReady` says the task has finished its latest step (a frame, the end, or a
		// failure) and waits. When the slot holds the frame asked for, it is swapped out, so the caller's old buffer
		// becomes the task's next one and no frame is copied. Any other frame means a jump: the caller seeks the
		// capture while the task is parked, empties the slot and waits once more for the task to fill it.
		bool readFrame(Image& out)
		{
			if (!information.isOpen || (information.frameCount <= information.currentFrameIndex))
			{
				return false;
			}
			const int32 current = int32(information.currentFrameIndex);
			std::unique_lock lock{ mutex };
			condition.wait(lock, [&] { return decoding.frameReady; });
			if (decoding.bufferedFrameIndex != current)
			{
				if (decoding.endReached && (decoding.nextReadIndex == current))
				{
					// The file ends before the count it reported: it has exactly `current` frames.
					information.frameCount = std::min(information.frameCount, information.currentFrameIndex);
					return false;
				}
				// A jump (or a frame skipped): the task decodes from the new position, unless it has failed.
				if (decoding.failed || !seek(current))
				{
					return false;
				}
				decoding.bufferedFrameIndex = -1;
				decoding.endReached = false;
				decoding.frameReady = false;
				lock.unlock();
				condition.notify_all();
				lock.lock();
				condition.wait(lock, [&] { return decoding.frameReady; });
				if (decoding.bufferedFrameIndex != current)
				{
					information.frameCount = std::min(information.frameCount, information.currentFrameIndex);
					return false;
				}
			}
			decoding.bufferedFrame.swap(out);
			++information.currentFrameIndex;
			decoding.frameReady = false;
			lock.unlock();
			condition.notify_all();
			return true;
		}

		void setCurrentFrameIndex(const int64 index) noexcept
		{
			information.currentFrameIndex =
				size_t(std::clamp<int64>(index, 0, int64(std::min(information.frameCount, UnknownFrameCount))));
		}

	private:
		/// Under the mutex, while the task waits. A file that had no frame count cannot be trusted to seek (the
		/// capture answers true and reads on from where it was), so it is opened again and read up to the index.
		bool seek(const int32 index)
		{
			try
			{
				if (!information.countUnknown)
				{
					decoding.capture->set(cv::CAP_PROP_POS_FRAMES, double(index));
				}
				else
				{
					decoding.capture->release();
					if (decoding.capture->open(information.path.toUTF8()))
					{
						for (int32 skipped = 0; (skipped < index) && decoding.capture->grab(); ++skipped)
						{}
					}
				}
				decoding.nextReadIndex = index;
				return true;
			}
			catch (const std::exception& e)
			{
				fail(e.what());
				return false;
			}
		}

		/// Under the mutex: nothing more is decoded.
		void fail(const char* what)
		{
			decoding.failed = true;
			decoding.endReached = true;
			decoding.frameReady = true;
			try
			{
				WriteEngineLog(LogSeverity::Fail, U"VideoReader: decoding `{}` failed: {}", information.path,
					TextCodec::DecodeUTF8(what));
			}
			catch (...)
			{
				// Out of memory for the message as well: the end is marked all the same.
			}
		}

		/// The reader task: one frame ahead of the consumer, then it waits until that frame is taken.
		void run() noexcept
		{
			std::unique_lock lock{ mutex };
			try
			{
				for (;;)
				{
					if (!decoding.endReached)
					{
						decodeNext();
					}
					decoding.frameReady = true;
					lock.unlock();
					condition.notify_all();
					lock.lock();
					condition.wait(lock, [&] { return !decoding.frameReady || decoding.stopRequested; });
					if (decoding.stopRequested)
					{
						return;
					}
				}
			}
			catch (const std::exception& e)
			{
				fail(e.what());
			}
			catch (...)
			{
				fail("unknown exception");
			}
			lock.unlock();
			condition.notify_all();
		}

		void decodeNext()
		{
			if (!decoding.capture->grab() || !decoding.capture->retrieve(decoding.decodedMatrix) ||
				decoding.decodedMatrix.empty())
			{
				decoding.endReached = true;
				return;
			}
			detail::FromBGRMat(ToBGR8(decoding.decodedMatrix), decoding.bufferedFrame, detail::OverwriteAlpha::Yes);
			decoding.bufferedFrameIndex = decoding.nextReadIndex++;
		}
	};

	VideoReader::VideoReader()
		: m_detail{ std::make_shared<VideoReaderDetail>() }
	{}

	VideoReader::VideoReader(const StringView path)
		: VideoReader{}
	{
		open(path);
	}

	bool VideoReader::open(const StringView path)
	{
		return m_detail->open(path);
	}

	void VideoReader::close()
	{
		m_detail->close();
	}

	bool VideoReader::isOpen() const noexcept
	{
		return m_detail->information.isOpen;
	}

	bool VideoReader::readFrame(Image& image)
	{
		return m_detail->readFrame(image);
	}

	size_t VideoReader::getCurrentFrameIndex() const noexcept
	{
		return m_detail->information.currentFrameIndex;
	}

	void VideoReader::setCurrentFrameIndex(const int64 index)
	{
		m_detail->setCurrentFrameIndex(index);
	}

	size_t VideoReader::getFrameCount() const noexcept
	{
		return m_detail->information.frameCount;
	}

	double VideoReader::getFrameDeltaSec() const noexcept
	{
		return m_detail->frameDeltaSec();
	}

	double VideoReader::getLengthSec() const noexcept
	{
		return (double(m_detail->information.frameCount) * m_detail->frameDeltaSec());
	}
}

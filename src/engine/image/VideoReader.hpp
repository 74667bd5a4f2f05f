#pragma once
#include <memory>
#include "engine/core/Types.hpp"
#include "engine/text/StringView.hpp"

namespace vlk
{
	class Image;

	/// Reads a video file frame by frame into RGBA images; a task on its own thread decodes one frame ahead.
	/// Copies share one open file. Only regular files on disk are read (no resources, devices, URLs or pipelines).
	class VideoReader
	{
	public:
		struct VideoReaderDetail;

		VideoReader();

		explicit VideoReader(StringView path);

		/// Closes first. False, without a message, when the file does not open as a video.
		bool open(StringView path);

		/// Stops the task and forgets the file.
		void close();

		[[nodiscard]] bool isOpen() const noexcept;

		[[nodiscard]] explicit operator bool() const noexcept { return isOpen(); }

		/// The frame at the current index into `image` (its old buffer is reused); false at the end, leaving
		/// `image` as it was.
		bool readFrame(Image& image);

		/// The index of the frame the next `readFrame` gives.
		[[nodiscard]] size_t getCurrentFrameIndex() const noexcept;

		/// Clamped to 0 ... frame count; the next `readFrame` seeks there.
		void setCurrentFrameIndex(int64 index);

		/// As the file reports it; a file that reports no usable count gives 2147483647 until its end is read.
		[[nodiscard]] size_t getFrameCount() const noexcept;

		/// 1 / fps, or 1 / 30 when the file reports no usable rate.
		[[nodiscard]] double getFrameDeltaSec() const noexcept;

		[[nodiscard]] double getLengthSec() const noexcept;

		void swap(VideoReader& other) noexcept { m_detail.swap(other.m_detail); }

	private:
		std::shared_ptr<VideoReaderDetail> m_detail;
	};
}

// velkor: internal
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <opencv2/core.hpp>

namespace vlk::detail
{
	/// What the video reader needs of a capture: FFmpeg's libraries in the engine, a fake in tests. Frames are
	/// 8-bit BGR matrices; properties are OpenCV's numbers (cv::CAP_PROP_*).
	class IVideoCapture
	{
	public:
		virtual ~IVideoCapture() = default;

		/// `path` is the UTF-8 full path of a regular file.
		virtual bool open(const std::string& path) = 0;

		virtual void release() = 0;

		virtual bool grab() = 0;

		virtual bool retrieve(cv::Mat& frame) = 0;

		virtual bool set(int property, double value) = 0;

		[[nodiscard]] virtual double get(int property) const = 0;
	};

	using VideoCaptureFactory = std::function<std::unique_ptr<IVideoCapture>()>;

	/// A new, closed capture from the current factory.
	[[nodiscard]] std::unique_ptr<IVideoCapture> MakeVideoCapture();

	/// The engine's capture over libavformat, libavcodec and libswscale, whatever the factory (tests wrap it).
	[[nodiscard]] std::unique_ptr<IVideoCapture> MakeFFmpegVideoCapture();

	/// Tests only: replaces the factory (an empty function restores FFmpeg's) and returns the previous one.
	VideoCaptureFactory SetVideoCaptureFactory(VideoCaptureFactory factory);
}

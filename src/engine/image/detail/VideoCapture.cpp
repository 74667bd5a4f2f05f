#include "engine/image/detail/VideoCapture.hpp"
#include <mutex>
#include <opencv2/videoio.hpp>

namespace vlk::detail
{
	namespace
	{
		class OpenCVVideoCapture final : public IVideoCapture
		{
		public:
			// Only FFmpeg and only a file: a path never reaches GStreamer's pipeline parser or a camera, and the
			// leading '/' keeps FFmpeg on its file protocol.
			bool open(const std::string& path) override { return m_capture.open(path, cv::CAP_FFMPEG); }

			void release() override { m_capture.release(); }

			bool grab() override { return m_capture.grab(); }

			bool retrieve(cv::Mat& frame) override { return m_capture.retrieve(frame); }

			bool set(const int property, const double value) override { return m_capture.set(property, value); }

			[[nodiscard]] double get(const int property) const override { return m_capture.get(property); }

		private:
			cv::VideoCapture m_capture;
		};

		std::mutex g_factoryMutex;

		VideoCaptureFactory g_factory;
	}

	std::unique_ptr<IVideoCapture> MakeVideoCapture()
	{
		{
			const std::lock_guard lock{ g_factoryMutex };
			if (g_factory)
			{
				return g_factory();
			}
		}
		return MakeOpenCVVideoCapture();
	}

	std::unique_ptr<IVideoCapture> MakeOpenCVVideoCapture()
	{
		return std::make_unique<OpenCVVideoCapture>();
	}

	VideoCaptureFactory SetVideoCaptureFactory(VideoCaptureFactory factory)
	{
		const std::lock_guard lock{ g_factoryMutex };
		std::swap(g_factory, factory);
		return factory;
	}
}

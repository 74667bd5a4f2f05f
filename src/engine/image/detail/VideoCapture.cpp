/*
 * Chooses the capture that video readers get: the factory set through SetVideoCaptureFactory while
 * there is one, else FFmpeg's, with one mutex guarding the choice.
 */
#include "engine/image/detail/VideoCapture.hpp"
#include <mutex>

namespace vlk::detail
{
	namespace
	{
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
		return MakeFFmpegVideoCapture();
	}

	VideoCaptureFactory SetVideoCaptureFactory(VideoCaptureFactory factory)
	{
		const std::lock_guard lock{ g_factoryMutex };
		std::swap(g_factory, factory);
		return factory;
	}
}

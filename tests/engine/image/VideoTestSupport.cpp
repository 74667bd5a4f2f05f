#include "VideoTestSupport.hpp"
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace vlk::test
{
	std::string ClipPath(const std::string& name)
	{
		return std::string{ VELKOR_VIDEO_CLIPS_DIR } + "/" + name;
	}

	Color IndexColor(const int n)
	{
		return Color{ uint8((n * 7) % 256), uint8(n % 256), 128, 255 };
	}

	std::string IndexFrameMismatch(const Image& frame, const int n, const Point size)
	{
		if (frame.size() != size)
		{
			return "size " + std::to_string(frame.width()) + "x" + std::to_string(frame.height());
		}
		const Color expected = IndexColor(n);
		for (int32 y = 0; y < frame.height(); ++y)
		{
			for (int32 x = 0; x < frame.width(); ++x)
			{
				const Color c = frame[y][x];
				if (c != expected)
				{
					std::ostringstream text;
					text << "(" << x << ", " << y << ") is " << int(c.r) << "," << int(c.g) << "," << int(c.b) << ","
						 << int(c.a);
					return text.str();
				}
			}
		}
		return "";
	}

	Image ReadBGRFrames(const std::string& path, const Point size, const int k)
	{
		std::ifstream in{ path, std::ios::binary };
		const std::vector<char> bytes{ std::istreambuf_iterator<char>{ in }, {} };
		const size_t frameBytes = size_t(size.x) * size.y * 3;
		Image image{ size };
		if (bytes.size() < (frameBytes * (k + 1)))
		{
			return Image{};
		}
		const char* p = (bytes.data() + frameBytes * k);
		for (int32 y = 0; y < size.y; ++y)
		{
			for (int32 x = 0; x < size.x; ++x, p += 3)
			{
				image[y][x] = Color{ uint8(p[2]), uint8(p[1]), uint8(p[0]), 255 };
			}
		}
		return image;
	}

	size_t ThreadCount()
	{
		// ThreadSanitizer starts a thread of its own at the program's first thread: one thread started and ended
		// before the first count puts it in every count, so that counts differ by the program's threads alone.
		static const bool runtimeThreadsStarted = [] {
			std::thread{ [] {} }.join();
			return true;
		}();
		(void)runtimeThreadsStarted;
		// A joined thread stays listed for a moment after the join: it has let go of the process's memory (its
		// virtual size reads 0) but is not yet reaped. Only threads that still hold it count.
		size_t count = 0;
		for (const auto& entry : std::filesystem::directory_iterator{ "/proc/self/task" })
		{
			std::ifstream stat{ entry.path() / "stat" };
			std::string line;
			if (!std::getline(stat, line))
			{
				continue;
			}
			const size_t name = line.rfind(')');
			if (name == std::string::npos)
			{
				continue;
			}
			// The fields after the name: the state is the first of them, the virtual size the 21st.
			std::istringstream fields{ line.substr(name + 1) };
			std::string field;
			std::vector<std::string> values;
			while ((values.size() < 21) && (fields >> field))
			{
				values.push_back(field);
			}
			if ((values.size() == 21) && (values[0] != "Z") && (values[0] != "X") && (values[20] != "0"))
			{
				++count;
			}
		}
		return count;
	}

	std::filesystem::path ScratchFolder(const std::string& name)
	{
		const std::filesystem::path dir =
			std::filesystem::temp_directory_path() / ("velkor_video_" + std::to_string(::getpid())) / name;
		std::filesystem::remove_all(dir);
		std::filesystem::create_directories(dir);
		return dir;
	}
}

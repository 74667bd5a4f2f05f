/*
 * Records engine log lines for tests to inspect, and helps them find data files, convert text and
 * compare images. A LogCapture installs Observe as the engine's log observer, which appends to one
 * list shared by the whole process; the destructor puts the earlier observer back. Because the
 * list is shared, creating a second capture also empties what the first has gathered.
 */
#include "PngTestSupport.hpp"
#include <algorithm>
#include <cstdlib>
#include <mutex>
#include <sstream>
#include "engine/text/TextCodec.hpp"

namespace vlk::test
{
	namespace
	{
		std::mutex g_mutex;
		std::vector<LogLine> g_lines;

		void Observe(const LogSeverity severity, const StringView text)
		{
			std::lock_guard lock{ g_mutex };
			g_lines.push_back({ severity, text.toUTF8() });
		}
	}

	LogCapture::LogCapture()
	{
		// Emptying comes before installing the observer, so that a line logged during construction
		// is not lost.
		clear();
		m_previous = detail::SetEngineLogObserver(Observe);
	}

	LogCapture::~LogCapture()
	{
		detail::SetEngineLogObserver(m_previous);
	}

	const std::vector<LogLine>& LogCapture::lines() const
	{
		return g_lines;
	}

	std::vector<std::string> LogCapture::failLines() const
	{
		std::vector<std::string> result;
		for (const LogLine& line : g_lines)
		{
			if (line.severity == LogSeverity::Fail)
			{
				result.push_back(line.text);
			}
		}
		return result;
	}

	void LogCapture::clear()
	{
		std::lock_guard lock{ g_mutex };
		g_lines.clear();
	}

	std::string TestDataPath(const std::string& relative)
	{
		return std::string{ VELKOR_TESTDATA_DIR } + "/" + relative;
	}

	std::vector<std::string> FilesIn(const std::filesystem::path& folder, const std::string& extension)
	{
		std::vector<std::string> names;
		if (std::filesystem::is_directory(folder))
		{
			for (const auto& entry : std::filesystem::directory_iterator{ folder })
			{
				// extension() keeps the dot, so callers pass ".png" and not "png".
				if (entry.path().extension() == extension)
				{
					names.push_back(entry.path().filename().string());
				}
			}
		}
		// Directory order is unspecified; sorting makes runs repeatable.
		std::sort(names.begin(), names.end());
		return names;
	}

	String Widen(const std::string& utf8)
	{
		return TextCodec::DecodeUTF8(utf8);
	}

	std::string CompareImages(const Image& actual, const Image& expected, const int tolerance)
	{
		std::ostringstream out;
		if (actual.size() != expected.size())
		{
			out << "size " << actual.width() << "x" << actual.height() << ", expected " << expected.width() << "x"
				<< expected.height();
			return out.str();
		}
		for (int32 y = 0; y < actual.height(); ++y)
		{
			for (int32 x = 0; x < actual.width(); ++x)
			{
				const Color a = actual[y][x];
				const Color e = expected[y][x];
				// The channels promote to int, so 10 - 12 gives -2 and does not wrap; a difference
				// equal to the tolerance passes.
				const int d[4] = { a.r - e.r, a.g - e.g, a.b - e.b, a.a - e.a };
				for (const int v : d)
				{
					if (std::abs(v) > tolerance)
					{
						out << "pixel (" << x << ", " << y << ") is (" << int(a.r) << ", " << int(a.g) << ", "
							<< int(a.b) << ", " << int(a.a) << "), expected (" << int(e.r) << ", " << int(e.g) << ", "
							<< int(e.b) << ", " << int(e.a) << ")";
						return out.str();
					}
				}
			}
		}
		return {};
	}
}

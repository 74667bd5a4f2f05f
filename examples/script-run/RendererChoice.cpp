// The renderer option, which other programs fix when they are built, is read from the command line here: the
// engine reads it before main() has looked at the arguments, so they are taken from /proc.
#include <fstream>
#include <iterator>
#include <string>
#include "engine/core/engine/EngineOption.hpp"

namespace
{
	[[nodiscard]] vlk::uint8 ChooseRenderer()
	{
		std::ifstream file{ "/proc/self/cmdline", std::ios::binary };
		const std::string line{ std::istreambuf_iterator<char>{ file }, std::istreambuf_iterator<char>{} };
		// NUL-separated; the program's own name is never the flag.
		for (std::size_t begin = line.find('\0'); begin < line.size();)
		{
			const std::size_t end = line.find('\0', begin + 1);
			if (line.compare(begin + 1, end - begin - 1, "--headless") == 0)
			{
				return static_cast<vlk::uint8>(vlk::EngineOption::Renderer::Headless);
			}
			begin = end;
		}
		return static_cast<vlk::uint8>(vlk::EngineOption::Renderer::PlatformDefault);
	}
}

namespace vlk::detail
{
	extern const uint8 BuildRendererOption = ChooseRenderer();
}

#include <cstdio>
#include "engine/Velkor.hpp"

int main()
{
	// Until the simulator exists, one line through the engine's UTF-32 formatter, written as UTF-8.
	const vlk::String line =
		vlk::Fmt(U"{:<10}| {:#X} | {}\n", vlk::String{ U"Hovrix" }, 255, vlk::ToString(2.0 / 3.0, 5));
	const std::string utf8 = line.toUTF8();
	std::fwrite(utf8.data(), 1, utf8.size(), stdout);
	return (std::fflush(stdout) == 0) ? 0 : 1;
}

// libFuzzer's part in the ordinary build's copy of a fuzz target (fuzz_link-<name>): the program exists so that the
// target's sources and libraries link as in the fuzz build. Given files, it runs each through the target once, as
// libFuzzer does with files named on its command line.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

int main(const int argc, char** argv)
{
	for (int i = 1; i < argc; ++i)
	{
		std::ifstream in{ argv[i], std::ios::binary };
		if (!in)
		{
			std::fprintf(stderr, "%s: cannot read %s\n", argv[0], argv[i]);
			return 1;
		}
		const std::vector<std::uint8_t> bytes{ std::istreambuf_iterator<char>{ in }, std::istreambuf_iterator<char>{} };
		LLVMFuzzerTestOneInput(bytes.data(), bytes.size());
	}
	return 0;
}

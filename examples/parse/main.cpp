// Parses each argument (or a few samples) as every kind the engine reads, and prints what comes out.
//   example-parse 0x1F " 42 " 1e3 TRUE
#include <cstdio>
#include <string>
#include <vector>

#include "engine/core/Error.hpp"
#include "engine/text/Parse.hpp"
#include "engine/text/ParseValue.hpp"
#include "engine/text/TextCodec.hpp"

namespace
{
	template <class T>
	std::string Show(const vlk::Optional<T>& value)
	{
		if (not value)
		{
			return "none";
		}
		// `std::to_string` has no overload for bool and would promote it to int, giving "1" or
		// "0", so bool takes its own branch.
		if constexpr (std::is_same_v<T, bool>)
		{
			return *value ? "true" : "false";
		}
		else
		{
			return std::to_string(*value);
		}
	}
}

int main(int argc, char* argv[])
{
	std::vector<std::string> inputs(argv + 1, argv + argc);
	if (inputs.empty())
	{
		// The two long numbers straddle the int32 limits: -2147483648 is the smallest int32, while
		// 2147483648 is one above the largest and fits only the wider kinds.
		inputs = { " 42 ", "0x1F", "010", "-2147483648", "2147483648", "1.5abc", "\t2e3", "+1", "TRUE", "yes" };
	}

	for (const std::string& input : inputs)
	{
		const vlk::String text = vlk::TextCodec::DecodeUTF8(input);
		std::printf("\"%s\"\n", input.c_str());
		std::printf("  int32  %s\n", Show(vlk::ParseIntOpt<vlk::int32>(text)).c_str());
		std::printf("  uint64 %s\n", Show(vlk::ParseIntOpt<vlk::uint64>(text)).c_str());
		std::printf("  double %s\n", Show(vlk::ParseFloatOpt<double>(text)).c_str());
		std::printf("  bool   %s\n", Show(vlk::ParseBoolOpt(text)).c_str());
		// Unlike the Opt forms above, this one reports failure by throwing. Catching inside the
		// loop lets the remaining inputs still be parsed, and since the argument is evaluated
		// before printf runs, a throw leaves no half-printed line.
		try
		{
			std::printf("  Parse<int32> %d\n", vlk::Parse<vlk::int32>(text));
		}
		catch (const vlk::ParseError& e)
		{
			std::printf("  Parse<int32> threw: %s\n", vlk::StringView{ e.what() }.toUTF8().c_str());
		}
	}
	return 0;
}

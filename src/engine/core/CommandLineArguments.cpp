/*
 * Keeps the command line in one file-wide object, filled by the setter and handed out by
 * reference.
 */
#include "engine/core/CommandLineArguments.hpp"
#include "engine/text/TextCodec.hpp"

namespace vlk::detail
{
	namespace
	{
		CommandLineArguments g_commandLine;
	}

	void SetCommandLineArguments(const int32 argc, char** argv)
	{
		// A negative argc counts as zero; cast directly, it would ask resize for a huge size.
		const std::size_t count = (argc > 0) ? static_cast<std::size_t>(argc) : 0;
		g_commandLine.args.resize(count);
		g_commandLine.argc = argc;
		g_commandLine.argv = argv;
		for (std::size_t i = 0; i < count; ++i)
		{
			g_commandLine.args[i] = TextCodec::FromANSI(argv[i] ? argv[i] : "");
		}
	}

	const CommandLineArguments& GetCommandLineArguments() noexcept
	{
		return g_commandLine;
	}
}

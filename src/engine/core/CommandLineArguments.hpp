// velkor: internal
#pragma once
#include "engine/core/Array.hpp"
#include "engine/core/Types.hpp"
#include "engine/text/String.hpp"

namespace vlk::detail
{
	/// The program's command line as the process entry received it; stored before anything else runs.
	struct CommandLineArguments
	{
		int32 argc = 0;

		char** argv = nullptr;

		/// Each argument decoded from the narrow system code page.
		Array<String> args;
	};

	/// Keeps argc and argv and decodes every argument.
	void SetCommandLineArguments(int32 argc, char** argv);

	[[nodiscard]] const CommandLineArguments& GetCommandLineArguments() noexcept;
}

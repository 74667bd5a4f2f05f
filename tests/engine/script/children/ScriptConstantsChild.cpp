// The program the constant-operand test starts: for each script of a file (one a line, a byte 1 for a line break),
// what the library's own build makes of it and what the engine's builder makes of it. The builds run one after
// another in forked processes, so that a build on which the library's compiler stops the program is seen as such,
// and a new process goes on after it. Arguments: the file, and how many processes at once. Prints one line a
// script, "<index> <library> <builder>", each "built", "refused", "constants" (the builder's refusal of constants
// the library cannot take), "null" (its refusal of null beside an operand whose type it does not know, or as the
// target of `=`), "signal-N" or "exit-N" (the engine's crash handler ends the process with 139), then
// "CHILD DONE <count>".
#include <angelscript.h>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>
#include <algorithm>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>
#include "engine/core/CommandLineArguments.hpp"
#include "engine/core/engine/ProcessEntry.hpp"
#include "engine/script/Script.hpp"
#include "engine/text/TextCodec.hpp"
#include "xvfb/ChildReport.hpp"

using namespace vlk;
using namespace AngelScript;

namespace
{
	using test::child::Out;

	enum : int
	{
		Built = 0,
		Refused = 1,
		Constants = 2,
		Null = 3,
	};

	/// The library's own build, without any check of the engine's builder.
	[[nodiscard]] int LibraryBuild(const std::string& code)
	{
		asIScriptEngine* engine = Script::GetEngine();
		asIScriptModule* module = engine->GetModule("constants", asGM_ALWAYS_CREATE);
		module->AddScriptSection("constants", code.data(), code.size());
		const int status = (module->Build() >= 0) ? Built : Refused;
		module->Discard();
		return status;
	}

	/// The engine's build, with its checks.
	[[nodiscard]] int BuilderBuild(const std::string& code)
	{
		const Script script = Script::CreateFromCode(TextCodec::DecodeUTF8(code));
		if (script.isCompiled())
		{
			return Built;
		}
		for (const String& line : script.messages())
		{
			if (line.includes(U"is given constants it cannot take"))
			{
				return Constants;
			}
			if (line.includes(U"cannot take null") || line.includes(U"cannot assign to null"))
			{
				return Null;
			}
		}
		return Refused;
	}

	/// Not yet built.
	constexpr int Pending = -1;

	/// The jobs from `first` on to `last`, each build in a process that goes on to the next until one stops it;
	/// each status lands in the shared `results` (a wait status).
	void RunJobs(const std::vector<std::string>& codes, int* results, std::size_t first, const std::size_t last)
	{
		while (first < last)
		{
			const pid_t pid = ::fork();
			if (pid == 0)
			{
				for (std::size_t job = first; job < last; ++job)
				{
					const std::string& code = codes[job % codes.size()];
					const int status = (job < codes.size()) ? LibraryBuild(code) : BuilderBuild(code);
					results[job] = status << 8;
				}
				std::_Exit(0);
			}
			int status = 0;
			if ((pid < 0) || (::waitpid(pid, &status, 0) != pid))
			{
				Out("FAIL: fork failed");
				std::_Exit(2);
			}
			while ((first < last) && (results[first] != Pending))
			{
				++first;
			}
			if (first < last)
			{
				// The build it stopped at.
				results[first++] = status;
			}
		}
	}

	[[nodiscard]] std::string Describe(const int status)
	{
		if (WIFSIGNALED(status))
		{
			return "signal-" + std::to_string(WTERMSIG(status));
		}
		switch (WEXITSTATUS(status))
		{
		case Built:
			return "built";
		case Refused:
			return "refused";
		case Constants:
			return "constants";
		case Null:
			return "null";
		default:
			return "exit-" + std::to_string(WEXITSTATUS(status));
		}
	}
}

void Main()
{
	const auto& args = detail::GetCommandLineArguments().args;
	if (args.size() < 3)
	{
		Out("FAIL: usage: script_constants_child <file> <processes>");
		std::_Exit(2);
	}
	std::vector<std::string> codes;
	std::ifstream file{ args[1].toUTF8() };
	for (std::string line; std::getline(file, line);)
	{
		// A byte 1 stands for a line break, so that a script of many lines fits on one.
		std::replace(line.begin(), line.end(), '\x01', '\n');
		codes.push_back(line);
	}
	const std::size_t processes = std::max(1, std::atoi(args[2].toUTF8().c_str()));
	// Made before the first fork, so that no process makes the engine again. The builds' messages go to the log,
	// on standard error, which is of no use here.
	(void)Script::GetEngine();
	if (const int null = ::open("/dev/null", O_WRONLY); null >= 0)
	{
		(void)::dup2(null, STDERR_FILENO);
		(void)::close(null);
	}

	// Each job is a script and which build: the library's first, then the builder's, in shared memory that the
	// processes building them write to. No process makes both kinds, since a builder's build leaves the engine set
	// up for its own scripts (its JIT compiler, which the library's own builds would then call).
	const std::size_t jobs = codes.size() * 2;
	void* shared = ::mmap(nullptr, std::max<std::size_t>(jobs, 1) * sizeof(int), PROT_READ | PROT_WRITE,
		MAP_SHARED | MAP_ANONYMOUS, -1, 0);
	if (shared == MAP_FAILED)
	{
		Out("FAIL: no shared memory");
		std::_Exit(2);
	}
	int* results = static_cast<int*>(shared);
	std::fill(results, results + jobs, Pending);
	std::fflush(stdout);
	std::vector<pid_t> groups;
	const std::size_t halves = std::max<std::size_t>(processes / 2, 1);
	const std::size_t share = std::max<std::size_t>((codes.size() + halves - 1) / halves, 1);
	for (std::size_t half = 0; half < jobs; half += codes.size())
	{
		for (std::size_t first = half; first < half + codes.size(); first += share)
		{
			const pid_t pid = ::fork();
			if (pid == 0)
			{
				RunJobs(codes, results, first, std::min(half + codes.size(), first + share));
				std::_Exit(0);
			}
			groups.push_back(pid);
		}
	}
	for (const pid_t pid : groups)
	{
		int status = 0;
		(void)::waitpid(pid, &status, 0);
	}
	std::string report;
	for (std::size_t i = 0; i < codes.size(); ++i)
	{
		report += std::to_string(i) + " " + Describe(results[i]) + " " + Describe(results[codes.size() + i]) + "\n";
	}
	std::fwrite(report.data(), 1, report.size(), stdout);
	Out("CHILD DONE {}", codes.size());
	std::fflush(stdout);
	std::_Exit(0);
}

// The HLSL front end's compile child inside a program that handles SIGINT and SIGTERM as the engine does: those
// signals end the child at once; and a child that gives no answer is placed in the step it stopped in, glslang's or
// the engine's own.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#include <atomic>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>
#include "engine/core/engine/TerminationSignal.hpp"
#include "engine/render/d3d11compiler/HLSLFrontEnd.hpp"

namespace vlk::d3d11compiler
{
	namespace
	{
		constexpr char PixelShader[] = "float4 PS(float4 c : COLOR) : SV_Target { return c * 0.5; }";

		/// Macros that double at each level and expand to nothing: glslang's preprocessor would spend days on it,
		/// in constant memory, so the child only ends by a signal or its own time limit.
		[[nodiscard]] std::string EndlessSource()
		{
			std::string source = "#define M0\n";
			for (int level = 1; level <= 48; ++level)
			{
				source += "#define M" + std::to_string(level) + " M" + std::to_string(level - 1) + " M"
					+ std::to_string(level - 1) + "\n";
			}
			return source + "M48\n" + PixelShader + "\n";
		}

		[[nodiscard]] FrontEndRequest PixelRequest(std::string source)
		{
			FrontEndRequest request;
			request.source = std::move(source);
			request.sourceName = "child.hlsl";
			request.entryPoint = "PS";
			request.profile = "ps_4_0";
			return request;
		}

		/// The children of this process (from /proc: the kernel keeps no list of them here).
		[[nodiscard]] std::vector<pid_t> Children()
		{
			std::vector<pid_t> children;
			const std::string self = std::to_string(getpid());
			std::error_code error;
			for (const auto& entry : std::filesystem::directory_iterator{ "/proc", error })
			{
				const std::string name = entry.path().filename().string();
				if (name.find_first_not_of("0123456789") != std::string::npos)
				{
					continue;
				}
				std::ifstream stat{ entry.path() / "stat" };
				std::string line;
				std::getline(stat, line);
				// "pid (name) state ppid ...": the name may hold spaces and parentheses.
				const size_t close = line.rfind(')');
				if (close == std::string::npos)
				{
					continue;
				}
				std::istringstream fields{ line.substr(close + 1) };
				std::string state;
				std::string parent;
				fields >> state >> parent;
				if (parent == self)
				{
					children.push_back(static_cast<pid_t>(std::stol(name)));
				}
			}
			return children;
		}

		/// The compile's child, once it is there (at most `bound`); 0 when none came.
		[[nodiscard]] pid_t WaitForTheChild(const std::chrono::seconds bound)
		{
			const auto deadline = std::chrono::steady_clock::now() + bound;
			while (std::chrono::steady_clock::now() < deadline)
			{
				const std::vector<pid_t> children = Children();
				if (!children.empty())
				{
					return children.front();
				}
				std::this_thread::sleep_for(std::chrono::milliseconds(5));
			}
			return 0;
		}

		std::atomic<int> StandInCalls{ 0 };

		/// SDL's handler as the engine finds it: it only notes a quit request.
		void StandInForSDL(int)
		{
			StandInCalls.fetch_add(1);
		}

		/// The program's handlers: SDL's stand-in, and the engine's in front of it (with its watchdog thread).
		class HLSLCompileChild : public testing::Test
		{
		protected:
			void SetUp() override
			{
				for (size_t i = 0; i < 2; ++i)
				{
					struct sigaction standIn{};
					standIn.sa_handler = StandInForSDL;
					sigemptyset(&standIn.sa_mask);
					ASSERT_EQ(sigaction(Signals[i], &standIn, &m_saved[i]), 0);
				}
				StandInCalls.store(0);
				vlk::detail::WatchTerminationSignals();
			}

			void TearDown() override
			{
				vlk::detail::StopWatchingTerminationSignals();
				for (size_t i = 0; i < 2; ++i)
				{
					sigaction(Signals[i], &m_saved[i], nullptr);
				}
			}

			/// Compiles `request` on a thread of its own (with SIGINT and SIGTERM blocked there when `blocked`),
			/// sends `signals` in order to the child once it is there, and gives the compile's messages.
			[[nodiscard]] static std::string CompileAndSignal(
				const FrontEndRequest& request, const std::vector<int>& signals, const bool blocked)
			{
				FrontEndResult result;
				bool maskKept = false;
				std::thread compiling{ [&] {
					if (blocked)
					{
						sigset_t set;
						sigemptyset(&set);
						sigaddset(&set, SIGINT);
						sigaddset(&set, SIGTERM);
						pthread_sigmask(SIG_BLOCK, &set, nullptr);
					}
					sigset_t before;
					pthread_sigmask(SIG_SETMASK, nullptr, &before);
					result = CompileHLSLToSPIRV(request);
					sigset_t after;
					pthread_sigmask(SIG_SETMASK, nullptr, &after);
					maskKept = (sigismember(&after, SIGINT) == sigismember(&before, SIGINT))
						&& (sigismember(&after, SIGTERM) == sigismember(&before, SIGTERM));
				} };
				const pid_t child = WaitForTheChild(std::chrono::seconds(30));
				EXPECT_NE(child, 0) << "no compile child came";
				for (const int signo : signals)
				{
					if (child != 0)
					{
						EXPECT_EQ(kill(child, signo), 0);
					}
				}
				compiling.join();
				EXPECT_TRUE(maskKept) << "the compiling thread's signal mask is as it was";
				EXPECT_FALSE(result.succeeded);
				return result.messages;
			}

			static constexpr int Signals[2] = { SIGINT, SIGTERM };

		private:
			struct sigaction m_saved[2]{};
		};
	}

	TEST_F(HLSLCompileChild, SIGINTAndSIGTERMEndItAtOnceWhereTheProgramHandlesThem)
	{
		struct Case
		{
			int signo;
			bool blocked;
		};
		for (const Case c : { Case{ SIGINT, false }, Case{ SIGTERM, false }, Case{ SIGINT, true }, Case{ SIGTERM, true } })
		{
			SCOPED_TRACE(std::string{ strsignal(c.signo) } + (c.blocked ? ", blocked in the compiling thread" : ""));
			const std::string messages = CompileAndSignal(PixelRequest(EndlessSource()), { c.signo }, c.blocked);
			EXPECT_EQ(messages, "child.hlsl: error: internal compiler error: it stopped on signal "
					+ std::to_string(c.signo) + " (the source is not compiled)\n");
		}
		EXPECT_EQ(StandInCalls.load(), 0) << "the signals were the child's only";
	}

	TEST_F(HLSLCompileChild, ASignalTheProgramIgnoresStaysIgnoredAndCompilesStillWork)
	{
		// Ignored SIGINT (a background job's) is dropped as it is sent; the SIGTERM after it ends the child.
		struct sigaction ignore{};
		ignore.sa_handler = SIG_IGN;
		sigemptyset(&ignore.sa_mask);
		struct sigaction engine{};
		ASSERT_EQ(sigaction(SIGINT, &ignore, &engine), 0);
		EXPECT_EQ(CompileAndSignal(PixelRequest(EndlessSource()), { SIGINT, SIGTERM }, false),
			"child.hlsl: error: internal compiler error: it stopped on signal 15 (the source is not compiled)\n");
		sigaction(SIGINT, &engine, nullptr);

		const FrontEndResult compiled = CompileHLSLToSPIRV(PixelRequest(PixelShader));
		EXPECT_TRUE(compiled.succeeded) << compiled.messages;
		EXPECT_FALSE(compiled.spirv.empty());
		EXPECT_TRUE(Children().empty()) << "every child is reaped";
	}

	namespace
	{
		std::vector<ChildStop> Stops;

		void NoteStop(const ChildStop& stop)
		{
			Stops.push_back(stop);
		}

		enum class Fault
		{
			None,
			Crash,
			/// As a sanitizer's report ends a process: its exit code.
			Exit,
		};

		/// Read in the child, set before the fork.
		CompileStep FaultStep = CompileStep::Setup;

		Fault FaultKind = Fault::None;

		void StandInForAFault(const CompileStep step)
		{
			if (step != FaultStep || FaultKind == Fault::None)
			{
				return;
			}
			if (FaultKind == Fault::Crash)
			{
				raise(SIGSEGV);
			}
			_exit(1);
		}

		class HLSLCompileChildSteps : public testing::Test
		{
		protected:
			void SetUp() override
			{
				Stops.clear();
				FaultKind = Fault::None;
				SetChildStopObserver(&NoteStop);
				SetChildStepHook(&StandInForAFault);
			}

			void TearDown() override
			{
				SetChildStepHook(nullptr);
				SetChildStopObserver(nullptr);
			}
		};
	}

	TEST_F(HLSLCompileChildSteps, AChildWithoutAnAnswerIsPlacedInTheStepItStoppedIn)
	{
		struct Case
		{
			CompileStep step;
			bool glslang;
		};
		const Case cases[] = {
			{ CompileStep::Setup, false },
			{ CompileStep::Parse, true },
			{ CompileStep::SourceChecks, false },
			{ CompileStep::Link, true },
			{ CompileStep::Results, false },
			{ CompileStep::CodeGeneration, true },
			{ CompileStep::Release, true },
			{ CompileStep::Answer, false },
		};
		for (const Case& c : cases)
		{
			for (const Fault fault : { Fault::Crash, Fault::Exit })
			{
				SCOPED_TRACE(std::string{ CompileStepName(c.step) } + (fault == Fault::Crash ? ", crash" : ", exit 1"));
				Stops.clear();
				FaultStep = c.step;
				FaultKind = fault;
				const FrontEndResult result = CompileHLSLToSPIRV(PixelRequest(PixelShader));
				EXPECT_FALSE(result.succeeded);
				EXPECT_NE(result.messages.find("internal compiler error"), std::string::npos) << result.messages;
				ASSERT_EQ(Stops.size(), 1u);
				EXPECT_EQ(Stops[0].step, c.step);
				EXPECT_EQ(IsGlslangStep(Stops[0].step), c.glslang);
				EXPECT_FALSE(Stops[0].timedOut);
				if (fault == Fault::Crash)
				{
					EXPECT_TRUE(WIFSIGNALED(Stops[0].waitStatus) && WTERMSIG(Stops[0].waitStatus) == SIGSEGV);
				}
				else
				{
					EXPECT_TRUE(WIFEXITED(Stops[0].waitStatus) && WEXITSTATUS(Stops[0].waitStatus) == 1);
				}
			}
		}
	}

	TEST_F(HLSLCompileChildSteps, GlslangsOwnCrashIsItsParseAndAnswersStopNothing)
	{
		// glslang's error recovery dereferences null on this one.
		const FrontEndResult crashed =
			CompileHLSLToSPIRV(PixelRequest("cbuffer W { float g; };\nfloat4 PS(float4 c : COLOR)x g;\n"));
		EXPECT_EQ(crashed.messages,
			"child.hlsl: error: internal compiler error: it stopped on signal 11 (the source is not compiled)\n");
		ASSERT_EQ(Stops.size(), 1u);
		EXPECT_EQ(Stops[0].step, CompileStep::Parse);
		EXPECT_TRUE(WIFSIGNALED(Stops[0].waitStatus) && WTERMSIG(Stops[0].waitStatus) == SIGSEGV);

		Stops.clear();
		EXPECT_TRUE(CompileHLSLToSPIRV(PixelRequest(PixelShader)).succeeded);
		const FrontEndResult refused = CompileHLSLToSPIRV(PixelRequest("float4 PS() : SV_Target { return missing; }"));
		EXPECT_FALSE(refused.succeeded);
		EXPECT_NE(refused.messages.find("'missing' : unknown variable"), std::string::npos) << refused.messages;
		EXPECT_TRUE(Stops.empty()) << "a child that answers stopped nowhere";
	}
}

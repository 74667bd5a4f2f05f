// The HLSL front end's compile child inside a program that handles SIGINT and SIGTERM as the engine does: those
// signals end the child at once; a child that gives no answer is placed in the step it stopped in, glslang's parse or
// another; and the compile cache keeps what the source decides, never a stop of the moment.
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
#include "engine/render/d3d11compiler/D3DCompiler.hpp"
#include "engine/render/d3d11compiler/HLSLFrontEnd.hpp"
#include <poll.h>

namespace vlk::d3d11compiler
{
	namespace
	{
		constexpr char PixelShader[] = "float4 PS(float4 c : COLOR) : SV_Target { return c * 0.5; }";

		constexpr char MethodShader[] =
			R"(struct Light { float3 color; float gain; float3 tinted() { return color * gain; } };
cbuffer C : register(b1) { Light light; };
float4 PS(float4 c : COLOR) : SV_Target
{
	float2 half = (float2)c;
	return float4(light.tinted() * c.rgb, half.x);
}
)";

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
		// Every step comes on this one without the optimiser: a written truncating cast for the cast reading, and a
		// method of a buffer's structure for the inlining.
		FrontEndRequest request = PixelRequest(MethodShader);
		request.optimize = false;
		struct Case
		{
			CompileStep step;
			bool glslangParse;
		};
		const Case cases[] = {
			{ CompileStep::Setup, false },
			{ CompileStep::Preparation, false },
			{ CompileStep::Parse, true },
			{ CompileStep::SourceChecks, false },
			{ CompileStep::CastPreprocess, false },
			{ CompileStep::Link, false },
			{ CompileStep::Results, false },
			{ CompileStep::CodeGeneration, false },
			{ CompileStep::BufferCalls, false },
			{ CompileStep::Inlining, false },
			{ CompileStep::Release, false },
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
				const FrontEndResult result = CompileHLSLToSPIRV(request);
				EXPECT_FALSE(result.succeeded);
				EXPECT_NE(result.messages.find("internal compiler error"), std::string::npos) << result.messages;
				ASSERT_EQ(Stops.size(), 1u);
				EXPECT_EQ(Stops[0].step, c.step);
				EXPECT_EQ(IsGlslangParse(Stops[0].step), c.glslangParse);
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

	namespace
	{
		/// What the child does on entering glslang's parse (read in the child, set before the fork).
		enum class Hold
		{
			No,
			/// Tells the test through `ReadyPipe` and waits for a signal.
			UntilSignalled,
			RaiseSignal,
			ExitWithStatus1,
		};

		Hold HoldKind = Hold::No;

		int HoldSignal = 0;

		int ReadyPipe[2] = { -1, -1 };

		void HoldAtTheParse(const CompileStep step)
		{
			if (step != CompileStep::Parse)
			{
				return;
			}
			switch (HoldKind)
			{
			case Hold::No:
				return;
			case Hold::UntilSignalled:
				static_cast<void>(write(ReadyPipe[1], "x", 1));
				for (;;)
				{
					pause();
				}
			case Hold::RaiseSignal:
				raise(HoldSignal);
				return;
			case Hold::ExitWithStatus1:
				_exit(1);
			}
		}

		struct Compiled
		{
			HRESULT result = d3d11layer::S_OK;

			std::string messages;

			std::vector<std::uint8_t> code;
		};

		[[nodiscard]] Compiled CompileThroughTheCache(const std::string& source)
		{
			Compiled compiled;
			ID3DBlob* code = nullptr;
			ID3DBlob* errors = nullptr;
			compiled.result = D3DCompile2(source.data(), source.size(), "cache.hlsl", nullptr, nullptr, "PS", "ps_5_0",
				0, 0, 0, nullptr, 0, &code, &errors);
			if (code)
			{
				const auto* bytes = static_cast<const std::uint8_t*>(code->GetBufferPointer());
				compiled.code.assign(bytes, bytes + code->GetBufferSize());
				code->Release();
			}
			if (errors)
			{
				compiled.messages = static_cast<const char*>(errors->GetBufferPointer());
				errors->Release();
			}
			return compiled;
		}

		class HLSLCompileCache : public testing::Test
		{
		protected:
			void SetUp() override
			{
				RegisterCompilerModule();
				ASSERT_EQ(pipe(ReadyPipe), 0);
				HoldKind = Hold::No;
				SetChildStepHook(&HoldAtTheParse);
			}

			void TearDown() override
			{
				SetChildStepHook(nullptr);
				SetChildWallTime(std::chrono::milliseconds{ 0 });
				HoldKind = Hold::No;
				close(ReadyPipe[0]);
				close(ReadyPipe[1]);
			}

			/// Compiles `source` through `D3DCompile2` while the child is held at the parse as asked, and sends it
			/// `outside` from here once it is there (none: 0).
			[[nodiscard]] static Compiled CompileHeld(
				const std::string& source, const Hold hold, const int signal, const int outside)
			{
				HoldKind = hold;
				HoldSignal = signal;
				Compiled compiled;
				std::thread compiling{ [&] { compiled = CompileThroughTheCache(source); } };
				if (hold == Hold::UntilSignalled)
				{
					pollfd ready{ ReadyPipe[0], POLLIN, 0 };
					EXPECT_EQ(poll(&ready, 1, 30'000), 1) << "the child came to the parse";
					char byte = 0;
					EXPECT_EQ(read(ReadyPipe[0], &byte, 1), 1);
					const std::vector<pid_t> children = Children();
					EXPECT_EQ(children.size(), 1u);
					if (outside != 0 && children.size() == 1)
					{
						EXPECT_EQ(kill(children.front(), outside), 0);
					}
				}
				compiling.join();
				HoldKind = Hold::No;
				return compiled;
			}
		};
	}

	TEST_F(HLSLCompileCache, ACompileStoppedFromOutsideOrOutOfTimeIsCompiledWhenAskedAgain)
	{
		struct Case
		{
			const char* what;
			Hold hold;
			/// Raised by the child itself, or sent from here.
			int signal;
			int outside;
			const char* why;
		};
		const Case cases[] = {
			{ "SIGINT (Ctrl+C)", Hold::UntilSignalled, 0, SIGINT, "it stopped on signal 2" },
			{ "SIGTERM", Hold::UntilSignalled, 0, SIGTERM, "it stopped on signal 15" },
			{ "SIGHUP", Hold::UntilSignalled, 0, SIGHUP, "it stopped on signal 1" },
			{ "SIGKILL (the memory killer's)", Hold::UntilSignalled, 0, SIGKILL, "it ran out of time" },
			{ "SIGSEGV sent by another process", Hold::UntilSignalled, 0, SIGSEGV, "it stopped on signal 11" },
			{ "SIGABRT sent by another process", Hold::UntilSignalled, 0, SIGABRT, "it stopped on signal 6" },
			{ "the wall-clock limit", Hold::UntilSignalled, 0, 0, "it ran out of time" },
			{ "the CPU-time limit", Hold::RaiseSignal, SIGXCPU, 0, "it ran out of time" },
		};
		for (const Case& c : cases)
		{
			SCOPED_TRACE(c.what);
			// Appended, not concatenated: GCC 12 warns falsely on the temporary of a literal's concatenation.
			std::string source{ PixelShader };
			source.append("\n// stopped by ").append(c.what).append("\n");
			SetChildWallTime(std::chrono::milliseconds{ (c.hold == Hold::UntilSignalled && c.outside == 0) ? 300 : 0 });
			const CompileCacheCounts before = GetCompileCacheCounts();
			const Compiled stopped = CompileHeld(source, c.hold, c.signal, c.outside);
			SetChildWallTime(std::chrono::milliseconds{ 0 });
			EXPECT_EQ(stopped.result, d3d11layer::E_INVALIDARG);
			EXPECT_EQ(stopped.messages,
				std::string{ "cache.hlsl: error: internal compiler error: " } + c.why
					+ " (the source is not compiled)\n");

			const Compiled again = CompileThroughTheCache(source);
			EXPECT_EQ(again.result, d3d11layer::S_OK) << again.messages;
			EXPECT_FALSE(again.code.empty());
			const CompileCacheCounts after = GetCompileCacheCounts();
			EXPECT_EQ(after.compiles, before.compiles + 2) << "compiled again, not answered from the cache";
			EXPECT_EQ(after.hits, before.hits);
			// Now the success is kept.
			EXPECT_EQ(CompileThroughTheCache(source).code, again.code);
			EXPECT_EQ(GetCompileCacheCounts().hits, after.hits + 1);
		}
		EXPECT_TRUE(Children().empty()) << "every child is reaped";
	}

	TEST_F(HLSLCompileCache, WhatTheSourceDecidesIsKept)
	{
		struct Case
		{
			const char* what;
			std::string source;
			Hold hold;
			int signal;
			bool succeeds;
		};
		const Case cases[] = {
			{ "an ordinary success", std::string{ PixelShader } + "\n// kept\n", Hold::No, 0, true },
			{ "a refusal", "float4 PS() : SV_Target { return missing; }", Hold::No, 0, false },
			// glslang's error recovery dereferences null on this one.
			{ "glslang's own crash", "cbuffer W { float g; };\nfloat4 PS(float4 c : COLOR)x g;\n", Hold::No, 0, false },
			{ "a crash the child raised itself", std::string{ PixelShader } + "\n// SIGSEGV\n", Hold::RaiseSignal,
				SIGSEGV, false },
			{ "an abort the child raised itself", std::string{ PixelShader } + "\n// SIGABRT\n", Hold::RaiseSignal,
				SIGABRT, false },
			{ "an exit status of the child's (a sanitizer's report)", std::string{ PixelShader } + "\n// exit 1\n",
				Hold::ExitWithStatus1, 0, false },
		};
		for (const Case& c : cases)
		{
			SCOPED_TRACE(c.what);
			const CompileCacheCounts before = GetCompileCacheCounts();
			const Compiled first = CompileHeld(c.source, c.hold, c.signal, 0);
			EXPECT_EQ(first.result, c.succeeds ? d3d11layer::S_OK : d3d11layer::E_INVALIDARG) << first.messages;
			// Asked again with nothing held: the same answer, from the cache.
			const Compiled again = CompileThroughTheCache(c.source);
			EXPECT_EQ(again.result, first.result);
			EXPECT_EQ(again.messages, first.messages);
			EXPECT_EQ(again.code, first.code);
			const CompileCacheCounts after = GetCompileCacheCounts();
			EXPECT_EQ(after.compiles, before.compiles + 1);
			EXPECT_EQ(after.hits, before.hits + 1);
		}
	}
}

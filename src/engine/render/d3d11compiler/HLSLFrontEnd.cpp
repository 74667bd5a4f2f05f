// The compiler's first stage, which `D3DCompile2` runs: HLSL to SPIR-V through glslang's HLSL front end, the stage's
// semantics kept as decorations, the registers shifted into a range of bindings per kind, and the `packoffset`
// placements read from glslang's syntax tree (its SPIR-V keeps none). glslang can crash or run without end on
// malformed source, so each compile runs in a forked child under time and memory limits, one compile at a time. The
// child marks each step it enters in memory shared with the parent, so that a child that gives no answer is known to
// have stopped in glslang's code or in the engine's. Other third-party steps a source can take down (SPIRV-Tools'
// inlining) run there too.
#include "engine/render/d3d11compiler/HLSLFrontEnd.hpp"
#include "engine/render/d3d11compiler/MatrixSwizzles.hpp"
#include "engine/render/d3d11compiler/SourceChecks.hpp"
#include <glslang/Public/ResourceLimits.h>
#include <glslang/Public/ShaderLang.h>
#include <glslang/MachineIndependent/localintermediate.h>
#include <glslang/SPIRV/GlslangToSpv.h>
#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <fstream>
#include <iterator>
#include <mutex>
#include <new>
#include <sstream>
#include <string_view>

// Set by a fuzzer to keep the input that made a sanitizer report; a compile's child clears it, as the parent judges
// what stops there (a fuzzer through the stop observer). Weak: null when no sanitizer runtime is linked.
extern "C" void __sanitizer_set_death_callback(void (*callback)(void)) __attribute__((weak));

// A fuzzer build's edge counters (clang's inline 8-bit counters), bounded by the linker; weak: null in other builds.
extern "C" std::uint8_t __start___sancov_cntrs[] __attribute__((weak));
extern "C" std::uint8_t __stop___sancov_cntrs[] __attribute__((weak));

namespace vlk::d3d11compiler
{
	namespace
	{
		std::mutex CompileMutex;

		std::atomic<ChildStopObserver> StopObserver{ nullptr };

		std::atomic<ChildStepHook> StepHook{ nullptr };

		/// Set in a compile's child only: the parent's own compiles (the warm-up) mark no steps.
		bool InChild = false;

		/// What the running compile's child tells the parent besides its answer.
		struct ChildState
		{
			std::atomic<std::uint8_t> step{ std::uint8_t(CompileStep::Setup) };

			/// A fault signal (SIGSEGV and the like) that ended it came from another process, not its own code.
			std::atomic<bool> faultFromOutside{ false };
		};

		/// In a page shared with the child (made before the first fork); null when the page could not be had.
		[[nodiscard]] ChildState* SharedState()
		{
			static ChildState* const state = []() -> ChildState* {
				void* page =
					mmap(nullptr, sizeof(ChildState), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
				return (page == MAP_FAILED) ? nullptr : new (page) ChildState{};
			}();
			return state;
		}

		[[nodiscard]] std::atomic<std::uint8_t>* StepWord()
		{
			ChildState* const state = SharedState();
			return state ? &state->step : nullptr;
		}

		/// The fuzzer counts the edges its own process runs; a compile's child hands its counters back through a
		/// shared copy, so that the fuzzer sees what the child's code (the source checks among it) ran.
		class ChildCoverage
		{
		public:
			[[nodiscard]] static ChildCoverage& Get()
			{
				static ChildCoverage coverage;
				return coverage;
			}

			/// In the child, before it answers.
			void save() const
			{
				if (m_copy)
				{
					std::memcpy(m_copy, __start___sancov_cntrs, m_size);
				}
			}

			/// In the parent, from a child that answered: an edge counts what the child ran if that is more.
			void take() const
			{
				for (size_t i = 0; m_copy && i < m_size; ++i)
				{
					__start___sancov_cntrs[i] = std::max(__start___sancov_cntrs[i], m_copy[i]);
				}
			}

		private:
			ChildCoverage()
			{
				const auto begin = reinterpret_cast<std::uintptr_t>(__start___sancov_cntrs);
				const auto end = reinterpret_cast<std::uintptr_t>(__stop___sancov_cntrs);
				if (begin != 0 && end > begin)
				{
					m_size = static_cast<size_t>(end - begin);
					void* copy = mmap(nullptr, m_size, PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
					m_copy = (copy == MAP_FAILED) ? nullptr : static_cast<std::uint8_t*>(copy);
				}
			}

			std::uint8_t* m_copy = nullptr;

			size_t m_size = 0;
		};

		/// The step marked last in this child.
		CompileStep CurrentStep = CompileStep::Setup;

		void EnterStep(const CompileStep step)
		{
			if (!InChild)
			{
				return;
			}
			CurrentStep = step;
			if (std::atomic<std::uint8_t>* word = StepWord())
			{
				word->store(static_cast<std::uint8_t>(step), std::memory_order_release);
			}
			if (const ChildStepHook hook = StepHook.load())
			{
				hook(step);
			}
		}

		/// The process-wide set-up glslang needs before its first shader; never finalised, as shaders may be made
		/// until the end of the run.
		void InitializeOnce()
		{
			static const bool initialized = glslang::InitializeProcess();
			static_cast<void>(initialized);
		}

		/// "ERROR: name:12: 'x' : message" becomes "name(12): error: 'x' : message"; glslang's summary lines go.
		void AppendMessages(const char* log, const std::string& sourceName, FrontEndResult& result)
		{
			std::istringstream lines{ log ? log : "" };
			std::string line;
			while (std::getline(lines, line))
			{
				while (!line.empty() && (line.back() == ' ' || line.back() == '\r'))
				{
					line.pop_back();
				}
				if (line.empty())
				{
					continue;
				}
				std::string kind;
				std::string rest;
				if (line.rfind("ERROR: ", 0) == 0)
				{
					kind = "error";
					rest = line.substr(7);
				}
				else if (line.rfind("WARNING: ", 0) == 0)
				{
					kind = "warning";
					rest = line.substr(9);
				}
				else
				{
					// glslang's own "name(line): error at column ..." lines already read like a compiler's.
					result.messages += line + "\n";
					continue;
				}
				if (rest.find("compilation errors.") != std::string::npos
					|| rest.find("compilation warnings.") != std::string::npos)
				{
					continue;
				}
				if (kind == "warning")
				{
					result.hasWarnings = true;
				}
				// "name:line: text": the name is the one given (it may hold ':'), or one set by a #line directive.
				std::string location;
				std::string text = rest;
				const size_t colon = rest.find(": ");
				if (colon != std::string::npos)
				{
					const std::string head = rest.substr(0, colon);
					const size_t lineColon = head.rfind(':');
					if (lineColon != std::string::npos && lineColon + 1 < head.size()
						&& head.find_first_not_of("0123456789", lineColon + 1) == std::string::npos)
					{
						location = head.substr(0, lineColon) + "(" + head.substr(lineColon + 1) + ")";
						text = rest.substr(colon + 2);
					}
				}
				if (location.empty())
				{
					location = sourceName;
				}
				result.messages += location + ": " + kind + ": " + text + "\n";
			}
		}
	}

	namespace
	{
		/// The members of the source's constant buffers that `packoffset` placed (glslang keeps no trace of it in
		/// the SPIR-V, whose offsets are its own elsewhere).
		[[nodiscard]] std::vector<PackOffset> PackOffsetsOf(const glslang::TIntermediate* intermediate)
		{
			std::vector<PackOffset> found;
			glslang::TIntermAggregate* root =
				(intermediate && intermediate->getTreeRoot()) ? intermediate->getTreeRoot()->getAsAggregate() : nullptr;
			if (!root)
			{
				return found;
			}
			for (TIntermNode* node : root->getSequence())
			{
				glslang::TIntermAggregate* objects = (node ? node->getAsAggregate() : nullptr);
				if (!objects || objects->getOp() != glslang::EOpLinkerObjects)
				{
					continue;
				}
				for (TIntermNode* object : objects->getSequence())
				{
					const glslang::TIntermSymbol* symbol = (object ? object->getAsSymbolNode() : nullptr);
					if (!symbol || symbol->getType().getBasicType() != glslang::EbtBlock
						|| symbol->getType().getQualifier().storage != glslang::EvqUniform || !symbol->getType().getStruct())
					{
						continue;
					}
					for (const glslang::TTypeLoc& member : *symbol->getType().getStruct())
					{
						if (member.type && member.type->getQualifier().hasOffset())
						{
							found.push_back(PackOffset{ std::string{ symbol->getType().getTypeName().c_str() },
								std::string{ member.type->getFieldName().c_str() },
								static_cast<std::uint32_t>(member.type->getQualifier().layoutOffset) });
						}
					}
				}
			}
			return found;
		}

		/// The compile between glslang's objects' making and their end, each call into glslang marked as its step.
		void CompileSteps(const FrontEndRequest& request, const EShLanguage stage, glslang::TShader& shader,
			glslang::TProgram& program, FrontEndResult& result)
		{
			std::vector<CompoundWrite> compoundWrites;
			EnterStep(CompileStep::SourceChecks);
			const std::string source =
				WithCompoundWritesAsAssignments(request.source, request.preamble, request.vertex, compoundWrites);
			EnterStep(CompileStep::Preparation);
			const char* text = source.c_str();
			const int length = static_cast<int>(source.size());
			const char* name = request.sourceName.c_str();
			shader.setStringsWithLengthsAndNames(&text, &length, &name, 1);
			shader.setPreamble(request.preamble.c_str());
			shader.setEntryPoint(request.entryPoint.c_str());
			shader.setSourceEntryPoint(request.entryPoint.c_str());
			shader.setEnvInput(glslang::EShSourceHlsl, stage, glslang::EShClientOpenGL, 100);
			shader.setEnvClient(glslang::EShClientOpenGL, glslang::EShTargetOpenGL_450);
			shader.setEnvTarget(glslang::EShTargetSpv, glslang::EShTargetSpv_1_0);
			// Keeps each input's and output's semantic as a decoration, for the signature and its checks.
			shader.setEnvTargetHlslFunctionality1();
			shader.setHlslIoMapping(true);
			shader.setAutoMapBindings(true);
			shader.setAutoMapLocations(true);
			shader.setShiftBinding(glslang::EResSampler, SamplerBindingBase);
			shader.setShiftBinding(glslang::EResTexture, TextureBindingBase);
			shader.setShiftBinding(glslang::EResImage, 2 * BindingsPerKind);
			shader.setShiftBinding(glslang::EResUbo, ConstantBufferBindingBase);
			shader.setShiftBinding(glslang::EResSsbo, 4 * BindingsPerKind);
			shader.setShiftBinding(glslang::EResUav, 5 * BindingsPerKind);
			// The offsets here are glslang's own near-Direct3D ones; the back end places the members again.
			const auto messages = static_cast<EShMessages>(EShMsgReadHlsl | EShMsgSpvRules | EShMsgHlslOffsets);
			glslang::TShader::ForbidIncluder includer;
			EnterStep(CompileStep::Parse);
			const bool parsed = shader.parse(GetDefaultResources(), 100, false, messages, includer);
			// The tree's pool: the checks' own preprocessing leaves another as the thread's.
			glslang::TPoolAllocator& treePool = glslang::GetThreadPoolAllocator();
			EnterStep(CompileStep::SourceChecks);
			AppendMessages(shader.getInfoLog(), request.sourceName, result);
			if (!parsed)
			{
				return;
			}
			if (shader.getIntermediate())
			{
				const SourceFindings findings = CheckSource(*shader.getIntermediate(), request.source,
					request.preamble, request.sourceName, request.entryPoint, request.profile);
				result.messages += findings.messages;
				result.hasWarnings = result.hasWarnings || findings.hasWarnings;
				if (findings.hasErrors)
				{
					return;
				}
				glslang::SetThreadPoolAllocator(&treePool);
				const SourceFindings swizzles =
					RewriteMatrixSwizzles(*shader.getIntermediate(), request.sourceName, compoundWrites);
				result.messages += swizzles.messages;
				if (swizzles.hasErrors)
				{
					return;
				}
			}
			result.packOffsets = PackOffsetsOf(shader.getIntermediate());

			EnterStep(CompileStep::Link);
			program.addShader(&shader);
			const bool linked = program.link(messages) && program.mapIO();
			EnterStep(CompileStep::Results);
			if (!linked)
			{
				const std::string log = program.getInfoLog();
				if (log.find("Entry point not found") != std::string::npos)
				{
					result.messages += request.sourceName + ": error: entry point '" + request.entryPoint + "' not found\n";
				}
				else
				{
					AppendMessages(log.c_str(), request.sourceName, result);
					result.messages += request.sourceName + ": error: the shader does not link\n";
				}
				return;
			}
			const glslang::TIntermediate* intermediate = program.getIntermediate(stage);
			if (!intermediate)
			{
				result.messages += request.sourceName + ": error: no code was generated\n";
				return;
			}
			glslang::SpvOptions options;
			options.disableOptimizer = !request.optimize;
			options.generateDebugInfo = request.debugInfo;
			options.validate = false;
			EnterStep(CompileStep::CodeGeneration);
			spv::SpvBuildLogger logger;
			glslang::GlslangToSpv(*intermediate, result.spirv, &logger, &options);
			const std::string spirvMessages = logger.getAllMessages();
			EnterStep(CompileStep::Results);
			if (result.spirv.empty())
			{
				result.messages += request.sourceName + ": error: no code was generated " + spirvMessages + "\n";
				return;
			}
			// The optimiser takes the module as glslang gives it, which its own validator refuses, so it runs here
			// where its faults are contained; the back end in the program packs what comes back.
			EnterStep(CompileStep::BufferCalls);
			if (NeedsCallsInlined(result.spirv, result.packOffsets))
			{
				EnterStep(CompileStep::Inlining);
				static_cast<void>(InlineCalls(result.spirv));
			}
			EnterStep(CompileStep::Results);
			result.succeeded = true;
		}

		FrontEndResult Compile(const FrontEndRequest& request)
		{
			FrontEndResult result;
			EnterStep(CompileStep::Preparation);
			{
				const EShLanguage stage = (request.vertex ? EShLangVertex : EShLangFragment);
				glslang::TShader shader{ stage };
				glslang::TProgram program;
				CompileSteps(request, stage, shader, program, result);
				EnterStep(CompileStep::Release);
			}
			return result;
		}

		/// glslang stops on some malformed sources (null dereferences in its error recovery) and has no limits of its
		/// own, so a compile runs in a child process: a crash, a loop or a runaway allocation there ends the child and
		/// gives an error, never the program. The child inherits glslang's built-in symbol tables, made once here
		/// from a known source per stage, and leaves with _exit (no destructor of the program runs there).
		constexpr int ChildCPUSeconds = 5;

		constexpr auto DefaultChildWallTime = std::chrono::milliseconds(10'000);

		std::atomic<std::chrono::milliseconds::rep> ChildWallTime{ 0 };

		/// Memory the child may take beyond what the program holds when it forks.
		constexpr rlim_t ChildExtraAddressSpace = rlim_t{ 1 } << 30;

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
		constexpr bool LimitAddressSpace = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer) || __has_feature(memory_sanitizer)
		constexpr bool LimitAddressSpace = false;
#else
		constexpr bool LimitAddressSpace = true;
#endif
#else
		constexpr bool LimitAddressSpace = true;
#endif

		void WarmUp()
		{
			static const bool warm = [] {
				for (const bool vertex : { false, true })
				{
					FrontEndRequest request;
					request.vertex = vertex;
					request.entryPoint = "main";
					request.source = vertex ? "float4 main(float4 p : POSITION) : SV_Position { return p; }"
											: "float4 main(float4 c : COLOR) : SV_Target { return c; }";
					static_cast<void>(Compile(request));
				}
				return true;
			}();
			static_cast<void>(warm);
		}

		[[nodiscard]] rlim_t CurrentAddressSpace()
		{
			std::ifstream statm{ "/proc/self/statm" };
			unsigned long long pages = 0;
			statm >> pages;
			return static_cast<rlim_t>(pages) * static_cast<rlim_t>(sysconf(_SC_PAGESIZE));
		}

		void WriteAll(const int fd, const void* data, size_t size)
		{
			const auto* bytes = static_cast<const char*>(data);
			while (size > 0)
			{
				const ssize_t written = write(fd, bytes, size);
				if (written < 0 && errno == EINTR)
				{
					continue;
				}
				if (written <= 0)
				{
					return;
				}
				bytes += written;
				size -= static_cast<size_t>(written);
			}
		}

		/// Each entry: the two names' byte counts, the offset (uint32 each), then the names' bytes.
		[[nodiscard]] std::string WritePackOffsets(const std::vector<PackOffset>& packOffsets)
		{
			std::string bytes;
			for (const PackOffset& packed : packOffsets)
			{
				const std::uint32_t head[3] = { static_cast<std::uint32_t>(packed.buffer.size()),
					static_cast<std::uint32_t>(packed.member.size()), packed.offset };
				bytes.append(reinterpret_cast<const char*>(head), sizeof(head));
				bytes += packed.buffer;
				bytes += packed.member;
			}
			return bytes;
		}

		[[nodiscard]] bool ReadPackOffsets(std::string_view bytes, std::vector<PackOffset>& packOffsets)
		{
			while (!bytes.empty())
			{
				std::uint32_t head[3];
				if (bytes.size() < sizeof(head))
				{
					return false;
				}
				std::memcpy(head, bytes.data(), sizeof(head));
				bytes.remove_prefix(sizeof(head));
				if (head[0] > bytes.size() || head[1] > bytes.size() - head[0])
				{
					return false;
				}
				packOffsets.push_back(PackOffset{ std::string{ bytes.substr(0, head[0]) },
					std::string{ bytes.substr(head[0], head[1]) }, head[2] });
				bytes.remove_prefix(head[0] + head[1]);
			}
			return true;
		}

		/// A fault ends the child with its signal, as the default does; one sent by another process is noted first,
		/// as it says nothing of the source.
		void OnChildFault(const int signal, siginfo_t* info, void*)
		{
			if (info && info->si_code <= 0 && info->si_pid != getpid())
			{
				if (ChildState* const state = SharedState())
				{
					state->faultFromOutside.store(true, std::memory_order_relaxed);
				}
			}
			// The handler was reset as it was entered, and the signal is not held back in it.
			raise(signal);
		}

		/// The signals a process's own code raises when it fails (a bad access, a failed check), and ends with.
		constexpr int FaultSignals[] = { SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGTRAP, SIGSYS };

		/// `mask`: the compiling thread's signal mask before the fork.
		[[noreturn]] void RunChild(
			const int fd, const FrontEndRequest& request, const rlim_t addressSpace, const sigset_t& mask)
		{
			InChild = true;
			if (__sanitizer_set_death_callback)
			{
				__sanitizer_set_death_callback(nullptr);
			}
			// The program's SIGINT and SIGTERM handlers (the engine's in front of SDL's) only note a close request,
			// which nothing here reads: Ctrl+C would leave the child running to its time limit. The default ends it;
			// a signal the program ignores stays ignored. The fork held both back, so none came in between.
			for (const int signal : { SIGINT, SIGTERM })
			{
				struct sigaction current{};
				if (sigaction(signal, nullptr, &current) == 0
					&& ((current.sa_flags & SA_SIGINFO) != 0 || current.sa_handler != SIG_IGN))
				{
					struct sigaction action{};
					action.sa_handler = SIG_DFL;
					sigemptyset(&action.sa_mask);
					sigaction(signal, &action, nullptr);
				}
			}
			sigset_t childMask = mask;
			sigdelset(&childMask, SIGINT);
			sigdelset(&childMask, SIGTERM);
			pthread_sigmask(SIG_SETMASK, &childMask, nullptr);
			// A fault ends the child at once and says so in its status: neither the program's fault report nor a
			// sanitizer's, and no core file.
			for (const int signal : FaultSignals)
			{
				struct sigaction action{};
				action.sa_sigaction = OnChildFault;
				action.sa_flags = SA_SIGINFO | SA_RESETHAND | SA_NODEFER;
				sigemptyset(&action.sa_mask);
				sigaction(signal, &action, nullptr);
			}
			const rlimit core{ 0, 0 };
			setrlimit(RLIMIT_CORE, &core);
			const rlimit cpu{ ChildCPUSeconds, ChildCPUSeconds + 1 };
			setrlimit(RLIMIT_CPU, &cpu);
			if (LimitAddressSpace && addressSpace != 0)
			{
				const rlimit memory{ addressSpace, addressSpace };
				setrlimit(RLIMIT_AS, &memory);
			}
			// The step was set before the fork; a hook sees the child set up.
			EnterStep(CompileStep::Setup);
			const FrontEndResult result = Compile(request);
			EnterStep(CompileStep::Answer);
			ChildCoverage::Get().save();
			const std::uint8_t flags[2] = { std::uint8_t(result.succeeded ? 1 : 0), std::uint8_t(result.hasWarnings ? 1 : 0) };
			const std::string packOffsets = WritePackOffsets(result.packOffsets);
			const std::uint64_t sizes[3] = { result.messages.size(), result.spirv.size(), packOffsets.size() };
			WriteAll(fd, flags, sizeof(flags));
			WriteAll(fd, sizes, sizeof(sizes));
			WriteAll(fd, result.messages.data(), result.messages.size());
			WriteAll(fd, result.spirv.data(), result.spirv.size() * sizeof(std::uint32_t));
			WriteAll(fd, packOffsets.data(), packOffsets.size());
			close(fd);
			_exit(0);
		}

		/// The child's whole output, or what came before the time ran out.
		[[nodiscard]] std::string ReadChild(const int fd, const pid_t child, bool& timedOut)
		{
			std::string bytes;
			const std::chrono::milliseconds wallTime{ ChildWallTime.load() };
			const auto deadline =
				std::chrono::steady_clock::now() + ((wallTime.count() > 0) ? wallTime : DefaultChildWallTime);
			timedOut = false;
			char buffer[65536];
			for (;;)
			{
				const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
					deadline - std::chrono::steady_clock::now());
				if (left.count() <= 0)
				{
					timedOut = true;
					kill(child, SIGKILL);
					break;
				}
				pollfd poll_fd{ fd, POLLIN, 0 };
				const int ready = poll(&poll_fd, 1, static_cast<int>(left.count()));
				if (ready < 0 && errno == EINTR)
				{
					continue;
				}
				if (ready <= 0)
				{
					continue;
				}
				const ssize_t got = read(fd, buffer, sizeof(buffer));
				if (got < 0 && errno == EINTR)
				{
					continue;
				}
				if (got <= 0)
				{
					break;
				}
				bytes.append(buffer, static_cast<size_t>(got));
			}
			return bytes;
		}

		[[nodiscard]] bool ParseChildOutput(const std::string& bytes, FrontEndResult& result)
		{
			std::uint8_t flags[2];
			std::uint64_t sizes[3];
			if (bytes.size() < sizeof(flags) + sizeof(sizes))
			{
				return false;
			}
			std::memcpy(flags, bytes.data(), sizeof(flags));
			std::memcpy(sizes, bytes.data() + sizeof(flags), sizeof(sizes));
			const size_t head = sizeof(flags) + sizeof(sizes);
			if (sizes[0] > bytes.size() || sizes[1] > bytes.size() / sizeof(std::uint32_t) || sizes[2] > bytes.size()
				|| (head + sizes[0] + sizes[1] * sizeof(std::uint32_t) + sizes[2]) != bytes.size())
			{
				return false;
			}
			const size_t packOffsetsAt = head + sizes[0] + sizes[1] * sizeof(std::uint32_t);
			if (!ReadPackOffsets(std::string_view{ bytes }.substr(packOffsetsAt, sizes[2]), result.packOffsets))
			{
				return false;
			}
			result.succeeded = (flags[0] != 0);
			result.hasWarnings = (flags[1] != 0);
			result.messages.assign(bytes.data() + head, sizes[0]);
			result.spirv.resize(sizes[1]);
			if (sizes[1] != 0)
			{
				std::memcpy(result.spirv.data(), bytes.data() + head + sizes[0], sizes[1] * sizeof(std::uint32_t));
			}
			return true;
		}
	}

	// The parent's side of a compile. glslang's process state and built-in symbol tables are made before the fork, so
	// that the child inherits them rather than building them for each compile, and the child's address-space limit is
	// the parent's size at the fork plus a margin. The parent reads the child's whole answer within a wall-clock
	// deadline, then reaps it; an answer cut short, a signal or a timeout becomes one internal-error message.
	FrontEndResult CompileHLSLToSPIRV(const FrontEndRequest& request)
	{
		const std::lock_guard lock{ CompileMutex };
		InitializeOnce();
		WarmUp();
		FrontEndResult result;
		int fds[2];
		if (pipe2(fds, O_CLOEXEC) != 0)
		{
			result.messages = request.sourceName + ": error: the compiler could not start (" + std::strerror(errno) + ")\n";
			result.transient = true;
			return result;
		}
		const rlim_t addressSpace = (LimitAddressSpace ? CurrentAddressSpace() + ChildExtraAddressSpace : 0);
		ChildState* const state = SharedState();
		std::atomic<std::uint8_t>* const step = StepWord();
		const ChildCoverage& coverage = ChildCoverage::Get();
		if (state)
		{
			state->step.store(static_cast<std::uint8_t>(CompileStep::Setup), std::memory_order_relaxed);
			state->faultFromOutside.store(false, std::memory_order_relaxed);
		}
		// SIGINT and SIGTERM wait over the fork: the child takes them once its own handlers are set.
		sigset_t termination;
		sigemptyset(&termination);
		sigaddset(&termination, SIGINT);
		sigaddset(&termination, SIGTERM);
		sigset_t mask;
		pthread_sigmask(SIG_BLOCK, &termination, &mask);
		const pid_t child = fork();
		if (child == 0)
		{
			close(fds[0]);
			RunChild(fds[1], request, addressSpace, mask);
		}
		pthread_sigmask(SIG_SETMASK, &mask, nullptr);
		close(fds[1]);
		if (child < 0)
		{
			close(fds[0]);
			result.messages = request.sourceName + ": error: the compiler could not start (" + std::strerror(errno) + ")\n";
			result.transient = true;
			return result;
		}
		bool timedOut = false;
		const std::string bytes = ReadChild(fds[0], child, timedOut);
		close(fds[0]);
		int status = 0;
		while (waitpid(child, &status, 0) < 0 && errno == EINTR)
		{
		}
		const bool exited = WIFEXITED(status) && (WEXITSTATUS(status) == 0);
		const bool answered = !timedOut && exited && ParseChildOutput(bytes, result);
		if (answered)
		{
			coverage.take();
		}
		else
		{
			if (const ChildStopObserver observer = StopObserver.load())
			{
				ChildStop stop;
				const std::uint8_t last = (step ? step->load(std::memory_order_acquire)
												: static_cast<std::uint8_t>(CompileStep::Unknown));
				stop.step = static_cast<CompileStep>(std::min(last, static_cast<std::uint8_t>(CompileStep::Unknown)));
				stop.waitStatus = status;
				stop.timedOut = timedOut;
				observer(stop);
			}
			result = FrontEndResult{};
			// What the source decides may be kept: a fault of the child's own code, an exit status of its own (a
			// sanitizer's report), an answer cut short. A signal from outside and the time limits are the moment's.
			const bool faultSignal = WIFSIGNALED(status)
				&& std::find(std::begin(FaultSignals), std::end(FaultSignals), WTERMSIG(status)) != std::end(FaultSignals);
			const bool ownFault = faultSignal && !(state && state->faultFromOutside.load(std::memory_order_relaxed));
			result.transient = timedOut || (WIFSIGNALED(status) && !ownFault);
			std::string why = "it stopped";
			if (timedOut || (WIFSIGNALED(status) && (WTERMSIG(status) == SIGXCPU || WTERMSIG(status) == SIGKILL)))
			{
				why = "it ran out of time";
			}
			else if (WIFSIGNALED(status))
			{
				why = std::string{ "it stopped on signal " } + std::to_string(WTERMSIG(status));
			}
			result.messages = request.sourceName + ": error: internal compiler error: " + why
				+ " (the source is not compiled)\n";
		}
		return result;
	}

	bool IsGlslangParse(const CompileStep step) noexcept
	{
		return step == CompileStep::Parse;
	}

	const char* CompileStepName(const CompileStep step) noexcept
	{
		switch (step)
		{
		case CompileStep::Setup:
			return "the child's set-up";
		case CompileStep::Preparation:
			return "glslang's objects' making";
		case CompileStep::Parse:
			return "glslang's parse";
		case CompileStep::SourceChecks:
			return "the source checks";
		case CompileStep::CastPreprocess:
			return "glslang's preprocessor for the cast reading";
		case CompileStep::Link:
			return "glslang's link";
		case CompileStep::Results:
			return "the link's results";
		case CompileStep::CodeGeneration:
			return "glslang's SPIR-V generation";
		case CompileStep::BufferCalls:
			return "the reading of calls given a constant buffer";
		case CompileStep::Inlining:
			return "SPIRV-Tools' inlining";
		case CompileStep::Release:
			return "glslang's clean-up";
		case CompileStep::Answer:
			return "the answer";
		default:
			return "an unknown step";
		}
	}

	void SetChildStopObserver(const ChildStopObserver observer) noexcept
	{
		StopObserver.store(observer);
	}

	void SetChildStepHook(const ChildStepHook hook) noexcept
	{
		StepHook.store(hook);
	}

	void SetChildWallTime(const std::chrono::milliseconds time) noexcept
	{
		ChildWallTime.store(time.count());
	}

	ScopedCompileStep::ScopedCompileStep(const CompileStep step) noexcept
		: m_previous{ CurrentStep }
	{
		EnterStep(step);
	}

	ScopedCompileStep::~ScopedCompileStep()
	{
		EnterStep(m_previous);
	}
}

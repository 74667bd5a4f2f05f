// The abort checks of scripts built without line cues, made by a JIT compiler that compiles nothing: the library
// hands it each script function it makes (at a build's end, and the stubs it makes for templates), and it rewrites
// the function's JIT entry points in place, keeping every instruction where it was.
//
// An entry point is three words that the interpreter steps over. One at a statement's start becomes SUSPEND and a
// jump past the entry points that follow it: the library's own check of a line cue, which stops an aborted call
// (and calls the line callback, when one is installed) and costs one flag test otherwise. The one the library puts
// right after a call stays a jump only: there the callee's returned value is not yet in a variable, and a stop
// would leave it unreleased. The check goes only into functions that may release an object (the release may run
// a script destructor) or call script code (which may end with such a release and return); in the others every
// entry point becomes a jump, which costs less than stepping over it.
#include "engine/script/detail/ScriptAbortPoints.hpp"
#include <angelscript.h>
#include <vector>

using namespace AngelScript;

namespace vlk::detail
{
	namespace
	{
		constexpr asUINT EntrySize = 1 + AS_PTR_SIZE;

		static_assert(EntrySize == 3, "an entry point must hold SUSPEND and a jump");

		[[nodiscard]] asEBCInstr OpAt(const asDWORD* code, const asUINT position)
		{
			return static_cast<asEBCInstr>(*reinterpret_cast<const asBYTE*>(code + position));
		}

		void WriteOp(asDWORD* code, const asUINT position, const asEBCInstr op)
		{
			code[position] = 0;
			*reinterpret_cast<asBYTE*>(code + position) = static_cast<asBYTE>(op);
		}

		/// A jump at `position` to `target`; its argument counts from the end of the jump.
		void WriteJump(asDWORD* code, const asUINT position, const asUINT target)
		{
			WriteOp(code, position, asBC_JMP);
			*reinterpret_cast<int*>(code + position + 1) = static_cast<int>(target) - static_cast<int>(position + 2);
		}

		/// Instructions after which the library puts an entry point for the return from the callee.
		[[nodiscard]] bool IsCall(const asEBCInstr op)
		{
			switch (op)
			{
			case asBC_CALL:
			case asBC_CALLSYS:
			case asBC_CALLBND:
			case asBC_CALLINTF:
			case asBC_CallPtr:
			case asBC_ALLOC:
			case asBC_Thiscall1:
				return true;
			default:
				return false;
			}
		}

		/// Instructions after which an aborted nested state may come back to this function without a check of
		/// the library's own: a release, or a call of script code that may end with one. (A bound call looks for
		/// an abort itself once it returns.)
		[[nodiscard]] bool MayReturnAborted(const asEBCInstr op)
		{
			switch (op)
			{
			case asBC_FREE:
			case asBC_REFCPY:
			case asBC_RefCpyV:
			case asBC_CALL:
			case asBC_CALLBND:
			case asBC_CALLINTF:
			case asBC_CallPtr:
			case asBC_ALLOC:
				return true;
			default:
				return false;
			}
		}

		struct Instruction
		{
			asUINT position;
			asEBCInstr op;
		};

		void MarkAbortPoints(asDWORD* code, const asUINT length)
		{
			std::vector<Instruction> instructions;
			bool checks = false;
			for (asUINT position = 0; position < length;)
			{
				const asEBCInstr op = OpAt(code, position);
				const asUINT size = static_cast<asUINT>(asBCTypeSize[asBCInfo[op].type]);
				if ((size == 0) || (size > length - position))
				{
					// Not bytecode this pass knows: left as the library made it.
					return;
				}
				instructions.push_back({ position, op });
				checks = checks || MayReturnAborted(op);
				position += size;
			}

			for (std::size_t first = 0; first < instructions.size();)
			{
				if (instructions[first].op != asBC_JitEntry)
				{
					++first;
					continue;
				}
				std::size_t last = first;
				while ((last + 1 < instructions.size()) && (instructions[last + 1].op == asBC_JitEntry))
				{
					++last;
				}
				const asUINT runEnd = instructions[last].position + EntrySize;
				const bool afterCall = (first > 0) && IsCall(instructions[first - 1].op);
				// From the last entry point of the run back to its first: each one jumps to the next check of the
				// run, or past the run. The function's first words are never reached from a release.
				asUINT nextCheck = runEnd;
				for (std::size_t i = last + 1; i-- > first;)
				{
					const asUINT position = instructions[i].position;
					const bool check = checks && (position != 0) && !((i == first) && afterCall);
					if (check)
					{
						WriteOp(code, position, asBC_SUSPEND);
						WriteJump(code, position + 1, runEnd);
						nextCheck = position;
					}
					else
					{
						WriteJump(code, position, nextCheck);
						code[position + 2] = 0;
					}
				}
				first = last + 1;
			}
		}

		class AbortPointCompiler final : public asIJITCompiler
		{
		public:
			int CompileFunction(asIScriptFunction* function, asJITFunction* output) override
			{
				*output = nullptr;
				asUINT length = 0;
				if (asDWORD* code = function->GetByteCode(&length))
				{
					MarkAbortPoints(code, length);
				}
				// No native function: the interpreter runs the rewritten bytecode.
				return asNOT_SUPPORTED;
			}

			void ReleaseJITFunction(asJITFunction) override {}
		};

		/// Holds no state: one serves every engine, and outlives them.
		AbortPointCompiler g_compiler;
	}

	bool MayDeclareScriptDestructor(const std::string_view code)
	{
		const auto isWord = [](const char c)
		{ return ((c >= 'a') && (c <= 'z')) || ((c >= 'A') && (c <= 'Z')) || ((c >= '0') && (c <= '9')) || (c == '_'); };
		const auto isSpace = [](const char c) { return (c == ' ') || (c == '\t') || (c == '\r') || (c == '\n'); };
		for (std::size_t i = code.find('~'); i != std::string_view::npos; i = code.find('~', i + 1))
		{
			std::size_t k = i + 1;
			while ((k < code.size()) && isSpace(code[k]))
			{
				++k;
			}
			const std::size_t nameStart = k;
			while ((k < code.size()) && (isWord(code[k]) || (static_cast<unsigned char>(code[k]) >= 0x80)))
			{
				++k;
			}
			if (k == nameStart)
			{
				continue;
			}
			while ((k < code.size()) && isSpace(code[k]))
			{
				++k;
			}
			if ((k < code.size()) && (code[k] == '('))
			{
				return true;
			}
		}
		constexpr std::string_view External = "external";
		for (std::size_t i = code.find(External); i != std::string_view::npos; i = code.find(External, i + 1))
		{
			const std::size_t end = i + External.size();
			if (((i == 0) || !isWord(code[i - 1])) && ((end == code.size()) || !isWord(code[end])))
			{
				return true;
			}
		}
		return false;
	}

	ScriptJITSettings::ScriptJITSettings(asIScriptEngine* engine, const bool abortPoints)
		: m_engine{ engine }
	{
		const asIJITCompiler* installed = engine->GetJITCompiler();
		if (!abortPoints || ((installed != nullptr) && (installed != &g_compiler)))
		{
			return;
		}
		// Together, so that every function handed to the pass has its entry points (the library warns of one
		// without them).
		m_hostJITInstructions = static_cast<std::size_t>(engine->GetEngineProperty(asEP_INCLUDE_JIT_INSTRUCTIONS));
		engine->SetEngineProperty(asEP_INCLUDE_JIT_INSTRUCTIONS, 1);
		engine->SetJITCompiler(&g_compiler);
		m_set = true;
	}

	ScriptJITSettings::~ScriptJITSettings()
	{
		if (m_set)
		{
			m_engine->SetJITCompiler(nullptr);
			m_engine->SetEngineProperty(asEP_INCLUDE_JIT_INSTRUCTIONS, static_cast<asPWORD>(m_hostJITInstructions));
		}
	}
}

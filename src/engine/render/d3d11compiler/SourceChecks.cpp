// Checks of a parsed HLSL shader that glslang's front end does not make: the warnings Direct3D's compiler gives that
// the tree shows (a shader with one fails under D3DCOMPILE_WARNINGS_ARE_ERRORS, as the engine compiles), and the
// features of Shader Model 5 that the 4.x targets lack. glslang builds an implicit conversion and a written cast into
// the same constructor node, so the preprocessed text before the converted expression tells them apart.
#include "engine/render/d3d11compiler/SourceChecks.hpp"
#include "engine/render/d3d11compiler/GlslangOperators.hpp"
#include "engine/render/d3d11compiler/HLSLFrontEnd.hpp"
#include <glslang/MachineIndependent/localintermediate.h>
#include <glslang/Public/ResourceLimits.h>
#include <glslang/Public/ShaderLang.h>
#include <algorithm>
#include <cctype>
#include <map>
#include <optional>
#include <set>
#include <string_view>
#include <tuple>
#include <vector>

namespace vlk::d3d11compiler
{
	namespace
	{
		[[nodiscard]] bool IsNameChar(const char c)
		{
			return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
		}

		[[nodiscard]] bool IsSpace(const char c)
		{
			return std::isspace(static_cast<unsigned char>(c)) != 0;
		}

		/// A scalar, vector or matrix type name ("float", "half3", "int2x2", "vector", "matrix").
		[[nodiscard]] bool IsNumericTypeName(std::string_view name)
		{
			if (name == "vector" || name == "matrix")
			{
				return true;
			}
			static constexpr std::string_view Scalars[] = { "bool", "int", "uint", "dword", "half", "float", "double",
				"min16float", "min10float", "min16int", "min12int", "min16uint", "int16_t", "uint16_t", "float16_t",
				"int64_t", "uint64_t" };
			for (const std::string_view scalar : Scalars)
			{
				if (!name.starts_with(scalar))
				{
					continue;
				}
				const std::string_view shape = name.substr(scalar.size());
				if (shape.empty())
				{
					return true;
				}
				const auto dimension = [](const char c) { return c >= '1' && c <= '4'; };
				if ((shape.size() == 1 && dimension(shape[0]))
					|| (shape.size() == 3 && dimension(shape[0]) && shape[1] == 'x' && dimension(shape[2])))
				{
					return true;
				}
			}
			return false;
		}

		using Location = std::pair<int, int>;

		/// Where a truncating conversion's operand begins in the source, and how many calls begin before that place
		/// (glslang places a one-argument intrinsic at its argument: `abs(c)` sits where `c` does).
		struct OperandPlace
		{
			Location at;

			int calls = 0;
		};

		/// The tokens of preprocessed text, directive lines left out (punctuators longest first).
		[[nodiscard]] std::vector<std::string> Tokens(const std::string_view text)
		{
			static constexpr std::string_view Punctuators[] = { "<<=", ">>=", "++", "--", "<<", ">>", "<=", ">=", "==",
				"!=", "&&", "||", "+=", "-=", "*=", "/=", "%=", "&=", "|=", "^=", "::" };
			std::vector<std::string> tokens;
			bool lineStart = true;
			for (size_t at = 0; at < text.size();)
			{
				const char c = text[at];
				if (c == '\n')
				{
					lineStart = true;
					++at;
					continue;
				}
				if (IsSpace(c))
				{
					++at;
					continue;
				}
				if (lineStart && c == '#')
				{
					while (at < text.size() && text[at] != '\n')
					{
						++at;
					}
					continue;
				}
				lineStart = false;
				size_t end = at + 1;
				const bool number = std::isdigit(static_cast<unsigned char>(c))
					|| (c == '.' && end < text.size() && std::isdigit(static_cast<unsigned char>(text[end])));
				if (number || IsNameChar(c))
				{
					while (end < text.size()
						&& (IsNameChar(text[end]) || (number && text[end] == '.')
							|| (number && (text[end] == '+' || text[end] == '-')
								&& (text[end - 1] == 'e' || text[end - 1] == 'E') && text[at + 1] != 'x'
								&& text[at + 1] != 'X')))
					{
						++end;
					}
				}
				else if (c == '"')
				{
					while (end < text.size() && text[end] != '"' && text[end] != '\n')
					{
						end += (text[end] == '\\' && end + 1 < text.size()) ? 2 : 1;
					}
					end = std::min(end + 1, text.size());
				}
				else
				{
					for (const std::string_view punctuator : Punctuators)
					{
						if (text.substr(at, punctuator.size()) == punctuator)
						{
							end = at + punctuator.size();
							break;
						}
					}
				}
				tokens.emplace_back(text.substr(at, end - at));
				at = end;
			}
			return tokens;
		}

		/// Tells a written cast "(float2)x" or constructor "float2(x)" from an implicit conversion, on the
		/// preprocessed token stream: macros expanded (those of the source and those given with it) and comments gone,
		/// so that a cast counts however it is spelled. Each operand's place gets a marker in a copy of the source,
		/// glslang's preprocessor runs over the copy, and the tokens before the marker are read.
		class CastReading
		{
		public:
			CastReading(const std::string& source, const std::string& preamble, const EShLanguage stage)
				: m_source{ source }
				, m_preamble{ preamble }
				, m_stage{ stage }
			{
				m_lineStarts.push_back(0);
				for (size_t i = 0; i < source.size(); ++i)
				{
					if (source[i] == '\n')
					{
						m_lineStarts.push_back(i + 1);
					}
				}
				for (const size_t start : m_lineStarts)
				{
					m_renumbered = m_renumbered || directiveAt(start) == "line";
				}
			}

			/// For each place: whether the operand there is written as converted, read after the macros are expanded:
			/// a cast or constructor that a macro makes counts as written. Where the text cannot tell, the operand
			/// counts as written too, so that no conversion is blamed wrongly: a #line directive renumbered the lines;
			/// the place is no token's start in the source (a function-like macro's expansion sits at the closing
			/// parenthesis of its call); the operand itself came out of a macro (the token after the marker is not the
			/// one written there: an object-like macro's expansion sits at its name); the preprocessor fails or the
			/// marker does not come out once; or a call the tree shows before the operand is not in the text.
			[[nodiscard]] std::vector<bool> written(const std::vector<OperandPlace>& places) const
			{
				std::vector<bool> result(places.size(), true);
				std::vector<std::pair<size_t, size_t>> marks;
				std::vector<std::string> sourceTokens(places.size());
				for (size_t i = 0; i < places.size() && !m_renumbered; ++i)
				{
					const size_t pos = positionOf(places[i].at);
					if (pos == std::string::npos)
					{
						continue;
					}
					const std::vector<std::string> tokens = Tokens(std::string_view{ m_source }.substr(pos, 256));
					if (tokens.empty() || tokens.front() == ")" || (pos > 0 && IsNameChar(m_source[pos - 1])))
					{
						continue;
					}
					sourceTokens[i] = tokens.front();
					marks.emplace_back(pos, i);
				}
				if (marks.empty())
				{
					return result;
				}
				// From the end, so that each place stays where it was.
				std::sort(marks.begin(), marks.end(), std::greater<>{});
				std::string marked = m_source;
				for (const auto& [pos, i] : marks)
				{
					marked.insert(pos, MarkerName(i) + " ");
				}
				std::string preprocessed;
				if (!Preprocess(marked, preprocessed))
				{
					return result;
				}
				const std::vector<std::string> tokens = Tokens(preprocessed);
				const std::set<std::string> types = TypeNames(tokens);
				std::map<std::string, std::vector<size_t>> found;
				for (size_t t = 0; t < tokens.size(); ++t)
				{
					if (IsMarker(tokens[t]))
					{
						found[tokens[t]].push_back(t);
					}
				}
				for (const auto& [pos, i] : marks)
				{
					const auto at = found.find(MarkerName(i));
					if (at == found.end() || at->second.size() != 1)
					{
						continue;
					}
					const size_t marker = at->second.front();
					size_t next = marker + 1;
					while (next < tokens.size() && IsMarker(tokens[next]))
					{
						++next;
					}
					if (next < tokens.size() && tokens[next] == sourceTokens[i])
					{
						result[i] = Written(tokens, types, marker, places[i].calls);
					}
				}
				return result;
			}

		private:
			const std::string& m_source;

			const std::string& m_preamble;

			EShLanguage m_stage;

			std::vector<size_t> m_lineStarts;

			bool m_renumbered = false;

			/// The name of the directive on the line that starts at `at`, or nothing.
			[[nodiscard]] std::string_view directiveAt(size_t at) const
			{
				const auto skipBlanks = [&] {
					while (at < m_source.size() && (m_source[at] == ' ' || m_source[at] == '\t'))
					{
						++at;
					}
				};
				skipBlanks();
				if (at >= m_source.size() || m_source[at] != '#')
				{
					return {};
				}
				++at;
				skipBlanks();
				size_t end = at;
				while (end < m_source.size() && IsNameChar(m_source[end]))
				{
					++end;
				}
				return std::string_view{ m_source }.substr(at, end - at);
			}

			[[nodiscard]] size_t positionOf(const Location at) const
			{
				if (at.first < 1 || at.second < 1 || static_cast<size_t>(at.first) > m_lineStarts.size())
				{
					return std::string::npos;
				}
				const size_t pos = m_lineStarts[static_cast<size_t>(at.first) - 1] + static_cast<size_t>(at.second) - 1;
				const size_t lineEnd = m_source.find('\n', m_lineStarts[static_cast<size_t>(at.first) - 1]);
				return (pos < m_source.size() && pos < lineEnd && !IsSpace(m_source[pos])) ? pos : std::string::npos;
			}

			[[nodiscard]] static std::string MarkerName(const size_t i)
			{
				return "__velkor_operand_" + std::to_string(i) + "__";
			}

			[[nodiscard]] static bool IsMarker(const std::string& token)
			{
				return token.starts_with("__velkor_operand_");
			}

			[[nodiscard]] bool Preprocess(const std::string& text, std::string& output) const
			{
				const ScopedCompileStep step{ CompileStep::CastPreprocess };
				glslang::TShader shader{ m_stage };
				const char* strings = text.c_str();
				const int length = static_cast<int>(text.size());
				const char* name = "";
				shader.setStringsWithLengthsAndNames(&strings, &length, &name, 1);
				shader.setPreamble(m_preamble.c_str());
				shader.setEnvInput(glslang::EShSourceHlsl, m_stage, glslang::EShClientOpenGL, 100);
				glslang::TShader::ForbidIncluder includer;
				return shader.preprocess(GetDefaultResources(), 100, ENoProfile, false, false,
					static_cast<EShMessages>(EShMsgReadHlsl | EShMsgOnlyPreprocessor), &output, includer);
			}

			/// The names the source makes types of (typedefs, structures), besides the numeric ones.
			[[nodiscard]] static std::set<std::string> TypeNames(const std::vector<std::string>& tokens)
			{
				std::set<std::string> names;
				for (size_t t = 0; t + 1 < tokens.size(); ++t)
				{
					if (tokens[t] == "struct" && IsNameChar(tokens[t + 1][0]))
					{
						names.insert(tokens[t + 1]);
					}
					for (size_t u = t + 1; tokens[t] == "typedef" && u < tokens.size() && tokens[u] != ";"; ++u)
					{
						names.insert(tokens[u]);
					}
				}
				return names;
			}

			[[nodiscard]] static bool IsName(const std::string& token)
			{
				return !token.empty() && (std::isalpha(static_cast<unsigned char>(token[0])) || token[0] == '_');
			}

			/// Whether the tokens before the marker make its operand written as converted: "(type)" right before it
			/// (parentheses and a unary plus may stand between), or a constructor's "type(". A call that begins before
			/// the operand's place ("abs(" of `abs(c)`) is passed over first; where it is not there, the text cannot
			/// tell.
			[[nodiscard]] static bool Written(const std::vector<std::string>& tokens,
				const std::set<std::string>& types, const size_t marker, const int calls)
			{
				size_t at = marker;
				const auto previous = [&]() -> const std::string* {
					while (at > 0)
					{
						--at;
						if (!IsMarker(tokens[at]))
						{
							return &tokens[at];
						}
					}
					return nullptr;
				};
				const auto isType = [&](const std::string& name) {
					return IsNumericTypeName(name) || types.count(name) != 0;
				};
				// Where the "(" of a cast whose ")" is at `close` stands: only a type's tokens between, a name among
				// them; npos where they are no type.
				const auto castOpening = [&](size_t close) {
					bool named = false;
					while (close > 0)
					{
						const std::string& token = tokens[--close];
						if (token == "(")
						{
							return named ? close : std::string::npos;
						}
						if (!(IsName(token) || std::isdigit(static_cast<unsigned char>(token[0])) || token == "<"
								|| token == ">" || token == ","))
						{
							return std::string::npos;
						}
						named = named || IsName(token);
					}
					return std::string::npos;
				};
				const auto skipOpenings = [&](const std::string* token, bool& opened) {
					while (token && *token == "(")
					{
						opened = true;
						token = previous();
					}
					return token;
				};
				for (int call = 0; call < calls; ++call)
				{
					// Inside the call's parentheses a "+" before its argument can only be a unary plus.
					bool opened = false;
					const std::string* name = previous();
					while (name && (*name == "(" || *name == "+"))
					{
						opened = opened || *name == "(";
						name = previous();
					}
					if (!opened || !name || !IsName(*name) || isType(*name))
					{
						return true;
					}
				}
				bool opened = false;
				const std::string* token = skipOpenings(previous(), opened);
				while (token && *token == "+")
				{
					// A unary plus after "(" or after a cast; after anything else it adds, and nothing converts.
					const std::string* before = previous();
					if (before && *before == ")")
					{
						const size_t open = castOpening(at);
						bool known = false;
						for (size_t t = open + 1; open != std::string::npos && t < at; ++t)
						{
							known = known || isType(tokens[t]);
						}
						return known;
					}
					if (!before || *before != "(")
					{
						return false;
					}
					token = skipOpenings(before, opened);
				}
				if (!token)
				{
					return false;
				}
				if (*token == ")")
				{
					return castOpening(at) != std::string::npos;
				}
				if (opened && *token == ">")
				{
					// vector<float, 2>(x)
					while (previous() && tokens[at] != "<")
					{
					}
					const std::string* name = previous();
					return name && isType(*name);
				}
				return opened && IsName(*token) && isType(*token);
			}
		};

		/// The first place of an expression (a binary node sits at its operator, its left operand before it), and the
		/// one-argument intrinsics that glslang places at their argument and so begin before it.
		class OperandStart final : public glslang::TIntermTraverser
		{
		public:
			OperandStart()
				: TIntermTraverser{ true, false, true }
			{}

			[[nodiscard]] OperandPlace place() const
			{
				OperandPlace place{ m_first, 0 };
				place.calls = static_cast<int>(std::count(m_callArguments.begin(), m_callArguments.end(), m_first));
				return place;
			}

			void visitSymbol(glslang::TIntermSymbol* node) override { leaf(*node); }

			void visitConstantUnion(glslang::TIntermConstantUnion* node) override { leaf(*node); }

			bool visitBinary(const glslang::TVisit visit, glslang::TIntermBinary* node) override
			{
				return step(visit, *node, false);
			}

			bool visitUnary(const glslang::TVisit visit, glslang::TIntermUnary* node) override
			{
				// The built-in functions follow the operators and conversions among glslang's operations.
				return step(visit, *node, node->getOp() >= glslang::EOpRadians);
			}

			bool visitAggregate(const glslang::TVisit visit, glslang::TIntermAggregate* node) override
			{
				return step(visit, *node, false);
			}

			bool visitSelection(const glslang::TVisit visit, glslang::TIntermSelection* node) override
			{
				return step(visit, *node, false);
			}

		private:
			struct Open
			{
				bool call = false;

				Location children{ 0, 0 };
			};

			Location m_first{ 0, 0 };

			std::vector<Open> m_open;

			/// The first place of each one-argument intrinsic's argument.
			std::vector<Location> m_callArguments;

			static void Earliest(Location& into, const TIntermNode& node)
			{
				Earliest(into, Location{ node.getLoc().line, node.getLoc().column });
			}

			static void Earliest(Location& into, const Location at)
			{
				if (at.first > 0 && (into.first == 0 || at < into))
				{
					into = at;
				}
			}

			void leaf(const TIntermNode& node)
			{
				Earliest(m_first, node);
				if (!m_open.empty())
				{
					Earliest(m_open.back().children, node);
				}
			}

			bool step(const glslang::TVisit visit, const TIntermNode& node, const bool call)
			{
				if (visit == glslang::EvPreVisit)
				{
					m_open.push_back(Open{ call, {} });
					return true;
				}
				if (m_open.empty())
				{
					return true;
				}
				const Open done = m_open.back();
				m_open.pop_back();
				if (done.call)
				{
					m_callArguments.push_back(done.children);
				}
				Location subtree = done.children;
				Earliest(subtree, node);
				Earliest(m_first, subtree);
				if (!m_open.empty())
				{
					Earliest(m_open.back().children, subtree);
				}
				return true;
			}
		};

		/// The components a texture's element has (Texture2D<float>: 1), from the first texture in an expression.
		class TextureComponents final : public glslang::TIntermTraverser
		{
		public:
			int components = 4;

			void visitSymbol(glslang::TIntermSymbol* node) override
			{
				if (!m_found && node->getType().getBasicType() == glslang::EbtSampler)
				{
					m_found = true;
					components = static_cast<int>(node->getType().getSampler().getVectorSize());
				}
			}

		private:
			bool m_found = false;
		};

		[[nodiscard]] int ComponentCount(const glslang::TType& type)
		{
			if (type.isMatrix())
			{
				return type.getMatrixCols() * type.getMatrixRows();
			}
			return type.isVector() ? type.getVectorSize() : 1;
		}

		/// A one-operand constructor that drops components: vector or matrix to scalar, to a shorter vector, to a
		/// matrix with fewer rows or columns.
		[[nodiscard]] bool Truncates(const glslang::TType& to, const glslang::TType& from)
		{
			if (to.isStruct() || to.isArray() || from.isStruct() || from.isArray())
			{
				return false;
			}
			if (from.isMatrix() && to.isMatrix())
			{
				return to.getMatrixCols() < from.getMatrixCols() || to.getMatrixRows() < from.getMatrixRows();
			}
			return ComponentCount(to) < ComponentCount(from);
		}

		/// The intrinsics of Shader Model 5 by the operator glslang leaves of them (f32tof16 and f16tof32 become the
		/// half packings, which HLSL has no other way to write).
		[[nodiscard]] const char* ShaderModel5Intrinsic(const glslang::TOperator op)
		{
			using namespace glslang;
			switch (op)
			{
			case EOpBitCount: return "countbits";
			case EOpFindMSB: return "firstbithigh";
			case EOpFindLSB: return "firstbitlow";
			case EOpBitFieldReverse: return "reversebits";
			case EOpPackHalf2x16: return "f32tof16";
			case EOpUnpackHalf2x16: return "f16tof32";
			case EOpDPdxFine: return "ddx_fine";
			case EOpDPdyFine: return "ddy_fine";
			case EOpDPdxCoarse: return "ddx_coarse";
			case EOpDPdyCoarse: return "ddy_coarse";
			case EOpInterpolateAtCentroid: return "EvaluateAttributeAtCentroid";
			case EOpInterpolateAtSample: return "EvaluateAttributeAtSample";
			case EOpInterpolateAtOffset:
			case EOpEvaluateAttributeSnapped: return "EvaluateAttributeSnapped";
			case EOpInterlockedAdd:
			case EOpInterlockedAnd:
			case EOpInterlockedCompareExchange:
			case EOpInterlockedCompareStore:
			case EOpInterlockedExchange:
			case EOpInterlockedMax:
			case EOpInterlockedMin:
			case EOpInterlockedOr:
			case EOpInterlockedXor: return "the Interlocked functions";
			default: return nullptr;
			}
		}

		[[nodiscard]] bool IsGather(const glslang::TOperator op)
		{
			using namespace glslang;
			return op == EOpTextureGather || op == EOpTextureGatherOffset || op == EOpTextureGatherOffsets;
		}

		/// Operators whose operands after the first (all, for the atomics) may be written.
		[[nodiscard]] bool WritesOperands(const glslang::TOperator op)
		{
			using namespace glslang;
			return op == EOpModf || op == EOpFrexp || op == EOpAddCarry || op == EOpSubBorrow || op == EOpUMulExtended
				|| op == EOpIMulExtended || (op >= EOpAtomicAdd && op <= EOpAtomicCounterCompSwap)
				|| (op >= EOpInterlockedAdd && op <= EOpInterlockedXor);
		}

		/// The variable an l-value names, through indexing, members and swizzles.
		[[nodiscard]] const glslang::TIntermSymbol* BaseSymbol(TIntermNode* node)
		{
			using namespace glslang;
			while (node)
			{
				if (const TIntermSymbol* symbol = node->getAsSymbolNode())
				{
					return symbol;
				}
				const TIntermBinary* binary = node->getAsBinaryNode();
				if (!binary
					|| !(binary->getOp() == EOpIndexDirect || binary->getOp() == EOpIndexIndirect
						|| binary->getOp() == EOpIndexDirectStruct || binary->getOp() == EOpVectorSwizzle))
				{
					return nullptr;
				}
				node = binary->getLeft();
			}
			return nullptr;
		}

		[[nodiscard]] bool IsZero(const glslang::TConstUnion& value)
		{
			switch (value.getType())
			{
			case glslang::EbtInt: return value.getIConst() == 0;
			case glslang::EbtUint: return value.getUConst() == 0;
			case glslang::EbtFloat:
			case glslang::EbtDouble:
			case glslang::EbtFloat16: return value.getDConst() == 0.0;
			default: return false;
			}
		}

		/// How control leaves a statement: whether it goes on to the next one, and whether a `break` or `continue`
		/// inside it leaves for the enclosing loop or switch.
		struct Flow
		{
			bool onward = true;

			bool breaks = false;

			bool continues = false;
		};

		/// A condition known at compile time: whether it holds; nothing where it is not known.
		[[nodiscard]] std::optional<bool> KnownCondition(const glslang::TIntermTyped* condition)
		{
			const glslang::TIntermConstantUnion* constant = (condition ? condition->getAsConstantUnion() : nullptr);
			if (!constant || constant->getConstArray().size() != 1)
			{
				return std::nullopt;
			}
			const glslang::TConstUnion& value = constant->getConstArray()[0];
			switch (value.getType())
			{
			case glslang::EbtBool: return value.getBConst();
			case glslang::EbtInt: return value.getIConst() != 0;
			case glslang::EbtUint: return value.getUConst() != 0;
			case glslang::EbtFloat:
			case glslang::EbtDouble: return value.getDConst() != 0.0;
			default: return std::nullopt;
			}
		}

		/// Whether a statement can end and go on to the next one, as Direct3D's compiler judges a function's paths:
		/// `return` and `discard` end a path; a loop whose condition always holds ends it unless a `break` leaves it;
		/// a switch goes on when it has no default, when a `break` leaves it or when its last group does.
		[[nodiscard]] Flow FlowOf(const TIntermNode* node)
		{
			using namespace glslang;
			if (!node)
			{
				return {};
			}
			if (const TIntermBranch* branch = node->getAsBranchNode())
			{
				switch (branch->getFlowOp())
				{
				case EOpReturn:
				case EOpKill:
				case EOpTerminateInvocation:
					return Flow{ false, false, false };
				case EOpBreak: return Flow{ false, true, false };
				case EOpContinue: return Flow{ false, false, true };
				default: return {};
				}
			}
			if (const TIntermAggregate* aggregate = node->getAsAggregate())
			{
				if (aggregate->getOp() != EOpSequence && aggregate->getOp() != EOpNull)
				{
					return {};
				}
				Flow flow;
				for (const TIntermNode* statement : aggregate->getSequence())
				{
					const TIntermBranch* label = (statement ? statement->getAsBranchNode() : nullptr);
					if (label && (label->getFlowOp() == EOpCase || label->getFlowOp() == EOpDefault))
					{
						// A switch jumps to its labels.
						flow.onward = true;
						continue;
					}
					if (!flow.onward)
					{
						continue;
					}
					const Flow inner = FlowOf(statement);
					flow.onward = inner.onward;
					flow.breaks = flow.breaks || inner.breaks;
					flow.continues = flow.continues || inner.continues;
				}
				return flow;
			}
			if (const TIntermSelection* selection = node->getAsSelectionNode())
			{
				if (selection->getBasicType() != EbtVoid)
				{
					return {};
				}
				const std::optional<bool> known = KnownCondition(selection->getCondition());
				const Flow yes = FlowOf(selection->getTrueBlock());
				const Flow no = FlowOf(selection->getFalseBlock());
				if (known.has_value())
				{
					return *known ? yes : no;
				}
				return Flow{ yes.onward || no.onward, yes.breaks || no.breaks, yes.continues || no.continues };
			}
			if (const TIntermLoop* loop = node->getAsLoopNode())
			{
				const Flow body = FlowOf(loop->getBody());
				const bool forever = !loop->getTest() || KnownCondition(loop->getTest()).value_or(false);
				if (forever)
				{
					return Flow{ body.breaks, false, false };
				}
				if (!loop->testFirst())
				{
					return Flow{ body.onward || body.breaks || body.continues, false, false };
				}
				return {};
			}
			if (const TIntermSwitch* choice = node->getAsSwitchNode())
			{
				bool hasDefault = false;
				const TIntermAggregate* body = choice->getBody();
				for (size_t i = 0; body && i < body->getSequence().size(); ++i)
				{
					const TIntermBranch* label =
						(body->getSequence()[i] ? body->getSequence()[i]->getAsBranchNode() : nullptr);
					hasDefault = hasDefault || (label && label->getFlowOp() == EOpDefault);
				}
				const Flow inner = FlowOf(body);
				return Flow{ !hasDefault || inner.breaks || inner.onward, false, inner.continues };
			}
			return {};
		}

		/// The functions the entry function reaches through calls, by glslang's names of them ("@VS(vf4;").
		[[nodiscard]] std::set<std::string> ReachedFunctions(
			const std::map<std::string, const glslang::TIntermAggregate*>& functions, const std::string& entry)
		{
			class Calls final : public glslang::TIntermTraverser
			{
			public:
				std::vector<std::string> names;

				bool visitAggregate(glslang::TVisit, glslang::TIntermAggregate* node) override
				{
					if (node->getOp() == glslang::EOpFunctionCall)
					{
						names.emplace_back(node->getName().c_str());
					}
					return true;
				}
			};
			std::set<std::string> reached;
			std::vector<std::string> pending;
			for (const auto& [name, function] : functions)
			{
				if (name.starts_with("@" + entry + "("))
				{
					pending.push_back(name);
				}
			}
			while (!pending.empty())
			{
				const std::string name = pending.back();
				pending.pop_back();
				const auto found = functions.find(name);
				if (found == functions.end() || !reached.insert(name).second)
				{
					continue;
				}
				Calls calls;
				const_cast<glslang::TIntermAggregate*>(found->second)->traverse(&calls);
				pending.insert(pending.end(), calls.names.begin(), calls.names.end());
			}
			return reached;
		}

		/// What a vertex shader cannot do: a texture read with implicit derivatives (Sample, SampleBias, SampleCmp,
		/// CalculateLevelOfDetail), the derivatives themselves, and `discard`.
		[[nodiscard]] bool PixelOnly(const glslang::TOperator op)
		{
			using namespace glslang;
			switch (op)
			{
			case EOpTexture:
			case EOpTextureProj:
			case EOpTextureOffset:
			case EOpTextureProjOffset:
			case EOpTextureClamp:
			case EOpTextureOffsetClamp:
			case EOpSparseTexture:
			case EOpSparseTextureOffset:
			case EOpSparseTextureClamp:
			case EOpSparseTextureOffsetClamp:
			case EOpTextureQueryLod:
			case EOpDPdx:
			case EOpDPdy:
			case EOpFwidth:
			case EOpDPdxFine:
			case EOpDPdyFine:
			case EOpFwidthFine:
			case EOpDPdxCoarse:
			case EOpDPdyCoarse:
			case EOpFwidthCoarse:
			case EOpKill:
			case EOpTerminateInvocation:
			case EOpDemote: return true;
			default: return false;
			}
		}

		/// The first pixel-only operation of a vertex shader's code, in the order the tree holds it.
		class PixelOnlyUse final : public glslang::TIntermTraverser
		{
		public:
			const TIntermNode* found = nullptr;

			void visitSymbol(glslang::TIntermSymbol*) override {}

			bool visitUnary(glslang::TVisit, glslang::TIntermUnary* node) override
			{
				return note(*node, node->getOp());
			}

			bool visitAggregate(glslang::TVisit, glslang::TIntermAggregate* node) override
			{
				return note(*node, node->getOp());
			}

			bool visitBranch(glslang::TVisit, glslang::TIntermBranch* node) override
			{
				return note(*node, node->getFlowOp());
			}

		private:
			bool note(const TIntermNode& node, const glslang::TOperator op)
			{
				if (!found && PixelOnly(op))
				{
					// glslang places some texture queries nowhere: the nearest enclosing node that has a place.
					found = &node;
					for (size_t i = path.size(); found->getLoc().line <= 0 && i > 0; --i)
					{
						found = path[i - 1];
					}
				}
				return !found;
			}
		};

		class Checker final : public glslang::TIntermTraverser
		{
		public:
			Checker(const std::string& source, const std::string& preamble, const EShLanguage stage,
				const std::string& sourceName, const std::string& entryPoint, const std::string& profile)
				: TIntermTraverser{ true, false, true }
				, m_text{ source, preamble, stage }
				, m_sourceName{ sourceName }
				, m_wrapper{ entryPoint + "(" }
				, m_profile{ profile }
			{
				// "ps_4_0": the model's two digits.
				if (profile.size() == 6)
				{
					m_model = (profile[3] - '0') * 10 + (profile[5] - '0');
				}
			}

			/// Every function that returns a value returns one on each path (X3507); a vertex shader's code has
			/// nothing that needs a pixel (X4532). `root` is the tree's.
			void checkFunctions(TIntermNode& root, const std::string& entryPoint, const bool vertex)
			{
				using namespace glslang;
				std::map<std::string, const TIntermAggregate*> functions;
				const TIntermAggregate* top = root.getAsAggregate();
				for (size_t i = 0; top && i < top->getSequence().size(); ++i)
				{
					const TIntermAggregate* function =
						(top->getSequence()[i] ? top->getSequence()[i]->getAsAggregate() : nullptr);
					if (!function || function->getOp() != EOpFunction
						|| std::string_view{ function->getName().c_str() }.starts_with(m_wrapper))
					{
						continue;
					}
					functions.emplace(function->getName().c_str(), function);
					const TIntermSequence& parts = function->getSequence();
					if (function->getBasicType() == EbtVoid || (parts.size() > 1 && !FlowOf(parts[1]).onward))
					{
						continue;
					}
					std::string name{ function->getName().c_str() };
					name = name.substr(0, name.find('('));
					if (name.starts_with('@'))
					{
						name.erase(0, 1);
					}
					add(*function, locationOf(*function),
						"error X3507: '" + name + "': Not all control paths return a value", true);
				}
				if (!vertex)
				{
					return;
				}
				for (const std::string& name : ReachedFunctions(functions, entryPoint))
				{
					PixelOnlyUse use;
					const_cast<TIntermAggregate*>(functions.at(name))->traverse(&use);
					if (use.found)
					{
						add(*use.found, locationOf(*use.found),
							"error X4532: cannot map expression to " + m_profile + " instruction set", true);
					}
				}
			}

			[[nodiscard]] SourceFindings findings()
			{
				reportTruncations();
				std::stable_sort(m_found.begin(), m_found.end(),
					[](const Found& a, const Found& b) { return a.at < b.at; });
				SourceFindings findings;
				std::set<std::string> given;
				for (const Found& found : m_found)
				{
					if (given.insert(found.text).second)
					{
						findings.messages += found.text + "\n";
						findings.hasWarnings = findings.hasWarnings || !found.error;
						findings.hasErrors = findings.hasErrors || found.error;
					}
				}
				return findings;
			}

			void visitSymbol(glslang::TIntermSymbol* node) override
			{
				checkDoubles(*node);
				if (m_inFunction && node->getLoc().line > 0 && node->getQualifier().storage == glslang::EvqTemporary
					&& std::string_view{ node->getName().c_str() }.find('@') == std::string_view::npos)
				{
					m_reads.try_emplace(node->getId(), Read{ node, locationOf(*node) });
				}
			}

			void visitConstantUnion(glslang::TIntermConstantUnion* node) override { checkDoubles(*node); }

			bool visitBinary(const glslang::TVisit visit, glslang::TIntermBinary* node) override
			{
				if (visit != glslang::EvPreVisit)
				{
					return true;
				}
				checkDoubles(*node);
				if (IsAssignmentOperator(node->getOp()))
				{
					markWritten(node->getLeft());
				}
				if (node->getOp() == glslang::EOpDiv || node->getOp() == glslang::EOpDivAssign)
				{
					checkDivision(*node);
				}
				return true;
			}

			bool visitUnary(const glslang::TVisit visit, glslang::TIntermUnary* node) override
			{
				if (visit != glslang::EvPreVisit)
				{
					return true;
				}
				checkDoubles(*node);
				using namespace glslang;
				const TOperator op = node->getOp();
				if (op == EOpPostIncrement || op == EOpPostDecrement || op == EOpPreIncrement || op == EOpPreDecrement)
				{
					markWritten(node->getOperand());
				}
				checkIntrinsic(op, *node);
				return true;
			}

			bool visitAggregate(const glslang::TVisit visit, glslang::TIntermAggregate* node) override
			{
				using namespace glslang;
				const TOperator op = node->getOp();
				if (op == EOpFunction)
				{
					if (std::string_view{ node->getName().c_str() }.starts_with(m_wrapper))
					{
						// glslang's own wrapper of the entry function: copies of inputs and outputs.
						return false;
					}
					if (visit == EvPreVisit)
					{
						m_inFunction = true;
						m_reads.clear();
						m_written.clear();
					}
					else
					{
						reportUnsetReads();
						m_inFunction = false;
					}
					return true;
				}
				if (visit != EvPreVisit)
				{
					return true;
				}
				checkDoubles(*node);
				checkIntrinsic(op, *node);
				const TIntermSequence& operands = node->getSequence();
				if (op == EOpFunctionCall)
				{
					const TQualifierList& qualifiers = node->getQualifierList();
					for (size_t i = 0; i < operands.size(); ++i)
					{
						// Without the parameters' qualifiers every argument may be an output.
						if (i >= qualifiers.size() || qualifiers[i] == EvqOut || qualifiers[i] == EvqInOut)
						{
							markWritten(operands[i]);
						}
					}
				}
				else if (WritesOperands(op))
				{
					for (TIntermNode* operand : operands)
					{
						markWritten(operand);
					}
				}
				else if (op > EOpConstructGuardStart && op < EOpConstructGuardEnd && operands.size() == 1)
				{
					checkTruncation(*node);
				}
				return true;
			}

		private:
			struct Found
			{
				Location at;

				std::string text;

				bool error = false;
			};

			struct Read
			{
				const glslang::TIntermSymbol* symbol = nullptr;

				Location at;
			};

			[[nodiscard]] static Location locationOf(const TIntermNode& node)
			{
				return Location{ node.getLoc().line, node.getLoc().column };
			}

			void add(const TIntermNode& node, const Location at, const std::string& text, const bool error)
			{
				const char* file = node.getLoc().getFilename();
				const std::string name = (file ? std::string{ file } : m_sourceName);
				m_found.push_back(Found{ at,
					name + "(" + std::to_string(at.first) + "," + std::to_string(at.second) + "): " + text, error });
			}

			/// One error per missing feature, at its first use. `needs` is "need" or "needs", as the name reads.
			void addFeature(const TIntermNode& node, const std::string& feature, const char* needs, const char* model)
			{
				if (m_features.insert(feature).second)
				{
					add(node, locationOf(node),
						"error: " + feature + " " + needs + " Shader Model " + model + " (the target is " + m_profile + ")",
						true);
				}
			}

			void checkDoubles(const glslang::TIntermTyped& node)
			{
				if (m_model >= 50 || !node.getType().containsBasicType(glslang::EbtDouble)
					|| m_features.count("doubles") != 0)
				{
					return;
				}
				// A constant buffer's symbol has no place of its own; its member's declaration has.
				Location at = locationOf(node);
				const glslang::TTypeList* members = node.getType().getStruct();
				for (size_t i = 0; at.first == 0 && members && i < members->size(); ++i)
				{
					const glslang::TTypeLoc& member = (*members)[i];
					if (member.type && member.type->containsBasicType(glslang::EbtDouble))
					{
						at = Location{ member.loc.line, member.loc.column };
					}
				}
				m_features.insert("doubles");
				add(node, at, "error: doubles need Shader Model 5 (the target is " + m_profile + ")", true);
			}

			void checkIntrinsic(const glslang::TOperator op, const TIntermNode& node)
			{
				if (m_model >= 50)
				{
					return;
				}
				if (const char* name = ShaderModel5Intrinsic(op))
				{
					addFeature(node, name, std::string_view{ name }.ends_with("functions") ? "need" : "needs", "5");
				}
				else if (IsGather(op) && m_model < 41)
				{
					addFeature(node, "Gather", "needs", "4.1");
				}
			}

			void markWritten(TIntermNode* node)
			{
				if (const glslang::TIntermSymbol* symbol = BaseSymbol(node))
				{
					m_written.insert(symbol->getId());
				}
			}

			void reportUnsetReads()
			{
				for (const auto& [id, read] : m_reads)
				{
					if (m_written.count(id) == 0)
					{
						add(*read.symbol, read.at,
							std::string{ "warning X4000: use of potentially uninitialized variable (" }
								+ read.symbol->getName().c_str() + ")",
							false);
					}
				}
			}

			void checkDivision(const glslang::TIntermBinary& node)
			{
				const glslang::TIntermConstantUnion* divisor = node.getRight()->getAsConstantUnion();
				if (!divisor)
				{
					return;
				}
				const glslang::TConstUnionArray& values = divisor->getConstArray();
				bool zero = false;
				for (int i = 0; i < values.size(); ++i)
				{
					zero = zero || IsZero(values[i]);
				}
				if (!zero)
				{
					return;
				}
				if (node.getType().isIntegerDomain())
				{
					add(node, locationOf(node), "warning X4010: Unsigned integer divide by zero", false);
				}
				else if (node.getType().isFloatingDomain())
				{
					add(node, locationOf(node), "warning X4008: floating point division by zero", false);
				}
			}

			void checkTruncation(glslang::TIntermAggregate& node)
			{
				const glslang::TIntermTyped* operand = node.getSequence().front()->getAsTyped();
				if (!operand || !Truncates(node.getType(), operand->getType()))
				{
					return;
				}
				// glslang reads every texture as four components and narrows the result to the texture's own
				// element (a Texture2D<float> samples a float), which Direct3D's compiler never sees.
				const glslang::TIntermOperator* reading = operand->getAsOperator();
				if (reading && (reading->isTexture() || reading->isImage()))
				{
					TextureComponents texture;
					node.getSequence().front()->traverse(&texture);
					if (ComponentCount(node.getType()) >= texture.components)
					{
						return;
					}
				}
				OperandStart start;
				node.getSequence().front()->traverse(&start);
				const OperandPlace place = start.place();
				if (place.at.first != 0)
				{
					m_truncations.push_back(Truncation{ &node, place });
				}
			}

			/// The truncations whose operand is not written as converted, warned at the operand's place.
			void reportTruncations()
			{
				std::vector<OperandPlace> places;
				for (const Truncation& truncation : m_truncations)
				{
					places.push_back(truncation.place);
				}
				const std::vector<bool> written = m_text.written(places);
				for (size_t i = 0; i < m_truncations.size(); ++i)
				{
					if (!written[i])
					{
						add(*m_truncations[i].node, m_truncations[i].place.at,
							"warning X3206: implicit truncation of vector type", false);
					}
				}
				m_truncations.clear();
			}

			struct Truncation
			{
				const TIntermNode* node = nullptr;

				OperandPlace place;
			};

			CastReading m_text;

			std::vector<Truncation> m_truncations;

			std::string m_sourceName;

			std::string m_wrapper;

			std::string m_profile;

			int m_model = 50;

			bool m_inFunction = false;

			std::map<long long, Read> m_reads;

			std::set<long long> m_written;

			std::set<std::string> m_features;

			std::vector<Found> m_found;
		};
	}

	SourceFindings CheckSource(const glslang::TIntermediate& tree, const std::string& source,
		const std::string& preamble, const std::string& sourceName, const std::string& entryPoint,
		const std::string& profile)
	{
		TIntermNode* root = tree.getTreeRoot();
		if (!root)
		{
			return {};
		}
		Checker checker{ source, preamble, tree.getStage(), sourceName, entryPoint, profile };
		root->traverse(&checker);
		checker.checkFunctions(*root, entryPoint, tree.getStage() == EShLangVertex);
		return checker.findings();
	}
}

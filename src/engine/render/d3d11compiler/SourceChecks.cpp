// Checks of a parsed HLSL shader that glslang's front end does not make: the warnings Direct3D's compiler gives that
// the tree shows (a shader with one fails under D3DCOMPILE_WARNINGS_ARE_ERRORS, as the engine compiles), and the
// features of Shader Model 5 that the 4.x targets lack. glslang builds an implicit conversion and a written cast into
// the same constructor node, so the source text before the converted expression tells them apart.
#include "engine/render/d3d11compiler/SourceChecks.hpp"
#include <glslang/MachineIndependent/localintermediate.h>
#include <algorithm>
#include <cctype>
#include <map>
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

		/// The source's lines and macros, to read what stands before an expression.
		class SourceText
		{
		public:
			explicit SourceText(const std::string& source)
				: m_source{ source }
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
					size_t at = start;
					while (at < source.size() && (source[at] == ' ' || source[at] == '\t'))
					{
						++at;
					}
					if (at >= source.size() || source[at] != '#')
					{
						continue;
					}
					++at;
					while (at < source.size() && (source[at] == ' ' || source[at] == '\t'))
					{
						++at;
					}
					size_t end = at;
					while (end < source.size() && IsNameChar(source[end]))
					{
						++end;
					}
					const std::string_view directive{ source.data() + at, end - at };
					if (directive == "line")
					{
						m_renumbered = true;
					}
					else if (directive == "define")
					{
						while (end < source.size() && (source[end] == ' ' || source[end] == '\t'))
						{
							++end;
						}
						size_t nameEnd = end;
						while (nameEnd < source.size() && IsNameChar(source[nameEnd]))
						{
							++nameEnd;
						}
						m_macros.insert(source.substr(end, nameEnd - end));
					}
				}
			}

			/// Whether the expression that starts at (line, column) is the operand of a written cast "(float2)x" or
			/// of a constructor "float2(x)". Where the text cannot say (a #line directive renumbered the lines, the
			/// expression comes out of a macro), it counts as written, so that no conversion is blamed wrongly.
			[[nodiscard]] bool isWrittenConversion(const int line, const int column) const
			{
				if (m_renumbered || line < 1 || column < 1 || static_cast<size_t>(line) > m_lineStarts.size())
				{
					return true;
				}
				size_t pos = m_lineStarts[static_cast<size_t>(line) - 1] + static_cast<size_t>(column) - 1;
				if (pos >= m_source.size())
				{
					return true;
				}
				size_t nameEnd = pos;
				while (nameEnd < m_source.size() && IsNameChar(m_source[nameEnd]))
				{
					++nameEnd;
				}
				// A function-like macro's expansion sits at the closing parenthesis of its call.
				if (m_source[pos] == ')' || m_macros.count(m_source.substr(pos, nameEnd - pos)) != 0)
				{
					return true;
				}
				const auto skipSpace = [&] {
					while (pos > 0 && IsSpace(m_source[pos - 1]))
					{
						--pos;
					}
				};
				skipSpace();
				bool opened = false;
				while (pos > 0 && m_source[pos - 1] == '(')
				{
					--pos;
					opened = true;
					skipSpace();
				}
				if (pos == 0)
				{
					return false;
				}
				const char before = m_source[pos - 1];
				if (before == ')')
				{
					// A closing parenthesis right before an operand ends a cast: only a type's characters inside.
					size_t open = pos - 1;
					bool named = false;
					while (open > 0)
					{
						const char c = m_source[open - 1];
						if (!(IsNameChar(c) || IsSpace(c) || c == '<' || c == '>' || c == ','))
						{
							break;
						}
						named = named || std::isalpha(static_cast<unsigned char>(c)) || c == '_';
						--open;
					}
					return named && open > 0 && m_source[open - 1] == '(';
				}
				if (opened && before == '>')
				{
					return true;
				}
				if (opened && IsNameChar(before))
				{
					const size_t end = pos;
					while (pos > 0 && IsNameChar(m_source[pos - 1]))
					{
						--pos;
					}
					const std::string name = m_source.substr(pos, end - pos);
					return IsNumericTypeName(name) || m_macros.count(name) != 0;
				}
				return false;
			}

		private:
			const std::string& m_source;

			std::vector<size_t> m_lineStarts;

			std::set<std::string> m_macros;

			bool m_renumbered = false;
		};

		using Location = std::pair<int, int>;

		/// The first place of an expression: a binary node sits at its operator, its left operand before it.
		class FirstLocation final : public glslang::TIntermTraverser
		{
		public:
			Location first{ 0, 0 };

			void visitSymbol(glslang::TIntermSymbol* node) override { take(node); }

			void visitConstantUnion(glslang::TIntermConstantUnion* node) override { take(node); }

			bool visitBinary(glslang::TVisit, glslang::TIntermBinary* node) override { return take(node); }

			bool visitUnary(glslang::TVisit, glslang::TIntermUnary* node) override { return take(node); }

			bool visitAggregate(glslang::TVisit, glslang::TIntermAggregate* node) override { return take(node); }

			bool visitSelection(glslang::TVisit, glslang::TIntermSelection* node) override { return take(node); }

		private:
			bool take(const TIntermNode* node)
			{
				const Location at{ node->getLoc().line, node->getLoc().column };
				if (at.first > 0 && (first.first == 0 || at < first))
				{
					first = at;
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

		[[nodiscard]] bool IsAssignment(const glslang::TOperator op)
		{
			using namespace glslang;
			switch (op)
			{
			case EOpAssign:
			case EOpAddAssign:
			case EOpSubAssign:
			case EOpMulAssign:
			case EOpVectorTimesMatrixAssign:
			case EOpVectorTimesScalarAssign:
			case EOpMatrixTimesScalarAssign:
			case EOpMatrixTimesMatrixAssign:
			case EOpDivAssign:
			case EOpModAssign:
			case EOpAndAssign:
			case EOpInclusiveOrAssign:
			case EOpExclusiveOrAssign:
			case EOpLeftShiftAssign:
			case EOpRightShiftAssign: return true;
			default: return false;
			}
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

		class Checker final : public glslang::TIntermTraverser
		{
		public:
			Checker(const std::string& source, const std::string& sourceName, const std::string& entryPoint,
				const std::string& profile)
				: TIntermTraverser{ true, false, true }
				, m_text{ source }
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

			[[nodiscard]] SourceFindings findings()
			{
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
				if (IsAssignment(node->getOp()))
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
				FirstLocation first;
				node.getSequence().front()->traverse(&first);
				if (first.first.first == 0 || m_text.isWrittenConversion(first.first.first, first.first.second))
				{
					return;
				}
				add(node, first.first, "warning X3206: implicit truncation of vector type", false);
			}

			SourceText m_text;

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
		const std::string& sourceName, const std::string& entryPoint, const std::string& profile)
	{
		TIntermNode* root = tree.getTreeRoot();
		if (!root)
		{
			return {};
		}
		Checker checker{ source, sourceName, entryPoint, profile };
		root->traverse(&checker);
		return checker.findings();
	}
}

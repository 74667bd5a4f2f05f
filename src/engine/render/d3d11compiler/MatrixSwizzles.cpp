// Matrix swizzles of several elements in glslang's parsed tree, made of single elements. glslang leaves such a swizzle
// as an EOpMatrixSwizzle node (the matrix, then a sequence of row and column pairs) that its SPIR-V generation cannot
// make; a write with '=' it splits itself into one write per element. A read is replaced in its parent by the vector
// of the elements (after a copy of the matrix into a temporary where reading it again could change what it gives),
// a write glslang did not split by the writes of the elements; a vector swizzle or an index of a matrix swizzle is
// folded into it first. Compound writes reach the tree as glslang's split of '=' and get their operator back here.
#include "engine/render/d3d11compiler/MatrixSwizzles.hpp"
#include "engine/render/d3d11compiler/GlslangOperators.hpp"
#include <glslang/MachineIndependent/localintermediate.h>
#include <glslang/Public/ResourceLimits.h>
#include <glslang/Public/ShaderLang.h>
#include <algorithm>
#include <cctype>
#include <string_view>
#include <set>
#include <utility>
#include <vector>

namespace vlk::d3d11compiler
{
	namespace
	{
		using namespace glslang;

		using Element = std::pair<int, int>;

		[[nodiscard]] bool IsMatrixSwizzle(const TIntermNode* node)
		{
			const TIntermBinary* binary = (node ? node->getAsBinaryNode() : nullptr);
			return binary && binary->getOp() == EOpMatrixSwizzle && binary->getLeft() && binary->getRight()
				&& binary->getLeft()->getType().isMatrix();
		}

		[[nodiscard]] bool ConstantIndex(const TIntermNode* node, int& value)
		{
			const TIntermConstantUnion* constant = (node ? node->getAsConstantUnion() : nullptr);
			if (!constant || constant->getConstArray().size() != 1)
			{
				return false;
			}
			const TConstUnion& first = constant->getConstArray()[0];
			if (first.getType() == EbtInt)
			{
				value = first.getIConst();
			}
			else if (first.getType() == EbtUint)
			{
				value = static_cast<int>(first.getUConst());
			}
			else
			{
				return false;
			}
			return value >= 0 && value < 4;
		}

		/// The (row, column) pairs of a matrix swizzle, or nothing where its selectors are not of glslang's shape.
		[[nodiscard]] std::vector<Element> Selected(const TIntermBinary& swizzle)
		{
			std::vector<Element> elements;
			const TIntermAggregate* selectors = swizzle.getRight()->getAsAggregate();
			if (!selectors || selectors->getSequence().size() % 2 != 0 || selectors->getSequence().size() > 8)
			{
				return {};
			}
			const TIntermSequence& sequence = selectors->getSequence();
			for (size_t i = 0; i + 1 < sequence.size(); i += 2)
			{
				Element element;
				if (!ConstantIndex(sequence[i], element.first) || !ConstantIndex(sequence[i + 1], element.second))
				{
					return {};
				}
				elements.push_back(element);
			}
			return elements;
		}

		[[nodiscard]] bool Repeats(const std::vector<Element>& elements)
		{
			return std::set<Element>(elements.begin(), elements.end()).size() != elements.size();
		}

		/// An expression read again and again gives the same value and does nothing: a variable, its members and its
		/// elements at constant indices or at a variable's.
		[[nodiscard]] bool Plain(const TIntermTyped* node)
		{
			while (node)
			{
				if (node->getAsSymbolNode() || node->getAsConstantUnion())
				{
					return true;
				}
				const TIntermBinary* binary = node->getAsBinaryNode();
				if (!binary
					|| !((binary->getOp() == EOpIndexDirect || binary->getOp() == EOpIndexDirectStruct)
						|| (binary->getOp() == EOpIndexIndirect && binary->getRight()->getAsSymbolNode())))
				{
					return false;
				}
				node = binary->getLeft();
			}
			return false;
		}

		/// "_11_22" or "_m00_m11": two to four elements in one spelling.
		[[nodiscard]] bool IsSwizzleOfElements(const std::string_view name)
		{
			for (const bool zeroBased : { false, true })
			{
				const size_t width = zeroBased ? 4 : 3;
				const char low = zeroBased ? '0' : '1';
				const char high = zeroBased ? '3' : '4';
				bool all = name.size() % width == 0 && name.size() / width >= 2 && name.size() / width <= 4;
				for (size_t at = 0; all && at < name.size(); at += width)
				{
					const std::string_view part = name.substr(at, width);
					all = part[0] == '_' && (!zeroBased || part[1] == 'm') && part[width - 2] >= low
						&& part[width - 2] <= high && part[width - 1] >= low && part[width - 1] <= high;
				}
				if (all)
				{
					return true;
				}
			}
			return false;
		}

		[[nodiscard]] bool IsNameCharacter(const char c)
		{
			return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
		}

		[[nodiscard]] TOperator CompoundOperator(const std::string& written)
		{
			static const std::pair<const char*, TOperator> Operators[] = { { "+=", EOpAddAssign },
				{ "-=", EOpSubAssign }, { "*=", EOpMulAssign }, { "/=", EOpDivAssign }, { "%=", EOpModAssign },
				{ "&=", EOpAndAssign }, { "|=", EOpInclusiveOrAssign }, { "^=", EOpExclusiveOrAssign },
				{ "<<=", EOpLeftShiftAssign }, { ">>=", EOpRightShiftAssign } };
			for (const auto& [text, op] : Operators)
			{
				if (written == text)
				{
					return op;
				}
			}
			return EOpNull;
		}

		class Rewriter
		{
		public:
			Rewriter(TIntermediate& tree, const std::string& sourceName)
				: m_tree{ tree }
				, m_sourceName{ sourceName }
			{}

			void run(TIntermNode* root)
			{
				m_nextId = MaximumId(root) + 1;
				static_cast<void>(read(root));
			}

			/// The writes at each compound write's place take its operator: each element's write of glslang's split
			/// (not the copy of the value into its temporary before them), or the one plain write there (a member that
			/// is no matrix's). A place with neither is an error, never a write with the wrong operator.
			void restoreCompoundWrites(TIntermNode* root, const std::vector<CompoundWrite>& writes)
			{
				if (!root || writes.empty())
				{
					return;
				}
				class Assignments final : public TIntermTraverser
				{
				public:
					std::vector<TIntermBinary*> found;

					bool visitBinary(TVisit, TIntermBinary* node) override
					{
						if (node->getOp() == EOpAssign)
						{
							found.push_back(node);
						}
						return true;
					}
				} assignments;
				root->traverse(&assignments);
				for (const CompoundWrite& write : writes)
				{
					std::vector<TIntermBinary*> elements;
					std::vector<TIntermBinary*> others;
					for (TIntermBinary* assignment : assignments.found)
					{
						if (assignment->getLoc().line != write.line || assignment->getLoc().column != write.column)
						{
							continue;
						}
						const TIntermBinary* column = assignment->getLeft()->getAsBinaryNode();
						const TIntermBinary* row = (column && column->getOp() == EOpIndexDirect)
							? column->getLeft()->getAsBinaryNode()
							: nullptr;
						if (row && row->getOp() == EOpIndexDirect && row->getLeft()->getType().isMatrix())
						{
							elements.push_back(assignment);
						}
						else if (!assignment->getLeft()->getAsSymbolNode()
							|| std::string_view{ assignment->getLeft()->getAsSymbolNode()->getName().c_str() }
								   != "intermVec")
						{
							others.push_back(assignment);
						}
					}
					const TOperator op = CompoundOperator(write.written);
					std::vector<TIntermBinary*>& restored = elements.empty() ? others : elements;
					const bool bitwise = op == EOpAndAssign || op == EOpInclusiveOrAssign || op == EOpExclusiveOrAssign
						|| op == EOpLeftShiftAssign || op == EOpRightShiftAssign;
					if (bitwise && !restored.empty() && !restored.front()->getType().isIntegerDomain())
					{
						m_errors.emplace(std::make_pair(write.line, write.column),
							m_sourceName + "(" + std::to_string(write.line) + "," + std::to_string(write.column)
								+ "): error X3082: int or unsigned int type required");
						continue;
					}
					if (op == EOpNull || restored.empty() || (elements.empty() && others.size() != 1))
					{
						m_errors.emplace(std::make_pair(write.line, write.column),
							m_sourceName + "(" + std::to_string(write.line) + ","
								+ std::to_string(write.column) + "): error: the layer cannot make this '"
								+ write.written
								+ "' of a swizzle of several matrix elements");
						continue;
					}
					for (TIntermBinary* assignment : restored)
					{
						assignment->setOp(op);
					}
				}
			}

			[[nodiscard]] SourceFindings findings() const
			{
				SourceFindings findings;
				for (const auto& [at, text] : m_errors)
				{
					findings.messages += text + "\n";
				}
				findings.hasErrors = !m_errors.empty();
				return findings;
			}

		private:
			TIntermediate& m_tree;

			const std::string& m_sourceName;

			long long m_nextId = 1;

			int m_temporaries = 0;

			std::set<std::pair<std::pair<int, int>, std::string>> m_errors;

			/// Where a temporary's id may start: past every symbol's.
			[[nodiscard]] static long long MaximumId(TIntermNode* root)
			{
				class Ids final : public TIntermTraverser
				{
				public:
					long long maximum = 0;

					void visitSymbol(TIntermSymbol* symbol) override { maximum = std::max(maximum, symbol->getId()); }
				} ids;
				if (root)
				{
					root->traverse(&ids);
				}
				return ids.maximum;
			}

			void error(const TIntermNode& node, const std::string& text)
			{
				const TSourceLoc& loc = node.getLoc();
				const char* file = loc.getFilename();
				m_errors.emplace(std::make_pair(loc.line, loc.column),
					(file ? std::string{ file } : m_sourceName) + "(" + std::to_string(loc.line) + ","
						+ std::to_string(loc.column) + "): error" + (text.starts_with(':') ? "" : " ") + text);
			}

			[[nodiscard]] TIntermSymbol* temporary(const TType& of, const TSourceLoc& loc)
			{
				TType type;
				type.shallowCopy(of);
				type.getQualifier().makeTemporary();
				auto* symbol = new TIntermSymbol(
					m_nextId++, TString{ ("@swizzled" + std::to_string(m_temporaries++)).c_str() }, type);
				symbol->setLoc(loc);
				return symbol;
			}

			[[nodiscard]] static TIntermSymbol* again(const TIntermSymbol& symbol)
			{
				auto* copy = new TIntermSymbol(symbol.getId(), symbol.getName(), symbol.getType());
				copy->setLoc(symbol.getLoc());
				return copy;
			}

			[[nodiscard]] static TIntermBinary* binary(const TOperator op, TIntermTyped* left, TIntermTyped* right,
				const TType& type, const TSourceLoc& loc)
			{
				auto* node = new TIntermBinary(op);
				node->setLeft(left);
				node->setRight(right);
				node->setType(type);
				node->setLoc(loc);
				return node;
			}

			/// matrix[row][column].
			[[nodiscard]] TIntermTyped* element(TIntermTyped* matrix, const Element at, const TSourceLoc& loc) const
			{
				const TType column{ matrix->getType(), 0 };
				const TType component{ column, 0 };
				TIntermTyped* row = binary(EOpIndexDirect, matrix, m_tree.addConstantUnion(at.first, loc), column, loc);
				return binary(EOpIndexDirect, row, m_tree.addConstantUnion(at.second, loc), component, loc);
			}

			/// "first, ..., last" typed as the last.
			[[nodiscard]] static TIntermTyped* comma(const std::vector<TIntermTyped*>& parts, const TSourceLoc& loc)
			{
				auto* node = new TIntermAggregate(EOpComma);
				for (TIntermTyped* part : parts)
				{
					node->getSequence().push_back(part);
				}
				TType type;
				type.shallowCopy(parts.back()->getType());
				type.getQualifier().makeTemporary();
				node->setType(type);
				node->setLoc(loc);
				return node;
			}

			/// vector(matrix[r][c], ...) of the swizzle's type.
			[[nodiscard]] TIntermTyped* vectorOf(
				const TType& of, const std::vector<TIntermTyped*>& elements, const TSourceLoc& loc) const
			{
				TType vector;
				vector.shallowCopy(of);
				vector.getQualifier().makeTemporary();
				auto* parts = new TIntermAggregate;
				for (TIntermTyped* part : elements)
				{
					parts->getSequence().push_back(part);
				}
				return m_tree.setAggregateOperator(parts, m_tree.mapTypeToConstructorOp(vector), vector, loc);
			}

			/// A vector swizzle or a constant index of a matrix swizzle is itself one: the node becomes the matrix
			/// swizzle of the elements it picks, or the single element.
			void fold(TIntermBinary& node) const
			{
				if (!IsMatrixSwizzle(node.getLeft()))
				{
					return;
				}
				TIntermBinary& inner = *node.getLeft()->getAsBinaryNode();
				const std::vector<Element> elements = Selected(inner);
				if (elements.empty())
				{
					return;
				}
				if (node.getOp() == EOpIndexDirect)
				{
					int picked = 0;
					if (!ConstantIndex(node.getRight(), picked) || picked >= static_cast<int>(elements.size()))
					{
						return;
					}
					TIntermTyped* single =
						element(inner.getLeft(), elements[static_cast<size_t>(picked)], node.getLoc());
					TIntermBinary& made = *single->getAsBinaryNode();
					node.setLeft(made.getLeft());
					node.setRight(made.getRight());
					return;
				}
				if (node.getOp() != EOpVectorSwizzle)
				{
					return;
				}
				const TIntermAggregate* components = node.getRight()->getAsAggregate();
				if (!components || components->getSequence().empty())
				{
					return;
				}
				TIntermAggregate* selectors = new TIntermAggregate(EOpSequence);
				selectors->setLoc(node.getRight()->getLoc());
				for (const TIntermNode* component : components->getSequence())
				{
					int picked = 0;
					if (!ConstantIndex(component, picked) || picked >= static_cast<int>(elements.size()))
					{
						return;
					}
					const Element at = elements[static_cast<size_t>(picked)];
					selectors->getSequence().push_back(m_tree.addConstantUnion(at.first, node.getLoc()));
					selectors->getSequence().push_back(m_tree.addConstantUnion(at.second, node.getLoc()));
				}
				if (selectors->getSequence().size() == 2)
				{
					// One element picked (glslang keeps ".x" of a vector as a swizzle): that element.
					int picked = 0;
					static_cast<void>(ConstantIndex(components->getSequence().front(), picked));
					TIntermBinary& made = *element(inner.getLeft(), elements[static_cast<size_t>(picked)],
						node.getLoc())->getAsBinaryNode();
					node.setOp(EOpIndexDirect);
					node.setLeft(made.getLeft());
					node.setRight(made.getRight());
					return;
				}
				node.setOp(EOpMatrixSwizzle);
				node.setLeft(inner.getLeft());
				node.setRight(selectors);
			}

			/// What replaces a read: "vector(matrix[r][c], ...)" of a plain matrix, else "temporary = matrix,
			/// vector(temporary[r][c], ...)".
			[[nodiscard]] TIntermTyped* rewriteRead(TIntermBinary& node)
			{
				const std::vector<Element> elements = Selected(node);
				if (elements.empty())
				{
					return &node;
				}
				const TSourceLoc& loc = node.getLoc();
				TIntermTyped* matrix = node.getLeft();
				TIntermSymbol* held = Plain(matrix) ? nullptr : temporary(matrix->getType(), loc);
				std::vector<TIntermTyped*> parts;
				for (const Element& at : elements)
				{
					parts.push_back(element(held ? again(*held) : matrix, at, loc));
				}
				TIntermTyped* vector = vectorOf(node.getType(), parts, loc);
				if (!held)
				{
					return vector;
				}
				return comma({ binary(EOpAssign, held, matrix, held->getType(), loc), vector }, loc);
			}

			/// The write of one element for a write of the whole swizzle by `op`; EOpNull where it has none.
			[[nodiscard]] static TOperator ElementOperator(const TOperator op)
			{
				switch (op)
				{
				case EOpAssign:
				case EOpAddAssign:
				case EOpSubAssign:
				case EOpMulAssign:
				case EOpDivAssign:
				case EOpModAssign:
				case EOpAndAssign:
				case EOpInclusiveOrAssign:
				case EOpExclusiveOrAssign:
				case EOpLeftShiftAssign:
				case EOpRightShiftAssign: return op;
				case EOpVectorTimesScalarAssign: return EOpMulAssign;
				default: return EOpNull;
				}
			}

			/// A write of a matrix swizzle that glslang did not split (one through a vector swizzle of it): the node
			/// is replaced by "temporary = value, matrix[r][c] op= temporary[0], ..., vector(matrix[r][c], ...)".
			[[nodiscard]] TIntermTyped* rewriteWrite(TIntermBinary& assignment)
			{
				TIntermBinary& swizzle = *assignment.getLeft()->getAsBinaryNode();
				const std::vector<Element> elements = Selected(swizzle);
				if (elements.empty())
				{
					return &assignment;
				}
				const TSourceLoc& loc = assignment.getLoc();
				if (Repeats(elements))
				{
					error(swizzle, "X3025: l-value specifies const object");
					return &assignment;
				}
				const TOperator op = ElementOperator(assignment.getOp());
				if (op == EOpNull)
				{
					error(assignment,
						": the layer does not write a swizzle of several matrix elements with this operator");
					return &assignment;
				}
				TIntermTyped* matrix = swizzle.getLeft();
				TIntermSymbol* value = temporary(assignment.getRight()->getType(), loc);
				std::vector<TIntermTyped*> chain{ binary(
					EOpAssign, value, assignment.getRight(), value->getType(), loc) };
				const TType component{ TType{ matrix->getType(), 0 }, 0 };
				const bool scalar = value->getType().isScalar();
				std::vector<TIntermTyped*> parts;
				for (size_t i = 0; i < elements.size(); ++i)
				{
					TIntermTyped* part = again(*value);
					if (!scalar)
					{
						part = binary(EOpIndexDirect, part, m_tree.addConstantUnion(static_cast<int>(i), loc),
							component, loc);
					}
					chain.push_back(binary(op, element(matrix, elements[i], loc), part, component, loc));
					parts.push_back(element(matrix, elements[i], loc));
				}
				chain.push_back(vectorOf(swizzle.getType(), parts, loc));
				return comma(chain, loc);
			}

			/// glslang's own split of `matrix._11_11 = value`: a sequence of writes to one matrix node, each of the
			/// one value node's next component. An element written twice is an error in Direct3D.
			void checkSplit(const TIntermAggregate& sequence)
			{
				const TIntermTyped* matrix = nullptr;
				const TIntermTyped* value = nullptr;
				const TIntermNode* first = nullptr;
				std::vector<Element> written;
				for (const TIntermNode* node : sequence.getSequence())
				{
					const TIntermBinary* assignment = (node ? node->getAsBinaryNode() : nullptr);
					if (!assignment || !IsAssignmentOperator(assignment->getOp()))
					{
						continue;
					}
					const TIntermBinary* column = assignment->getLeft()->getAsBinaryNode();
					const TIntermBinary* row = (column && column->getOp() == EOpIndexDirect)
						? column->getLeft()->getAsBinaryNode()
						: nullptr;
					const TIntermBinary* part = assignment->getRight()->getAsBinaryNode();
					Element at;
					int index = 0;
					if (!row || row->getOp() != EOpIndexDirect || !row->getLeft()->getType().isMatrix() || !part
						|| part->getOp() != EOpIndexDirect || !ConstantIndex(row->getRight(), at.first)
						|| !ConstantIndex(column->getRight(), at.second) || !ConstantIndex(part->getRight(), index))
					{
						continue;
					}
					// One node shared by every write is glslang's doing; a source's own writes each have their own.
					if (matrix == nullptr)
					{
						matrix = row->getLeft();
						value = part->getLeft();
						first = assignment;
					}
					else if (row->getLeft() != matrix || part->getLeft() != value)
					{
						continue;
					}
					if (index == static_cast<int>(written.size()))
					{
						written.push_back(at);
					}
				}
				if (first && written.size() > 1 && Repeats(written))
				{
					error(*first, "X3025: l-value specifies const object");
				}
			}

			/// The place an l-value names: its indices are read, its matrix swizzles folded.
			void written(TIntermTyped* node, const TIntermNode& by)
			{
				TIntermBinary* binary = (node ? node->getAsBinaryNode() : nullptr);
				if (!binary)
				{
					static_cast<void>(read(node));
					return;
				}
				if (binary->getOp() == EOpIndexDirect || binary->getOp() == EOpVectorSwizzle)
				{
					fold(*binary);
				}
				if (IsMatrixSwizzle(binary))
				{
					if (!Selected(*binary).empty())
					{
						error(by, ": the layer writes a swizzle of several matrix elements only by assignment");
					}
					written(binary->getLeft(), by);
					return;
				}
				if (binary->getOp() == EOpIndexDirect || binary->getOp() == EOpIndexIndirect
					|| binary->getOp() == EOpIndexDirectStruct || binary->getOp() == EOpVectorSwizzle)
				{
					written(binary->getLeft(), by);
					binary->setRight(read(binary->getRight()));
					return;
				}
				static_cast<void>(read(node));
			}

			/// Walks a node read for its value (or a statement); returns what takes its place.
			[[nodiscard]] TIntermTyped* read(TIntermTyped* node)
			{
				TIntermNode* replaced = read(static_cast<TIntermNode*>(node));
				return replaced ? replaced->getAsTyped() : nullptr;
			}

			[[nodiscard]] TIntermNode* read(TIntermNode* node)
			{
				if (!node)
				{
					return node;
				}
				if (TIntermBinary* binary = node->getAsBinaryNode())
				{
					return readBinary(*binary);
				}
				if (TIntermUnary* unary = node->getAsUnaryNode())
				{
					const TOperator op = unary->getOp();
					if (op == EOpPostIncrement || op == EOpPostDecrement || op == EOpPreIncrement
						|| op == EOpPreDecrement)
					{
						written(unary->getOperand(), *unary);
					}
					else
					{
						unary->setOperand(read(unary->getOperand()));
					}
				}
				else if (TIntermAggregate* aggregate = node->getAsAggregate())
				{
					readAggregate(*aggregate);
				}
				else if (TIntermSelection* selection = node->getAsSelectionNode())
				{
					selection->setCondition(read(selection->getCondition()));
					if (TIntermNode* block = read(selection->getTrueBlock()); block && block->getAsTyped())
					{
						selection->setTrueBlock(block->getAsTyped());
					}
					if (TIntermNode* block = read(selection->getFalseBlock()); block && block->getAsTyped())
					{
						selection->setFalseBlock(block->getAsTyped());
					}
				}
				else if (TIntermLoop* loop = node->getAsLoopNode())
				{
					// A loop's test and step cannot be replaced, only what is inside them.
					walkInside(loop->getTest());
					static_cast<void>(read(static_cast<TIntermNode*>(loop->getBody())));
					walkInside(loop->getTerminal());
				}
				else if (TIntermSwitch* choice = node->getAsSwitchNode())
				{
					walkInside(choice->getCondition()->getAsTyped());
					static_cast<void>(read(static_cast<TIntermNode*>(choice->getBody())));
				}
				else if (TIntermBranch* branch = node->getAsBranchNode())
				{
					branch->setExpression(read(branch->getExpression()));
				}
				return node;
			}

			/// A node that cannot be replaced: only its operands are.
			void walkInside(TIntermTyped* node)
			{
				if (node && !IsMatrixSwizzle(node))
				{
					static_cast<void>(read(node));
				}
			}

			[[nodiscard]] TIntermTyped* readBinary(TIntermBinary& node)
			{
				if (IsAssignmentOperator(node.getOp()))
				{
					TIntermBinary* left = node.getLeft()->getAsBinaryNode();
					if (left && (left->getOp() == EOpIndexDirect || left->getOp() == EOpVectorSwizzle))
					{
						fold(*left);
					}
					node.setRight(read(node.getRight()));
					if (IsMatrixSwizzle(left))
					{
						written(left->getLeft(), node);
						return rewriteWrite(node);
					}
					written(node.getLeft(), node);
					return &node;
				}
				if (node.getOp() == EOpIndexDirect || node.getOp() == EOpVectorSwizzle)
				{
					fold(node);
				}
				node.setLeft(read(node.getLeft()));
				if (node.getOp() != EOpMatrixSwizzle)
				{
					node.setRight(read(node.getRight()));
				}
				return IsMatrixSwizzle(&node) ? rewriteRead(node) : &node;
			}

			void readAggregate(TIntermAggregate& node)
			{
				TIntermSequence& operands = node.getSequence();
				if (node.getOp() == EOpSequence)
				{
					checkSplit(node);
				}
				const TQualifierList& qualifiers = node.getQualifierList();
				for (size_t i = 0; i < operands.size(); ++i)
				{
					const bool out = node.getOp() == EOpFunctionCall && i < qualifiers.size()
						&& (qualifiers[i] == EvqOut || qualifiers[i] == EvqInOut);
					if (out && operands[i] && operands[i]->getAsTyped())
					{
						written(operands[i]->getAsTyped(), node);
					}
					else if (TIntermNode* replaced = read(operands[i]))
					{
						operands[i] = replaced;
					}
				}
			}
		};
	}

	namespace
	{
		/// A compound operator of the source, outside directives, comments and strings.
		struct Candidate
		{
			size_t at = 0;

			CompoundWrite write;

			/// Right after a swizzle of matrix elements, as written.
			bool direct = false;
		};

		[[nodiscard]] std::string MarkerName(const size_t i)
		{
			return "__velkor_write_" + std::to_string(i) + "__";
		}

		/// glslang's preprocessor over `text` with the "#define" lines `preamble`.
		[[nodiscard]] bool Preprocess(
			const std::string& text, const std::string& preamble, const bool vertex, std::string& output)
		{
			const EShLanguage stage = vertex ? EShLangVertex : EShLangFragment;
			TShader shader{ stage };
			const char* strings = text.c_str();
			const int length = static_cast<int>(text.size());
			const char* name = "";
			shader.setStringsWithLengthsAndNames(&strings, &length, &name, 1);
			shader.setPreamble(preamble.c_str());
			shader.setEnvInput(EShSourceHlsl, stage, EShClientOpenGL, 100);
			TShader::ForbidIncluder includer;
			return shader.preprocess(GetDefaultResources(), 100, ENoProfile, false, false,
				static_cast<EShMessages>(EShMsgReadHlsl | EShMsgOnlyPreprocessor), &output, includer);
		}

		/// Whether, in preprocessed text, the marker at `at` comes right after ". name" of matrix elements.
		[[nodiscard]] bool AfterSwizzle(const std::string& text, size_t at)
		{
			const auto skipBlanks = [&] {
				while (at > 0 && std::isspace(static_cast<unsigned char>(text[at - 1])))
				{
					--at;
				}
			};
			skipBlanks();
			const size_t end = at;
			while (at > 0 && IsNameCharacter(text[at - 1]))
			{
				--at;
			}
			const std::string_view name = std::string_view{ text }.substr(at, end - at);
			skipBlanks();
			return IsSwizzleOfElements(name) && at > 0 && text[at - 1] == '.';
		}
	}

	// A plain scan: comments, strings and directive lines are passed over, and each compound operator noted. A copy
	// with a marker before each one right after ". name" of matrix elements (or before each one at all where such a
	// name is anywhere, as a macro may make the swizzle) is preprocessed, and each whose marker comes out once, after
	// a swizzle, is replaced.
	std::string WithCompoundWritesAsAssignments(
		const std::string& source, const std::string& preamble, const bool vertex, std::vector<CompoundWrite>& writes)
	{
		std::vector<Candidate> candidates;
		bool elementNames = false;
		int line = 1;
		size_t lineStart = 0;
		bool lineBegins = true;
		char previous = 0;
		bool afterSwizzle = false;
		const auto newLine = [&](const size_t at) {
			++line;
			lineStart = at + 1;
			lineBegins = true;
		};
		for (size_t at = 0; at < source.size();)
		{
			const char c = source[at];
			if (c == '\n')
			{
				newLine(at);
				++at;
				continue;
			}
			if (c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v')
			{
				++at;
				continue;
			}
			if (lineBegins && c == '#')
			{
				// A directive to its end, continued lines with it; "#line" renumbers what glslang places.
				size_t name = at + 1;
				while (name < source.size() && (source[name] == ' ' || source[name] == '\t'))
				{
					++name;
				}
				if (source.compare(name, 4, "line") == 0
					&& (name + 4 >= source.size() || !IsNameCharacter(source[name + 4])))
				{
					return source;
				}
				const size_t begin = at;
				while (at < source.size() && source[at] != '\n')
				{
					if (source[at] == '\\' && at + 1 < source.size() && source[at + 1] == '\n')
					{
						newLine(at + 1);
						lineBegins = false;
						at += 2;
						continue;
					}
					++at;
				}
				for (size_t name = begin; !elementNames && name < at; ++name)
				{
					if (IsNameCharacter(source[name]) && (name == begin || !IsNameCharacter(source[name - 1])))
					{
						size_t end = name;
						while (end < at && IsNameCharacter(source[end]))
						{
							++end;
						}
						elementNames = IsSwizzleOfElements(std::string_view{ source }.substr(name, end - name));
					}
				}
				previous = 0;
				afterSwizzle = false;
				continue;
			}
			lineBegins = false;
			if (c == '/' && at + 1 < source.size() && source[at + 1] == '/')
			{
				while (at < source.size() && source[at] != '\n')
				{
					++at;
				}
				continue;
			}
			if (c == '/' && at + 1 < source.size() && source[at + 1] == '*')
			{
				at += 2;
				while (at < source.size() && !(source[at] == '*' && at + 1 < source.size() && source[at + 1] == '/'))
				{
					if (source[at] == '\n')
					{
						newLine(at);
						lineBegins = false;
					}
					++at;
				}
				at = std::min(at + 2, source.size());
				continue;
			}
			if (c == '"')
			{
				++at;
				while (at < source.size() && source[at] != '"' && source[at] != '\n')
				{
					at += (source[at] == '\\' && at + 1 < source.size() && source[at + 1] != '\n') ? 2 : 1;
				}
				at = std::min(at + 1, source.size());
				previous = '"';
				afterSwizzle = false;
				continue;
			}
			if (IsNameCharacter(c))
			{
				size_t end = at;
				while (end < source.size() && IsNameCharacter(source[end]))
				{
					++end;
				}
				const bool names = IsSwizzleOfElements(std::string_view{ source }.substr(at, end - at));
				elementNames = elementNames || names;
				afterSwizzle = previous == '.' && names;
				previous = 'a';
				at = end;
				continue;
			}
			size_t size = 0;
			for (const char* written : { "<<=", ">>=", "+=", "-=", "*=", "/=", "%=", "&=", "|=", "^=" })
			{
				if (source.compare(at, std::char_traits<char>::length(written), written) == 0)
				{
					size = std::char_traits<char>::length(written);
					candidates.push_back(Candidate{
						at, CompoundWrite{ line, static_cast<int>(at - lineStart) + 1, written }, afterSwizzle });
					break;
				}
			}
			previous = c;
			afterSwizzle = false;
			at += std::max<size_t>(size, 1);
		}
		for (size_t i = 0; i < preamble.size() && !elementNames; ++i)
		{
			if (IsNameCharacter(preamble[i]) && (i == 0 || !IsNameCharacter(preamble[i - 1])))
			{
				size_t end = i;
				while (end < preamble.size() && IsNameCharacter(preamble[end]))
				{
					++end;
				}
				elementNames = IsSwizzleOfElements(std::string_view{ preamble }.substr(i, end - i));
			}
		}
		// Each is judged on the preprocessed text, the direct ones too: one in a part "#if" leaves out is no write.
		const auto judged = [&](const Candidate& candidate) { return candidate.direct || elementNames; };
		if (std::none_of(candidates.begin(), candidates.end(), [&](const Candidate& c) { return c.direct; })
			&& !elementNames)
		{
			return source;
		}
		std::string marked;
		size_t copied = 0;
		for (size_t i = 0; i < candidates.size(); ++i)
		{
			if (judged(candidates[i]))
			{
				marked.append(source, copied, candidates[i].at - copied);
				marked += ' ';
				marked += MarkerName(i);
				marked += ' ';
				copied = candidates[i].at;
			}
		}
		marked.append(source, copied, std::string::npos);
		std::string preprocessed;
		if (!Preprocess(marked, preamble, vertex, preprocessed))
		{
			return source;
		}
		for (size_t i = 0; i < candidates.size(); ++i)
		{
			const std::string marker = MarkerName(i);
			const size_t first = judged(candidates[i]) ? preprocessed.find(marker) : std::string::npos;
			candidates[i].direct = first != std::string::npos
				&& preprocessed.find(marker, first + 1) == std::string::npos && AfterSwizzle(preprocessed, first);
		}
		std::string text = source;
		for (const Candidate& candidate : candidates)
		{
			if (candidate.direct)
			{
				const size_t size = candidate.write.written.size();
				text[candidate.at] = '=';
				std::fill_n(text.begin() + static_cast<std::ptrdiff_t>(candidate.at + 1), size - 1, ' ');
				writes.push_back(candidate.write);
			}
		}
		return text;
	}

	SourceFindings RewriteMatrixSwizzles(glslang::TIntermediate& tree, const std::string& sourceName,
		const std::vector<CompoundWrite>& compoundWrites)
	{
		Rewriter rewriter{ tree, sourceName };
		rewriter.restoreCompoundWrites(tree.getTreeRoot(), compoundWrites);
		rewriter.run(tree.getTreeRoot());
		return rewriter.findings();
	}
}

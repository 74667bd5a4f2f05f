// The constant-buffer rewrite between glslang's SPIR-V and SPIRV-Cross, which the GLSL back end runs on each shader
// before translation: a pass over the module's own words. It places every buffer's members at Direct3D's packing,
// then replaces the buffer by a block of uvec4 registers and each read of a member by loads of the registers it lies
// in. A module it cannot rewrite is refused with one message and left as it was, never half rewritten.
#include "engine/render/d3d11compiler/ConstantBufferPacking.hpp"
#define SPV_ENABLE_UTILITY_CODE
#include <spirv_cross/spirv.h>
#include <spirv-tools/libspirv.h>
#include <spirv-tools/optimizer.hpp>
#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <unordered_map>
#include <utility>

namespace vlk::d3d11compiler
{
	namespace
	{
		using Word = std::uint32_t;

		constexpr Word RegisterBytes = 16;

		/// GLSL.std.450's PackDouble2x32.
		constexpr Word PackDouble2x32 = 59;

		/// Direct3D 11's limit for one constant buffer.
		constexpr Word MaximumRegisters = 4096;

		/// A read of a whole array or structure becomes one read per register or word; this bounds what one source
		/// can make of the module.
		constexpr size_t MaximumAddedWords = size_t{ 1 } << 22;

		/// Types nest no deeper in any shader that compiles.
		constexpr int MaximumTypeDepth = 64;

		[[nodiscard]] constexpr Word RoundToRegister(const Word bytes) noexcept
		{
			return (bytes + RegisterBytes - 1) / RegisterBytes * RegisterBytes;
		}

		struct Instruction
		{
			SpvOp op = SpvOpNop;

			std::vector<Word> operands;

			/// Which operands name ids (not the result or its type), by index into `operands`, as SPIR-V's grammar
			/// says: the words after the result are ids or literals by operation, and a literal may equal any id.
			std::vector<std::uint16_t> idOperands = {};

			bool dropped = false;
		};

		/// What a step of an access chain or a read ran into that the layer cannot place.
		struct Refusal
		{
			std::string text;
		};

		/// The bytes of the registers behind a pointer: a static byte offset, plus dynamic registers (an index times a
		/// register count) and dynamic components (an index in words, within the register).
		struct Address
		{
			Word offset = 0;

			std::vector<std::pair<Word, Word>> registers;

			std::vector<Word> components;

			/// Bytes between a vector's components where they do not lie side by side (a column of a matrix laid out
			/// by rows: the matrix's row stride); 0 where they do.
			Word componentStride = 0;

			[[nodiscard]] Address plus(const Word bytes, const Word stride = 0) const
			{
				Address next = *this;
				next.offset += bytes;
				next.componentStride = stride;
				return next;
			}
		};

		/// Where a value of a type goes: its bytes, the alignment of its components, and whether it starts at a
		/// register whatever came before it.
		struct Extent
		{
			Word size = 0;

			Word alignment = 4;

			bool startsRegister = false;
		};

		/// SPIR-V's RowMajor: each row of the SPIR-V matrix (an HLSL column_major matrix's column) is one register.
		enum class Major
		{
			Rows,
			Columns,
		};

		struct StructLayout
		{
			std::vector<Word> offsets;

			std::vector<Major> majors;

			Word size = 0;
		};

		/// One constant buffer being rewritten.
		struct Buffer
		{
			Word variable = 0;

			Word block = 0;

			std::string name;

			Word registers = 0;

			Word newVariable = 0;

			StructLayout layout;
		};

		class Packer
		{
		public:
			Packer(std::vector<Word>& spirv, const std::vector<PackOffset>& packOffsets)
				: m_spirv{ spirv }
				, m_packOffsets{ packOffsets }
			{}

			/// Whether the module was refused for a function given a pointer into a buffer.
			[[nodiscard]] bool calledWithBuffer() const { return m_calledWithBuffer; }

			// The pass in its steps: the module is split into its global instructions and its functions; every id's
			// definition, type, name and decorations are indexed; the Uniform variables of Block structures are the
			// buffers. Each buffer is declared again as a block of `uvec4 registers[n]` at its binding, its members
			// placed (at their `packoffset` where the source gives one) by Direct3D's rules below. Then the functions'
			// reads are rewritten, and the module is written back with the added instructions in their sections.
			[[nodiscard]] std::string run()
			{
				try
				{
					parse();
					index();
					findBuffers();
					if (m_buffers.empty())
					{
						return {};
					}
					for (Buffer& buffer : m_buffers)
					{
						declare(buffer);
					}
					classifyOperands();
					rewriteFunctions();
					m_spirv = write();
				}
				catch (const Refusal& refusal)
				{
					return refusal.text;
				}
				return {};
			}

		private:
			std::vector<Word>& m_spirv;

			const std::vector<PackOffset>& m_packOffsets;

			bool m_calledWithBuffer = false;

			Word m_bound = 0;

			std::vector<Word> m_header;

			std::vector<Instruction> m_globals;

			std::vector<Instruction> m_functions;

			std::vector<Instruction> m_addedImports;

			std::vector<Instruction> m_addedNames;

			std::vector<Instruction> m_addedDecorations;

			std::vector<Instruction> m_addedTypes;

			size_t m_addedWords = 0;

			/// Index into m_globals of each id a global instruction defines.
			std::unordered_map<Word, size_t> m_definitions;

			/// The type of each id with one.
			std::unordered_map<Word, Word> m_typeOf;

			/// 32-bit integer constants' values.
			std::unordered_map<Word, Word> m_constantValues;

			std::unordered_map<Word, std::string> m_names;

			/// The module's GLSL.std.450 instructions, or 0 until one is needed.
			Word m_glslStd450 = 0;

			std::map<std::pair<Word, Word>, std::string> m_memberNames;

			std::map<std::pair<Word, Word>, Major> m_memberMajors;

			std::set<Word> m_blocks;

			std::set<Word> m_bufferBlocks;

			/// Reused or added non-aggregate types and constants (SPIR-V allows one declaration of each type).
			std::map<std::vector<Word>, Word> m_scalarTypes;

			std::map<std::pair<Word, Word>, Word> m_constants;

			std::map<Word, StructLayout> m_structLayouts;

			std::vector<Buffer> m_buffers;

			// ---- The module's words ----

			[[noreturn]] static void Refuse(std::string text) { throw Refusal{ std::move(text) }; }

			[[noreturn]] static void RefuseIn(const std::string& buffer, const std::string& text)
			{
				std::string message = "constant buffer '";
				message.append(buffer).append("': ").append(text);
				throw Refusal{ std::move(message) };
			}

			void parse()
			{
				if (m_spirv.size() < 5 || m_spirv[0] != SpvMagicNumber)
				{
					Refuse("the SPIR-V module is malformed");
				}
				m_header.assign(m_spirv.begin(), m_spirv.begin() + 5);
				m_bound = m_spirv[3];
				bool inFunctions = false;
				for (size_t at = 5; at < m_spirv.size();)
				{
					const Word count = m_spirv[at] >> 16;
					if (count == 0 || count > m_spirv.size() - at)
					{
						Refuse("the SPIR-V module is malformed");
					}
					Instruction instruction;
					instruction.op = static_cast<SpvOp>(m_spirv[at] & 0xFFFFu);
					instruction.operands.assign(m_spirv.begin() + at + 1, m_spirv.begin() + at + count);
					inFunctions = inFunctions || (instruction.op == SpvOpFunction);
					(inFunctions ? m_functions : m_globals).push_back(std::move(instruction));
					at += count;
				}
			}

			/// Marks which operands of the functions' instructions are ids, by SPIRV-Tools' reading of the grammar
			/// (GLSL.std.450's instructions included): an OpExtInst's instruction number, an image operation's
			/// operand mask or a variable's storage class is a literal that may equal the id of a buffer's pointer.
			void classifyOperands()
			{
				struct Reading
				{
					std::vector<Instruction>* functions = nullptr;

					size_t globals = 0;

					size_t at = 0;
				};
				static const std::unique_ptr<spv_context_t, void (*)(spv_context)> context{
					spvContextCreate(SPV_ENV_UNIVERSAL_1_0), spvContextDestroy
				};
				Reading reading{ &m_functions, m_globals.size(), 0 };
				const auto each = [](void* data, const spv_parsed_instruction_t* parsed) -> spv_result_t {
					Reading& r = *static_cast<Reading*>(data);
					const size_t at = r.at++;
					if (at < r.globals)
					{
						return SPV_SUCCESS;
					}
					if (at - r.globals >= r.functions->size())
					{
						return SPV_ERROR_INVALID_BINARY;
					}
					Instruction& instruction = (*r.functions)[at - r.globals];
					instruction.idOperands.clear();
					for (std::uint16_t i = 0; i < parsed->num_operands; ++i)
					{
						const spv_parsed_operand_t& operand = parsed->operands[i];
						// Types are never a buffer's pointers; the result and its type are not operands here.
						const bool id = operand.type == SPV_OPERAND_TYPE_ID || operand.type == SPV_OPERAND_TYPE_SCOPE_ID
							|| operand.type == SPV_OPERAND_TYPE_MEMORY_SEMANTICS_ID;
						if (id && operand.offset >= 1 && operand.num_words == 1)
						{
							instruction.idOperands.push_back(static_cast<std::uint16_t>(operand.offset - 1));
						}
					}
					return SPV_SUCCESS;
				};
				spv_diagnostic diagnostic = nullptr;
				const spv_result_t result =
					context ? spvBinaryParse(context.get(), &reading, m_spirv.data(), m_spirv.size(), nullptr, each,
								  &diagnostic)
							: SPV_ERROR_INTERNAL;
				std::string why = (diagnostic && diagnostic->error) ? diagnostic->error : "";
				spvDiagnosticDestroy(diagnostic);
				if (result != SPV_SUCCESS || reading.at != m_globals.size() + m_functions.size())
				{
					Refuse("the SPIR-V module is malformed" + (why.empty() ? std::string{} : " (" + why + ")"));
				}
			}

			[[nodiscard]] static std::string LiteralString(const std::vector<Word>& operands, const size_t first)
			{
				std::string text;
				for (size_t i = first; i < operands.size(); ++i)
				{
					for (int byte = 0; byte < 4; ++byte)
					{
						const char c = static_cast<char>((operands[i] >> (8 * byte)) & 0xFFu);
						if (c == '\0')
						{
							return text;
						}
						text += c;
					}
				}
				return text;
			}

			[[nodiscard]] static std::vector<Word> StringWords(const std::string& text)
			{
				std::vector<Word> words((text.size() + 4) / 4, 0);
				for (size_t i = 0; i < text.size(); ++i)
				{
					words[i / 4] |= Word(static_cast<unsigned char>(text[i])) << (8 * (i % 4));
				}
				return words;
			}

			/// The result id and type of an instruction, where it has them.
			static void ResultOf(const Instruction& instruction, Word& result, Word& type)
			{
				bool hasResult = false;
				bool hasType = false;
				SpvHasResultAndType(instruction.op, &hasResult, &hasType);
				result = type = 0;
				const size_t resultAt = (hasType ? 1 : 0);
				if (hasResult && instruction.operands.size() > resultAt)
				{
					result = instruction.operands[resultAt];
					type = (hasType ? instruction.operands[0] : 0);
				}
			}

			void index()
			{
				for (size_t i = 0; i < m_globals.size(); ++i)
				{
					const Instruction& instruction = m_globals[i];
					const std::vector<Word>& o = instruction.operands;
					Word result = 0;
					Word type = 0;
					ResultOf(instruction, result, type);
					if (result != 0)
					{
						m_definitions[result] = i;
						if (type != 0)
						{
							m_typeOf[result] = type;
						}
					}
					switch (instruction.op)
					{
					case SpvOpExtInstImport:
						if (!o.empty() && LiteralString(o, 1) == "GLSL.std.450")
						{
							m_glslStd450 = o[0];
						}
						break;
					case SpvOpName:
						if (!o.empty())
						{
							m_names[o[0]] = LiteralString(o, 1);
						}
						break;
					case SpvOpMemberName:
						if (o.size() >= 2)
						{
							m_memberNames[{ o[0], o[1] }] = LiteralString(o, 2);
						}
						break;
					case SpvOpDecorate:
						if (o.size() >= 2 && o[1] == SpvDecorationBlock)
						{
							m_blocks.insert(o[0]);
						}
						if (o.size() >= 2 && o[1] == SpvDecorationBufferBlock)
						{
							m_bufferBlocks.insert(o[0]);
						}
						break;
					case SpvOpMemberDecorate:
						if (o.size() >= 3 && (o[2] == SpvDecorationRowMajor || o[2] == SpvDecorationColMajor))
						{
							m_memberMajors[{ o[0], o[1] }] = (o[2] == SpvDecorationRowMajor ? Major::Rows : Major::Columns);
						}
						break;
					case SpvOpTypeInt:
					case SpvOpTypeFloat:
					case SpvOpTypeBool:
					case SpvOpTypeVector:
					case SpvOpTypePointer:
						if (!o.empty())
						{
							std::vector<Word> key{ Word(instruction.op) };
							key.insert(key.end(), o.begin() + 1, o.end());
							m_scalarTypes.emplace(key, o[0]);
						}
						break;
					case SpvOpConstant:
						if (o.size() == 3 && isInteger32(o[0]))
						{
							m_constantValues[o[1]] = o[2];
							m_constants.emplace(std::pair{ o[0], o[2] }, o[1]);
						}
						break;
					default:
						break;
					}
				}
				for (const Instruction& instruction : m_functions)
				{
					Word result = 0;
					Word type = 0;
					ResultOf(instruction, result, type);
					if (result != 0 && type != 0)
					{
						m_typeOf[result] = type;
					}
				}
			}

			[[nodiscard]] const Instruction* definition(const Word id) const
			{
				const auto found = m_definitions.find(id);
				return (found == m_definitions.end()) ? nullptr : &m_globals[found->second];
			}

			/// The type instruction of a type id; refuses ids that are no type.
			[[nodiscard]] const Instruction& typeOf(const Word id) const
			{
				const Instruction* type = definition(id);
				size_t operands = 1;
				switch (type ? type->op : SpvOpNop)
				{
				case SpvOpTypeFloat:
					operands = 2;
					break;
				case SpvOpTypeInt:
				case SpvOpTypeVector:
				case SpvOpTypeMatrix:
				case SpvOpTypeArray:
				case SpvOpTypePointer:
					operands = 3;
					break;
				case SpvOpTypeRuntimeArray:
					operands = 2;
					break;
				default:
					break;
				}
				if (!type || type->operands.size() < operands)
				{
					Refuse("the SPIR-V module is malformed (type %" + std::to_string(id) + ")");
				}
				return *type;
			}

			[[nodiscard]] bool isInteger32(const Word type) const
			{
				const Instruction* t = definition(type);
				return t && t->op == SpvOpTypeInt && t->operands.size() == 3 && t->operands[1] == 32;
			}

			[[nodiscard]] std::optional<Word> constantValue(const Word id) const
			{
				const auto found = m_constantValues.find(id);
				return (found == m_constantValues.end()) ? std::nullopt : std::optional<Word>{ found->second };
			}

			[[nodiscard]] std::string nameOf(const Word id) const
			{
				const auto found = m_names.find(id);
				return (found == m_names.end()) ? std::string{} : found->second;
			}

			// ---- Direct3D's packing ----
			//
			// Direct3D's compiler places a constant buffer's members in registers of 16 bytes. A member goes where the
			// last one ended, aligned to the size of its components (4 bytes, 8 for a double), unless it would then
			// straddle a register: then it starts at the next one. Arrays, structures and matrices always start at a
			// register, each array element starts at one, and the next member may share their last register. So a
			// double takes .xy or .zw, a double2 a whole register, and a double3 (24 bytes) or double4 (32), which
			// cannot help straddling, starts at a register and runs on into the next, whose .zw a float or a double
			// may still take after a double3. A matrix keeps each of its rows (row_major) or columns in registers of
			// its own: one for up to four floats or two doubles, two for three or four doubles.

			[[nodiscard]] Word componentBits(const Instruction& scalar) const
			{
				return (scalar.operands.size() >= 2) ? scalar.operands[1] : 0;
			}

			/// Whether a type is a double or built of doubles (a vector or matrix of them).
			[[nodiscard]] bool isDoubleBased(const Word type) const
			{
				const Instruction* t = definition(type);
				for (int depth = 0; t && depth < 2 && (t->op == SpvOpTypeVector || t->op == SpvOpTypeMatrix); ++depth)
				{
					t = (t->operands.size() >= 2) ? definition(t->operands[1]) : nullptr;
				}
				return t && t->op == SpvOpTypeFloat && componentBits(*t) == 64;
			}

			/// A matrix as Direct3D stores it: `vectors` rows or columns of `length` components, each `stride` bytes
			/// after the last.
			struct MatrixShape
			{
				Word vectors = 0;

				Word length = 0;

				Word componentSize = 4;

				Word stride = RegisterBytes;
			};

			[[nodiscard]] MatrixShape matrixShape(
				const Word type, const Major major, const std::string& buffer, const int depth)
			{
				const Instruction& t = typeOf(type);
				const Word columns = (t.operands.size() >= 3 ? t.operands[2] : 0);
				const Instruction& column = typeOf(t.operands.size() >= 2 ? t.operands[1] : 0);
				const Word rows =
					(column.op == SpvOpTypeVector && column.operands.size() >= 3) ? column.operands[2] : 0;
				if (columns < 2 || columns > 4 || rows < 2 || rows > 4)
				{
					Refuse("the SPIR-V module is malformed (a matrix)");
				}
				MatrixShape shape;
				shape.componentSize = extentOf(column.operands[1], major, buffer, depth + 1).size;
				shape.vectors = (major == Major::Columns) ? columns : rows;
				shape.length = (major == Major::Columns) ? rows : columns;
				shape.stride = RoundToRegister(shape.length * shape.componentSize);
				return shape;
			}

			[[nodiscard]] Extent extentOf(
				const Word type, const Major major, const std::string& buffer, const int depth = 0)
			{
				if (depth > MaximumTypeDepth)
				{
					RefuseIn(buffer, "its types nest too deep");
				}
				const Instruction& t = typeOf(type);
				const std::vector<Word>& o = t.operands;
				switch (t.op)
				{
				case SpvOpTypeInt:
				case SpvOpTypeFloat:
				{
					const Word bits = componentBits(t);
					if (bits == 64 && t.op == SpvOpTypeFloat)
					{
						return { 8, 8, false };
					}
					if (bits != 32)
					{
						RefuseIn(buffer,
							std::to_string(bits) + "-bit " + (t.op == SpvOpTypeInt ? "integers" : "values")
								+ " are beyond the layer (it places 32-bit values and doubles)");
					}
					return { 4, 4, false };
				}
				case SpvOpTypeVector:
				{
					const Word count = (o.size() >= 3 ? o[2] : 0);
					const Extent component = extentOf(o.size() >= 2 ? o[1] : 0, major, buffer, depth + 1);
					if (count < 2 || count > 4)
					{
						Refuse("the SPIR-V module is malformed (a vector of " + std::to_string(count) + ")");
					}
					return { component.size * count, component.alignment, false };
				}
				case SpvOpTypeMatrix:
				{
					const MatrixShape shape = matrixShape(type, major, buffer, depth);
					return { (shape.vectors - 1) * shape.stride + shape.length * shape.componentSize,
						shape.componentSize, true };
				}
				case SpvOpTypeArray:
				{
					const Word length = arrayLength(t, buffer);
					const Extent element = extentOf(o[1], major, buffer, depth + 1);
					const std::uint64_t size =
						std::uint64_t{ length - 1 } * RoundToRegister(element.size) + element.size;
					if (size > std::uint64_t{ MaximumRegisters } * RegisterBytes)
					{
						Refuse(tooLarge(buffer));
					}
					return { static_cast<Word>(size), element.alignment, true };
				}
				case SpvOpTypeStruct:
					return { structLayout(type, buffer, depth + 1).size, 4, true };
				case SpvOpTypeRuntimeArray:
					RefuseIn(buffer, "arrays without a length are beyond the layer");
				default:
					RefuseIn(buffer, "a member of a kind the layer cannot place");
				}
			}

			[[nodiscard]] static std::string tooLarge(const std::string& buffer)
			{
				std::string text = "constant buffer '";
				text.append(buffer).append("' is larger than the ").append(std::to_string(MaximumRegisters));
				return text.append(" registers (64 KiB) Direct3D gives one");
			}

			[[nodiscard]] Word arrayLength(const Instruction& array, const std::string& buffer) const
			{
				const std::optional<Word> length =
					(array.operands.size() >= 3 ? constantValue(array.operands[2]) : std::nullopt);
				if (!length)
				{
					RefuseIn(buffer, "arrays whose length is a specialisation constant are beyond the layer");
				}
				if (*length == 0 || *length > MaximumRegisters)
				{
					Refuse(tooLarge(buffer));
				}
				return *length;
			}

			[[nodiscard]] const StructLayout& structLayout(const Word type, const std::string& buffer, const int depth)
			{
				if (const auto found = m_structLayouts.find(type); found != m_structLayouts.end())
				{
					return found->second;
				}
				StructLayout layout = placeMembers(type, buffer, depth, {});
				return m_structLayouts.emplace(type, std::move(layout)).first->second;
			}

			/// Places the members: each where the last one ended unless it starts at a register or would straddle one,
			/// or where `packoffset` put it.
			[[nodiscard]] StructLayout placeMembers(const Word type, const std::string& buffer, const int depth,
				const std::vector<std::optional<Word>>& explicitOffsets)
			{
				const Instruction& t = typeOf(type);
				StructLayout layout;
				Word offset = 0;
				for (Word member = 0; member + 1 < t.operands.size(); ++member)
				{
					const auto major = m_memberMajors.find({ type, member });
					layout.majors.push_back((major == m_memberMajors.end()) ? Major::Rows : major->second);
					const auto [size, alignment, startsRegister] =
						extentOf(t.operands[member + 1], layout.majors.back(), buffer, depth);
					if (member < explicitOffsets.size() && explicitOffsets[member])
					{
						offset = *explicitOffsets[member];
						if ((offset % 4) != 0 || (offset % RegisterBytes) + std::min(size, RegisterBytes) > RegisterBytes
							|| (startsRegister && (offset % RegisterBytes) != 0))
						{
							std::string text = "the packoffset of '";
							text.append(m_memberNames[{ type, member }]).append("' makes it straddle a register");
							RefuseIn(buffer, text);
						}
						if ((offset % alignment) != 0)
						{
							std::string text = "the packoffset of '";
							text.append(m_memberNames[{ type, member }])
								.append("' puts a double at .y or .w (doubles take .xy or .zw)");
							RefuseIn(buffer, text);
						}
					}
					else if (startsRegister || ((offset % RegisterBytes) + size > RegisterBytes))
					{
						offset = RoundToRegister(offset);
					}
					else
					{
						offset = (offset + alignment - 1) / alignment * alignment;
					}
					layout.offsets.push_back(offset);
					if (std::uint64_t{ offset } + size > std::uint64_t{ MaximumRegisters } * RegisterBytes)
					{
						Refuse(tooLarge(buffer));
					}
					offset += size;
					layout.size = std::max(layout.size, offset);
				}
				return layout;
			}

			// ---- The buffers and their new blocks ----

			void findBuffers()
			{
				for (const Instruction& instruction : m_globals)
				{
					const std::vector<Word>& o = instruction.operands;
					if (instruction.op != SpvOpVariable || o.size() < 3 || o[2] != SpvStorageClassUniform)
					{
						continue;
					}
					const Instruction& pointer = typeOf(o[0]);
					if (pointer.op != SpvOpTypePointer || pointer.operands.size() < 3)
					{
						Refuse("the SPIR-V module is malformed (a variable's type)");
					}
					Word pointee = pointer.operands[2];
					if (typeOf(pointee).op == SpvOpTypeArray || typeOf(pointee).op == SpvOpTypeRuntimeArray)
					{
						const Word element = typeOf(pointee).operands[1];
						if (m_blocks.count(element) != 0)
						{
							RefuseIn(nameOf(element), "arrays of constant buffers are beyond the layer");
						}
						continue;
					}
					if (typeOf(pointee).op != SpvOpTypeStruct || m_blocks.count(pointee) == 0
						|| m_bufferBlocks.count(pointee) != 0)
					{
						// Storage buffers: the back end names and refuses them.
						continue;
					}
					Buffer buffer;
					buffer.variable = o[1];
					buffer.block = pointee;
					buffer.name = nameOf(pointee);
					m_buffers.push_back(std::move(buffer));
				}
			}

			Word newId()
			{
				if (m_bound == 0xFFFF'FFFFu)
				{
					Refuse("the shader needs more ids than SPIR-V has");
				}
				return m_bound++;
			}

			void add(std::vector<Instruction>& to, const SpvOp op, std::vector<Word> operands)
			{
				m_addedWords += operands.size() + 1;
				if (m_addedWords > MaximumAddedWords)
				{
					Refuse("the shader reads its constant buffers as too many values (whole large arrays or "
						   "structures copied many times)");
				}
				to.push_back(Instruction{ op, std::move(operands) });
			}

			[[nodiscard]] Word scalarType(std::vector<Word> key)
			{
				if (const auto found = m_scalarTypes.find(key); found != m_scalarTypes.end())
				{
					return found->second;
				}
				const Word id = newId();
				std::vector<Word> operands{ id };
				operands.insert(operands.end(), key.begin() + 1, key.end());
				add(m_addedTypes, static_cast<SpvOp>(key[0]), std::move(operands));
				m_scalarTypes.emplace(std::move(key), id);
				return id;
			}

			[[nodiscard]] Word uintType() { return scalarType({ Word(SpvOpTypeInt), 32, 0 }); }

			[[nodiscard]] Word vectorType(const Word component, const Word count)
			{
				return (count == 1) ? component : scalarType({ Word(SpvOpTypeVector), component, count });
			}

			[[nodiscard]] Word uniformPointer(const Word type)
			{
				return scalarType({ Word(SpvOpTypePointer), Word(SpvStorageClassUniform), type });
			}

			[[nodiscard]] Word constant(const Word value)
			{
				const Word type = uintType();
				if (const auto found = m_constants.find({ type, value }); found != m_constants.end())
				{
					return found->second;
				}
				const Word id = newId();
				add(m_addedTypes, SpvOpConstant, { type, id, value });
				m_constants.emplace(std::pair{ type, value }, id);
				m_constantValues[id] = value;
				return id;
			}

			void declare(Buffer& buffer)
			{
				const Instruction& block = typeOf(buffer.block);
				std::vector<std::optional<Word>> explicitOffsets(block.operands.size());
				for (Word member = 0; member + 1 < block.operands.size(); ++member)
				{
					const auto name = m_memberNames.find({ buffer.block, member });
					for (const PackOffset& packed : m_packOffsets)
					{
						if (name != m_memberNames.end() && packed.buffer == buffer.name && packed.member == name->second)
						{
							explicitOffsets[member] = packed.offset;
						}
					}
				}
				buffer.layout = placeMembers(buffer.block, buffer.name, 0, explicitOffsets);
				buffer.registers = std::max<Word>(1, RoundToRegister(buffer.layout.size) / RegisterBytes);

				const Word registerType = vectorType(uintType(), 4);
				const Word array = newId();
				const Word blockType = newId();
				buffer.newVariable = newId();
				add(m_addedTypes, SpvOpTypeArray, { array, registerType, constant(buffer.registers) });
				add(m_addedTypes, SpvOpTypeStruct, { blockType, array });
				add(m_addedTypes, SpvOpVariable,
					{ uniformPointer(blockType), buffer.newVariable, Word(SpvStorageClassUniform) });
				add(m_addedDecorations, SpvOpDecorate, { array, Word(SpvDecorationArrayStride), RegisterBytes });
				add(m_addedDecorations, SpvOpDecorate, { blockType, Word(SpvDecorationBlock) });
				add(m_addedDecorations, SpvOpMemberDecorate, { blockType, 0, Word(SpvDecorationOffset), 0 });
				std::vector<Word> name{ blockType };
				const std::vector<Word> text = StringWords(buffer.name);
				name.insert(name.end(), text.begin(), text.end());
				add(m_addedNames, SpvOpName, std::move(name));
				std::vector<Word> member{ blockType, 0 };
				const std::vector<Word> registers = StringWords("registers");
				member.insert(member.end(), registers.begin(), registers.end());
				add(m_addedNames, SpvOpMemberName, std::move(member));

				// The binding and set move to the new variable; the old one and what names it go.
				for (Instruction& instruction : m_globals)
				{
					std::vector<Word>& o = instruction.operands;
					if ((instruction.op == SpvOpDecorate || instruction.op == SpvOpName) && !o.empty()
						&& o[0] == buffer.variable)
					{
						if (instruction.op == SpvOpDecorate)
						{
							std::vector<Word> moved = o;
							moved[0] = buffer.newVariable;
							add(m_addedDecorations, SpvOpDecorate, std::move(moved));
						}
						instruction.dropped = true;
					}
					else if (instruction.op == SpvOpVariable && o.size() >= 2 && o[1] == buffer.variable)
					{
						instruction.dropped = true;
					}
					else if (instruction.op == SpvOpEntryPoint)
					{
						o.erase(std::remove(o.begin() + std::min<size_t>(o.size(), 2), o.end(), buffer.variable), o.end());
					}
				}
			}

			// ---- Reads ----

			/// A pointer into a buffer: the buffer and the chain of indices from its block.
			struct Chain
			{
				size_t buffer = 0;

				std::vector<Word> indices;
			};

			/// What one read emits, with the registers it loaded (they are reused within the read only).
			struct Read
			{
				std::vector<Instruction>& out;

				const Buffer& buffer;

				std::map<std::vector<Word>, Word> rows;

				std::map<Word, Word> registers;
			};

			Word emit(Read& read, const SpvOp op, const Word type, std::vector<Word> rest)
			{
				const Word id = newId();
				std::vector<Word> operands{ type, id };
				operands.insert(operands.end(), rest.begin(), rest.end());
				add(read.out, op, std::move(operands));
				m_typeOf[id] = type;
				return id;
			}

			/// An index as a uint (signed indices are bit cast).
			Word asUint(Read& read, const Word id)
			{
				const auto type = m_typeOf.find(id);
				if (type == m_typeOf.end() || !isInteger32(type->second))
				{
					RefuseIn(read.buffer.name, "an index that is no 32-bit integer");
				}
				if (typeOf(type->second).operands[2] == 0)
				{
					return id;
				}
				return emit(read, SpvOpBitcast, uintType(), { id });
			}

			Word sum(Read& read, Word total, const Word id)
			{
				return (total == 0) ? id : emit(read, SpvOpIAdd, uintType(), { total, id });
			}

			/// The uvec4 of the register an address lies in.
			Word registerAt(Read& read, const Address& address)
			{
				std::vector<Word> key{ address.offset / RegisterBytes };
				for (const auto& [id, count] : address.registers)
				{
					key.push_back(id);
					key.push_back(count);
				}
				Word row = 0;
				if (const auto found = read.rows.find(key); found != read.rows.end())
				{
					row = found->second;
				}
				else
				{
					Word total = ((address.offset / RegisterBytes) != 0 || address.registers.empty())
						? constant(address.offset / RegisterBytes)
						: 0;
					for (const auto& [id, count] : address.registers)
					{
						const Word index = asUint(read, id);
						total = sum(read, total,
							(count == 1) ? index : emit(read, SpvOpIMul, uintType(), { index, constant(count) }));
					}
					row = read.rows.emplace(key, total).first->second;
				}
				if (const auto found = read.registers.find(row); found != read.registers.end())
				{
					return found->second;
				}
				const Word registerType = vectorType(uintType(), 4);
				const Word pointer = emit(
					read, SpvOpAccessChain, uniformPointer(registerType), { read.buffer.newVariable, constant(0), row });
				return read.registers.emplace(row, emit(read, SpvOpLoad, registerType, { pointer })).first->second;
			}

			/// The word at an address.
			Word wordAt(Read& read, const Address& address)
			{
				const Word reg = registerAt(read, address);
				const Word component = (address.offset % RegisterBytes) / 4;
				if (address.components.empty())
				{
					return emit(read, SpvOpCompositeExtract, uintType(), { reg, component });
				}
				Word total = (component != 0) ? constant(component) : 0;
				for (const Word id : address.components)
				{
					total = sum(read, total, asUint(read, id));
				}
				return emit(read, SpvOpVectorExtractDynamic, uintType(), { reg, total });
			}

			/// `count` words from an address, side by side or `componentStride` bytes apart, as a uint or uvec.
			Word wordsAt(Read& read, const Address& address, const Word count)
			{
				if (count == 1)
				{
					return wordAt(read, address);
				}
				const Word first = (address.offset % RegisterBytes) / 4;
				if (address.componentStride == 0 && address.components.empty())
				{
					if (first + count > 4)
					{
						RefuseIn(read.buffer.name, "a vector straddles a register");
					}
					const Word reg = registerAt(read, address);
					if (count == 4)
					{
						return reg;
					}
					std::vector<Word> shuffle{ reg, reg };
					for (Word i = 0; i < count; ++i)
					{
						shuffle.push_back(first + i);
					}
					return emit(read, SpvOpVectorShuffle, vectorType(uintType(), count), std::move(shuffle));
				}
				const Word stride = (address.componentStride == 0) ? 4 : address.componentStride;
				std::vector<Word> words;
				for (Word i = 0; i < count; ++i)
				{
					words.push_back(wordAt(read, address.plus(i * stride, address.componentStride)));
				}
				return emit(read, SpvOpCompositeConstruct, vectorType(uintType(), count), std::move(words));
			}

			/// A double from its two words, the low one first (packDouble2x32 in GLSL).
			Word doubleAt(Read& read, const Word type, const Address& address)
			{
				if (m_glslStd450 == 0)
				{
					m_glslStd450 = newId();
					std::vector<Word> operands{ m_glslStd450 };
					const std::vector<Word> name = StringWords("GLSL.std.450");
					operands.insert(operands.end(), name.begin(), name.end());
					add(m_addedImports, SpvOpExtInstImport, std::move(operands));
				}
				const Word words = wordsAt(read, address.plus(0), 2);
				return emit(read, SpvOpExtInst, type, { m_glslStd450, PackDouble2x32, words });
			}

			/// A value of the type read from the registers at an address.
			Word valueAt(Read& read, const Word type, const Major major, const Address& address, const int depth = 0)
			{
				if (depth > MaximumTypeDepth)
				{
					RefuseIn(read.buffer.name, "its types nest too deep");
				}
				const Instruction& t = typeOf(type);
				const std::vector<Word> o = t.operands;
				switch (t.op)
				{
				case SpvOpTypeInt:
				case SpvOpTypeFloat:
				{
					if (extentOf(type, major, read.buffer.name).size == 8)
					{
						return doubleAt(read, type, address);
					}
					const Word word = wordAt(read, address);
					return (t.op == SpvOpTypeInt && o[2] == 0) ? word : emit(read, SpvOpBitcast, type, { word });
				}
				case SpvOpTypeVector:
				{
					const Extent component = extentOf(o[1], major, read.buffer.name);
					if (component.size == 8)
					{
						const Word stride = (address.componentStride == 0) ? 8 : address.componentStride;
						std::vector<Word> components;
						for (Word i = 0; i < o[2]; ++i)
						{
							components.push_back(doubleAt(read, o[1], address.plus(i * stride)));
						}
						return emit(read, SpvOpCompositeConstruct, type, std::move(components));
					}
					static_cast<void>(extentOf(type, major, read.buffer.name));
					const Word words = wordsAt(read, address, o[2]);
					const Instruction& scalar = typeOf(o[1]);
					const bool isUint = (scalar.op == SpvOpTypeInt && scalar.operands[2] == 0);
					return isUint ? words : emit(read, SpvOpBitcast, type, { words });
				}
				case SpvOpTypeMatrix:
				{
					const MatrixShape shape = matrixShape(type, major, read.buffer.name, depth);
					std::vector<Word> columns;
					for (Word c = 0; c < o[2]; ++c)
					{
						columns.push_back(valueAt(read, o[1], major,
							(major == Major::Columns) ? address.plus(c * shape.stride)
													  : address.plus(c * shape.componentSize, shape.stride),
							depth + 1));
					}
					return emit(read, SpvOpCompositeConstruct, type, std::move(columns));
				}
				case SpvOpTypeArray:
				{
					const Word length = arrayLength(t, read.buffer.name);
					const Word stride = RoundToRegister(extentOf(o[1], major, read.buffer.name).size);
					std::vector<Word> elements;
					for (Word e = 0; e < length; ++e)
					{
						elements.push_back(valueAt(read, o[1], major, address.plus(e * stride), depth + 1));
					}
					return emit(read, SpvOpCompositeConstruct, type, std::move(elements));
				}
				case SpvOpTypeStruct:
				{
					const StructLayout layout = structLayout(type, read.buffer.name, depth + 1);
					std::vector<Word> members;
					for (size_t m = 0; m < layout.offsets.size(); ++m)
					{
						members.push_back(
							valueAt(read, o[m + 1], layout.majors[m], address.plus(layout.offsets[m]), depth + 1));
					}
					return emit(read, SpvOpCompositeConstruct, type, std::move(members));
				}
				default:
					RefuseIn(read.buffer.name, "a member of a kind the layer cannot place");
				}
			}

			/// Follows an access chain from the block: the type reached, its matrix layout and its address. A vector or
			/// matrix of doubles indexed at run time is read whole: its index and those after it are left in `picks`.
			void walk(const Buffer& buffer, const std::vector<Word>& indices, Word& type, Major& major,
				Address& address, std::vector<Word>& picks)
			{
				type = buffer.block;
				major = Major::Rows;
				address = Address{};
				picks.clear();
				bool top = true;
				for (size_t at = 0; at < indices.size(); ++at)
				{
					const Word index = indices[at];
					const Instruction& t = typeOf(type);
					const std::vector<Word>& o = t.operands;
					const std::optional<Word> value = constantValue(index);
					if (!value && (t.op == SpvOpTypeVector || t.op == SpvOpTypeMatrix) && isDoubleBased(type))
					{
						picks.assign(indices.begin() + static_cast<std::ptrdiff_t>(at), indices.end());
						return;
					}
					switch (t.op)
					{
					case SpvOpTypeStruct:
					{
						const StructLayout& layout = top ? buffer.layout : structLayout(type, buffer.name, 1);
						if (!value || *value >= layout.offsets.size())
						{
							Refuse("the SPIR-V module is malformed (a member index)");
						}
						address = address.plus(layout.offsets[*value]);
						major = layout.majors[*value];
						type = o[*value + 1];
						break;
					}
					case SpvOpTypeArray:
					{
						const Word stride = RoundToRegister(extentOf(o[1], major, buffer.name).size);
						if (value)
						{
							address = address.plus(*value * stride);
						}
						else
						{
							address.registers.emplace_back(index, stride / RegisterBytes);
						}
						type = o[1];
						break;
					}
					case SpvOpTypeMatrix:
					{
						const MatrixShape shape = matrixShape(type, major, buffer.name, 1);
						if (major == Major::Columns)
						{
							if (value)
							{
								address = address.plus(*value * shape.stride);
							}
							else
							{
								address.registers.emplace_back(index, shape.stride / RegisterBytes);
								address.componentStride = 0;
							}
						}
						else
						{
							if (value)
							{
								address = address.plus(*value * shape.componentSize, shape.stride);
							}
							else
							{
								address.components.push_back(index);
								address.componentStride = shape.stride;
							}
						}
						type = o[1];
						break;
					}
					case SpvOpTypeVector:
					{
						const Word step = (address.componentStride == 0) ? extentOf(o[1], major, buffer.name).size
																		 : address.componentStride;
						if (value)
						{
							address = address.plus(*value * step);
						}
						else if (address.componentStride == 0)
						{
							address.components.push_back(index);
						}
						else
						{
							address.registers.emplace_back(index, address.componentStride / RegisterBytes);
						}
						type = o[1];
						break;
					}
					default:
						Refuse("the SPIR-V module is malformed (an index past a scalar)");
					}
					top = false;
				}
			}

			/// The part of a value that indices pick: components and columns, constant or known at run time only (a
			/// column then is chosen among all of them with selects: SPIR-V takes a column of a matrix value by a
			/// literal index only).
			Word pick(Read& read, Word value, Word type, const std::vector<Word>& picks)
			{
				for (const Word index : picks)
				{
					const Instruction& t = typeOf(type);
					if (t.op != SpvOpTypeVector && t.op != SpvOpTypeMatrix)
					{
						Refuse("the SPIR-V module is malformed (an index past a scalar)");
					}
					const Word part = t.operands[1];
					const Word count = t.operands[2];
					if (const std::optional<Word> fixed = constantValue(index))
					{
						if (*fixed >= count)
						{
							Refuse("the SPIR-V module is malformed (an index past the end)");
						}
						value = emit(read, SpvOpCompositeExtract, part, { value, *fixed });
					}
					else if (t.op == SpvOpTypeVector)
					{
						value = emit(read, SpvOpVectorExtractDynamic, part, { value, index });
					}
					else
					{
						const Word at = asUint(read, index);
						const Word boolType = scalarType({ Word(SpvOpTypeBool) });
						Word chosen = emit(read, SpvOpCompositeExtract, part, { value, 0 });
						for (Word c = 1; c < count; ++c)
						{
							const Word column = emit(read, SpvOpCompositeExtract, part, { value, c });
							const Word is = emit(read, SpvOpIEqual, boolType, { at, constant(c) });
							chosen = emit(read, SpvOpSelect, part, { is, column, chosen });
						}
						value = chosen;
					}
					type = part;
				}
				return value;
			}

			/// Whether an instruction takes one of the ids as an operand (its literals are not looked at).
			[[nodiscard]] static bool Uses(const Instruction& instruction, const std::unordered_map<Word, Chain>& ids,
				const std::set<Word>& variables)
			{
				for (const std::uint16_t at : instruction.idOperands)
				{
					const Word id = (at < instruction.operands.size()) ? instruction.operands[at] : 0;
					if (ids.count(id) != 0 || variables.count(id) != 0)
					{
						return true;
					}
				}
				return false;
			}

			// An access chain into a buffer makes no instruction: it is followed as a chain of indices from the
			// buffer's variable, so that a chain of a chain ends as one. A load through one becomes the register loads
			// and casts that make the value, its old result id kept by an OpCopyObject so that what follows stands as
			// it was. Any other use of a buffer or a chain (a pointer passed to a function, say) is refused: the
			// pointer no longer exists.
			void rewriteFunctions()
			{
				std::set<Word> variables;
				std::unordered_map<Word, size_t> bufferOf;
				for (size_t i = 0; i < m_buffers.size(); ++i)
				{
					variables.insert(m_buffers[i].variable);
					bufferOf[m_buffers[i].variable] = i;
				}
				std::unordered_map<Word, Chain> chains;
				const auto chainOf = [&](const Word pointer) -> std::optional<Chain> {
					if (const auto found = chains.find(pointer); found != chains.end())
					{
						return found->second;
					}
					if (const auto found = bufferOf.find(pointer); found != bufferOf.end())
					{
						return Chain{ found->second, {} };
					}
					return std::nullopt;
				};
				std::vector<Instruction> rewritten;
				rewritten.reserve(m_functions.size());
				for (Instruction& instruction : m_functions)
				{
					const std::vector<Word>& o = instruction.operands;
					if ((instruction.op == SpvOpAccessChain || instruction.op == SpvOpInBoundsAccessChain) && o.size() >= 3)
					{
						if (std::optional<Chain> chain = chainOf(o[2]))
						{
							chain->indices.insert(chain->indices.end(), o.begin() + 3, o.end());
							chains[o[1]] = std::move(*chain);
							continue;
						}
					}
					if (instruction.op == SpvOpLoad && o.size() >= 3)
					{
						if (const std::optional<Chain> chain = chainOf(o[2]))
						{
							const Buffer& buffer = m_buffers[chain->buffer];
							Word type = 0;
							Major major = Major::Rows;
							Address address;
							std::vector<Word> picks;
							walk(buffer, chain->indices, type, major, address, picks);
							Read read{ rewritten, buffer, {}, {} };
							const Word whole = valueAt(read, type, major, address);
							const Word value = pick(read, whole, type, picks);
							if (m_typeOf[value] != o[0])
							{
								Refuse("the SPIR-V module is malformed (a read of another type)");
							}
							add(rewritten, SpvOpCopyObject, { o[0], o[1], value });
							continue;
						}
					}
					if (Uses(instruction, chains, variables))
					{
						m_calledWithBuffer = (instruction.op == SpvOpFunctionCall);
						Refuse("a constant buffer is used in a way the layer cannot follow (SPIR-V operation "
							+ std::to_string(Word(instruction.op)) + "); only reads of its members are");
					}
					rewritten.push_back(std::move(instruction));
				}
				m_functions = std::move(rewritten);
				// What named or decorated the dropped pointers goes with them.
				for (Instruction& instruction : m_globals)
				{
					if ((instruction.op == SpvOpDecorate || instruction.op == SpvOpName) && !instruction.operands.empty()
						&& chains.count(instruction.operands[0]) != 0)
					{
						instruction.dropped = true;
					}
				}
			}

			// ---- Writing ----

			[[nodiscard]] static bool IsPreamble(const SpvOp op)
			{
				switch (op)
				{
				case SpvOpCapability:
				case SpvOpExtension:
				case SpvOpExtInstImport:
				case SpvOpMemoryModel:
				case SpvOpEntryPoint:
				case SpvOpExecutionMode:
				case SpvOpExecutionModeId:
				case SpvOpString:
				case SpvOpSourceExtension:
				case SpvOpSource:
				case SpvOpSourceContinued:
					return true;
				default:
					return false;
				}
			}

			[[nodiscard]] static bool IsName(const SpvOp op) { return op == SpvOpName || op == SpvOpMemberName; }

			[[nodiscard]] static bool IsAnnotation(const SpvOp op)
			{
				switch (op)
				{
				case SpvOpDecorate:
				case SpvOpMemberDecorate:
				case SpvOpDecorationGroup:
				case SpvOpGroupDecorate:
				case SpvOpGroupMemberDecorate:
				case SpvOpDecorateId:
				case SpvOpDecorateString:
				case SpvOpMemberDecorateString:
					return true;
				default:
					return false;
				}
			}

			static void Append(std::vector<Word>& words, const Instruction& instruction)
			{
				if (instruction.dropped)
				{
					return;
				}
				words.push_back(Word((instruction.operands.size() + 1) << 16) | Word(instruction.op));
				words.insert(words.end(), instruction.operands.begin(), instruction.operands.end());
			}

			// SPIR-V fixes the order of a module's sections: imports after the capabilities and extensions, names after
			// the rest of the preamble, decorations after the names, then types, constants and variables, each declared
			// before its first use. Each added group goes in where its section ends; the added types, constants and
			// variables go after all of the module's own, which they may name.
			[[nodiscard]] std::vector<Word> write() const
			{
				std::vector<Word> words = m_header;
				words[3] = m_bound;
				bool namesPlaced = false;
				bool decorationsPlaced = false;
				const auto place = [&](bool& placed, const std::vector<Instruction>& added) {
					if (!placed)
					{
						for (const Instruction& instruction : added)
						{
							Append(words, instruction);
						}
						placed = true;
					}
				};
				bool importsPlaced = false;
				for (const Instruction& instruction : m_globals)
				{
					if (instruction.op != SpvOpCapability && instruction.op != SpvOpExtension)
					{
						place(importsPlaced, m_addedImports);
					}
					if (!IsPreamble(instruction.op) && !IsName(instruction.op))
					{
						place(namesPlaced, m_addedNames);
					}
					if (!IsPreamble(instruction.op) && !IsName(instruction.op) && instruction.op != SpvOpModuleProcessed
						&& !IsAnnotation(instruction.op))
					{
						place(decorationsPlaced, m_addedDecorations);
					}
					Append(words, instruction);
				}
				place(namesPlaced, m_addedNames);
				place(decorationsPlaced, m_addedDecorations);
				for (const Instruction& instruction : m_addedTypes)
				{
					Append(words, instruction);
				}
				for (const Instruction& instruction : m_functions)
				{
					Append(words, instruction);
				}
				return words;
			}
		};
	}

	// A function given a pointer into a buffer (the `this` of a method of a structure member, unless the optimiser ran
	// and inlined it) reads through a pointer the rewrite does away with. The front end has such calls inlined in its
	// compile child (`InlineCalls`), where the pointer becomes an access chain like any other; here they are refused.
	std::string PackConstantBuffers(std::vector<std::uint32_t>& spirv, const std::vector<PackOffset>& packOffsets)
	{
		std::vector<std::uint32_t> copy = spirv;
		std::string error = Packer{ copy, packOffsets }.run();
		if (error.empty())
		{
			spirv = std::move(copy);
		}
		return error;
	}

	bool NeedsCallsInlined(const std::vector<std::uint32_t>& spirv, const std::vector<PackOffset>& packOffsets)
	{
		std::vector<std::uint32_t> copy = spirv;
		Packer packer{ copy, packOffsets };
		return !packer.run().empty() && packer.calledWithBuffer();
	}

	// glslang passes the member's Uniform pointer where the function takes a Function one and leaves the mismatch for
	// the inlining to mend, so the module is not valid before it and the optimiser's validator stays off.
	bool InlineCalls(std::vector<std::uint32_t>& spirv)
	{
		spvtools::Optimizer optimizer{ SPV_ENV_UNIVERSAL_1_0 };
		optimizer.RegisterPass(spvtools::CreateInlineExhaustivePass());
		optimizer.RegisterPass(spvtools::CreateEliminateDeadFunctionsPass());
		spvtools::OptimizerOptions options;
		options.set_run_validator(false);
		std::vector<std::uint32_t> inlined;
		if (!optimizer.Run(spirv.data(), spirv.size(), &inlined, options))
		{
			return false;
		}
		spirv = std::move(inlined);
		return true;
	}
}

// Constant buffers of user HLSL at Direct3D's packing: integers alone, integers sharing a register with floats, arrays,
// structures and matrices whose last register is shared, doubles, packoffset, $Globals and a vertex shader's buffer,
// each read back as pixels against the words written from C++; members read through the GLSL.std.450 calls; and what
// the layer refuses, with the reason.
#include <spirv-tools/libspirv.h>
#include <array>
#include <bit>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <span>
#include "D3D11Fixture.hpp"
#include "engine/geometry2d/RectF.hpp"
#include "engine/image/Image.hpp"
#include "engine/render/2d/Graphics2D.hpp"
#include "engine/render/2d/IVelkorRenderer2D.hpp"
#include "engine/render/2d/ScopedCustomShader2D.hpp"
#include "engine/render/d3d11compiler/ConstantBufferPacking.hpp"
#include "engine/render/d3d11compiler/D3DCompiler.hpp"
#include "engine/render/d3d11compiler/HLSLFrontEnd.hpp"
#include "engine/render/shader/ConstantBuffer.hpp"
#include "engine/text/TextCodec.hpp"
#include "support/TempFolder.hpp"

namespace vlk::test
{
	namespace
	{
		/// Sixteen registers of words, as the program writes them.
		struct Registers
		{
			// Four words to a register, all zero at first, so a word that a case does not name
			// reaches the shader as 0.
			uint32 words[64] = {};
		};

		/// A value's bits where a byte `n` is meant to come back: floats as n / 255, integers as they are.
		[[nodiscard]] uint32 Fw(const int32 n) { return std::bit_cast<uint32>(float(n) / 255.0f); }

		// The conversion wraps modulo 2^32 and so keeps the two's complement bits: Iw(-290) is
		// 0xFFFFFEDE, which an HLSL int reads as -290 again.
		[[nodiscard]] uint32 Iw(const int32 n) { return static_cast<uint32>(n); }

		/// The low and the high word of a double, the order Direct3D keeps them in.
		[[nodiscard]] uint32 Lo(const double d) { return static_cast<uint32>(std::bit_cast<uint64>(d)); }

		// The shift brings bits 32 to 63 down, sign and exponent among them; the cast then has
		// nothing left to cut off.
		[[nodiscard]] uint32 Hi(const double d) { return static_cast<uint32>(std::bit_cast<uint64>(d) >> 32); }

		/// A double's two words from word `at` on, where a byte `n` is meant to come back.
		[[nodiscard]] std::vector<std::pair<uint32, uint32>> Dw(const uint32 at, const int32 n)
		{
			// Dw(2, 22) gives words 2 and 3, the .zw of register 0. The division is done in
			// double, so the low word is filled as well as the high one.
			return { { at, Lo(n / 255.0) }, { at + 1, Hi(n / 255.0) } };
		}

		// Joins the lists in the order given, so that a case can mix single floats with the word
		// pairs of doubles. Indices are not compared: if two parts name the same word, draw()
		// writes both and the later one stays.
		[[nodiscard]] std::vector<std::pair<uint32, uint32>> Words(
			std::initializer_list<std::vector<std::pair<uint32, uint32>>> parts)
		{
			std::vector<std::pair<uint32, uint32>> words;
			for (const auto& part : parts)
			{
				words.insert(words.end(), part.begin(), part.end());
			}
			return words;
		}

		// One row of a table: a buffer layout, the words put into it and the colours that must
		// come back. The words are placed by hand at Direct3D's offsets, so a member read from
		// another offset shows as a wrong colour.
		struct Case
		{
			// Names the case in each failure message.
			const char* what;

			/// The buffer and `float3 Probe(uint p)`, the colour of probe p: the pixels from x = 100p to 100p + 99.
			const char* source;

			// Must be the number in the source's register(bN), or 0 for $Globals; draw() binds the
			// words there.
			uint32 slot;

			// Pairs of word index and bits. An index counts 32-bit words from the start of the
			// buffer, so register r's .x is 4r, and it has to stay below 64, which draw() does not
			// check.
			std::vector<std::pair<uint32, uint32>> words;

			// The colours expected, probe 0 first. Their number also sets how wide draw() makes
			// its rectangle and how many pixels it reads back.
			std::vector<Color> probes;
		};

		// Turns a table of cases into pixels: ExpectProbes() runs the table, draw() builds the
		// shader, binds the words and samples the frame, and Compile() serves the shaders that
		// need a target or flags of their own.
		class D3D11ConstantBuffers : public D3D11FrameTest
		{
		protected:
			// Opaque black behind the drawing; the vertex shader test relies on it to see that
			// nothing was left at the old place.
			D3D11ConstantBuffers() : D3D11FrameTest{ ColorF{ 0.0, 0.0, 0.0, 1.0 } } {}

			/// Each case draws its probes' colours and logs no fail line.
			void ExpectProbes(const std::span<const Case> cases, const bool shaderModel5 = false)
			{
				// The checks are EXPECTs, so a failing case is reported by name and the ones after
				// it still run.
				for (const Case& c : cases)
				{
					// Emptied first, so that the text checked below belongs to this case and not
					// to the one before.
					log.clear();
					// Whole vectors are compared: a shader that could not be made gives an empty
					// one and fails here too.
					EXPECT_EQ(draw(c, shaderModel5), c.probes) << c.what;
					EXPECT_EQ(failText(), "") << c.what;
				}
			}

			/// Compiled for ps_5_0 with the component's flags: the component's own target, ps_4_0, has no doubles.
			[[nodiscard]] static ByteBuffer CompileShaderModel5(const std::string& source, std::string& errors)
			{
				return Compile(source, "ps_5_0", CShader_D3D11::CompileFlags, errors);
			}

			// Calls D3DCompile2 itself, with entry point PS, and gives back the bytecode, or an
			// empty buffer when the compile fails. `errors` is overwritten on each call and may
			// hold text after a success as well, since messages are taken whatever the result.
			[[nodiscard]] static ByteBuffer Compile(const std::string& source, const char* target,
				const d3d11compiler::UINT flags, std::string& errors)
			{
				// Both start as null, so the tests below also hold where the call hands back no
				// blob.
				d3d11compiler::ID3DBlob* code = nullptr;
				d3d11compiler::ID3DBlob* messages = nullptr;
				const d3d11compiler::HRESULT result = d3d11compiler::D3DCompile2(source.data(), source.size(),
					"shader.hlsl", nullptr, nullptr, "PS", target, flags, 0, 0, nullptr, 0, &code, &messages);
				// Copied into the string before the blob is released, because the pointer belongs
				// to the blob.
				errors = (messages ? static_cast<const char*>(messages->GetBufferPointer()) : "");
				if (messages)
				{
					messages->Release();
				}
				ByteBuffer bytes;
				// Both are asked for: a failed result leaves `bytes` empty even if a blob came
				// with it.
				if (d3d11layer::SUCCEEDED(result) && code)
				{
					bytes = ByteBuffer{ static_cast<const uint8*>(code->GetBufferPointer()), code->GetBufferSize() };
				}
				// Outside the branch above, so that a blob handed out beside a failure is released
				// too.
				if (code)
				{
					code->Release();
				}
				return bytes;
			}

			/// The probes' colours drawn by the case's pixel shader with its words in its slot.
			[[nodiscard]] std::vector<Color> draw(const Case& c, const bool shaderModel5)
			{
				// Probe() gets its number from the pixel: a pixel's centre lies at x + 0.5 and
				// uint() cuts that off, so x = 150 gives 150 / 100 = 1. As p is known only when
				// the shader runs, an index made from it cannot be folded by the compiler.
				const std::string source = std::string{ c.source } + R"(
					float4 PS(float4 pos : SV_Position, float4 color : COLOR, float2 uv : TEXCOORD) : SV_Target
					{
						return float4(Probe(uint(pos.x) / 100), 1);
					})";
				std::string errors;
				// `errors` is filled only on the Shader Model 5 path, where the compile happens
				// here; on the other the component compiles the source itself, and failText()
				// carries what it logged.
				const PixelShader ps{ detail::AssetIDTag{},
					shaderModel5 ? Shaders().createPSFromBytecode(CompileShaderModel5(source, errors))
								 : Shaders().createPSFromSource(TextCodec::DecodeUTF8(source), U"PS", {}) };
				EXPECT_NE(ps.id(), 0u) << c.what << "\n" << failText() << errors;
				// An ASSERT cannot stand in a function that returns a value, so the failure is
				// recorded above and the empty vector ends the case.
				if (ps.id() == 0)
				{
					return {};
				}
				ConstantBuffer<Registers> buffer;
				// Written in the order listed, over the zeroes the registers start with.
				for (const auto& [index, bits] : c.words)
				{
					buffer->words[index] = bits;
				}
				{
					// The inner braces end the custom shader's scope before the frame is captured.
					const ScopedCustomShader2D custom{ ps };
					// The size is counted in Float4 registers: the 64 words make 16. Handing over
					// all of them lets a case use any word of the struct.
					Graphics2D::Internal::SetConstantBuffer(ShaderStage::Pixel, c.slot, buffer.base(),
						reinterpret_cast<const Float4*>(&buffer.read()), 16);
					// 100 pixels for each probe from x = 0: three colours make a width of 300,
					// over which the shader's p runs from 0 to 2.
					RectF{ 0, 0, 100.0 * c.probes.size(), 40 }.draw(ColorF{ 1.0 });
				}
				const Image frame = Engine().captureFrame();
				std::vector<Color> probes;
				for (size_t p = 0; p < c.probes.size(); ++p)
				{
					// The middle of the probe's band, far from its edges: probe 2 covers x = 200
					// to 299 and is read at (250, 20).
					probes.push_back(frame[Point{ int32(100 * p + 50), 20 }]);
				}
				return probes;
			}
		};

		/// What a SPIR-V module holds of interest here, read with SPIRV-Tools' grammar: the words of each id operand
		/// (results and types included), the Uniform variables and the GLSL.std.450 instructions called.
		struct ModuleIds
		{
			// Positions in the module's word array, counted from its first word, not the ids
			// themselves; ExchangeIds() rewrites the words found there.
			std::vector<size_t> idWords;

			// Result ids in module order. A constant buffer's variable is among them.
			std::vector<uint32> uniformVariables;

			// Instruction numbers within the GLSL.std.450 set, which are literals and not ids.
			// Being a set, it holds a repeated call once, so count() gives 0 or 1.
			std::set<uint32> glslCalls;

			// Stays false unless the parser went through the whole module; the lists may then be
			// filled in part, so test this before using them.
			bool parsed = false;
		};

		// Lets SPIRV-Tools walk the module and tell ids from literals, which the bare words do not
		// show: a 26 may be an id in one place and the number of Pow in another.
		[[nodiscard]] ModuleIds ReadIds(const std::vector<uint32>& words)
		{
			struct Reading
			{
				ModuleIds ids;

				// The first word of the instruction being parsed. A SPIR-V header takes five
				// words, so the first instruction starts at 5.
				size_t at = 5;
			};
			Reading reading;
			// Captures nothing, because the C interface takes a plain function pointer; its state
			// comes in through `data`.
			const auto each = [](void* data, const spv_parsed_instruction_t* parsed) -> spv_result_t {
				Reading& r = *static_cast<Reading*>(data);
				for (uint16 i = 0; i < parsed->num_operands; ++i)
				{
					const spv_parsed_operand_t& operand = parsed->operands[i];
					switch (operand.type)
					{
					// These five kinds are the operands that hold ids. Literals, such as an
					// extended instruction's number, fall to the default and are never listed, so
					// an exchange of ids leaves them as they are.
					case SPV_OPERAND_TYPE_ID:
					case SPV_OPERAND_TYPE_TYPE_ID:
					case SPV_OPERAND_TYPE_RESULT_ID:
					case SPV_OPERAND_TYPE_SCOPE_ID:
					case SPV_OPERAND_TYPE_MEMORY_SEMANTICS_ID:
						// The operand's offset counts from its own instruction; adding `at` makes
						// it a position in the whole module.
						r.ids.idWords.push_back(r.at + operand.offset);
						break;
					default:
						break;
					}
				}
				// OpVariable (59) of storage class Uniform (2); OpExtInst (12) of the GLSL.std.450 set.
				if (parsed->opcode == 59 && parsed->num_words >= 4 && parsed->words[3] == 2)
				{
					// An OpVariable's words are opcode, type, result and storage class, so
					// words[3] is the class; the length test comes before that read.
					r.ids.uniformVariables.push_back(parsed->result_id);
				}
				if (parsed->opcode == 12 && parsed->ext_inst_type == SPV_EXT_INST_TYPE_GLSL_STD_450)
				{
					// An OpExtInst's words are opcode, type, result, set and instruction, which
					// puts the number called at words[4].
					r.ids.glslCalls.insert(parsed->words[4]);
				}
				// Last, since the operands above are placed by this instruction's start. Leaving
				// it out would shift each later position and make ExchangeIds() rewrite the wrong
				// words.
				r.at += parsed->num_words;
				return SPV_SUCCESS;
			};
			spv_context context = spvContextCreate(SPV_ENV_UNIVERSAL_1_0);
			// The two null callbacks mean that neither the header nor a diagnostic is asked for;
			// only the result code is kept.
			reading.ids.parsed =
				(spvBinaryParse(context, &reading, words.data(), words.size(), nullptr, each, nullptr) == SPV_SUCCESS);
			spvContextDestroy(context);
			return reading.ids;
		}

		/// The module with the ids `a` and `b` exchanged wherever they stand as ids, the bound raised to hold both:
		/// the same program, its ids named otherwise.
		[[nodiscard]] std::vector<uint32> ExchangeIds(std::vector<uint32> words, const ModuleIds& ids, const uint32 a,
			const uint32 b)
		{
			// Both directions are decided from the word's old value in a single pass. Replacing a
			// by b first and then b by a would merge the two ids into one.
			for (const size_t at : ids.idWords)
			{
				words[at] = (words[at] == a) ? b : (words[at] == b) ? a : words[at];
			}
			// The header's fourth word is the bound, which has to be above each id in use. Giving
			// the buffer the number 75 in a module whose bound is 60 raises it to 76.
			words[3] = std::max({ words[3], a + 1, b + 1 });
			return words;
		}

		// Puts a shader in the folder, replacing a file of that name, and returns the path in the
		// form createPSFromFile() takes.
		[[nodiscard]] String WriteSource(const TempFolder& folder, const char* name, const std::string& bytes)
		{
			const std::filesystem::path path = std::filesystem::path{ folder.path() } / name;
			// The temporary stream closes at the end of this statement, so the file is complete
			// before its path is handed out. Binary mode keeps the line ends as written.
			std::ofstream{ path, std::ios::binary } << bytes;
			return TextCodec::DecodeUTF8(path.string());
		}
	}

	// In the case with matrices, s.p takes words 0 to 2 and `after` word 3. The rows of rm start
	// at 4 and 8, the three columns of cm at 12, 16 and 20, the elements of tail at 24 and 28, and
	// `end` shares the last register at 29. Probe 2 reads cm[1], the second row, from words 13, 17
	// and 21: 140, 150 and 160.
	TEST_F(D3D11ConstantBuffers, MembersReadTheWordsAtDirect3DsOffsets)
	{
		// Offsets in words, by Direct3D's rules: 16-byte registers, a member never straddles one, arrays, structures
		// and matrices start at one, and the next member may share their last.
		const Case cases[] = {
			{ "only a uint", R"(
				cbuffer C : register(b1) { uint u; };
				float3 Probe(uint p) { return float3(u & 0xFF, (u >> 8) & 0xFF, u >> 16) / 255.0; })",
				1, { { 0, 10u | (123u << 8) | (200u << 16) } }, { Color{ 10, 123, 200 } } },
			{ "only an int4, one component indexed at run time", R"(
				cbuffer C : register(b1) { int4 v; };
				float3 Probe(uint p)
				{
					return (p == 0 ? float3(v.x + 300, v.y, -v.z) : float3(v.w, v[p], 0)) / 255.0;
				})",
				1, { { 0, Iw(-290) }, { 1, Iw(40) }, { 2, Iw(-60) }, { 3, Iw(250) } },
				{ Color{ 10, 40, 60 }, Color{ 250, 40, 0 } } },
			{ "a uint and a float3 in one register", R"(
				cbuffer C : register(b1) { uint u; float3 k; };
				float3 Probe(uint p) { return p == 0 ? float3(u / 255.0, k.xy) : float3(k.z, k[p], 0); })",
				1, { { 0, Iw(77) }, { 1, Fw(20) }, { 2, Fw(40) }, { 3, Fw(60) } },
				{ Color{ 77, 20, 40 }, Color{ 60, 40, 0 } } },
			{ "a mix over three registers", R"(
				cbuffer C : register(b2) { float a; int2 b; float c; float3 d; uint e; float2 f; int g; bool h; };
				float3 Probe(uint p)
				{
					switch (p)
					{
					case 0: return float3(a, b / 255.0);
					case 1: return float3(c, d.xy);
					case 2: return float3(d.z, e / 255.0, f.x);
					default: return float3(f.y, g / 255.0, h ? 1 : 0);
					}
				})",
				2,
				{ { 0, Fw(11) }, { 1, Iw(22) }, { 2, Iw(33) }, { 3, Fw(44) }, { 4, Fw(55) }, { 5, Fw(66) }, { 6, Fw(77) },
					{ 7, Iw(88) }, { 8, Fw(99) }, { 9, Fw(110) }, { 10, Iw(121) }, { 11, Iw(1) } },
				{ Color{ 11, 22, 33 }, Color{ 44, 55, 66 }, Color{ 77, 88, 99 }, Color{ 110, 121, 255 } } },
			{ "an int array indexed at run time, and what shares its last register", R"(
				cbuffer C : register(b1) { int n[3]; uint after; int2 tail; float last; };
				float3 Probe(uint p)
				{
					return float3(n[p] / 255.0, after / 255.0, p == 0 ? tail.x / 255.0 : p == 1 ? tail.y / 255.0 : last);
				})",
				1, { { 0, Iw(5) }, { 4, Iw(15) }, { 8, Iw(25) }, { 9, Iw(35) }, { 10, Iw(45) }, { 11, Iw(55) }, { 12, Fw(65) } },
				{ Color{ 5, 35, 45 }, Color{ 15, 35, 55 }, Color{ 25, 35, 65 } } },
			{ "bools are words, any but 0 true", R"(
				cbuffer C : register(b1) { bool flag; bool2 pair; float3 color; bool last; };
				float3 Probe(uint p)
				{
					return p == 0 ? float3(flag ? 1 : 0, pair.x ? 1 : 0, pair.y ? 1 : 0)
								  : float3(color.xy, last ? color.z : 0);
				})",
				1, { { 0, Iw(1) }, { 1, Iw(0) }, { 2, Iw(7) }, { 4, Fw(10) }, { 5, Fw(20) }, { 6, Fw(30) }, { 7, Iw(2) } },
				{ Color{ 255, 0, 255 }, Color{ 10, 20, 30 } } },
			{ "floats after a structure, matrices of both layouts and an array, indexed at run time", R"(
				struct S { float3 p; };
				cbuffer C : register(b1) { S s; float after; row_major float2x3 rm; float2x3 cm; float tail[2]; float end; };
				float3 Probe(uint p)
				{
					switch (p)
					{
					case 0: return float3(s.p.xz, after);
					case 1: return rm[p];
					case 2: return cm[p - 1];
					default: return float3(tail[p - 3], tail[1], end);
					}
				})",
				1,
				{ { 0, Fw(10) }, { 1, Fw(20) }, { 2, Fw(30) }, { 3, Fw(40) }, { 4, Fw(50) }, { 5, Fw(60) }, { 6, Fw(70) },
					{ 8, Fw(80) }, { 9, Fw(90) }, { 10, Fw(100) }, { 12, Fw(110) }, { 16, Fw(120) }, { 20, Fw(130) },
					{ 13, Fw(140) }, { 17, Fw(150) }, { 21, Fw(160) }, { 24, Fw(170) }, { 28, Fw(180) }, { 29, Fw(190) } },
				{ Color{ 10, 30, 40 }, Color{ 80, 90, 100 }, Color{ 140, 150, 160 }, Color{ 170, 180, 190 } } },
			{ "floats only, where GLSL's rules agree", R"(
				cbuffer C : register(b1) { float4 tint; float2 a; float2 b; float3 c; float d; };
				float3 Probe(uint p) { return p == 0 ? tint.rgb : float3(a.x, b.y, c.z + d); })",
				1,
				{ { 0, Fw(1) }, { 1, Fw(2) }, { 2, Fw(3) }, { 4, Fw(4) }, { 7, Fw(5) }, { 10, Fw(6) }, { 11, Fw(7) } },
				{ Color{ 1, 2, 3 }, Color{ 4, 5, 13 } } },
			{ "packoffset", R"(
				cbuffer C : register(b1) { float2 x : packoffset(c1.z); uint y : packoffset(c0.y); float4 z : packoffset(c2); };
				float3 Probe(uint p) { return p == 0 ? float3(x, y / 255.0) : z.yzw; })",
				1, { { 6, Fw(31) }, { 7, Fw(32) }, { 1, Iw(33) }, { 9, Fw(34) }, { 10, Fw(35) }, { 11, Fw(36) } },
				{ Color{ 31, 32, 33 }, Color{ 34, 35, 36 } } },
			{ "$Globals at b0", R"(
				float g1; float3 g2; uint g3;
				float3 Probe(uint p) { return p == 0 ? float3(g1, g2.xy) : float3(g2.z, g3 / 255.0, 0); })",
				0, { { 0, Fw(41) }, { 1, Fw(42) }, { 2, Fw(43) }, { 3, Fw(44) }, { 4, Iw(45) } },
				{ Color{ 41, 42, 43 }, Color{ 44, 45, 0 } } },
		};
		// These run at the component's own target, compiled by the component from source.
		ExpectProbes(cases);
	}

	// In the double3 case, v takes words 0 to 3, w words 4 to 9 and f word 10. Word 11 stays
	// unused, because the double x cannot start at .w and goes to word 12, with y at 14.
	TEST_F(D3D11ConstantBuffers, DoublesReadTheirTwoWordsAtDirect3DsOffsets)
	{
		// Offsets in words: a double takes .xy or .zw, a double2 a register; a double3 or double4 starts at one and
		// runs on into the next, whose rest the next member may take; a matrix keeps its rows or columns of three or
		// four doubles in two registers each.
		const auto f = [](const uint32 at, const int32 n) {
			// One float as a list of one pair, the shape Words() joins with the pairs from Dw().
			return std::vector<std::pair<uint32, uint32>>{ { at, Fw(n) } };
		};
		// The last case adds 100 / 2^40 to 1.0. A double's high word holds only the top 20 bits of
		// the fraction, so this sum lies wholly in the low word: were that word lost, d - 1.0
		// would be 0 and the probe black instead of 100.
		const Case cases[] = {
			{ "a double after a float takes .zw, and one after a float in .x again", R"(
				cbuffer D : register(b1) { float a; double d; float b; double e; };
				float3 Probe(uint p) { return p == 0 ? float3(a, d, b) : float3(e, 0, 0); })",
				1, Words({ f(0, 11), Dw(2, 22), f(4, 33), Dw(6, 44) }), { Color{ 11, 22, 33 }, Color{ 44, 0, 0 } } },
			{ "a double2 fills a register, a double3 runs into the next and a float takes what it leaves", R"(
				cbuffer D : register(b1) { double2 v; double3 w; float f; double x; double y; };
				float3 Probe(uint p)
				{
					return p == 0 ? float3(v, w.x) : p == 1 ? float3(w.yz, f) : float3(x, y, 0);
				})",
				1, Words({ Dw(0, 10), Dw(2, 20), Dw(4, 30), Dw(6, 40), Dw(8, 50), f(10, 60), Dw(12, 70), Dw(14, 80) }),
				{ Color{ 10, 20, 30 }, Color{ 40, 50, 60 }, Color{ 70, 80, 0 } } },
			{ "a double3 after a float starts at the next register, and a double follows it in .zw", R"(
				cbuffer D : register(b2) { float a; double3 w; double b; };
				float3 Probe(uint p) { return p == 0 ? float3(a, w.xy) : float3(w.z, b, 0); })",
				2, Words({ f(0, 15), Dw(4, 25), Dw(6, 35), Dw(8, 45), Dw(10, 55) }),
				{ Color{ 15, 25, 35 }, Color{ 45, 55, 0 } } },
			{ "a double4 and an array of doubles, indexed at run time", R"(
				cbuffer D : register(b1) { double4 q; double s[3]; float t; };
				float3 Probe(uint p) { return float3(q[p], s[min(p, 2)], t); })",
				1, Words({ Dw(0, 1), Dw(2, 2), Dw(4, 3), Dw(6, 4), Dw(8, 5), Dw(12, 6), Dw(16, 7), f(18, 8) }),
				{ Color{ 1, 5, 8 }, Color{ 2, 6, 8 }, Color{ 3, 7, 8 }, Color{ 4, 7, 8 } } },
			{ "doubles in an array of structures, and a float and a double after it", R"(
				struct S { double d; float f; };
				cbuffer D : register(b1) { S s[2]; float g; double after; };
				float3 Probe(uint p) { return p < 2 ? float3(s[p].d, s[p].f, g) : float3(after, 0, 0); })",
				1, Words({ Dw(0, 91), f(2, 92), Dw(4, 93), f(6, 94), f(7, 95), Dw(8, 96) }),
				{ Color{ 91, 92, 95 }, Color{ 93, 94, 95 }, Color{ 96, 0, 0 } } },
			{ "matrices of doubles of both layouts, indexed at run time", R"(
				cbuffer D : register(b1) { double2x2 m; row_major double2x3 r; double tail; };
				float3 Probe(uint p)
				{
					switch (p)
					{
					case 0: return float3(m[0], m[1].x);
					case 1: return float3(m[1].y, r[0].xz);
					case 2: return float3(r[p - 1]);
					default: return float3(tail, m[p - 2][p - 3], r[0].y);
					}
				})",
				1,
				Words({ Dw(0, 100), Dw(2, 110), Dw(4, 120), Dw(6, 130), Dw(8, 140), Dw(10, 150), Dw(12, 160),
					Dw(16, 170), Dw(18, 180), Dw(20, 190), Dw(22, 200) }),
				{ Color{ 100, 120, 110 }, Color{ 130, 140, 160 }, Color{ 170, 180, 190 }, Color{ 200, 110, 150 } } },
			{ "packoffset", R"(
				cbuffer D : register(b1) { double d : packoffset(c1.z); double2 e : packoffset(c0); };
				float3 Probe(uint p) { return float3(d, e); })",
				1, Words({ Dw(6, 61), Dw(0, 62), Dw(2, 63) }), { Color{ 61, 62, 63 } } },
			{ "the low word counts", R"(
				cbuffer D : register(b1) { double d; };
				float3 Probe(uint p) { return float3(float((d - 1.0) * 1099511627776.0) / 255.0, 0, 0); })",
				1, { { 0, Lo(1.0 + 100.0 / 1099511627776.0) }, { 1, Hi(1.0 + 100.0 / 1099511627776.0) } },
				{ Color{ 100, 0, 0 } } },
		};
		ExpectProbes(cases, true);
	}

	// The second buffer steers both the place and the colour of a square, so the two pixels read
	// at the end tell whether integers and floats sharing registers each arrived with their own
	// type.
	TEST_F(D3D11ConstantBuffers, AVertexShaderReadsIntegersBesideFloats)
	{
		// b0 is declared for the transform the shader applies, but the test fills only b1. The
		// shift applies only if `enabled` reads as exactly 7.
		const char32* source = UR"(
			cbuffer VSConstants2D : register(b0) { float4 g_transform[2]; float4 g_colorMul; };
			cbuffer Shift : register(b1) { uint enabled; float3 tint; int2 pixels; };
			struct VSOutput { float4 position : SV_POSITION; float4 color : COLOR0; float2 uv : TEXCOORD0; };
			VSOutput VS(float2 position : POSITION, float2 uv : TEXCOORD0, float4 color : COLOR0)
			{
				const float2 p = position + (enabled == 7 ? float2(pixels) : 0);
				VSOutput output;
				output.position = float4(g_transform[0].zw + p.x * g_transform[0].xy + p.y * g_transform[1].xy,
					g_transform[1].zw);
				output.color = float4(tint, 1);
				output.uv = uv;
				return output;
			})";
		const VertexShader vs{ detail::AssetIDTag{}, Shaders().createVSFromSource(source, U"VS", {}) };
		// Fatal, as nothing below can be judged without the shader.
		ASSERT_NE(vs.id(), 0u) << failText();
		ConstantBuffer<Registers> shift;
		// Word 0 is `enabled` and words 1 to 3 are tint, which fills the register; pixels then
		// starts the next one at word 4.
		shift->words[0] = 7;
		shift->words[1] = Fw(60);
		shift->words[2] = Fw(120);
		shift->words[3] = Fw(180);
		shift->words[4] = Iw(100);
		shift->words[5] = Iw(50);
		IVelkorRenderer2D& r2d = *detail::EngineComponent<IVelkorRenderer2D>();
		r2d.setCustomVS(vs);
		// Slot 1 matches register(b1). Two registers cover the six words in use.
		Graphics2D::Internal::SetConstantBuffer(
			ShaderStage::Vertex, 1, shift.base(), reinterpret_cast<const Float4*>(&shift.read()), 2);
		RectF{ 0, 0, 40, 40 }.draw(ColorF{ 1.0 });
		// The custom shader is taken off again once the square is drawn, so that it does not stay
		// set on the renderer.
		r2d.setCustomVS(none);
		const Image frame = Engine().captureFrame();
		// The middle of the 40 x 40 square after its shift by (100, 50): 20 + 100 and 20 + 50.
		EXPECT_EQ((frame[Point{ 120, 70 }]), (Color{ 60, 120, 180 })) << "moved by the int2 after the float3";
		// The middle of the square had it not moved. Integer bits misread as floats would be tiny
		// numbers, leave the square here and fail this check.
		EXPECT_EQ((frame[Point{ 20, 20 }]), (Color{ 0, 0, 0 })) << "not where it was drawn";
		EXPECT_EQ(failText(), "");
	}

	// Each shader's result is worked out a second time in C++ doubles from the same constants and
	// compared with the pixels. The HLSL and its lambda have to be changed together.
	TEST_F(D3D11ConstantBuffers, MembersReadThroughIntrinsicsDrawTheirPixels)
	{
		// A Blinn-Phong light from its constant buffer, the normal from the vertex colour; and a power of a saturated
		// input to a member's exponent. The first two were refused: glslang numbered the buffer 26, the number of
		// GLSL.std.450's Pow, which the layer took for a use of the buffer.
		const auto saturate = [](const double x) { return std::clamp(x, 0.0, 1.0); };
		// This and the two lambdas after it do what the HLSL intrinsics of the same names do.
		const auto normalize = [](const std::array<double, 3> v) {
			const double length = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
			return std::array<double, 3>{ v[0] / length, v[1] / length, v[2] / length };
		};
		const auto dot = [](const std::array<double, 3> a, const std::array<double, 3> b) {
			return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
		};
		// Not of unit length (its square is 0.98), so the normalize() in the shader has an effect
		// on the result.
		const std::array<double, 3> lightDir{ 0.3, 0.5, 0.8 };
		const std::array<double, 3> lightColor{ 0.5, 0.4, 0.3 };
		const double ambient = 0.1;
		const double shininess = 16.0;
		// Follows blinnPhongSource step by step, with the vertex colour as the normal. For the
		// second colour diffuse is about 0.59 and specular almost 0, so red is 0.5 * (0.1 + 0.59),
		// about 0.35. For the first, specular is about 0.84 and all three channels clamp to 1.
		const auto blinnPhong = [&](const ColorF& c) {
			const std::array<double, 3> n = normalize({ c.r, c.g, c.b });
			const std::array<double, 3> l = normalize(lightDir);
			const std::array<double, 3> h = normalize({ l[0], l[1], l[2] + 1.0 });
			const double diffuse = saturate(dot(n, l));
			const double specular = std::pow(saturate(dot(n, h)), shininess);
			std::array<double, 3> rgb{};
			for (size_t i = 0; i < 3; ++i)
			{
				// The shader itself does not clamp the sum; the clamp here stands for what the
				// frame's 0 to 255 channels can hold.
				rgb[i] = saturate(lightColor[i] * (ambient + diffuse) + specular);
			}
			return rgb;
		};
		const double exponent = 2.5;
		// Also serves the shader that calls pow without saturate, since the red of both test
		// colours lies within 0 to 1. A red of 0.9 gives 0.9^2.5, about 0.768, or 196 of 255.
		const auto power = [&](const ColorF& c) {
			const double p = std::pow(saturate(c.r), exponent);
			return std::array<double, 3>{ p, p, p };
		};
		// One shader with its buffer's words and a function from the vertex colour to the expected
		// colour, in 0 to 1.
		struct Shader
		{
			const char* what;
			std::string source;
			std::vector<std::pair<uint32, uint32>> words;
			std::function<std::array<double, 3>(const ColorF&)> expected;
			/// 0: made by the component from source; else compiled with these flags and made from the bytecode.
			d3d11compiler::UINT flags = 0;
		};
		// The plain value's bits, unlike Fw(), which divides by 255 first.
		const auto f = [](const double x) { return std::bit_cast<uint32>(float(x)); };
		// `a` takes words 0 to 3, so c.y, the exponent, is word 5. The zeroes around it would show
		// a read from the wrong component.
		const std::string powerBuffer = "cbuffer C : register(b1) { float4 a; float4 c; };\n";
		const std::string blinnPhongSource = R"(
				cbuffer Light : register(b1) { float3 lightDir; float ambient; float3 lightColor; float shininess; };
				float4 PS(float4 pos : SV_Position, float4 color : COLOR, float2 uv : TEXCOORD) : SV_Target
				{
					float3 n = normalize(color.xyz);
					float3 l = normalize(lightDir);
					float3 h = normalize(l + float3(0, 0, 1));
					float diffuse = saturate(dot(n, l));
					float specular = pow(saturate(dot(n, h)), shininess);
					return float4(lightColor * (ambient + diffuse) + specular, color.a);
				})";
		// Each float3 is followed by a float that fills its register, so the eight words have no
		// gap.
		const std::vector<std::pair<uint32, uint32>> light = { { 0, f(lightDir[0]) }, { 1, f(lightDir[1]) },
			{ 2, f(lightDir[2]) }, { 3, f(ambient) }, { 4, f(lightColor[0]) }, { 5, f(lightColor[1]) },
			{ 6, f(lightColor[2]) }, { 7, f(shininess) } };
		// The method reads the member through its `this`, a pointer into the buffer, where no optimiser inlined it.
		const std::string methodSource = R"(
				struct Light { float3 color; float gain; float3 tinted() { return color * gain; } };
				cbuffer C : register(b1) { Light light; };
				float4 PS(float4 pos : SV_Position, float4 n : COLOR) : SV_Target
				{
					return float4(light.tinted() * n.rgb, 1);
				})";
		const std::vector<std::pair<uint32, uint32>> tint = { { 0, f(lightColor[0]) }, { 1, f(lightColor[1]) },
			{ 2, f(lightColor[2]) }, { 3, f(2.0) } };
		// The factor 2 is the gain put in word 3 above. The largest product, 0.5 * 2 * 0.9, stays
		// below 1, so no clamp is needed.
		const auto tinted = [&](const ColorF& c) {
			return std::array<double, 3>{ lightColor[0] * 2 * c.r, lightColor[1] * 2 * c.g, lightColor[2] * 2 * c.b };
		};
		// Not 0, so it also sends the shader down the path that compiles here and goes in as
		// bytecode.
		const d3d11compiler::UINT debug = d3d11compiler::D3DCOMPILE_DEBUG | d3d11compiler::D3DCOMPILE_SKIP_OPTIMIZATION;
		const Shader shaders[] = {
			{ "Blinn-Phong", blinnPhongSource, light, blinnPhong },
			{ "Blinn-Phong without the optimiser", blinnPhongSource, light, blinnPhong, debug },
			{ "a method of a structure in the buffer", methodSource, tint, tinted },
			{ "a method of a structure in the buffer, without the optimiser", methodSource, tint, tinted, debug },
			{ "pow of a saturated local, to a member",
				powerBuffer + "float4 PS(float4 pos : SV_Position, float4 n : COLOR) : SV_Target\n"
							  "{ float x = saturate(n.x); return float4(pow(x, c.y).xxx, 1); }",
				{ { 5, f(exponent) } }, power },
			{ "pow of saturate, to a member", powerBuffer + "float4 PS(float4 pos : SV_Position, float4 n : COLOR) : "
														"SV_Target { return float4(pow(saturate(n.x), c.y).xxx, 1); }",
				{ { 5, f(exponent) } }, power },
			{ "pow to a member", powerBuffer + "float4 PS(float4 pos : SV_Position, float4 n : COLOR) : SV_Target "
											 "{ return float4(pow(n.x, c.y).xxx, 1); }",
				{ { 5, f(exponent) } }, power },
		};
		const ColorF colours[] = { ColorF{ 0.2, 0.4, 0.9, 1.0 }, ColorF{ 0.9, 0.1, 0.3, 1.0 } };
		for (const Shader& shader : shaders)
		{
			log.clear();
			std::string errors;
			// Flags of 0 let the component compile the source, the others use Compile() at ps_4_0.
			// `errors` is filled only by the second.
			const PixelShaderID id = (shader.flags == 0)
				? Shaders().createPSFromSource(TextCodec::DecodeUTF8(shader.source), U"PS", {})
				: Shaders().createPSFromBytecode(Compile(shader.source, "ps_4_0", shader.flags, errors));
			const PixelShader ps{ detail::AssetIDTag{}, id };
			EXPECT_NE(ps.id(), 0u) << shader.what << "\n" << failText() << errors;
			if (ps.id() == 0)
			{
				// Gives up on this shader only; the rest of the table still runs.
				continue;
			}
			ConstantBuffer<Registers> buffer;
			for (const auto& [index, bits] : shader.words)
			{
				buffer->words[index] = bits;
			}
			{
				const ScopedCustomShader2D custom{ ps };
				// Two registers are enough: no shader in the table reads beyond word 7.
				Graphics2D::Internal::SetConstantBuffer(ShaderStage::Pixel, 1, buffer.base(),
					reinterpret_cast<const Float4*>(&buffer.read()), 2);
				for (size_t i = 0; i < std::size(colours); ++i)
				{
					// One rectangle of 100 pixels for each colour, side by side, so that a single
					// frame holds both results. The colour reaches the shader as its COLOR input.
					RectF{ 100.0 * i, 0, 100, 40 }.draw(colours[i]);
				}
			}
			const Image frame = Engine().captureFrame();
			for (size_t i = 0; i < std::size(colours); ++i)
			{
				const std::array<double, 3> rgb = shader.expected(colours[i]);
				const Color got = frame[Point{ int32(100 * i + 50), 20 }];
				const int32 channels[3] = { got.r, got.g, got.b };
				for (size_t k = 0; k < 3; ++k)
				{
					// One step of tolerance, as the shader computes in floats and the expectation
					// in doubles, and the two may round to neighbouring bytes.
					EXPECT_NEAR(channels[k], std::lround(rgb[k] * 255.0), 1) << shader.what << ", colour " << i
																			  << ", channel " << k;
				}
			}
			EXPECT_EQ(failText(), "") << shader.what;
		}
	}

	// The loop has two halves: a full compile through D3DCompile2 under two sets of flags, then
	// the front end and the packing alone, with the buffer's id exchanged for the instruction's
	// number.
	TEST_F(D3D11ConstantBuffers, EveryGLSLStd450CallOnAMemberCompiles)
	{
		// Each call the HLSL intrinsics make, on constant-buffer members; compiled as written, and once more with the
		// buffer's variable numbered as the call's instruction: a literal of the instruction is no use of the buffer.
		struct Call
		{
			const char* name;
			// The call's number in GLSL.std.450, used twice below: to check that the call is in
			// the module and as the new id of the buffer.
			uint32 instruction;
			// Stands after `return` in a function giving float4, hence the casts on integer
			// results; scalars such as length(v) widen by themselves.
			const char* expression;
			const char* target = "ps_4_0";
		};
		// Swizzles such as u.yzwx give the integer calls a second operand that differs from the
		// first.
		const Call calls[] = {
			{ "RoundEven", 2, "round(v)" },
			{ "Trunc", 3, "trunc(v)" },
			{ "FAbs", 4, "abs(v)" },
			{ "SAbs", 5, "(float4)abs(q)" },
			{ "FSign", 6, "sign(v)" },
			{ "SSign", 7, "(float4)sign(q)" },
			{ "Floor", 8, "floor(v)" },
			{ "Ceil", 9, "ceil(v)" },
			{ "Fract", 10, "frac(v)" },
			{ "Radians", 11, "radians(v)" },
			{ "Degrees", 12, "degrees(v)" },
			{ "Sin", 13, "sin(v)" },
			{ "Cos", 14, "cos(v)" },
			{ "Tan", 15, "tan(v)" },
			{ "Asin", 16, "asin(v)" },
			{ "Acos", 17, "acos(v)" },
			{ "Atan", 18, "atan(v)" },
			{ "Sinh", 19, "sinh(v)" },
			{ "Cosh", 20, "cosh(v)" },
			{ "Tanh", 21, "tanh(v)" },
			{ "Atan2", 25, "atan2(v, w)" },
			{ "Pow", 26, "pow(v, w)" },
			{ "Exp", 27, "exp(v)" },
			{ "Log", 28, "log(v)" },
			{ "Exp2", 29, "exp2(v)" },
			{ "Log2", 30, "log2(v)" },
			{ "Sqrt", 31, "sqrt(v)" },
			{ "InverseSqrt", 32, "rsqrt(v)" },
			{ "Determinant", 33, "determinant(m3)" },
			{ "Modf", 35, "modf(v, o)" },
			{ "FMin", 37, "min(v, w)" },
			{ "UMin", 38, "(float4)min(u, u.yzwx)" },
			{ "SMin", 39, "(float4)min(q, q.yzwx)" },
			{ "FMax", 40, "max(v, w)" },
			{ "UMax", 41, "(float4)max(u, u.yzwx)" },
			{ "SMax", 42, "(float4)max(q, q.yzwx)" },
			{ "FClamp", 43, "saturate(v)" },
			{ "UClamp", 44, "(float4)clamp(u, 1, 2)" },
			{ "SClamp", 45, "(float4)clamp(q, -1, 1)" },
			{ "FMix", 46, "lerp(v, w, 0.5)" },
			{ "Step", 48, "step(v, w)" },
			{ "SmoothStep", 49, "smoothstep(v, w, 0.5)" },
			{ "Fma", 50, "mad(v, w, v)" },
			{ "Ldexp", 53, "ldexp(v, w)" },
			{ "PackHalf2x16", 58, "(float4)f32tof16(v)", "ps_5_0" },
			{ "UnpackHalf2x16", 62, "f16tof32(u)", "ps_5_0" },
			{ "Length", 66, "length(v)" },
			{ "Distance", 67, "distance(v, w)" },
			{ "Cross", 68, "float4(cross(v.xyz, w.xyz), 1)" },
			{ "Normalize", 69, "normalize(v)" },
			{ "FaceForward", 70, "faceforward(v, w, v)" },
			{ "Reflect", 71, "reflect(v, w)" },
			{ "Refract", 72, "refract(v, w, 0.5)" },
			{ "FindILsb", 73, "(float4)firstbitlow(u)", "ps_5_0" },
			{ "FindSMsb", 74, "(float4)firstbithigh(q)", "ps_5_0" },
			{ "FindUMsb", 75, "(float4)firstbithigh(u)", "ps_5_0" },
		};
		for (const Call& call : calls)
		{
			// `o` is a local that modf can write its whole part to; the other expressions leave it
			// alone.
			const std::string source = std::string{ "cbuffer C : register(b1) { float4 v; float4 w; uint4 u; int4 q; "
													"float3x3 m3; };\nfloat4 PS(float4 c : COLOR) : SV_Target\n{\n"
													"\tfloat4 o = c;\n\treturn " }
				+ call.expression + ";\n}\n";
			// With the optimiser and without, because the two can leave the reads of the buffer in
			// different shapes for the packing to follow.
			for (const d3d11compiler::UINT flags : { d3d11compiler::UINT{ CShader_D3D11::CompileFlags },
					 d3d11compiler::UINT{ CShader_D3D11::CompileFlags | d3d11compiler::D3DCOMPILE_SKIP_OPTIMIZATION } })
			{
				d3d11compiler::ID3DBlob* code = nullptr;
				d3d11compiler::ID3DBlob* messages = nullptr;
				EXPECT_EQ(d3d11compiler::D3DCompile2(source.data(), source.size(), "shader.hlsl", nullptr, nullptr,
							  "PS", call.target, flags, 0, 0, nullptr, 0, &code, &messages),
					d3d11layer::S_OK)
					<< call.name << ", flags " << flags << "\n"
					<< (messages ? static_cast<const char*>(messages->GetBufferPointer()) : "");
				// Either pointer may be null. The release comes after the check above, which may
				// still print the messages.
				for (d3d11compiler::ID3DBlob* blob : { code, messages })
				{
					if (blob)
					{
						blob->Release();
					}
				}
			}
			d3d11compiler::FrontEndRequest request;
			request.source = source;
			request.sourceName = "shader.hlsl";
			request.entryPoint = "PS";
			request.profile = call.target;
			// The optimiser is off, so that the module keeps the call as the front end wrote it.
			request.optimize = false;
			const d3d11compiler::FrontEndResult front = d3d11compiler::CompileHLSLToSPIRV(request);
			ASSERT_TRUE(front.succeeded) << call.name << "\n" << front.messages;
			// The positions stay true for the copy that ExchangeIds() edits, because replacing ids
			// moves no word.
			const ModuleIds ids = ReadIds(front.spirv);
			ASSERT_TRUE(ids.parsed) << call.name;
			// One variable exactly, so that front() below is sure to be the buffer C.
			ASSERT_EQ(ids.uniformVariables.size(), 1u) << call.name;
			// Without this, an expression translated to some other instruction would pass while
			// never testing the clash of numbers it is listed for.
			EXPECT_EQ(ids.glslCalls.count(call.instruction), 1u) << call.name << " is what " << call.expression
																  << " calls";
			// An exchange, not a plain renaming, since another id may already have that number.
			// For Pow the buffer becomes %26, and whatever was %26 takes the buffer's old id.
			std::vector<uint32> renamed =
				ExchangeIds(front.spirv, ids, ids.uniformVariables.front(), call.instruction);
			// Packs the renamed copy, with the offsets the front end gave for this same source.
			EXPECT_EQ(d3d11compiler::PackConstantBuffers(renamed, front.packOffsets), "")
				<< call.name << " with the buffer as %" << call.instruction;
		}
	}

	// Checks the full text of each refusal, so a change of wording in the layer has to be made
	// here as well.
	TEST_F(D3D11ConstantBuffers, WhatTheLayerCannotExpressIsRefusedWithTheLimitNamed)
	{
		struct Refused
		{
			const char* what;
			const char* source;
			const char* reason;
		};
		// The second array is one register over the limit: 4096 registers of 16 bytes are the 64
		// KiB named in the message.
		const Refused cases[] = {
			{ "an array of constant buffers", "struct P { float4 c; };\nConstantBuffer<P> cbs[2] : register(b1);\n"
											  "float4 PS() : SV_Target { return cbs[1].c; }",
				"error: constant buffer 'cbs': arrays of constant buffers are beyond the layer" },
			{ "more than 4096 registers", "cbuffer Big : register(b1) { float4 a[4097]; };\n"
										  "float4 PS(uint i : TEXCOORD) : SV_Target { return a[i]; }",
				"error: constant buffer 'Big' is larger than the 4096 registers (64 KiB) Direct3D gives "
				"one" },
		};
		// Declared outside the loop, so the folder is there for both cases; the second source
		// replaces the first in the same file.
		const TempFolder folder;
		for (const Refused& c : cases)
		{
			log.clear();
			const String path = WriteSource(folder, "shader.hlsl", c.source);
			EXPECT_EQ(Shaders().createPSFromFile(path, U"PS", {}), 0u) << c.what;
			// The log must hold these two lines and no more: the compiler's message, which starts
			// with the file's path, then the component's own.
			EXPECT_EQ(failText(),
				"CShader_D3D11::compileHLSL(): D3DCompile2(): " + path.toUTF8() + ": " + c.reason
					+ "\nCShader_D3D11::compileHLSL(): D3DCompile2() failed\n")
				<< c.what;
		}
		// Doubles only on a Shader Model 5 target.
		std::string errors;
		// c0.y is word 1, so the double would take .y and .z. The empty bytecode shows the
		// refusal, and `errors` gets its reason.
		EXPECT_TRUE(CompileShaderModel5("cbuffer D : register(b1) { double d : packoffset(c0.y); };\n"
										"float4 PS() : SV_Target { return float4(d, 0, 0, 1); }",
			errors)
				.isEmpty());
		// The name at the front is the one Compile() passes as source name, so no path appears
		// here.
		EXPECT_EQ(errors, "shader.hlsl: error: constant buffer 'D': the packoffset of 'd' puts a double at .y or .w "
						  "(doubles take .xy or .zw)\n")
			<< "a double placed at .y";
	}
}

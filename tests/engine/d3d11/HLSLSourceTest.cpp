// HLSL that glslang's front end does not take as Direct3D does, through the layer's compiler on the Direct3D 11 back
// end: swizzles of several matrix elements read and written, with the elements' values read back as pixels, and the
// sources Direct3D refuses (a path without a return value, a vertex shader that needs a pixel) refused in the compile
// with their place, beside their valid neighbours.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include "D3D11Fixture.hpp"
#include "engine/image/Image.hpp"
#include "engine/render/2d/ScopedCustomShader2D.hpp"
#include "engine/render/d3d11compiler/D3DCompiler.hpp"
#include "engine/render/shader/PixelShader.hpp"
#include "engine/render/shader/ShaderSource.hpp"
#include "engine/render/shader/VertexShader.hpp"
#include "engine/geometry2d/RectF.hpp"
#include "engine/text/TextCodec.hpp"
#include "support/TempFolder.hpp"

namespace vlk::test
{
	namespace
	{
		/// D3DCompile2 with the shader component's flags: whether it compiled, and the messages.
		[[nodiscard]] std::pair<bool, std::string> CompileHLSLSource(
			const std::string& source, const bool vertex, const char* target = nullptr)
		{
			d3d11compiler::ID3DBlob* code = nullptr;
			d3d11compiler::ID3DBlob* errors = nullptr;
			const bool compiled = d3d11layer::SUCCEEDED(d3d11compiler::D3DCompile2(source.data(), source.size(),
				"shader.hlsl", nullptr, nullptr, vertex ? "VS" : "PS", target ? target : (vertex ? "vs_4_0" : "ps_4_0"),
				CShader_D3D11::CompileFlags, 0, 0, nullptr, 0, &code, &errors));
			const std::string messages = (errors ? static_cast<const char*>(errors->GetBufferPointer()) : "");
			for (d3d11compiler::ID3DBlob* blob : { code, errors })
			{
				if (blob)
				{
					blob->Release();
				}
			}
			return { compiled, messages };
		}

		using Element = std::pair<int, int>;

		/// A swizzle of a matrix's elements (row, column from 0) in Direct3D's two spellings.
		[[nodiscard]] std::string Spelled(const std::vector<Element>& elements, const bool zeroBased)
		{
			std::string text;
			for (const auto& [row, column] : elements)
			{
				text += zeroBased ? "_m" + std::to_string(row) + std::to_string(column)
								  : "_" + std::to_string(row + 1) + std::to_string(column + 1);
			}
			return text;
		}

		/// The value the test matrices hold at an element: a red channel of 16 per element index, exact in 8 bits.
		[[nodiscard]] int Held(const Element& at) { return (at.first * 4 + at.second) * 16; }

		/// The value the writes give the i-th element they name: between the held ones.
		[[nodiscard]] int Given(const size_t i) { return 8 + 16 * static_cast<int>(i); }

		class D3D11HLSLSource : public D3D11FrameTest
		{
		protected:
			D3D11HLSLSource() : D3D11FrameTest{ ColorF{ 0.0, 0.0, 0.0, 1.0 } } {}

			/// The red channels of the first `count` pixels of the top row, drawn by the pixel shader `source`.
			[[nodiscard]] std::vector<int> RedsOf(const std::string& source, const int count)
			{
				log.clear();
				const PixelShader ps{ detail::AssetIDTag{},
					Shaders().createPSFromSource(TextCodec::DecodeUTF8(source), U"PS", {}) };
				if (ps.id() == 0)
				{
					ADD_FAILURE() << source << "\n" << failText();
					return {};
				}
				{
					const ScopedCustomShader2D custom{ ps };
					RectF{ 0, 0, 20, 2 }.draw(ColorF{ 1.0, 1.0, 1.0, 1.0 });
				}
				const Image frame = Engine().captureFrame();
				std::vector<int> reds;
				for (int32 x = 0; x < count; ++x)
				{
					reds.push_back(frame[Point{ x, 0 }].r);
				}
				return reds;
			}
		};

		/// A pixel shader over an n×n matrix whose element (r, c) holds Held(r, c) / 255 (times the vertex colour's
		/// red, 1, so that nothing is known before the draw); `body` works on `m` and `v`, then pixel k shows
		/// `v[k]` (`showVector`) or the k-th element of `m` in row order.
		[[nodiscard]] std::string MatrixShader(const int n, const std::string& body, const bool showVector)
		{
			std::string type = "float" + std::to_string(n) + "x" + std::to_string(n);
			std::string values;
			for (int r = 0; r < n; ++r)
			{
				for (int c = 0; c < n; ++c)
				{
					values += (values.empty() ? "" : ", ") + std::to_string(Held({ r, c })) + ".0 / 255.0";
				}
			}
			const std::string n_ = std::to_string(n);
			return "float4 PS(float4 p : SV_Position, float4 colour : COLOR) : SV_Target\n{\n\t" + type + " m = " + type
				+ "(" + values + ") * colour.r;\n\tfloat4 v = 0;\n" + body + "\tint k = (int)p.x;\n\tfloat shown = "
				+ (showVector ? std::string{ "v[min(k, 3)]" }
							  : "m[min(k / " + n_ + ", " + n_ + " - 1)][k % " + n_ + "]")
				+ ";\n\treturn float4(shown, 0, 0, 1);\n}\n";
		}
	}

	TEST_F(D3D11HLSLSource, MatrixSwizzlesReadAndWriteTheElementsDirect3DNames)
	{
		struct Case
		{
			int n;
			std::vector<Element> elements;
		};
		// Across rows, along a row, down a column, backwards, the corners, four elements, repeated (read only).
		const Case cases[] = {
			{ 4, { { 0, 0 }, { 1, 1 }, { 2, 2 } } },
			{ 4, { { 0, 0 }, { 1, 1 }, { 2, 2 }, { 3, 3 } } },
			{ 4, { { 3, 0 }, { 3, 1 }, { 3, 2 } } },
			{ 4, { { 0, 3 }, { 1, 3 }, { 2, 3 } } },
			{ 4, { { 3, 3 }, { 0, 0 } } },
			{ 4, { { 2, 1 }, { 1, 2 }, { 0, 3 }, { 3, 0 } } },
			{ 4, { { 1, 0 }, { 1, 0 }, { 0, 1 } } },
			{ 3, { { 0, 0 }, { 1, 1 }, { 2, 2 } } },
			{ 3, { { 0, 2 }, { 2, 0 } } },
			{ 3, { { 1, 0 }, { 1, 2 }, { 0, 1 } } },
			{ 3, { { 2, 1 }, { 2, 1 } } },
			{ 2, { { 0, 0 }, { 1, 1 } } },
			{ 2, { { 0, 1 }, { 1, 0 } } },
			{ 2, { { 1, 1 }, { 1, 0 }, { 0, 1 }, { 0, 0 } } },
		};
		const char* components[] = { "", "x", "xy", "xyz", "xyzw" };
		for (const Case& c : cases)
		{
			const size_t count = c.elements.size();
			const bool repeats = std::set<Element>(c.elements.begin(), c.elements.end()).size() != count;
			for (const bool zeroBased : { false, true })
			{
				const std::string swizzle = Spelled(c.elements, zeroBased);
				const std::string what = std::to_string(c.n) + "x" + std::to_string(c.n) + " m." + swizzle;
				// Read into a vector, and as an operand (a vector swizzle of it reversed).
				{
					const std::vector<int> reds = RedsOf(
						MatrixShader(c.n, std::string{ "\tv." } + components[count] + " = m." + swizzle + ";\n", true),
						static_cast<int>(count));
					std::vector<int> expected;
					for (const Element& at : c.elements)
					{
						expected.push_back(Held(at));
					}
					EXPECT_EQ(reds, expected) << what << " read\n" << failText();
				}
				{
					std::string reversed = components[count];
					std::reverse(reversed.begin(), reversed.end());
					const std::vector<int> reds = RedsOf(MatrixShader(c.n,
						std::string{ "\tv." } + components[count] + " = 0.5 * (m." + swizzle + "." + reversed + " + m."
							+ swizzle + "." + reversed + ");\n",
						true), static_cast<int>(count));
					std::vector<int> expected;
					for (size_t i = count; i > 0; --i)
					{
						expected.push_back(Held(c.elements[i - 1]));
					}
					EXPECT_EQ(reds, expected) << what << " reversed in an expression\n" << failText();
				}
				if (repeats)
				{
					continue;
				}
				// Written: each named element takes its value, the others keep theirs.
				std::string given = "float" + std::to_string(count) + "(";
				for (size_t i = 0; i < count; ++i)
				{
					given += (i ? ", " : "") + std::to_string(Given(i)) + ".0 / 255.0";
				}
				given += ")";
				std::vector<int> expected;
				for (int k = 0; k < c.n * c.n; ++k)
				{
					const Element at{ k / c.n, k % c.n };
					const auto named = std::find(c.elements.begin(), c.elements.end(), at);
					expected.push_back(named == c.elements.end()
							? Held(at)
							: Given(static_cast<size_t>(named - c.elements.begin())));
				}
				EXPECT_EQ(RedsOf(MatrixShader(c.n, "\tm." + swizzle + " = " + given + ";\n", false), c.n * c.n),
					expected)
					<< what << " written\n" << failText();
				// With an operator: "+=" a vector, "*=" a scalar.
				std::vector<int> added = expected;
				std::vector<int> halved = expected;
				for (size_t i = 0; i < count; ++i)
				{
					const Element at = c.elements[i];
					const size_t k = static_cast<size_t>(at.first * c.n + at.second);
					added[k] = std::min(255, Held(at) + Given(i));
					halved[k] = Held(at) / 2;
				}
				EXPECT_EQ(RedsOf(MatrixShader(c.n, "\tm." + swizzle + " += " + given + ";\n", false), c.n * c.n), added)
					<< what << " += \n" << failText();
				EXPECT_EQ(RedsOf(MatrixShader(c.n, "\tm." + swizzle + " *= 0.5;\n", false), c.n * c.n), halved)
					<< what << " *= \n" << failText();
				// Through a vector swizzle of it: the elements in the other order.
				std::string reversed = components[count];
				std::reverse(reversed.begin(), reversed.end());
				std::vector<int> backwards = expected;
				for (size_t i = 0; i < count; ++i)
				{
					const Element at = c.elements[i];
					backwards[static_cast<size_t>(at.first * c.n + at.second)] = Given(count - 1 - i);
				}
				EXPECT_EQ(RedsOf(MatrixShader(c.n, "\tm." + swizzle + "." + reversed + " = " + given + ";\n", false),
							  c.n * c.n),
					backwards)
					<< what << "." << reversed << " written\n" << failText();
			}
		}
	}

	TEST_F(D3D11HLSLSource, AMatrixSwizzleOfAnExpressionIsEvaluatedOnceAndOneAMacroMakesReadsTheSame)
	{
		// A base with an effect: the counter goes up once for the swizzle, not once per element.
		const std::string body = "\tint calls = 0;\n\tv.xyz = (calls++ == 0 ? m : m * 0.5)._11_22_33;\n"
								 "\tv.w = calls * 16.0 / 255.0;\n";
		EXPECT_EQ(RedsOf(MatrixShader(3, body, true), 4),
			(std::vector<int>{ Held({ 0, 0 }), Held({ 1, 1 }), Held({ 2, 2 }), 16 }))
			<< failText();
		// The swizzle, the matrix or the operator written by macros.
		const std::string macros = "#define DIAGONAL(x) (x)._11_22_33\n#define CORNERS _m00_m22\n";
		EXPECT_EQ(RedsOf(macros + MatrixShader(3, "\tv.xyz = DIAGONAL(m);\n\tv.w = m.CORNERS.y;\n", true), 4),
			(std::vector<int>{ Held({ 0, 0 }), Held({ 1, 1 }), Held({ 2, 2 }), Held({ 2, 2 }) }))
			<< failText();
		std::vector<int> added;
		for (int k = 0; k < 9; ++k)
		{
			added.push_back(Held({ k / 3, k % 3 }) + ((k == 0) ? 8 : (k == 8) ? 24 : 0));
		}
		EXPECT_EQ(RedsOf(macros + MatrixShader(3, "\tm.CORNERS += float2(8, 24) / 255.0;\n", false), 9), added)
			<< failText();
		EXPECT_EQ(RedsOf(macros + MatrixShader(3, "\tm._33_11.yx += float2(8, 24) / 255.0;\n", false), 9), added)
			<< failText();
		// One that "#if" leaves out is none.
		EXPECT_EQ(RedsOf(macros
							 + MatrixShader(3,
								 "#if 0\n\tm._11_22 += 1;\n#endif\n\tm._11_33 += float2(8, 24) / 255.0;\n", false),
					  9),
			added)
			<< failText();
	}

	TEST_F(D3D11HLSLSource, AfterACompoundWriteOfAMatrixSwizzleTheLineKeepsItsColumns)
	{
		// The check's warning after it on the same line is placed where the source has it.
		const auto [compiled, messages] = CompileHLSLSource(
			MatrixShader(3, "\tm._11_22 += float2(1, 2); float2 t = v;\n\tv.xy = t;\n", false), false);
		EXPECT_FALSE(compiled);
		EXPECT_NE(messages.find("shader.hlsl(5,39): warning X3206: implicit truncation of vector type\n"),
			std::string::npos)
			<< messages;
	}

	TEST_F(D3D11HLSLSource, AMatrixSwizzleWrittenTwiceOrIncrementedIsRefusedWithItsPlace)
	{
		struct Case
		{
			const char* what;
			std::string statement;
			std::string line;
		};
		const Case cases[] = {
			{ "an element twice", "\tm._11_11 = float2(1, 2);\n",
				"shader.hlsl(5,11): error X3025: l-value specifies const object" },
			{ "an element twice, zero-based", "\tm._m01_m10_m01 = 1;\n",
				"shader.hlsl(5,17): error X3025: l-value specifies const object" },
			{ "an element twice through a swizzle of it", "\tm._11_22.xx = float2(1, 2);\n",
				"shader.hlsl(5,11): error X3025: l-value specifies const object" },
			{ "an element twice with an operator", "\tm._11_11 += float2(1, 2);\n",
				"shader.hlsl(5,11): error X3025: l-value specifies const object" },
			{ "a shift of floats", "\tm._11_22 <<= 1;\n",
				"shader.hlsl(5,11): error X3082: int or unsigned int type required" },
			{ "an increment", "\tm._11_22++;\n",
				"shader.hlsl(5,10): error: the layer writes a swizzle of several matrix elements only by assignment" },
		};
		for (const Case& c : cases)
		{
			const auto [compiled, messages] = CompileHLSLSource(MatrixShader(3, c.statement, false), false);
			EXPECT_FALSE(compiled) << c.what;
			EXPECT_NE(messages.find(c.line + "\n"), std::string::npos) << c.what << ": no \"" << c.line << "\" in\n"
																	 << messages;
		}
	}

	TEST_F(D3D11HLSLSource, WhatDirect3DRefusesIsRefusedInTheCompileWithItsPlace)
	{
		struct Case
		{
			const char* what;
			std::string source;
			bool vertex;
			/// The error line, or nothing where the source is valid.
			std::string line;
		};
		const std::string resources = "Texture2D t : register(t0);\nSamplerState s : register(s0);\n";
		const std::string vs = "float4 VS(float4 p : POSITION) : SV_Position\n{\n";
		const std::string ps = "float4 PS(float4 p : SV_Position, float2 uv : TEXCOORD) : SV_Target\n{\n";
		const std::string usePS = ps + "\treturn f(uv.x);\n}\n";
		const Case cases[] = {
			// Paths without a return value, and their neighbours.
			{ "a path without a return", "float4 f(float x)\n{\n\tif (x > 0.5)\n\t\treturn 1;\n}\n" + usePS, false,
				"shader.hlsl(2,1): error X3507: 'f': Not all control paths return a value" },
			{ "an else if without an else",
				"float4 f(float x)\n{\n\tif (x > 0.5)\n\t\treturn 1;\n\telse if (x < 0.25)\n\t\treturn 0;\n}\n" + usePS,
				false, "shader.hlsl(2,1): error X3507: 'f': Not all control paths return a value" },
			{ "a switch without a default",
				"float4 f(float x)\n{\n\tswitch ((int)x)\n\t{\n\tcase 0: return 1;\n\tcase 1: return 0.5;\n\t}\n}\n"
					+ usePS,
				false, "shader.hlsl(2,1): error X3507: 'f': Not all control paths return a value" },
			{ "a switch whose default breaks",
				"float4 f(float x)\n{\n\tswitch ((int)x)\n\t{\n\tcase 0: return 1;\n\tdefault: break;\n\t}\n}\n"
					+ usePS,
				false, "shader.hlsl(2,1): error X3507: 'f': Not all control paths return a value" },
			{ "a loop that can end", "float4 f(float x)\n{\n\tfor (int i = 0; i < 4; ++i)\n\t{\n\t\tif (x > i)\n"
									 "\t\t\treturn i;\n\t}\n}\n" + usePS,
				false, "shader.hlsl(2,1): error X3507: 'f': Not all control paths return a value" },
			{ "an endless loop left by a break",
				"float4 f(float x)\n{\n\twhile (true)\n\t{\n\t\tif (x > 4)\n\t\t\tbreak;\n\t\tif (x < 0)\n"
				"\t\t\treturn 0;\n\t\tx += 1;\n\t}\n}\n" + usePS,
				false, "shader.hlsl(2,1): error X3507: 'f': Not all control paths return a value" },
			{ "the entry function", ps + "\tif (uv.x > 0.5)\n\t\treturn 1;\n}\n", false,
				"shader.hlsl(2,1): error X3507: 'PS': Not all control paths return a value" },
			{ "every path returns", "float4 f(float x)\n{\n\tif (x > 0.5)\n\t\treturn 1;\n\telse\n\t\treturn 0;\n}\n"
					+ usePS,
				false, "" },
			{ "a return after the if", "float4 f(float x)\n{\n\tif (x > 0.5)\n\t\treturn 1;\n\treturn 0;\n}\n" + usePS,
				false, "" },
			{ "an endless loop", "float4 f(float x)\n{\n\t[loop] for (;;)\n\t{\n\t\tif (x > 4)\n\t\t\treturn x;\n"
								 "\t\tx += 1;\n\t}\n}\n" + usePS,
				false, "" },
			{ "while (true)", "float4 f(float x)\n{\n\twhile (true)\n\t{\n\t\tx += 1;\n\t\tif (x > 4)\n"
							  "\t\t\treturn x;\n\t}\n}\n" + usePS,
				false, "" },
			{ "a switch with a default, each returning",
				"float4 f(float x)\n{\n\tswitch ((int)x)\n\t{\n\tcase 0: return 1;\n\tcase 1:\n\tcase 2: return 0.5;\n"
				"\tdefault: return 0;\n\t}\n}\n" + usePS,
				false, "" },
			{ "a case falling into the default",
				"float4 f(float x)\n{\n\tswitch ((int)x)\n\t{\n\tcase 0: x = 2;\n\tdefault: return x;\n\t}\n}\n"
					+ usePS,
				false, "" },
			{ "a do-while whose body returns", "float4 f(float x)\n{\n\tdo\n\t{\n\t\treturn x;\n\t} while (x > 0);\n}\n"
					+ usePS,
				false, "" },
			{ "discard on the other path", ps + "\tif (uv.x > 0.5)\n\t\treturn 1;\n\tdiscard;\n}\n", false, "" },
			{ "a void function without a return", "void g(inout float x)\n{\n\tif (x > 0.5)\n\t\tx = 1;\n}\n" + ps
					+ "\tfloat x = uv.x;\n\tg(x);\n\treturn x;\n}\n",
				false, "" },
			// What a vertex shader cannot do, and what it can.
			{ "Sample in a vertex shader", resources + vs + "\treturn p + t.Sample(s, p.xy);\n}\n", true,
				"shader.hlsl(5,15): error X4532: cannot map expression to vs_4_0 instruction set" },
			{ "SampleBias in a vertex shader", resources + vs + "\treturn p + t.SampleBias(s, p.xy, 1);\n}\n", true,
				"shader.hlsl(5,15): error X4532: cannot map expression to vs_4_0 instruction set" },
			{ "Sample in a function the vertex shader calls",
				resources + "float4 read(float2 uv)\n{\n\treturn t.Sample(s, uv);\n}\n" + vs
					+ "\treturn p + read(p.xy);\n}\n",
				true, "shader.hlsl(5,11): error X4532: cannot map expression to vs_4_0 instruction set" },
			{ "ddx in a vertex shader", vs + "\treturn p + ddx(p);\n}\n", true,
				"shader.hlsl(3,17): error X4532: cannot map expression to vs_4_0 instruction set" },
			{ "discard in a vertex shader", vs + "\tif (p.x > 0)\n\t\tdiscard;\n\treturn p;\n}\n", true,
				"shader.hlsl(4,10): error X4532: cannot map expression to vs_4_0 instruction set" },
			{ "clip in a vertex shader on 5.0", vs + "\tclip(p.x);\n\treturn p;\n}\n", true,
				"shader.hlsl(3,2): error X4532: cannot map expression to vs_5_0 instruction set" },
			{ "SampleLevel in a vertex shader", resources + vs + "\treturn p + t.SampleLevel(s, p.xy, 0);\n}\n", true,
				"" },
			{ "SampleGrad and Load in a vertex shader",
				resources + "Texture2D l : register(t1);\n" + vs
					+ "\treturn p + t.SampleGrad(s, p.xy, p.xy, p.xy) + l.Load(int3(0, 0, 0));\n}\n",
				true, "" },
			{ "Sample in a pixel function beside the vertex shader",
				resources + "float4 PSide(float2 uv : TEXCOORD) : SV_Target\n{\n\treturn t.Sample(s, uv);\n}\n" + vs
					+ "\treturn p;\n}\n",
				true, "" },
			{ "Sample in a pixel shader", resources + ps + "\treturn t.Sample(s, uv) + ddx(uv.x);\n}\n", false, "" },
			{ "discard in a pixel shader", ps + "\tif (uv.x > 0.5)\n\t\tdiscard;\n\treturn 1;\n}\n", false, "" },
		};
		const TempFolder folder;
		for (const Case& c : cases)
		{
			const bool valid = c.line.empty();
			const bool model5 = std::string_view{ c.what }.ends_with("5.0");
			const auto [compiled, messages] =
				CompileHLSLSource(c.source, c.vertex, model5 ? "vs_5_0" : nullptr);
			EXPECT_EQ(compiled, valid) << c.what << "\n" << messages;
			if (valid)
			{
				EXPECT_EQ(messages, "") << c.what;
			}
			else
			{
				EXPECT_EQ(messages.rfind(c.line + "\n", 0), 0u) << c.what << ": not \"" << c.line << "\" first in\n"
															   << messages;
			}
			if (model5)
			{
				continue;
			}
			// The front door: the shader is made, or refused with the same line before any shader is made.
			log.clear();
			const std::filesystem::path path = std::filesystem::path{ folder.path() } / "shader.hlsl";
			std::ofstream{ path, std::ios::binary | std::ios::trunc } << c.source;
			const String file = TextCodec::DecodeUTF8(path.string());
			const uint64 id = c.vertex ? VertexShader{ HLSL{ file } }.id() : PixelShader{ HLSL{ file } }.id();
			EXPECT_EQ(id != 0, valid) << c.what << "\n" << failText();
			if (!valid)
			{
				const std::string line = (std::filesystem::path{ folder.path() } / c.line).string();
				EXPECT_NE(failText().find(line), std::string::npos) << c.what << ": no \"" << line << "\" in\n"
																	<< failText();
				EXPECT_EQ(failText().find("link"), std::string::npos) << c.what << "\n" << failText();
			}
		}
	}
}

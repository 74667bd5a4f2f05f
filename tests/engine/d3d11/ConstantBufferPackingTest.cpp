// Constant buffers of user HLSL at Direct3D's packing: integers alone, integers sharing a register with floats, arrays,
// structures and matrices whose last register is shared, packoffset, $Globals and a vertex shader's buffer, each
// read back as pixels against the words written from C++; and what the layer refuses, with the reason.
#include <bit>
#include <filesystem>
#include <fstream>
#include "D3D11Fixture.hpp"
#include "engine/geometry2d/RectF.hpp"
#include "engine/image/Image.hpp"
#include "engine/render/2d/Graphics2D.hpp"
#include "engine/render/2d/IVelkorRenderer2D.hpp"
#include "engine/render/2d/ScopedCustomShader2D.hpp"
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
			uint32 words[64] = {};
		};

		/// A value's bits where a byte `n` is meant to come back: floats as n / 255, integers as they are.
		[[nodiscard]] uint32 Fw(const int32 n) { return std::bit_cast<uint32>(float(n) / 255.0f); }

		[[nodiscard]] uint32 Iw(const int32 n) { return static_cast<uint32>(n); }

		struct Case
		{
			const char* what;

			/// The buffer and `float3 Probe(uint p)`, the colour of probe p: the pixels from x = 100p to 100p + 99.
			const char* source;

			uint32 slot;

			std::vector<std::pair<uint32, uint32>> words;

			std::vector<Color> probes;
		};

		class D3D11ConstantBuffers : public D3D11EngineTest
		{
		protected:
			void SetUp() override
			{
				D3D11EngineTest::SetUp();
				Engine().renderer().SetBackground(ColorF{ 0.0, 0.0, 0.0, 1.0 });
				Engine().renderer().beginFrame();
			}

			void TearDown() override
			{
				Engine().renderer().SetBackground(Scene::DefaultBackgroundColor);
				Engine().endFrame();
				D3D11EngineTest::TearDown();
			}

			[[nodiscard]] static CShader_D3D11& Shaders() { return Engine().shader(); }

			[[nodiscard]] std::string failText() const
			{
				std::string text;
				for (const LogCapture::Line& line : log.lines())
				{
					if (line.severity == LogSeverity::Fail)
					{
						text += line.text.toUTF8() + "\n";
					}
				}
				return text;
			}

			/// The probes' colours drawn by the case's pixel shader with its words in its slot.
			[[nodiscard]] std::vector<Color> draw(const Case& c)
			{
				const std::string source = std::string{ c.source } + R"(
					float4 PS(float4 pos : SV_Position, float4 color : COLOR, float2 uv : TEXCOORD) : SV_Target
					{
						return float4(Probe(uint(pos.x) / 100), 1);
					})";
				const PixelShader ps{ detail::AssetIDTag{},
					Shaders().createPSFromSource(TextCodec::DecodeUTF8(source), U"PS", {}) };
				EXPECT_NE(ps.id(), 0u) << c.what << "\n" << failText();
				if (ps.id() == 0)
				{
					return {};
				}
				ConstantBuffer<Registers> buffer;
				for (const auto& [index, bits] : c.words)
				{
					buffer->words[index] = bits;
				}
				{
					const ScopedCustomShader2D custom{ ps };
					Graphics2D::Internal::SetConstantBuffer(ShaderStage::Pixel, c.slot, buffer.base(),
						reinterpret_cast<const Float4*>(&buffer.read()), 16);
					RectF{ 0, 0, 100.0 * c.probes.size(), 40 }.draw(ColorF{ 1.0 });
				}
				const Image frame = Engine().captureFrame();
				std::vector<Color> probes;
				for (size_t p = 0; p < c.probes.size(); ++p)
				{
					probes.push_back(frame[Point{ int32(100 * p + 50), 20 }]);
				}
				return probes;
			}
		};

		[[nodiscard]] String WriteSource(const TempFolder& folder, const char* name, const std::string& bytes)
		{
			const std::filesystem::path path = std::filesystem::path{ folder.path() } / name;
			std::ofstream{ path, std::ios::binary } << bytes;
			return TextCodec::DecodeUTF8(path.string());
		}
	}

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
		for (const Case& c : cases)
		{
			log.clear();
			const std::vector<Color> probes = draw(c);
			EXPECT_EQ(probes, c.probes) << c.what;
			EXPECT_EQ(failText(), "") << c.what;
		}
	}

	TEST_F(D3D11ConstantBuffers, AVertexShaderReadsIntegersBesideFloats)
	{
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
		ASSERT_NE(vs.id(), 0u) << failText();
		ConstantBuffer<Registers> shift;
		shift->words[0] = 7;
		shift->words[1] = Fw(60);
		shift->words[2] = Fw(120);
		shift->words[3] = Fw(180);
		shift->words[4] = Iw(100);
		shift->words[5] = Iw(50);
		IVelkorRenderer2D& r2d = *detail::EngineComponent<IVelkorRenderer2D>();
		r2d.setCustomVS(vs);
		Graphics2D::Internal::SetConstantBuffer(
			ShaderStage::Vertex, 1, shift.base(), reinterpret_cast<const Float4*>(&shift.read()), 2);
		RectF{ 0, 0, 40, 40 }.draw(ColorF{ 1.0 });
		r2d.setCustomVS(none);
		const Image frame = Engine().captureFrame();
		EXPECT_EQ((frame[Point{ 120, 70 }]), (Color{ 60, 120, 180 })) << "moved by the int2 after the float3";
		EXPECT_EQ((frame[Point{ 20, 20 }]), (Color{ 0, 0, 0 })) << "not where it was drawn";
		EXPECT_EQ(failText(), "");
	}

	TEST_F(D3D11ConstantBuffers, WhatTheLayerCannotExpressIsRefusedWithTheLimitNamed)
	{
		struct Refused
		{
			const char* what;
			const char* source;
			const char* reason;
		};
		const Refused cases[] = {
			{ "a double", "cbuffer D : register(b1) { float a; double d; };\n"
						  "float4 PS() : SV_Target { return float4(a, d, 0, 1); }",
				"error: constant buffer 'D': 64-bit values are beyond the layer (it places 32-bit ones "
				"only)" },
			{ "an array of constant buffers", "struct P { float4 c; };\nConstantBuffer<P> cbs[2] : register(b1);\n"
											  "float4 PS() : SV_Target { return cbs[1].c; }",
				"error: constant buffer 'cbs': arrays of constant buffers are beyond the layer" },
			{ "more than 4096 registers", "cbuffer Big : register(b1) { float4 a[4097]; };\n"
										  "float4 PS(uint i : TEXCOORD) : SV_Target { return a[i]; }",
				"error: constant buffer 'Big' is larger than the 4096 registers (64 KiB) Direct3D gives "
				"one" },
		};
		const TempFolder folder;
		for (const Refused& c : cases)
		{
			log.clear();
			const String path = WriteSource(folder, "shader.hlsl", c.source);
			EXPECT_EQ(Shaders().createPSFromFile(path, U"PS", {}), 0u) << c.what;
			EXPECT_EQ(failText(),
				"CShader_D3D11::compileHLSL(): D3DCompile2(): " + path.toUTF8() + ": " + c.reason
					+ "\nCShader_D3D11::compileHLSL(): D3DCompile2() failed\n")
				<< c.what;
		}
	}
}

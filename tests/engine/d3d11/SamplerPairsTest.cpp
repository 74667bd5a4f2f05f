// Textures and samplers paired freely, as Direct3D binds them in separate slots: a shader that samples a texture with
// another slot's sampler, one sampler for two textures, one texture with two samplers, or a texture both sampled and
// read without a sampler draws the picture that each texture sampled with its own slot's sampler draws.
#include <filesystem>
#include <fstream>
#include <iterator>
#include "D3D11Fixture.hpp"
#include "engine/image/Image.hpp"
#include "engine/render/2d/Graphics2D.hpp"
#include "engine/render/2d/IVelkorRenderer2D.hpp"
#include "engine/render/2d/ScopedCustomShader2D.hpp"
#include "engine/render/d3d11compiler/D3DCompiler.hpp"
#include "engine/render/d3d11layer/ShaderContainer.hpp"
#include "engine/render/texture/Texture.hpp"
#include "engine/render/texture/TextureRegion.hpp"
#include "engine/geometry2d/RectF.hpp"
#include "engine/text/TextCodec.hpp"

namespace vlk::test
{
	namespace
	{
		/// The 2D pixel program's inputs, with the two textures and samplers the cases pair.
		constexpr const char* PixelResources = "Texture2D a : register(t0); Texture2D b : register(t1);\n"
											   "SamplerState s0 : register(s0); SamplerState s1 : register(s1);\n";

		constexpr const char* PixelEntry =
			"float4 PS(float4 pos : SV_Position, float4 color : COLOR, float2 uv : TEXCOORD) : SV_Target\n";

		const std::string PixelHead = std::string{ PixelResources } + PixelEntry;

		/// A function that samples the texture and sampler it is given.
		constexpr const char* SampleFunction =
			"float4 Fetch(Texture2D t, SamplerState s, float2 p) { return t.Sample(s, p); }\n";

		/// 4 × 4 texels far apart, so that a point and a linear sampler give other pictures when magnified.
		[[nodiscard]] Image Checker(const int32 seed)
		{
			Image image{ 4, 4 };
			for (int32 y = 0; y < 4; ++y)
			{
				for (int32 x = 0; x < 4; ++x)
				{
					image[Point{ x, y }] = Color{ uint8((x * 80 + seed * 50) & 255), uint8(((y + seed) % 4) * 80),
						uint8(((x * y + seed) % 4) * 60), 255 };
				}
			}
			return image;
		}

		/// A pixel's channels, each within `tolerance` of the other's.
		[[nodiscard]] bool Near(const Color& a, const Color& b, const int tolerance)
		{
			return std::abs(int(a.r) - int(b.r)) <= tolerance && std::abs(int(a.g) - int(b.g)) <= tolerance
				&& std::abs(int(a.b) - int(b.b)) <= tolerance && std::abs(int(a.a) - int(b.a)) <= tolerance;
		}

		class D3D11SamplerPairs : public D3D11FrameTest
		{
		protected:
			D3D11SamplerPairs() : D3D11FrameTest{ ColorF{ 0.0, 0.0, 0.0, 1.0 } } {}

			void SetUp() override
			{
				D3D11FrameTest::SetUp();
				for (uint32 slot = 0; slot < 8; ++slot)
				{
					m_samplers[0][slot] = Graphics2D::Internal::GetSamplerState(ShaderStage::Vertex, slot);
					m_samplers[1][slot] = Graphics2D::Internal::GetSamplerState(ShaderStage::Pixel, slot);
				}
			}

			void TearDown() override
			{
				IVelkorRenderer2D& r2d = *detail::EngineComponent<IVelkorRenderer2D>();
				for (uint32 slot = 0; slot < 8; ++slot)
				{
					r2d.setPSTexture(slot, none);
					r2d.setVSTexture(slot, none);
					Graphics2D::Internal::SetSamplerState(ShaderStage::Vertex, slot, m_samplers[0][slot]);
					Graphics2D::Internal::SetSamplerState(ShaderStage::Pixel, slot, m_samplers[1][slot]);
				}
				r2d.setCustomVS(none);
				D3D11FrameTest::TearDown();
			}

			[[nodiscard]] PixelShader pixelShader(const std::string& source) const
			{
				return PixelShader{ detail::AssetIDTag{},
					Shaders().createPSFromSource(TextCodec::DecodeUTF8(source), U"PS", {}) };
			}

			[[nodiscard]] VertexShader vertexShader(const std::string& source) const
			{
				return VertexShader{ detail::AssetIDTag{},
					Shaders().createVSFromSource(TextCodec::DecodeUTF8(source), U"VS", {}) };
			}

			/// The frame of `draw` with pixel textures t0 `first` and t1 `second` and pixel samplers s0 and s1, under
			/// the pixel shader `ps` (and the vertex shader `vs` where there is one, with the same textures and
			/// samplers in its stage).
			[[nodiscard]] static Image Frame(const PixelShader& ps, const Texture& first, const Texture& second,
				const SamplerState& sampler0, const SamplerState& sampler1, const Optional<VertexShader>& vs = none)
			{
				IVelkorRenderer2D& r2d = *detail::EngineComponent<IVelkorRenderer2D>();
				const ShaderStage stage = (vs ? ShaderStage::Vertex : ShaderStage::Pixel);
				Graphics2D::Internal::SetSamplerState(stage, 0, sampler0);
				Graphics2D::Internal::SetSamplerState(stage, 1, sampler1);
				if (vs)
				{
					r2d.setVSTexture(0, first);
					r2d.setVSTexture(1, second);
					r2d.setCustomVS(*vs);
				}
				r2d.setPSTexture(1, second);
				{
					const ScopedCustomShader2D custom{ ps };
					// The texture draw puts `first` in pixel slot 0; a vertex shader samples at its corners' UVs.
					first.resized(vs ? 400 : 160).draw(100, 60);
				}
				r2d.setCustomVS(none);
				return Engine().captureFrame();
			}

			[[nodiscard]] static size_t Differing(const Image& a, const Image& b)
			{
				EXPECT_EQ(a.size(), b.size());
				size_t count = 0;
				for (int32 y = 0; y < std::min(a.height(), b.height()); ++y)
				{
					for (int32 x = 0; x < std::min(a.width(), b.width()); ++x)
					{
						count += (a[Point{ x, y }] != b[Point{ x, y }]) ? 1 : 0;
					}
				}
				return count;
			}

		private:
			std::array<std::array<SamplerState, 8>, 2> m_samplers{};
		};

		[[nodiscard]] std::string Text(const Color& c)
		{
			return "(" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) + ", "
				+ std::to_string(c.a) + ")";
		}
	}

	TEST_F(D3D11SamplerPairs, EachFormDrawsThePictureOfEachTexturesOwnSampler)
	{
		const Texture first{ Checker(0) };
		const Texture second{ Checker(1) };
		const SamplerState& point = SamplerState::ClampNearest;
		const SamplerState& linear = SamplerState::ClampLinear;
		struct Case
		{
			const char* what;
			/// The form, drawn with `samplers`.
			std::string paired;
			std::array<SamplerState, 2> samplers;
			/// The same picture, each texture sampled with its own slot's sampler (slot 1 holding the first texture
			/// where the form reads one texture twice), drawn with `ownSamplers`.
			std::string own;
			std::array<SamplerState, 2> ownSamplers;
			bool sameTextureTwice;
			/// Declared before the entry point of both.
			const char* functions = "";
		};
		const Case cases[] = {
			{ "two textures, a point and a linear sampler crossed over",
				"{ return float4(a.Sample(s1, uv).rg, b.Sample(s0, uv).g, 1); }", { point, linear },
				"{ return float4(a.Sample(s0, uv).rg, b.Sample(s1, uv).g, 1); }", { linear, point }, false },
			{ "one sampler for two textures", "{ return float4((a.Sample(s0, uv) * b.Sample(s0, uv)).rgb, 1); }",
				{ linear, point }, "{ return float4((a.Sample(s0, uv) * b.Sample(s1, uv)).rgb, 1); }",
				{ linear, linear }, false },
			{ "one texture sampled with two samplers", "{ return float4(a.Sample(s0, uv).rg, a.Sample(s1, uv).b, 1); }",
				{ point, linear }, "{ return float4(a.Sample(s0, uv).rg, b.Sample(s1, uv).b, 1); }", { point, linear },
				true },
			{ "a texture loaded and sampled",
				"{ return float4((a.Sample(s0, uv) * 0.5 + a.Load(int3(1, 2, 0)) * 0.5).rgb, 1); }", { linear, point },
				"{ return float4((a.Sample(s0, uv) * 0.5 + b.Load(int3(1, 2, 0)) * 0.5).rgb, 1); }", { linear, point },
				true },
			{ "GetDimensions driving the sample position",
				"{ uint w, h; a.GetDimensions(w, h); return float4(a.Sample(s0, uv * 0.5 + 1.0 / float2(w, h)).rgb, 1); }",
				{ linear, point },
				"{ uint w, h; b.GetDimensions(w, h); return float4(a.Sample(s0, uv * 0.5 + 1.0 / float2(w, h)).rgb, 1); }",
				{ linear, point }, true },
			{ "a function given each texture with the other's sampler",
				"{ return float4(Fetch(a, s1, uv).rg, Fetch(b, s0, uv).g, 1); }", { point, linear },
				"{ return float4(Fetch(a, s0, uv).rg, Fetch(b, s1, uv).g, 1); }", { linear, point }, false,
				SampleFunction },
		};
		for (const Case& c : cases)
		{
			log.clear();
			const PixelShader paired = pixelShader(PixelResources + std::string{ c.functions } + PixelEntry + c.paired);
			const PixelShader own = pixelShader(PixelResources + std::string{ c.functions } + PixelEntry + c.own);
			ASSERT_NE(own.id(), 0u) << c.what << "\n" << failText();
			if (paired.id() == 0)
			{
				ADD_FAILURE() << c.what << ": not compiled\n" << failText();
				continue;
			}
			const Texture& other = (c.sameTextureTwice ? first : second);
			const Image expected = Frame(own, first, other, c.ownSamplers[0], c.ownSamplers[1]);
			const Image actual = Frame(paired, first, other, c.samplers[0], c.samplers[1]);
			EXPECT_EQ(Differing(expected, actual), 0u) << c.what;
			// The samplers make the picture: the form drawn with the other pair of samplers is another one.
			const Image swapped = Frame(paired, first, other, c.samplers[1], c.samplers[0]);
			EXPECT_GT(Differing(expected, swapped), 1000u) << c.what;
			EXPECT_EQ(failText(), "") << c.what;
		}
	}

	TEST_F(D3D11SamplerPairs, GetDimensionsBesideASampleGivesTheTexturesSize)
	{
		// An 8 × 4 texture whose texel (5, 1) is the only red one: sampled with a point sampler at that texel's
		// centre, found from the texture's own size.
		Image image{ 8, 4, Color{ 0, 0, 255, 255 } };
		image[Point{ 5, 1 }] = Color{ 255, 0, 0, 255 };
		const Texture texture{ image };
		const PixelShader ps = pixelShader(PixelHead
			+ "{ uint w, h; a.GetDimensions(w, h); return a.Sample(s0, (float2(5, 1) + 0.5) / float2(w, h)); }");
		ASSERT_NE(ps.id(), 0u) << failText();
		const Image frame = Frame(ps, texture, texture, SamplerState::ClampNearest, SamplerState::ClampNearest);
		EXPECT_EQ((frame[Point{ 180, 100 }]), (Color{ 255, 0, 0, 255 })) << "drawn at 100, 60, 160 × 80";
		EXPECT_EQ((frame[Point{ 20, 20 }]), (Color{ 0, 0, 0, 255 })) << "the background";
	}

	TEST_F(D3D11SamplerPairs, AVertexShaderSamplesATextureWithAnotherSlotsSampler)
	{
		// The vertex stage's units lie above the pixel stage's: the sprite program, its colour sampled at the
		// corner's UV from t0 with s1 and from t1 with s0.
		const std::string vertexHead = R"(
			cbuffer VSConstants2D : register(b0) { float4 g_transform[2]; float4 g_colorMul; };
			Texture2D a : register(t0); Texture2D b : register(t1);
			SamplerState s0 : register(s0); SamplerState s1 : register(s1);
			struct VSInput { float2 position : POSITION; float2 uv : TEXCOORD0; float4 color : COLOR0; };
			struct VSOutput { float4 position : SV_POSITION; float4 color : COLOR0; float2 uv : TEXCOORD0; };
			VSOutput VS(VSInput input)
			{
				VSOutput output;
				output.position = float4(g_transform[0].zw + input.position.x * g_transform[0].xy
					+ input.position.y * g_transform[1].xy, g_transform[1].zw);
				float2 at = input.uv * 0.6 + 0.2;
			)";
		const VertexShader paired = vertexShader(vertexHead
			+ "output.color = float4(a.SampleLevel(s1, at, 0).rg, b.SampleLevel(s0, at, 0).g, 1);\n"
			  "output.uv = input.uv; return output; }");
		const VertexShader own = vertexShader(vertexHead
			+ "output.color = float4(a.SampleLevel(s0, at, 0).rg, b.SampleLevel(s1, at, 0).g, 1);\n"
			  "output.uv = input.uv; return output; }");
		ASSERT_NE(own.id(), 0u) << failText();
		ASSERT_NE(paired.id(), 0u) << failText();
		const PixelShader colour = pixelShader(PixelHead + "{ return color; }");
		ASSERT_NE(colour.id(), 0u) << failText();
		const Texture first{ Checker(0) };
		const Texture second{ Checker(1) };
		const SamplerState& point = SamplerState::ClampNearest;
		const SamplerState& linear = SamplerState::ClampLinear;
		const Image expected = Frame(colour, first, second, linear, point, own);
		const Image actual = Frame(colour, first, second, point, linear, paired);
		EXPECT_EQ(Differing(expected, actual), 0u);
		const Image swapped = Frame(colour, first, second, linear, point, paired);
		EXPECT_GT(Differing(expected, swapped), 1000u) << "the samplers make the picture";
	}

	TEST_F(D3D11SamplerPairs, SixteenPairsEachReadTheirTextureWithTheirSampler)
	{
		// Textures t0-t7, each sampled with s0 (point) and s1 (linear): the 16 units a stage has. Column k of the
		// quad shows pair k: texture k % 8 with sampler k / 8, at a quarter of the way between its two texels.
		std::string source = "Texture2D t0 : register(t0); Texture2D t1 : register(t1); Texture2D t2 : register(t2);\n"
				 "Texture2D t3 : register(t3); Texture2D t4 : register(t4); Texture2D t5 : register(t5);\n"
				 "Texture2D t6 : register(t6); Texture2D t7 : register(t7);\n"
				 "SamplerState s0 : register(s0); SamplerState s1 : register(s1);\n"
				 "float4 PS(float4 pos : SV_Position, float4 color : COLOR, float2 uv : TEXCOORD) : SV_Target\n{\n"
				 "\tconst float2 at = float2(0.375, 0.5);\n\tuint k = uint(pos.x) / 10;\n\tfloat4 c = 0;\n";
		for (int k = 0; k < 16; ++k)
		{
			source += "\tif (k == " + std::to_string(k) + ") c = t" + std::to_string(k % 8) + ".Sample(s"
				+ std::to_string(k / 8) + ", at);\n";
		}
		source += "\treturn c;\n}\n";
		const PixelShader ps = pixelShader(source);
		ASSERT_NE(ps.id(), 0u) << failText();
		std::vector<Texture> textures;
		std::vector<std::array<Color, 2>> texels;
		for (int32 i = 0; i < 8; ++i)
		{
			const Color left{ uint8(i * 32), uint8(255 - i * 32), uint8((i * 97) & 255), 255 };
			const Color right{ uint8(255 - i * 16), uint8(i * 24), uint8((i * 53 + 40) & 255), 255 };
			Image image{ 2, 1 };
			image[Point{ 0, 0 }] = left;
			image[Point{ 1, 0 }] = right;
			textures.emplace_back(image);
			texels.push_back({ left, right });
		}
		IVelkorRenderer2D& r2d = *detail::EngineComponent<IVelkorRenderer2D>();
		Graphics2D::Internal::SetSamplerState(ShaderStage::Pixel, 0, SamplerState::ClampNearest);
		Graphics2D::Internal::SetSamplerState(ShaderStage::Pixel, 1, SamplerState::ClampLinear);
		for (uint32 slot = 0; slot < 8; ++slot)
		{
			r2d.setPSTexture(slot, textures[slot]);
		}
		{
			const ScopedCustomShader2D custom{ ps };
			RectF{ 0, 0, 160, 20 }.draw();
		}
		const Image frame = Engine().captureFrame();
		for (int32 k = 0; k < 16; ++k)
		{
			const std::array<Color, 2>& texel = texels[static_cast<size_t>(k % 8)];
			// A point sampler gives the left texel; a linear one three quarters of it and a quarter of the right.
			const auto mix = [&](const uint8 l, const uint8 r) {
				return (k < 8) ? l : uint8((3 * int(l) + int(r) + 2) / 4);
			};
			const Color expected{ mix(texel[0].r, texel[1].r), mix(texel[0].g, texel[1].g),
				mix(texel[0].b, texel[1].b), 255 };
			EXPECT_TRUE(Near(frame[Point{ k * 10 + 5, 10 }], expected, 2))
				<< "pair " << k << ": " << Text(frame[Point{ k * 10 + 5, 10 }]) << " for " << Text(expected);
		}
	}

	TEST_F(D3D11SamplerPairs, AShaderWithMorePairsThanAStageHasUnitsIsRefusedWithTheReason)
	{
		// `count` pairs of t0-t7 with s0-s7 (texture k % 8, sampler k / 8), and `loads` textures also read without a
		// sampler.
		const auto source = [](const bool vertex, const int count, const int loads) {
			std::string text;
			for (int i = 0; i < 8; ++i)
			{
				text += "Texture2D t" + std::to_string(i) + " : register(t" + std::to_string(i) + ");\n";
				text += "SamplerState s" + std::to_string(i) + " : register(s" + std::to_string(i) + ");\n";
			}
			text += vertex ? "float4 VS(float2 uv : TEXCOORD) : SV_Position\n{\n\tfloat4 c = 0;\n"
						   : "float4 PS(float2 uv : TEXCOORD) : SV_Target\n{\n\tfloat4 c = 0;\n";
			for (int k = 0; k < count; ++k)
			{
				text += "\tc += t" + std::to_string(k % 8) + ".SampleLevel(s" + std::to_string(k / 8) + ", uv, 0);\n";
			}
			for (int k = 0; k < loads; ++k)
			{
				text += "\tc += t" + std::to_string(k) + ".Load(int3(0, 0, 0));\n";
			}
			return text + "\treturn c;\n}\n";
		};
		struct Case
		{
			bool vertex;
			int count;
			int loads;
		};
		const Case cases[] = {
			{ false, 16, 0 }, { false, 15, 1 }, { false, 9, 7 }, { true, 16, 0 }, { true, 8, 8 },
			{ false, 17, 0 }, { false, 16, 1 }, { false, 10, 7 }, { false, 64, 8 }, { true, 17, 0 }, { true, 9, 8 },
		};
		for (const Case& c : cases)
		{
			const int pairs = c.count + c.loads;
			const std::string what = std::string{ c.vertex ? "vertex" : "pixel" } + " shader, " + std::to_string(c.count)
				+ " sampled pairs and " + std::to_string(c.loads) + " loads";
			log.clear();
			const uint64 id = (c.vertex ? vertexShader(source(true, c.count, c.loads)).id()
										: pixelShader(source(false, c.count, c.loads)).id());
			if (pairs <= 16)
			{
				EXPECT_NE(id, 0u) << what << "\n" << failText();
				continue;
			}
			EXPECT_EQ(id, 0u) << what;
			const std::string reason = "error: the shader samples " + std::to_string(pairs)
				+ " texture and sampler pairs (a texture read without a sampler is one); the layer has 16 texture "
				  "units per stage, one for each pair";
			EXPECT_NE(failText().find(reason), std::string::npos) << what << "\n" << failText();
		}
	}

	TEST_F(D3D11SamplerPairs, AContainerStoredBeforePairsDrawsAsTheEnginesOwnProgram)
	{
		// The engine's texture program as the build stored it before containers held pairs (version 2).
		const std::filesystem::path path = std::filesystem::path{ VELKOR_HLSL_DATA_DIR } / "texture_before_pairs.ps";
		std::ifstream file{ path, std::ios::binary };
		const std::vector<char> bytes{ std::istreambuf_iterator<char>{ file }, std::istreambuf_iterator<char>{} };
		ASSERT_GT(bytes.size(), 12u);
		ASSERT_EQ(bytes[8], 2) << "the older form";
		const std::optional<d3d11layer::ShaderContainer> container =
			d3d11layer::ReadShaderContainer(bytes.data(), bytes.size());
		ASSERT_TRUE(container);
		ASSERT_EQ(container->resources.size(), 1u);
		EXPECT_EQ(container->resources[0].sampler, 0u);
		EXPECT_EQ(container->resources[0].unit, 0u);
		const PixelShader stored{ detail::AssetIDTag{},
			Shaders().createPSFromFile(TextCodec::DecodeUTF8(path.string()), U"PS", {}) };
		const PixelShader engine{ detail::AssetIDTag{},
			Shaders().createPSFromFile(U"/engine/shader/d3d11/texture.ps", U"PS", {}) };
		ASSERT_NE(stored.id(), 0u) << failText();
		ASSERT_NE(engine.id(), 0u) << failText();
		const Texture first{ Checker(0) };
		const Texture second{ Checker(1) };
		// Slot 1 holds another texture and sampler, which the program does not read.
		const Image expected = Frame(engine, first, second, SamplerState::ClampNearest, SamplerState::ClampLinear);
		const Image actual = Frame(stored, first, second, SamplerState::ClampNearest, SamplerState::ClampLinear);
		EXPECT_EQ(Differing(expected, actual), 0u);
		EXPECT_EQ((expected[Point{ 250, 210 }]), (Color{ 240, 240, 60, 255 })) << "texel (3, 3) drawn";
		EXPECT_EQ(failText(), "");
	}

	TEST_F(D3D11SamplerPairs, ReflectionCountsEachTextureAndSamplerOnce)
	{
		using namespace d3d11compiler;
		struct Case
		{
			const char* body;
			UINT bound;
		};
		// Direct3D's count: the constant buffer, then every texture and every sampler the shader uses.
		const Case cases[] = {
			{ "{ return a.Sample(s0, uv) * k; }", 3 },
			{ "{ return a.Sample(s0, uv) * b.Sample(s1, uv) * k; }", 5 },
			{ "{ return a.Sample(s1, uv) * b.Sample(s0, uv) * k; }", 5 },
			{ "{ return a.Sample(s0, uv) * b.Sample(s0, uv) * k; }", 4 },
			{ "{ return a.Sample(s0, uv) + a.Load(int3(0, 0, 0)) * k; }", 3 },
			{ "{ return a.Sample(s0, uv) + b.Load(int3(0, 0, 0)) * k; }", 4 },
		};
		for (const Case& c : cases)
		{
			const std::string source = std::string{ "cbuffer C : register(b1) { float4 k; };\n" } + PixelHead + c.body;
			ID3DBlob* code = nullptr;
			ID3DBlob* errors = nullptr;
			if (D3DCompile2(source.data(), source.size(), "pairs.hlsl", nullptr, nullptr, "PS", "ps_4_0", 0, 0, 0, nullptr,
					0, &code, &errors)
				!= d3d11layer::S_OK)
			{
				ADD_FAILURE() << c.body << ": not compiled\n"
							  << (errors ? static_cast<const char*>(errors->GetBufferPointer()) : "");
				if (errors)
				{
					errors->Release();
				}
				continue;
			}
			ID3D11ShaderReflection* reflection = nullptr;
			ASSERT_EQ(D3DReflect(code->GetBufferPointer(), code->GetBufferSize(), IID_ID3D11ShaderReflection,
						  reinterpret_cast<void**>(&reflection)),
				d3d11layer::S_OK);
			D3D11_SHADER_DESC desc;
			ASSERT_EQ(reflection->GetDesc(&desc), d3d11layer::S_OK);
			EXPECT_EQ(desc.BoundResources, c.bound) << c.body;
			reflection->Release();
			code->Release();
			if (errors)
			{
				errors->Release();
			}
		}
	}
}

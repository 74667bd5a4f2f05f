// HLSL through the layer's compiler on the Direct3D 11 back end: twins of the engine's own pixel programs drawing the
// pixels the engine's containers draw, the errors a compiler gives, the refused registers, the cache, and a user's
// shader with its constant buffer on the 2D and the 3D road.
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include "D3D11Fixture.hpp"
#include "engine/core/DLL.hpp"
#include "engine/image/Image.hpp"
#include "engine/render/2d/Graphics2D.hpp"
#include "engine/render/2d/IVelkorRenderer2D.hpp"
#include "engine/render/2d/ScopedColor2D.hpp"
#include "engine/render/2d/ScopedCustomShader2D.hpp"
#include "engine/render/2d/Constants2D.hpp"
#include "engine/render/d3d11compiler/D3DCompiler.hpp"
#include "engine/render/d3d11layer/ShaderContainer.hpp"
#include "engine/render/shader/ConstantBuffer.hpp"
#include "engine/render/texture/Texture.hpp"
#include "engine/geometry2d/Circle.hpp"
#include "engine/geometry2d/RectF.hpp"
#include "engine/text/TextCodec.hpp"
#include "engine/text/Fmt.hpp"
#include "support/TempFolder.hpp"

namespace vlk::test
{
	namespace
	{
		// VELKOR_HLSL_DATA_DIR must be defined by the build as a string literal. The narrow path
		// is decoded as UTF-8, because the component's loaders take the layer's own String and not
		// a std::string.
		[[nodiscard]] String DataFile(const char* name)
		{
			return TextCodec::DecodeUTF8((std::filesystem::path{ VELKOR_HLSL_DATA_DIR } / name).string());
		}

		// Returns the full path of the written file, so a test can pass it straight to a create
		// call. A second write under the same name replaces the first, which is how the case
		// tables reuse one folder.
		[[nodiscard]] String WriteFile(const TempFolder& folder, const char* name, const std::string& bytes)
		{
			const std::filesystem::path path = std::filesystem::path{ folder.path() } / name;
			// The stream is a temporary, so it is flushed and closed at the end of this statement,
			// before the path goes back to the caller. Binary mode keeps each byte as given, which
			// the cases with zero bytes and with exact sizes rely on.
			std::ofstream{ path, std::ios::binary } << bytes;
			return TextCodec::DecodeUTF8(path.string());
		}

		/// A picture with gradients and hard edges, so that sampling and blurs have something to work on.
		[[nodiscard]] Image Pattern()
		{
			Image image{ 32, 32 };
			for (int32 y = 0; y < 32; ++y)
			{
				for (int32 x = 0; x < 32; ++x)
				{
					// The square spans x 8 to 19 and y 10 to 23. Inside it green and alpha are
					// both 255, while alpha outside runs from 128 to 252, so the edge is hard in
					// two channels at once.
					const bool square = (x >= 8 && x < 20 && y >= 10 && y < 24);
					// The channels stay within a byte over the 32 by 32 grid: x * 8 reaches 248
					// and y * 6 reaches 186. The product x * y can reach 961, so it is masked,
					// which gives blue its sudden jumps.
					image[Point{ x, y }] = Color{ uint8(x * 8), uint8(square ? 255 : y * 6), uint8((x * y) & 255),
						uint8(square ? 255 : 128 + x * 4) };
				}
			}
			return image;
		}

		// Fixture for the tests that draw and read the log. Its helpers fall into two groups:
		// those that count or join log lines, and those that capture a frame under a shader and
		// compare it pixel by pixel with another.
		class D3D11HLSL : public D3D11FrameTest
		{
		protected:
			// The scene is cleared to a fixed dark colour, so translucent shapes blend over a
			// known background and two frames of the same drawing can be compared exactly.
			D3D11HLSL() : D3D11FrameTest{ ColorF{ 0.1, 0.2, 0.3, 1.0 } } {}

			// Turns a raw ID from the component into the asset type that FrameWith takes. An ID of
			// 0 passes through, so callers check id() before drawing. Tests that keep the raw ID
			// instead call releasePS or releaseVS themselves.
			[[nodiscard]] static PixelShader Own(const PixelShaderID id)
			{
				return PixelShader{ detail::AssetIDTag{}, id };
			}

			// Counts lines of any severity, and a line counts once however often it holds `part`.
			// Counting from the last log.clear() lets a test demand exactly one message, where a
			// plain search would miss a repeated one.
			[[nodiscard]] size_t linesWith(const char* part) const
			{
				size_t count = 0;
				for (const LogCapture::Line& line : log.lines())
				{
					count += (line.text.toUTF8().find(part) != std::string::npos) ? 1 : 0;
				}
				return count;
			}

			/// The fail lines, or only the shader component's own.
			[[nodiscard]] std::string failText(const bool componentOnly = false) const
			{
				// Every line taken gets a newline at its end, the last one too. That is why exact
				// comparisons against this text end in "\n", and why an empty result means that no
				// matching fail line was logged.
				std::string text;
				for (const LogCapture::Line& line : log.lines())
				{
					// The component's own lines are known by their prefix. With `componentOnly`
					// set, fail lines from other parts of the engine are left out, so an exact
					// comparison does not depend on them.
					if (line.severity == LogSeverity::Fail && (!componentOnly || line.text.starts_with(U"CShader_D3D11")))
					{
						text += line.text.toUTF8() + "\n";
					}
				}
				return text;
			}

			/// The shader made from `source` as the file "shader.hlsl" in `folder`, the log cleared first.
			[[nodiscard]] uint64 createFromFile(const TempFolder& folder, const std::string& source, const bool vertex)
			{
				log.clear();
				const String path = WriteFile(folder, "shader.hlsl", source);
				// The entry point follows the stage, so a source for this helper must name its
				// function VS or PS. The raw ID comes back and is 0 when creation fails, the
				// result most callers look for.
				return (vertex ? Shaders().createVSFromFile(path, U"VS", {}) : Shaders().createPSFromFile(path, U"PS", {}));
			}

			/// The frame drawn by `draw` under the pixel shader `ps`.
			template <class Draw>
			[[nodiscard]] static Image FrameWith(const PixelShader& ps, Draw&& draw)
			{
				{
					// The inner block ends the custom shader's scope before the capture, so the
					// shader covers just what `draw` issues and cannot leak into the next frame.
					const ScopedCustomShader2D custom{ ps };
					draw();
				}
				return Engine().captureFrame();
			}

			/// Pixels that differ between two frames of one size.
			[[nodiscard]] static size_t Differing(const Image& a, const Image& b)
			{
				// EXPECT and not ASSERT, since GoogleTest's fatal macros return from the function
				// without a value and this one returns a count. The loops run over the size of
				// `a`, so both frames must have the same size.
				EXPECT_EQ(a.size(), b.size());
				size_t count = 0;
				for (int32 y = 0; y < a.height(); ++y)
				{
					for (int32 x = 0; x < a.width(); ++x)
					{
						count += (a[Point{ x, y }] != b[Point{ x, y }]) ? 1 : 0;
					}
				}
				return count;
			}

			// Compares each pixel with the top left one, so a frame of a single colour gives
			// false. Twin tests use it to show that something was drawn, since two empty frames
			// would also differ in 0 pixels.
			[[nodiscard]] static bool Varied(const Image& image)
			{
				for (const Color& c : image)
				{
					if (c != image[Point{ 0, 0 }])
					{
						return true;
					}
				}
				return false;
			}
		};
	}

	// First in the suite: the compiler is looked for on the first request and found.
	TEST_F(D3D11HLSL, TheCompilerIsFoundOnTheFirstRequestOnly)
	{
		// Must come before any call that asks for the compiler: the count of 0 holds only while
		// nothing has searched for it. The two requests after it then have to leave exactly one
		// line of each message, which shows the answer is kept.
		EXPECT_EQ(linesWith("d3dcompiler_47.dll"), 0u) << "nothing looked for at start";
		EXPECT_TRUE(Shaders().hasShaderCompiler());
		EXPECT_TRUE(Shaders().hasShaderCompiler());
		EXPECT_EQ(CountLog(LogSeverity::Info, U"`d3dcompiler_47.dll` found"), 1u);
		EXPECT_EQ(CountLog(LogSeverity::Info, U"HLSL compiler is available"), 1u);
		EXPECT_EQ(linesWith("not available"), 0u);
	}

	TEST_F(D3D11HLSL, TwinsOfTheEnginePixelProgramsDrawTheEngineContainersPixels)
	{
		const Texture pattern{ Pattern() };
		const auto shapes = [] {
			RectF{ 20, 20, 200, 100 }.draw(ColorF{ 0.9, 0.3, 0.6, 0.8 });
			Circle{ 400, 200, 90 }.draw(ColorF{ 0.2, 0.7, 0.4, 1.0 });
		};
		const auto textured = [&] {
			pattern.scaled(4).draw(30, 30);
			pattern.resized(300).drawAt(450, 250, ColorF{ 0.5, 0.9, 1.0, 0.7 });
		};
		// Declared outside the loop and captured by reference, because the blur's draw function
		// runs once for each of the two shaders and has to feed both the same constants.
		ConstantBuffer<PSConstants2D> blurBlock;
		// The first two numbers are the size of one texel of the 32 by 32 pattern. They belong to
		// the pattern's dimensions, so a change to Pattern() has to be followed here.
		blurBlock->internal = Float4{ 1.0f / 32.0f, 1.0f / 32.0f, 1.0f, 0.0f };
		const auto blurred = [&] {
			// The block is handed over as rows of Float4, starting at its colorAdd member, and the
			// count is its size in bytes divided by the size of one row. The structure must
			// therefore be a whole number of rows.
			Graphics2D::Internal::SetConstantBuffer(ShaderStage::Pixel, 0, blurBlock.base(), &blurBlock->colorAdd,
				uint32(sizeof(PSConstants2D) / sizeof(Float4)));
			pattern.scaled(8).draw(40, 40);
		};
		// One comparison: the engine's container, the HLSL file that should match it, and what to
		// draw. `colorAdd` says whether the drawing runs under an added colour, which gives the
		// first two programs a constant to read.
		struct Twin
		{
			const char* engine;
			const char* hlsl;
			std::function<void()> draw;
			bool colorAdd;
		};
		const Twin twins[] = {
			{ "/engine/shader/d3d11/shape.ps", "shape.hlsl", shapes, true },
			{ "/engine/shader/d3d11/texture.ps", "texture.hlsl", textured, true },
			{ "/engine/shader/d3d11/gaussian_blur_9.ps", "gaussian_blur_9.hlsl", blurred, false },
		};
		for (const Twin& twin : twins)
		{
			// Both shaders are made through the component, but by different ways: the engine's is
			// loaded as a ready container, while the HLSL one is compiled from its text. Any
			// difference in the frames then comes from the shader alone.
			const PixelShader engine = Own(Shaders().createPSFromFile(TextCodec::DecodeUTF8(twin.engine), U"PS", {}));
			const PixelShader hlsl{ HLSL{ DataFile(twin.hlsl) } };
			ASSERT_NE(engine.id(), 0u) << twin.engine;
			ASSERT_NE(hlsl.id(), 0u) << twin.hlsl << "\n" << failText();
			const auto draw = [&] {
				if (twin.colorAdd)
				{
					// Green is lowered while red and blue are raised, so a twin that ignored the
					// added colour or clamped negative values early would draw other pixels. The
					// blur is left out because it supplies its own slot 0 block with its own
					// colorAdd.
					const ScopedColorAdd2D add{ ColorF{ 0.1, -0.2, 0.05, 0.0 } };
					twin.draw();
				}
				else
				{
					twin.draw();
				}
			};
			const Image expected = FrameWith(engine, draw);
			const Image actual = FrameWith(hlsl, draw);
			// Checked before the comparison is trusted: a count of 0 differing pixels means
			// something only if the expected frame holds more than one colour.
			EXPECT_TRUE(Varied(expected)) << twin.engine;
			EXPECT_EQ(Differing(expected, actual), 0u) << twin.hlsl;
		}
		// The log is not cleared inside the loop, so this covers all the twins together. A shader
		// that drew the right pixels but logged a failure on the way would still fail here.
		EXPECT_EQ(failText(), "");
	}

	TEST_F(D3D11HLSL, AVertexShaderTwinPlacesTheSpritesAsTheEngineOneDoes)
	{
		const VertexShader engine{ detail::AssetIDTag{},
			Shaders().createVSFromFile(U"/engine/shader/d3d11/sprite.vs", U"VS", {}) };
		const VertexShader hlsl{ HLSL{ DataFile("sprite.hlsl") } };
		ASSERT_NE(hlsl.id(), 0u) << failText();
		// The vertex shader is set by hand here, with no scope object, so it has to be put back to
		// none before the capture. Otherwise the second frame, or a later test, would start with
		// the first shader still in place.
		const auto frame = [&](const VertexShader& vs) {
			IVelkorRenderer2D& r2d = *detail::EngineComponent<IVelkorRenderer2D>();
			r2d.setCustomVS(vs);
			RectF{ 50, 60, 300, 120 }.draw(ColorF{ 1.0, 0.5, 0.0 });
			Circle{ 500, 400, 70 }.draw(ColorF{ 0.0, 0.5, 1.0 });
			r2d.setCustomVS(none);
			return Engine().captureFrame();
		};
		const Image expected = frame(engine);
		const Image actual = frame(hlsl);
		// The point lies inside the rectangle, which covers x 50 to 350 and y 60 to 180. Green 0.5
		// times 255 is 127.5, which rounds to 128. Without this check two shaders that were wrong
		// in the same way would still agree.
		EXPECT_EQ((expected[Point{ 100, 100 }]), (Color{ 255, 128, 0, 255 })) << "y runs down, as on Direct3D";
		EXPECT_EQ(Differing(expected, actual), 0u);
		// Its input signature is the sprite layout's: position, UV, colour at locations 0, 1, 2.
		const auto container =
			d3d11layer::ReadShaderContainer(hlsl.getBytecode().data(), hlsl.getBytecode().size());
		// These two are fatal so that the lines below never read an empty result or index past the
		// end of the inputs.
		ASSERT_TRUE(container.has_value());
		ASSERT_EQ(container->inputs.size(), 3u);
		EXPECT_EQ(container->inputs[0].semantic, "POSITION");
		EXPECT_EQ(container->inputs[1].semantic, "TEXCOORD");
		EXPECT_EQ(container->inputs[2].semantic, "COLOR");
		EXPECT_EQ(container->inputs[2].components, 4u);
		EXPECT_EQ(container->inputs[2].location, 2u);
	}

	TEST_F(D3D11HLSL, AUserShaderFromAStringWithAConstantBufferAndATexture)
	{
		// Direct3D's packing: g_offset starts at byte 4, inside the first row.
		const char32* source = UR"(
			cbuffer Params : register(b2) { float g_mix; float2 g_offset; float g_unused; float4 g_tint; };
			Texture2D tex : register(t0);
			SamplerState smp : register(s0);
			float4 PS(float4 pos : SV_Position, float4 color : COLOR, float2 uv : TEXCOORD) : SV_Target
			{
				return lerp(color, tex.Sample(smp, uv + g_offset) * g_tint, g_mix);
			})";
		// The C++ side of Params, member for member. mix takes bytes 0 to 3, offset 4 to 11,
		// unused 12 to 15 and tint 16 to 31. HLSL does not let a float4 straddle a 16-byte row, so
		// `unused` is what keeps tint at the same place on both sides.
		struct Params
		{
			float mix;
			Float2 offset;
			float unused;
			Float4 tint;
		};
		// Two full rows of 16 bytes, matching the count of 2 passed to SetConstantBuffer below. A
		// member added here without a matching one in the shader would break that agreement, and
		// this stops the build first.
		static_assert(sizeof(Params) == 32);
		const PixelShader ps = Own(Shaders().createPSFromSource(source, U"PS", {}));
		ASSERT_NE(ps.id(), 0u) << failText();
		const Texture white{ Image{ 8, 8, Color{ 255, 255, 255, 255 } } };
		ConstantBuffer<Params> params;
		// At 1 the lerp returns only its second term, the texture times the tint. White times (0,
		// 1, 0, 1) is pure green, so a tint read from the wrong offset shows up in the pixel.
		params->mix = 1.0f;
		params->offset = Float2{ 0.0f, 0.0f };
		params->tint = Float4{ 0.0f, 1.0f, 0.0f, 1.0f };
		const Image frame = FrameWith(ps, [&] {
			Graphics2D::Internal::SetConstantBuffer(
				ShaderStage::Pixel, 2, params.base(), reinterpret_cast<const Float4*>(&params.read()), 2);
			// The square covers 100 to 200 on both axes, so the tested pixel at 150, 150 is its
			// middle, away from any edge. The second drawing is centred on that same point and
			// covers the same square.
			white.resized(100).draw(100, 100);
		});
		EXPECT_EQ((frame[Point{ 150, 150 }]), (Color{ 0, 255, 0, 255 })) << "the tint read at byte 16";
		// At 0 the lerp returns only the vertex colour, so the same shader now has to draw red.
		// Together the two frames show that g_mix is read from the buffer and that a changed value
		// reaches the shader.
		params->mix = 0.0f;
		const Image colour = FrameWith(ps, [&] {
			Graphics2D::Internal::SetConstantBuffer(
				ShaderStage::Pixel, 2, params.base(), reinterpret_cast<const Float4*>(&params.read()), 2);
			white.resized(100).drawAt(150, 150, ColorF{ 1.0, 0.0, 0.0, 1.0 });
		});
		EXPECT_EQ((colour[Point{ 150, 150 }]), (Color{ 255, 0, 0, 255 })) << "g_mix 0: the vertex colour";
	}

	TEST_F(D3D11HLSL, ErrorsReadLikeACompilersAndGiveTheNullShader)
	{
		// `lines` holds fragments that must all be found somewhere in the fail lines, not whole
		// lines. Where only the rule matters and not the exact wording, a row gives a short
		// fragment.
		struct Case
		{
			const char* what;
			std::string source;
			bool vertex;
			std::vector<std::string> lines;
		};
		// A correct shader that other sources are built from. Its first 42 characters run up to
		// and including the opening brace and the space after it, so the constant buffer case can
		// put its own return statement behind them.
		const std::string ok = "float4 PS(float4 c : COLOR) : SV_Target { return c; }";
		// The register rows each use the first number past the limit: b12 where b11 is the last
		// constant buffer and t8 where t7 is the last texture. The garbage row passes its length
		// of 14, because the text holds a zero byte that would otherwise end it early.
		const Case cases[] = {
			{ "syntax error with its line", "float4 PS(float4 c : COLOR) : SV_Target\n{\n\treturn c +* 2;\n}\n", false,
				{ "shader.hlsl(3): error:" } },
			{ "undeclared name", "float4 PS() : SV_Target\n{\n\treturn missing;\n}\n", false,
				{ "shader.hlsl(3): error: 'missing' : unknown variable" } },
			{ "unknown system value", "float4 PS(float4 p : SV_Unknown) : SV_Target { return p; }", false,
				{ "invalid ps_4_0 input semantic 'SV_UNKNOWN'" } },
			{ "input without a semantic", "float4 PS(float4 p) : SV_Target { return p; }", false,
				{ "input has no semantic" } },
			{ "missing entry point", "float4 main(float4 c : COLOR) : SV_Target { return c; }", false,
				{ "shader.hlsl: error: entry point 'PS' not found" } },
			{ "pixel shader as a vertex shader", "float4 VS(float4 c : COLOR) : SV_Target { return c; }", true,
				{ "invalid vs_4_0 output semantic 'SV_TARGET'" } },
			{ "vertex shader as a pixel shader",
				"float4 PS(float2 p : POSITION) : SV_Position { return float4(p, 0, 1); }", false,
				{ "invalid ps_4_0 output semantic" } },
			{ "legacy output under strictness", "float4 PS(float4 c : COLOR) : COLOR { return c; }", false,
				{ "invalid ps_4_0 output semantic 'COLOR'" } },
			{ "warning as error",
				"float4 PS(float4 c : COLOR) : SV_Target\n{\n\t[unknownattribute] c += 1;\n\treturn c;\n}\n", false,
				{ "shader.hlsl(3): warning:", "warnings are errors" } },
			{ "constant buffer past b11", "cbuffer C : register(b12) { float4 k; };\n" + ok.substr(0, 42) + "return c * k; }",
				false, { "register b12 is beyond the constant-buffer slots" } },
			{ "texture past t7",
				"Texture2D t : register(t8); SamplerState s : register(s0);\n"
				"float4 PS(float2 uv : TEXCOORD) : SV_Target { return t.Sample(s, uv); }",
				false, { "register t8 is beyond the texture slots" } },
			{ "another register space",
				"Texture2D t : register(t0, space1); SamplerState s : register(s0);\n"
				"float4 PS(float2 uv : TEXCOORD) : SV_Target { return t.Sample(s, uv); }",
				false, { "register t0 (space1)" } },
			{ "more texture and sampler pairs than a stage has units", [] {
				 // Builds 17 pairs from two textures and eight samplers. A pair is counted per
				 // texture and sampler used together, so the limit can be passed while every
				 // single register stays within its own range.
				 std::string text = "Texture2D t0 : register(t0); Texture2D t1 : register(t1);\n";
				 for (int i = 0; i < 8; ++i)
				 {
					 text += "SamplerState s" + std::to_string(i) + " : register(s" + std::to_string(i) + ");\n";
				 }
				 text += "float4 PS(float2 uv : TEXCOORD) : SV_Target { return t1.Load(int3(0, 0, 0))";
				 // i % 2 picks the texture and i / 2 the sampler, so 0 gives t0 with s0, 1 gives
				 // t1 with s0 and 15 gives t1 with s7. Those are 16 different pairs, and the Load
				 // of t1 without a sampler is the 17th.
				 for (int i = 0; i < 16; ++i)
				 {
					 text += " + t" + std::to_string(i % 2) + ".Sample(s" + std::to_string(i / 2) + ", uv)";
				 }
				 return text + "; }";
			 }(),
				false, { "the shader samples 17 texture and sampler pairs" } },
			{ "an unordered-access view", "RWTexture2D<float4> u : register(u1);\n"
				"float4 PS(float4 p : SV_Position) : SV_Target { u[uint2(p.xy)] = 1; return 1; }",
				false, { "register u1" } },
			{ "three bytes", "abc", false, { "shader.hlsl(1): error:" } },
			// glslang's error recovery dereferences null on this one: the compile's child stops, the program does not.
			{ "a source that stops the front end", "cbuffer W { float g; };\nfloat4 PS(float4 c : COLOR)x g;\n", false,
				{ "shader.hlsl: error: internal compiler error: it stopped on signal 11" } },
			{ "binary garbage", std::string("\x01\xff\xfe\x00\x80\x7f garbage", 14), false, { "shader.hlsl" } },
		};
		const TempFolder folder;
		for (const Case& c : cases)
		{
			EXPECT_EQ(createFromFile(folder, c.source, c.vertex), 0u) << c.what;
			const std::string text = failText();
			// Two kinds of line are required: at least one that carries the compiler's message
			// after the second colon, and exactly one closing line that says the call failed.
			EXPECT_NE(text.find("CShader_D3D11::compileHLSL(): D3DCompile2(): "), std::string::npos) << c.what << "\n" << text;
			EXPECT_EQ(linesWith("CShader_D3D11::compileHLSL(): D3DCompile2() failed"), 1u) << c.what << "\n" << text;
			for (const std::string& line : c.lines)
			{
				EXPECT_NE(text.find(line), std::string::npos) << c.what << ": no \"" << line << "\" in\n" << text;
			}
		}

		// Edge cases of the component's own.
		log.clear();
		EXPECT_EQ(Shaders().createPSFromSource(U"", U"PS", {}), 0u);
		// An exact comparison: an empty source is turned away by compileHLSLFromSource itself, so
		// no message from D3DCompile2 may stand beside this line.
		EXPECT_EQ(failText(), "CShader_D3D11::compileHLSLFromSource(): source is empty\n");
		log.clear();
		const String missing = TextCodec::DecodeUTF8((std::filesystem::path{ folder.path() } / "none.hlsl").string());
		EXPECT_EQ(Shaders().createPSFromFile(missing, U"PS", {}), 0u);
		// The path is written into the expected text, so the message has to name the file as the
		// caller gave it. Fail lines logged under another prefix are ignored here.
		EXPECT_EQ(failText(true), Fmt(U"CShader_D3D11::createPSFromFile(): failed to load data from `{}`\n", missing).toUTF8());
		log.clear();
		// The source text behind the four letters is valid HLSL. It still gives 0, because the
		// first bytes alone decide that the file is a container, and this is not a well-formed
		// one.
		EXPECT_EQ(Shaders().createPSFromFile(WriteFile(folder, "fake.ps", "DXBC" + ok), U"PS", {}), 0u);
		EXPECT_EQ(linesWith("compileHLSL"), 0u) << "a file that starts with DXBC is never compiled";
		log.clear();
		std::string huge = ok + "\n";
		// Padded with spaces after valid code, so size is the only thing wrong with it. The limit
		// is 1048576 bytes and this is one more, which is where the 1048577 in the expected
		// message comes from.
		huge.resize(d3d11compiler::MaximumSourceSize + 1, ' ');
		const d3d11compiler::CompileCacheCounts before = d3d11compiler::GetCompileCacheCounts();
		EXPECT_EQ(Shaders().createPSFromFile(WriteFile(folder, "huge.hlsl", huge), U"PS", {}), 0u);
		EXPECT_EQ(failText(), "CShader_D3D11::compileHLSL() failed: the source is 1048577 bytes (at most 1048576)\n")
			<< "one line";
		// Compared with the count taken just before, since earlier cases in this process have
		// already raised it. An unchanged count shows that the size is checked ahead of the
		// compile.
		EXPECT_EQ(d3d11compiler::GetCompileCacheCounts().compiles, before.compiles) << "the compiler never saw it";
		// Cuts off the one extra space. The same source at exactly 1048576 bytes must now compile,
		// so the limit itself is allowed.
		huge.resize(d3d11compiler::MaximumSourceSize);
		log.clear();
		EXPECT_NE(Shaders().createPSFromFile(WriteFile(folder, "large.hlsl", huge), U"PS", {}), 0u)
			<< "1 MiB exactly is compiled\n" << failText();
	}

	/// D3DCompile2 with the component's flags but for another target, with other flags or with macros: the result and
	/// messages.
	[[nodiscard]] static std::pair<bool, std::string> CompileDirectly(const std::string& source, const bool vertex,
		const char* target, const d3d11compiler::UINT flags, const d3d11compiler::D3D_SHADER_MACRO* macros = nullptr)
	{
		// Both start as null because a compile may leave either unset: no code after an error, no
		// messages after a clean run. The release loop tests each pointer for that reason.
		d3d11compiler::ID3DBlob* code = nullptr;
		d3d11compiler::ID3DBlob* errors = nullptr;
		// The source is named just "shader.hlsl", with no folder in front, so callers can compare
		// the messages exactly. Through the component the same messages start with the full path
		// of the file.
		const bool compiled = d3d11layer::SUCCEEDED(d3d11compiler::D3DCompile2(source.data(), source.size(),
			"shader.hlsl", macros, nullptr, vertex ? "VS" : "PS", target, flags, 0, 0, nullptr, 0, &code, &errors));
		// Copied into a string before the blobs are released, since the text lives in the blob's
		// own buffer.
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

	TEST_F(D3D11HLSL, WarningsAreErrorsUnderTheComponentsFlags)
	{
		// `line` is the full message as a direct compile gives it. The component's log has the
		// same text with the folder in front, so the test builds that form from it.
		struct Case
		{
			const char* what;
			std::string source;
			std::string line;
		};
		const std::string head = "float4 PS(float4 p : COLOR, float2 uv : TEXCOORD) : SV_Target\n{\n";
		const Case cases[] = {
			{ "a vector truncated in an initialisation", head + "\tfloat4 a = p;\n\tfloat2 b = a;\n\treturn b.xyxy;\n}\n",
				"shader.hlsl(4,13): warning X3206: implicit truncation of vector type" },
			{ "a vector truncated in an assignment", head + "\tfloat2 b = uv;\n\tb = p;\n\treturn b.xyxy;\n}\n",
				"shader.hlsl(4,6): warning X3206: implicit truncation of vector type" },
			{ "a matrix truncated", head + "\tfloat3x3 m = float3x3(p.xyz, p.yzx, p.zxy);\n\tfloat2x2 n = m;\n"
										   "\treturn float4(n[0], n[1]);\n}\n",
				"shader.hlsl(4,15): warning X3206: implicit truncation of vector type" },
			{ "a vector passed for a shorter one", "float2 f(float2 x) { return x; }\n" + head
					+ "\treturn f(p).xyxy;\n}\n",
				"shader.hlsl(4,11): warning X3206: implicit truncation of vector type" },
			{ "a vector made a scalar", head + "\tfloat s = uv;\n\treturn s;\n}\n",
				"shader.hlsl(3,12): warning X3206: implicit truncation of vector type" },
			{ "a swizzle truncated in an operation", head + "\tfloat2 s = p.xyz + uv;\n\treturn s.xyxy;\n}\n",
				"shader.hlsl(3,13): warning X3206: implicit truncation of vector type" },
			{ "a returned vector truncated", "float2 g(float4 v) { return v; }\n" + head + "\treturn g(p).xyxy;\n}\n",
				"shader.hlsl(1,29): warning X3206: implicit truncation of vector type" },
			{ "a texture's four components into two", "Texture2D t : register(t0);\nSamplerState s : register(s0);\n"
					+ head + "\tfloat2 c = t.Sample(s, uv);\n\treturn c.xyxy;\n}\n",
				"shader.hlsl(5,13): warning X3206: implicit truncation of vector type" },
			{ "a variable read but never set", head + "\tfloat4 u;\n\treturn p + u;\n}\n",
				"shader.hlsl(4,13): warning X4000: use of potentially uninitialized variable (u)" },
			{ "an integer divided by zero", head + "\tint i = (int)p.x;\n\tint j = i / 0;\n\treturn j;\n}\n",
				"shader.hlsl(4,12): warning X4010: Unsigned integer divide by zero" },
			{ "a float divided by zero", head + "\treturn p / 0;\n}\n",
				"shader.hlsl(3,11): warning X4008: floating point division by zero" },
			{ "an intrinsic's result truncated", head + "\tfloat2 b = frac(p);\n\treturn b.xyxy;\n}\n",
				"shader.hlsl(3,18): warning X3206: implicit truncation of vector type" },
			{ "a unary plus truncated", head + "\tfloat2 b = +p;\n\treturn b.xyxy;\n}\n",
				"shader.hlsl(3,14): warning X3206: implicit truncation of vector type" },
			{ "a vector added to a parenthesised shorter one", head + "\tfloat2 b = (uv) + p;\n\treturn b.xyxy;\n}\n",
				"shader.hlsl(3,20): warning X3206: implicit truncation of vector type" },
			{ "a truncation beside a cast made by a macro",
				"#define CAST2 (float2)\n" + head
					+ "\tfloat2 b = CAST2 p;\n\tfloat2 c = p;\n\treturn float4(b, c);\n}\n",
				"shader.hlsl(5,13): warning X3206: implicit truncation of vector type" },
		};
		const TempFolder folder;
		for (const Case& c : cases)
		{
			EXPECT_EQ(createFromFile(folder, c.source, false), 0u) << c.what;
			const std::string line = (std::filesystem::path{ folder.path() } / c.line).string();
			// Exactly one, so a warning repeated for the same place would fail. The next two
			// checks then allow one message line and one closing line in all, with nothing extra
			// reported about the source.
			EXPECT_EQ(linesWith(line.c_str()), 1u) << c.what << ": no \"" << line << "\" in\n" << failText();
			EXPECT_EQ(linesWith("CShader_D3D11::compileHLSL(): D3DCompile2(): "), 1u) << c.what << "\n" << failText();
			EXPECT_EQ(linesWith("CShader_D3D11::compileHLSL(): D3DCompile2() failed"), 1u) << c.what;
			// Without D3DCOMPILE_WARNINGS_ARE_ERRORS the shader compiles and the warning comes with it.
			const auto [compiled, messages] = CompileDirectly(c.source, false, "ps_4_0",
				CShader_D3D11::CompileFlags & ~d3d11compiler::D3DCOMPILE_WARNINGS_ARE_ERRORS);
			// With only that one flag cleared, the shader has to compile. This shows that the
			// refusal above came from the flag and not from the shader being invalid.
			EXPECT_TRUE(compiled) << c.what << "\n" << messages;
			EXPECT_EQ(messages, c.line + "\n") << c.what;
		}

		// What Direct3D takes without a word takes none here either.
		const std::string clean[] = {
			head + "\tfloat4 a = p;\n\tfloat2 b = (float2)a;\n\tfloat2 c = (float2)(a * 2);\n\treturn float4(b, c);\n}\n",
			head + "\tfloat3x3 m = float3x3(p.xyz, p.yzx, p.zxy);\n\tfloat2x2 n = (float2x2)m;\n"
				   "\treturn float4(n[0], n[1]);\n}\n",
			head + "\treturn float4(float2(uv), p.xy) + p.x;\n}\n",
			"Texture2D<float> d : register(t0);\nSamplerState s : register(s0);\nTexture2D<float2> e : register(t1);\n"
				+ head + "\tfloat depth = d.Sample(s, uv);\n\tfloat2 f = e.Load(int3(0, 0, 0));\n"
						 "\treturn float4(f, depth, 1);\n}\n",
			"#define TWO(v) ((float2)(v))\n" + head + "\tfloat2 t = TWO(p);\n\treturn t.xyxy;\n}\n",
			"void set(out float4 o, float4 v) { o = v; }\n" + head + "\tfloat4 u;\n\tset(u, p);\n\treturn u;\n}\n",
			head + "\tfloat4 u;\n\tif (p.x > 0.5)\n\t\tu = p;\n\telse\n\t\tu.xyzw = 1;\n\tfloat s, k;\n\tsincos(p.x, s, k);\n"
				   "\tint i = (int)p.y;\n\treturn u / 2 + s + k + i / 3;\n}\n",
		};
		// These go through the component with warnings still treated as errors, so a single false
		// warning would give a null shader. They cover written casts, scalars spread over vectors,
		// variables set through an out parameter or in both branches, and division by numbers
		// other than zero.
		for (const std::string& source : clean)
		{
			log.clear();
			const PixelShader ps = Own(Shaders().createPSFromSource(TextCodec::DecodeUTF8(source), U"PS", {}));
			EXPECT_NE(ps.id(), 0u) << source << "\n" << failText();
			EXPECT_EQ(failText(), "") << source;
		}
	}

	TEST_F(D3D11HLSL, AWrittenCastIsNeverWarnedHoweverItIsSpelled)
	{
		// Valid shaders whose every narrowing is written as a cast or a constructor: under the component's flags each
		// compiles with no line at all.
		struct Case
		{
			// A row can bring its own macros, for casts that are defined outside the source text,
			// and its own target. Most rows leave both at their defaults.
			const char* what;
			std::string source;
			std::vector<std::pair<const char*, const char*>> macros = {};
			const char* target = "ps_4_0";
		};
		const std::string head = "float4 PS(float4 p : COLOR, float2 uv : TEXCOORD) : SV_Target\n{\n";
		const std::string texture = "Texture2D t : register(t0);\nSamplerState s : register(s0);\n";
		// The shared end of the hand-written bodies. It returns b.xyxy, so a body that uses it
		// must declare a two-component `b`, and the narrowing under test is what fills it.
		const std::string two = "\treturn b.xyxy;\n}\n";
		// Not const, because one more case for each intrinsic is added below before the single
		// loop runs over them all.
		std::vector<Case> cases = {
			{ "a cast made by a macro", "#define CAST2 (float2)\n" + head + "\tfloat2 b = CAST2 p;\n" + two },
			{ "the macro given with the source", head + "\tfloat2 b = CAST2 p;\n" + two, { { "CAST2", "(float2)" } } },
			{ "a macro continued on the next line",
				"#define CAST2 \\\n\t(float2)\n" + head + "\tfloat2 b = CAST2 p;\n" + two },
			{ "a macro naming the type", head + "\tfloat2 b = (VEC2)p;\n" + two, { { "VEC2", "float2" } } },
			{ "a function-like macro", "#define NARROW(v) (float2)(v)\n" + head + "\tfloat2 b = NARROW(p);\n" + two },
			{ "a comment between the cast and its operand", head + "\tfloat2 b = (float2)/* xy */p;\n" + two },
			{ "the operand on the next line", head + "\tfloat2 b = (float2)\n\t\tp;\n" + two },
			{ "a line comment between", head + "\tfloat2 b = (float2) // xy\n\t\t// only\n\t\tp;\n" + two },
			{ "spaces and parentheses", head + "\tfloat2 b = ( float2 ) ( ( p ) );\n" + two },
			{ "a transposed matrix", head + "\tfloat4x4 model = float4x4(p, p.yzwx, p.zwxy, p.wxyz);\n"
									 "\tfloat3x3 nm = (float3x3)transpose(model);\n\treturn float4(nm[0], 1);\n}\n" },
			{ "nested one-argument intrinsics",
				head + "\tfloat2 b = (float2)sqrt(abs(p)) + (float2)(frac((p)));\n" + two },
			{ "an intrinsic of an expression",
				head + "\tfloat2 b = (float2)abs(-p * 2 + 1) + (float2)floor(+p);\n" + two },
			{ "a structure's member",
				"struct S { float4 m; };\n" + head + "\tS v;\n\tv.m = p;\n\tfloat2 b = (float2)v.m;\n" + two },
			{ "a constant buffer's members", "cbuffer K : register(b1) { float4 k; float4x4 km; };\n" + head
					+ "\tfloat3x3 n = (float3x3)km;\n\tfloat2 b = (float2)k + (float2)n[1];\n" + two },
			{ "a function's result", "float4 twice(float4 x) { return x * 2; }\n" + head
					+ "\tfloat2 b = (float2)twice(p);\n" + two },
			{ "texture reads", texture + "Texture2D<float4> l : register(t1);\n" + head
					+ "\tfloat2 b = (float2)t.Sample(s, uv) + (float)l.Load(int3(0, 0, 0));\n" + two },
			{ "a typedef", "typedef float2 pair;\n" + head + "\tfloat2 b = (pair)p + (pair)+p;\n" + two },
			{ "vector<float, 2>", head + "\tfloat2 b = (vector<float, 2>)p;\n" + two },
			{ "scalar promotion",
				head + "\tfloat4 a = p.x;\n\tfloat4 c = 2;\n\tfloat2 b = (float)p + a.xy * c.zw;\n" + two },
			{ "swizzles", head + "\tfloat2 b = (float2)p.xyz + (float2)p.wzyx + p.zy;\n" + two },
			{ "a unary plus", head + "\tfloat2 b = (float2)+p + (float2)(+p);\n" + two },
			{ "a cast of a cast", head + "\tfloat2 b = (float2)(float3)p;\n" + two },
			{ "integer vectors",
				head + "\tint2 i = (int2)p;\n\tuint2 u = (uint2)(p * 4);\n\tfloat2 b = i + u;\n" + two },
			{ "casts in arguments and returns", "float2 halve(float2 x) { return x * 0.5; }\n"
					"float2 narrow(float4 x) { return (float2)x; }\n" + head
					+ "\tfloat2 b = halve((float2)p) + narrow(p);\n" + two },
		};
		// The result of every intrinsic that returns a vector or a matrix, cast to a smaller one.
		struct Intrinsic
		{
			// An expression over the names that the generated shader declares: p and o are float4,
			// m is a float4x4, u and q are integer vectors, t and l are textures. `type` is what
			// the result is cast to, and `target` is raised for intrinsics that ps_4_0 lacks.
			const char* expression;
			const char* type = "float2";
			const char* target = "ps_4_0";
		};
		const Intrinsic intrinsics[] = {
			{ "abs(p)" }, { "acos(p)" }, { "asin(p)" }, { "atan(p)" }, { "ceil(p)" }, { "cos(p)" }, { "cosh(p)" },
			{ "ddx(p)" }, { "ddy(p)" }, { "degrees(p)" }, { "exp(p)" }, { "exp2(p)" }, { "floor(p)" }, { "frac(p)" },
			{ "fwidth(p)" }, { "log(p)" }, { "log10(p)" }, { "log2(p)" }, { "normalize(p)" }, { "radians(p)" },
			{ "rcp(p)" }, { "round(p)" }, { "rsqrt(p)" }, { "saturate(p)" }, { "sign(p)" }, { "sin(p)" }, { "sinh(p)" },
			{ "sqrt(p)" }, { "tan(p)" }, { "tanh(p)" }, { "trunc(p)" }, { "asfloat(u)" }, { "asint(p)", "int2" },
			{ "asuint(p)", "uint2" }, { "atan2(p, o)" }, { "fmod(p, o)" }, { "ldexp(p, o)" }, { "max(p, o)" },
			{ "min(p, o)" }, { "pow(p, o)" }, { "step(p, o)" }, { "reflect(p, o)" }, { "mul(p, m)" }, { "mul(m, p)" },
			{ "mul(m, m)", "float3x3" }, { "transpose(m)", "float3x3" }, { "clamp(p, 0, 1)" }, { "lerp(p, o, 0.5)" },
			{ "smoothstep(0, 1, p)" }, { "mad(p, o, p)" }, { "faceforward(p, o, p)" }, { "refract(p, o, 0.5)" },
			{ "lit(p.x, p.y, p.z)" }, { "dst(p, o)" }, { "modf(p, o)" }, { "cross(p.xyz, o.xyz)" },
			{ "isnan(p)", "bool2" }, { "isinf(p)", "bool2" }, { "isfinite(p)", "bool2" },
			{ "D3DCOLORtoUBYTE4(p)", "int2" }, { "abs(q)", "int2" }, { "sign(q)", "int2" }, { "max(u, 1)", "uint2" },
			{ "t.Sample(s, uv)" }, { "t.SampleLevel(s, uv, 0)" }, { "t.SampleGrad(s, uv, uv, uv)" },
			{ "t.SampleBias(s, uv, 0.5)" }, { "l.Load(int3(0, 0, 0))" }, { "t.Sample(s, uv, int2(1, 1))" },
			{ "t.Gather(s, uv)", "float2", "ps_4_1" }, { "countbits(u)", "uint2", "ps_5_0" },
			{ "reversebits(u)", "uint2", "ps_5_0" }, { "firstbithigh(u)", "uint2", "ps_5_0" },
			{ "firstbitlow(u)", "uint2", "ps_5_0" }, { "f16tof32(u)", "float2", "ps_5_0" },
			{ "f32tof16(p)", "uint2", "ps_5_0" }, { "ddx_fine(p)", "float2", "ps_5_0" },
			{ "ddy_coarse(p)", "float2", "ps_5_0" },
		};
		for (const Intrinsic& intrinsic : intrinsics)
		{
			const std::string type = intrinsic.type;
			// For "abs(p)" the body holds "float2 r = (float2)abs(p);". The return statement casts
			// r[0] to float because r can also be a matrix, where r[0] is a whole row. That
			// narrowing is written as a cast too, so it must stay silent as well.
			cases.push_back(Case{ intrinsic.expression,
				texture + "Texture2D l : register(t1);\n"
						  "float4 PS(float4 p : COLOR, float2 uv : TEXCOORD, uint4 u : BLENDINDICES, "
						  "int4 q : BLENDWEIGHT) : SV_Target\n{\n"
						  "\tfloat4x4 m = float4x4(p, p.yzwx, p.zwxy, p.wxyz);\n\tfloat4 o = p.wzyx;\n\t"
					+ type + " r = (" + type + ")" + intrinsic.expression
					+ ";\n\treturn float4((float)r[0], 0, 0, 1);\n}\n",
				{}, intrinsic.target });
		}
		// Guards the tables themselves: if the hand-written rows were lost or the intrinsics not
		// added, the loop below would pass while checking very little.
		ASSERT_GE(cases.size(), 20u + std::size(intrinsics));
		for (const Case& c : cases)
		{
			std::vector<d3d11compiler::D3D_SHADER_MACRO> macros;
			for (const auto& [name, definition] : c.macros)
			{
				macros.push_back(d3d11compiler::D3D_SHADER_MACRO{ name, definition });
			}
			// D3DCompile2 takes no count for its macros and reads them until an entry whose
			// members are null. The list is closed this way even when a case has no macros of its
			// own.
			macros.push_back(d3d11compiler::D3D_SHADER_MACRO{});
			const auto [compiled, messages] =
				CompileDirectly(c.source, false, c.target, CShader_D3D11::CompileFlags, macros.data());
			EXPECT_TRUE(compiled) << c.what << "\n" << c.source << messages;
			// Success alone is not enough, so the messages must be empty too. The source is
			// printed on failure because the intrinsic cases are generated and cannot be looked up
			// in the table.
			EXPECT_EQ(messages, "") << c.what << "\n" << c.source;
		}
	}

	TEST_F(D3D11HLSL, ShaderModel5FeaturesAreRefusedForThe40Targets)
	{
		struct Case
		{
			const char* what;
			std::string source;
			bool vertex;
			std::string line;
		};
		// Only the Gather sources need a texture and a sampler. They are put in front of `head`,
		// which moves their body two lines down, so that row's expected text gives no position.
		const std::string resources = "Texture2D t : register(t0);\nSamplerState s : register(s0);\n";
		const std::string head = "float4 PS(float4 p : COLOR, float2 uv : TEXCOORD, uint n : BLENDINDICES) : "
								 "SV_Target\n{\n";
		const Case cases[] = {
			{ "a double", head + "\tdouble d = p.x;\n\treturn float4(d, 0, 0, 1);\n}\n", false,
				"shader.hlsl(3,9): error: doubles need Shader Model 5 (the target is ps_4_0)" },
			{ "a double in a constant buffer", "cbuffer D : register(b1) { double d; };\n" + head + "\treturn p;\n}\n",
				false, "shader.hlsl(1,36): error: doubles need Shader Model 5 (the target is ps_4_0)" },
			{ "a vertex input of doubles", "float4 VS(double2 d : TEXCOORD) : SV_Position { return float4(d, 0, 1); }",
				true, "error: doubles need Shader Model 5 (the target is vs_4_0)" },
			{ "countbits", head + "\treturn countbits(n);\n}\n", false,
				"shader.hlsl(3,19): error: countbits needs Shader Model 5 (the target is ps_4_0)" },
			{ "firstbithigh", head + "\treturn firstbithigh(n);\n}\n", false,
				"error: firstbithigh needs Shader Model 5" },
			{ "firstbitlow", head + "\treturn firstbitlow(n);\n}\n", false, "error: firstbitlow needs Shader Model 5" },
			{ "reversebits", head + "\treturn reversebits(n);\n}\n", false, "error: reversebits needs Shader Model 5" },
			{ "f32tof16", head + "\treturn f32tof16(p.x);\n}\n", false, "error: f32tof16 needs Shader Model 5" },
			{ "f16tof32", head + "\treturn f16tof32(n);\n}\n", false, "error: f16tof32 needs Shader Model 5" },
			{ "ddx_fine", head + "\treturn ddx_fine(p);\n}\n", false, "error: ddx_fine needs Shader Model 5" },
			{ "ddy_coarse", head + "\treturn ddy_coarse(p);\n}\n", false, "error: ddy_coarse needs Shader Model 5" },
			{ "EvaluateAttributeAtCentroid", head + "\treturn EvaluateAttributeAtCentroid(p);\n}\n", false,
				"error: EvaluateAttributeAtCentroid needs Shader Model 5" },
			{ "Gather", resources + head + "\treturn t.Gather(s, uv);\n}\n", false,
				"error: Gather needs Shader Model 4.1 (the target is ps_4_0)" },
		};
		const TempFolder folder;
		for (const Case& c : cases)
		{
			EXPECT_EQ(createFromFile(folder, c.source, c.vertex), 0u) << c.what;
			// The text is searched for within a line, so the file's folder in front does not
			// matter and rows may leave out the position. The first row does give one: in
			// "\tdouble d" the name stands at column 9.
			EXPECT_EQ(linesWith(c.line.c_str()), 1u) << c.what << ": no \"" << c.line << "\" in\n" << failText();
			EXPECT_EQ(linesWith("CShader_D3D11::compileHLSL(): D3DCompile2() failed"), 1u) << c.what;
			// A Shader Model 5 target has them.
			const auto [compiled, messages] =
				CompileDirectly(c.source, c.vertex, c.vertex ? "vs_5_0" : "ps_5_0", CShader_D3D11::CompileFlags);
			// Only the absence of the model message is checked, not that the compile succeeds. The
			// row with double vertex inputs passes the model check on vs_5_0 but is still refused
			// for another reason, as the lines after the loop show.
			EXPECT_EQ(messages.find("needs Shader Model"), std::string::npos) << c.what << "\n" << messages;
			EXPECT_EQ(messages.find("need Shader Model"), std::string::npos) << c.what << "\n" << messages;
		}
		// Doubles pass the front end on vs_5_0; the layer cannot feed them as vertex inputs.
		const auto [compiled, messages] = CompileDirectly(
			"float4 VS(double2 d : TEXCOORD) : SV_Position { return float4(d, 0, 1); }", true, "vs_5_0", 0);
		EXPECT_FALSE(compiled);
		EXPECT_NE(messages.find("the vertex input TEXCOORD is of a type the layer cannot feed (it feeds floats and "
								"32-bit integers)"),
			std::string::npos)
			<< messages;
		// Gather is there from 4.1.
		EXPECT_TRUE(CompileDirectly(resources + head + "\treturn t.Gather(s, uv);\n}\n", false, "ps_4_1",
			CShader_D3D11::CompileFlags)
						.first);
	}

	TEST_F(D3D11HLSL, TheInputSignatureGivesEachInputsRegisterAndComponentType)
	{
		using namespace d3d11compiler;
		// Four inputs chosen to differ in component type and width, with a semantic index that
		// skips ahead and one system value. The length passed below is sizeof minus 1, to leave
		// out the terminating zero of the array.
		const char source[] = "float4 VS(float3 p : POSITION, int2 i : BLENDINDICES, uint u : TEXCOORD3, uint v : "
							  "SV_VertexID) : SV_Position { return float4(p + i.x + u + v, 1); }";
		ID3DBlob* code = nullptr;
		ID3DBlob* errors = nullptr;
		ASSERT_EQ(D3DCompile2(source, sizeof(source) - 1, "signature.hlsl", nullptr, nullptr, "VS", "vs_5_0", 0, 0, 0,
					  nullptr, 0, &code, &errors),
			d3d11layer::S_OK)
			<< (errors ? static_cast<const char*>(errors->GetBufferPointer()) : "");
		ID3D11ShaderReflection* reflection = nullptr;
		ASSERT_EQ(D3DReflect(code->GetBufferPointer(), code->GetBufferSize(), IID_ID3D11ShaderReflection,
					  reinterpret_cast<void**>(&reflection)),
			d3d11layer::S_OK);
		D3D11_SHADER_DESC desc;
		ASSERT_EQ(reflection->GetDesc(&desc), d3d11layer::S_OK);
		struct Expected
		{
			// A copy of the fields that matter. SemanticName is only a pointer into data held by
			// the reflection, so it is kept as a string here.
			std::string semantic;
			UINT index;
			UINT inputRegister;
			D3D_NAME systemValue;
			D3D_REGISTER_COMPONENT_TYPE type;
			// One bit for each component used, starting at the lowest: float3 gives 0x7, int2
			// gives 0x3 and a single uint gives 0x1.
			std::uint8_t mask;
		};
		std::vector<Expected> got;
		for (UINT i = 0; i < desc.InputParameters; ++i)
		{
			D3D11_SIGNATURE_PARAMETER_DESC input;
			ASSERT_EQ(reflection->GetInputParameterDesc(i, &input), d3d11layer::S_OK);
			// The register is recorded only for ordinary inputs. For a system value 99 is written
			// instead, so whatever register is reported for SV_VertexID takes no part in the
			// comparison.
			got.push_back(Expected{ input.SemanticName, input.SemanticIndex,
				(input.SystemValueType == D3D_NAME_UNDEFINED ? input.Register : 99), input.SystemValueType,
				input.ComponentType, input.Mask });
		}
		const auto same = [](const Expected& a, const Expected& b) {
			return a.semantic == b.semantic && a.index == b.index && a.inputRegister == b.inputRegister
				&& a.systemValue == b.systemValue && a.type == b.type && a.mask == b.mask;
		};
		// Registers follow the order of declaration and not the semantic index: TEXCOORD3 is split
		// into the name TEXCOORD and index 3, yet sits in register 2. System value names come back
		// in capitals.
		const std::vector<Expected> expected = {
			{ "POSITION", 0, 0, D3D_NAME_UNDEFINED, D3D_REGISTER_COMPONENT_FLOAT32, 0x7 },
			{ "BLENDINDICES", 0, 1, D3D_NAME_UNDEFINED, D3D_REGISTER_COMPONENT_SINT32, 0x3 },
			{ "TEXCOORD", 3, 2, D3D_NAME_UNDEFINED, D3D_REGISTER_COMPONENT_UINT32, 0x1 },
			{ "SV_VERTEXID", 0, 99, D3D_NAME_VERTEX_ID, D3D_REGISTER_COMPONENT_UINT32, 0x1 },
		};
		// Fatal, because the loop below uses one index for both lists.
		ASSERT_EQ(got.size(), expected.size());
		for (size_t i = 0; i < got.size(); ++i)
		{
			EXPECT_TRUE(same(got[i], expected[i])) << i << ": " << got[i].semantic << " " << got[i].index
												   << " register " << got[i].inputRegister << " type " << got[i].type;
		}
		reflection->Release();
		code->Release();
		if (errors)
		{
			errors->Release();
		}
	}

	TEST_F(D3D11HLSL, TheSameShaderIsCompiledOnce)
	{
		const char32* source = U"float4 PS(float4 c : COLOR) : SV_Target { return c.bgra * 0.5; }";
		// The counts run on for the whole process and other tests also compile, so each check here
		// looks at the growth from this point and not at absolute numbers.
		const d3d11compiler::CompileCacheCounts before = d3d11compiler::GetCompileCacheCounts();
		const PixelShader first = Own(Shaders().createPSFromSource(source, U"PS", {}));
		const PixelShader second = Own(Shaders().createPSFromSource(source, U"PS", {}));
		ASSERT_NE(first.id(), 0u);
		ASSERT_NE(second.id(), 0u);
		// The cache holds the compiled code and not the shader objects. Each request makes a
		// shader with its own ID, and the next check shows that both carry the same bytes.
		EXPECT_NE(first.id(), second.id()) << "two shaders";
		EXPECT_EQ(Shaders().getBytecodePS(first.id()), Shaders().getBytecodePS(second.id()));
		d3d11compiler::CompileCacheCounts after = d3d11compiler::GetCompileCacheCounts();
		// The first request compiles and the second finds the result, so each counter grows by
		// exactly one.
		EXPECT_EQ(after.compiles, before.compiles + 1);
		EXPECT_EQ(after.hits, before.hits + 1);
		// Another entry point, stage or flag word is another compile.
		const PixelShader other = Own(Shaders().createPSFromSource(
			U"float4 PS(float4 c : COLOR) : SV_Target { return c.bgra * 0.5; } float4 P2() : SV_Target { return 1; }",
			U"P2", {}));
		EXPECT_NE(other.id(), 0u);
		d3d11compiler::ID3DBlob* code = nullptr;
		const std::string text = TextCodec::EncodeUTF8(source);
		// The text and the entry point are those of the first shader, but the target is ps_5_0 and
		// the flags are 0. The result stored for that shader must not be returned for this
		// request.
		EXPECT_EQ(d3d11compiler::D3DCompile2(text.data(), text.size(), "", nullptr, nullptr, "PS", "ps_5_0", 0, 0, 0,
					  nullptr, 0, &code, nullptr),
			d3d11layer::S_OK);
		ASSERT_NE(code, nullptr);
		code->Release();
		// One compile for the shader entered at P2 and one for the direct call. A smaller growth
		// would mean that the cache key leaves out something that changes the result.
		EXPECT_EQ(d3d11compiler::GetCompileCacheCounts().compiles, after.compiles + 2);
	}
}

namespace vlk::test
{
	// Its own process (one CTest test per suite): SPIRV-Cross is made absent before anything opens it.
	class D3D11HLSLWithoutCompiler : public D3D11EngineTest
	{
	protected:
		// GoogleTest runs this once, before it constructs the first fixture object of the suite,
		// so the library is already marked absent when the test body makes its first request.
		static void SetUpTestSuite() { DLL::RegisterAbsentModule(U"libspirv-cross-c-shared.so.0"); }
	};

	TEST_F(D3D11HLSLWithoutCompiler, SourcesTakeTheNotAvailableRoadAndContainersStillLoad)
	{
		CShader_D3D11& shaders = Engine().shader();
		const TempFolder folder;
		const String source = WriteFile(folder, "source.hlsl", "float4 PS() : SV_Target { return 1; }");
		EXPECT_EQ(shaders.createPSFromFile(source, U"PS", {}), 0u);
		EXPECT_EQ(shaders.createVSFromFile(source, U"VS", {}), 0u);
		EXPECT_EQ(shaders.createPSFromSource(U"float4 PS() : SV_Target { return 1; }", U"PS", {}), 0u);
		// Asked after three failed attempts, so the single "not found" line checked next covers
		// four requests in all. The failure line is different: it appears for each of the three
		// attempts to compile.
		EXPECT_FALSE(shaders.hasShaderCompiler());
		EXPECT_EQ(CountLog(LogSeverity::Info, U"`d3dcompiler_47.dll` not found. HLSL compiler is not available"), 1u)
			<< "looked for once";
		EXPECT_EQ(CountLog(LogSeverity::Fail, U"CShader_D3D11::compileHLSL() failed: !hasShaderCompiler()"), 3u)
			<< "one per attempt";
		// A ready container has to load without any compiler, since the engine's own programs are
		// stored that way. The raw ID is released by hand below because no asset object holds it.
		const PixelShaderID copy = shaders.createPSFromFile(U"/engine/shader/d3d11/copy.ps", U"PS", {});
		EXPECT_NE(copy, 0u) << "compiled containers need no compiler";
		shaders.releasePS(copy);
	}
}

namespace vlk::test
{
	TEST_F(D3D11HLSL, TheEntryPointIsChosenAndStagesComeFromFilesAndStrings)
	{
		const TempFolder folder;
		const String path = WriteFile(folder, "two.hlsl",
			"float4 PS(float4 p : SV_Position, float4 c : COLOR) : SV_Target { return c; }\n"
			"float4 Red(float4 p : SV_Position, float4 c : COLOR) : SV_Target { return float4(1, 0, 0, 1); }\n");
		// Three shaders from one file that differ only in the entry point asked for. With none
		// given, PS is used. A name that the file lacks gives the null shader and a log line with
		// that name in it.
		const PixelShader byDefault = HLSL{ path }.toPixelShader();
		const PixelShader red = HLSL{ path, U"Red" }.toPixelShader();
		const PixelShader missing = HLSL{ path, U"Blue" }.toPixelShader();
		ASSERT_NE(byDefault.id(), 0u) << failText();
		ASSERT_NE(red.id(), 0u) << failText();
		EXPECT_EQ(missing.id(), 0u);
		EXPECT_NE(failText().find("entry point 'Blue' not found"), std::string::npos) << failText();
		// The rectangle is drawn in green and Red ignores the vertex colour, so a red pixel can
		// only come from that entry point. PS passes the colour on, so the same drawing under it
		// has to stay green.
		const Image frame = FrameWith(red, [] { RectF{ 10, 10, 50, 50 }.draw(ColorF{ 0.0, 1.0, 0.0 }); });
		EXPECT_EQ((frame[Point{ 30, 30 }]), (Color{ 255, 0, 0, 255 })) << "the named entry point ran";
		const Image plain = FrameWith(byDefault, [] { RectF{ 10, 10, 50, 50 }.draw(ColorF{ 0.0, 1.0, 0.0 }); });
		EXPECT_EQ((plain[Point{ 30, 30 }]), (Color{ 0, 255, 0, 255 })) << "PS by default";

		// A vertex shader from a string takes the same road as one from a file.
		const std::string sprite = [] {
			// Reads the whole file as bytes, so the string handed to createVSFromSource is the
			// same text that the file version compiles.
			std::ifstream in{ std::string{ VELKOR_HLSL_DATA_DIR } + "/sprite.hlsl", std::ios::binary };
			std::ostringstream text;
			text << in.rdbuf();
			return text.str();
		}();
		const VertexShaderID fromString =
			Shaders().createVSFromSource(TextCodec::DecodeUTF8(sprite), U"VS", {});
		const VertexShader fromFile{ HLSL{ DataFile("sprite.hlsl") } };
		ASSERT_NE(fromString, 0u) << failText();
		ASSERT_NE(fromFile.id(), 0u);
		const auto container = d3d11layer::ReadShaderContainer(
			Shaders().getBytecodeVS(fromString).data(), Shaders().getBytecodeVS(fromString).size());
		ASSERT_TRUE(container.has_value());
		// Reading the container back shows that the string was compiled as a vertex shader, with
		// its one constant buffer still listed.
		EXPECT_EQ(container->stage, d3d11layer::ShaderContainer::Stage::Vertex);
		EXPECT_EQ(container->constantBuffers.size(), 1u);
		Shaders().releaseVS(fromString);
	}
}

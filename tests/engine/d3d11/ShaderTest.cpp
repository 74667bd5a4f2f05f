// The shader component on the layer: the engine shaders from their containers, the compiler found on first use,
// files taken as bytecode or source by their first bytes, and constant buffers that reach the shaders.
#include <cstring>
#include <filesystem>
#include <fstream>
#include "D3D11Fixture.hpp"
#include "engine/render/d3d11/ConstantBufferDetail_D3D11.hpp"
#include "engine/render/d3d11/D3D11Device.hpp"
#include "engine/render/shader/ConstantBuffer.hpp"
#include "engine/render/shader/EngineShaderSet.hpp"
#include "engine/text/Fmt.hpp"
#include "engine/text/TextCodec.hpp"
#include "support/TempFolder.hpp"

namespace vlk::test
{
	using namespace d3d11layer;

	namespace
	{
		// Shaders() goes through Engine(), so any of its calls may be the one that starts the
		// engine. Log counts about start-up are therefore taken only after the first call.
		class D3D11Shaders : public D3D11EngineTest
		{
		protected:
			[[nodiscard]] static CShader_D3D11& Shaders() { return Engine().shader(); }

			// Counts lines and not occurrences: a line that holds `part` twice adds 1. The capture
			// holds what was logged since the last log.clear(), so a test that expects an exact
			// number has to know what came before.
			[[nodiscard]] size_t linesWith(const char* part) const
			{
				size_t count = 0;
				for (const LogCapture::Line& line : log.lines())
				{
					count += (line.text.toUTF8().find(part) != std::string::npos) ? 1 : 0;
				}
				return count;
			}
		};

		// Binary mode keeps the bytes as given. The stream is a temporary that is destroyed at the
		// end of its statement, so the file is flushed and closed before the path is handed to a
		// loader.
		[[nodiscard]] String WriteFile(const TempFolder& folder, const char* name, const std::string& bytes)
		{
			const std::filesystem::path path = std::filesystem::path{ folder.path() } / name;
			std::ofstream{ path, std::ios::binary } << bytes;
			return TextCodec::DecodeUTF8(path.string());
		}

		// Five Float4 of 16 bytes make the 80 that the trace of CreateBuffer is searched for
		// below. Another member changes that number, and the size has to stay a multiple of 16 for
		// Direct3D 11 to accept the buffer.
		struct Tint
		{
			Float4 colorAdd;
			Float4 rest[4];
		};
	}

	// First in the suite: its log capture sees the engine start.
	TEST_F(D3D11Shaders, StartUpLoadsTheEngineShadersWithoutLookingForACompiler)
	{
		CShader_D3D11& shaders = Shaders();
		EXPECT_EQ(linesWith("d3dcompiler_47.dll"), 0u);
		EXPECT_EQ(linesWith("HLSL compiler"), 0u);
		EXPECT_EQ(linesWith("CShader_D3D11"), 0u);
		// The order is that of the engine's pixel shader indices, because entry i is compared with
		// getEnginePS(i). The list has six entries, 0 to 5, which is why index 6 serves below as
		// the first one past the end.
		const char32* pixelFiles[] = { U"copy", U"gaussian_blur_5", U"gaussian_blur_9", U"gaussian_blur_13",
			U"apply_srgb_curve", U"quad_warp" };
		for (uint32 i = 0; i < std::size(pixelFiles); ++i)
		{
			const PixelShader& shader = shaders.getEnginePS(i);
			ASSERT_NE(shader.id(), 0u) << i;
			const ByteBuffer file{ StringView{ std::u32string{ U"/engine/shader/d3d11/" } + pixelFiles[i] + U".ps" } };
			EXPECT_EQ(shaders.getBytecodePS(shader.id()), file) << i;
		}
		// The loop ties indices to files. This ties an enumerator to its file, so reordering
		// EnginePS without the files would show here.
		EXPECT_EQ(shaders.getBytecodePS(shaders.getEnginePS(static_cast<uint32>(EnginePS::GaussianBlur_13)).id()),
			(ByteBuffer{ StringView{ U"/engine/shader/d3d11/gaussian_blur_13.ps" } }));
		ASSERT_NE(shaders.getEngineVS(0).id(), 0u);
		EXPECT_EQ(shaders.getBytecodeVS(shaders.getEngineVS(0).id()),
			(ByteBuffer{ StringView{ U"/engine/shader/d3d11/quad_warp.vs" } }));
		EXPECT_EQ(shaders.getEnginePS(6).id(), 0u) << "past the list: the null shader";
		// ID 0 has an entry of its own: the lookup gives a pointer that can be followed, and only
		// the shader inside it is null.
		EXPECT_NE(shaders.findVS(0), nullptr);
		EXPECT_EQ(shaders.findVS(0)->shader(), nullptr) << "the null shader has no object";
		EXPECT_TRUE(shaders.getBytecodeVS(0).isEmpty());
	}

	TEST_F(D3D11Shaders, SourcesGoTheCompileRoadAndTheCompilerIsLookedForOnce)
	{
		const TempFolder folder;
		// Shorter than the four bytes of the container mark, so the choice by first bytes must
		// also cope with a file that ends before the mark does.
		const String tiny = WriteFile(folder, "tiny.hlsl", "abc");
		const String source = WriteFile(folder, "source.hlsl", "float4 PS() : SV_Target { return 1; }");
		EXPECT_EQ(Shaders().createPSFromFile(tiny, U"PS", {}), 0u) << "3 bytes are source, and no shader";
		EXPECT_EQ(Shaders().createVSFromFile(source, U"VS", {}), 0u) << "no entry point VS";
		const PixelShaderID made = Shaders().createPSFromSource(U"float4 PS() : SV_Target { return 1; }", U"PS", {});
		EXPECT_NE(made, 0u);
		// Three compilations were asked for, two that fail and one that succeeds, yet the search
		// for the compiler is logged once: its result is kept.
		EXPECT_EQ(linesWith("`d3dcompiler_47.dll` found"), 1u);
		EXPECT_EQ(linesWith("HLSL compiler is available"), 1u);
		EXPECT_EQ(linesWith("CShader_D3D11::compileHLSL(): D3DCompile2() failed"), 2u) << "one per failed attempt";
		EXPECT_TRUE(Shaders().hasShaderCompiler());
		Shaders().releasePS(made);

		// The two failure lines above contain `compileHLSL()` and would spoil the count of 0
		// below.
		log.clear();
		EXPECT_EQ(Shaders().createPSFromSource(U"", U"PS", {}), 0u);
		EXPECT_TRUE(log.contains(LogSeverity::Fail, U"CShader_D3D11::compileHLSLFromSource(): source is empty"));
		// The parentheses matter: the expected line names `compileHLSLFromSource()`, which this
		// text does not match.
		EXPECT_EQ(linesWith("compileHLSL()"), 0u) << "an empty source is not sent to the compiler";

		log.clear();
		const String missing =
			TextCodec::DecodeUTF8((std::filesystem::path{ folder.path() } / "missing.hlsl").string());
		EXPECT_EQ(Shaders().createVSFromFile(missing, U"VS", {}), 0u);
		EXPECT_TRUE(log.contains(
			LogSeverity::Fail, Fmt(U"CShader_D3D11::createVSFromFile(): failed to load data from `{}`", missing)));
		EXPECT_EQ(Shaders().createPSFromFile(missing, U"PS", {}), 0u);
		EXPECT_TRUE(log.contains(
			LogSeverity::Fail, Fmt(U"CShader_D3D11::createPSFromFile(): failed to load data from `{}`", missing)));
	}

	// The first four bytes alone decide. What follows them is garbage here, and it is still the
	// device that refuses it, not the compiler.
	TEST_F(D3D11Shaders, AFileThatStartsWithTheContainerHeaderIsNeverCompiled)
	{
		const TempFolder folder;
		const String fake = WriteFile(folder, "fake.ps", "DXBC and then anything at all");
		EXPECT_EQ(Shaders().createPSFromFile(fake, U"PS", {}), 0u);
		EXPECT_EQ(linesWith("compileHLSL"), 0u);
		EXPECT_EQ(linesWith("CShader_D3D11"), 0u) << "no line of the component's own";
		EXPECT_EQ(linesWith("ID3D11Device::CreatePixelShader()"), 1u) << "the layer says why";

		// A real container through a file: a shader, and its bytes kept.
		const ByteBuffer copy{ StringView{ U"/engine/shader/d3d11/copy.ps" } };
		// Built from a range because a container holds zero bytes, at which a C string would end.
		const String file = WriteFile(folder, "copy.ps", std::string(copy.begin(), copy.end()));
		const PixelShaderID id = Shaders().createPSFromFile(file, U"PS", {});
		ASSERT_NE(id, 0u);
		EXPECT_EQ(Shaders().getBytecodePS(id), copy);
		EXPECT_NE(Shaders().findPS(id)->shader(), nullptr);
		// A vertex container is no pixel shader.
		const ByteBuffer vertex{ StringView{ U"/engine/shader/d3d11/sprite.vs" } };
		EXPECT_EQ(Shaders().createPSFromBytecode(ByteBuffer{ vertex }), 0u);
		EXPECT_EQ(Shaders().createVSFromBytecode(ByteBuffer{}), 0u);
		Shaders().releasePS(id);
		// Releasing an ID again, or releasing 0, must change nothing. The null entry in particular
		// has to survive, since the comparison below looks it up.
		Shaders().releasePS(id);
		Shaders().releasePS(0);
		EXPECT_EQ(Shaders().findPS(id), Shaders().findPS(0)) << "a released ID answers as the null shader";
	}

	TEST_F(D3D11Shaders, ConstantBuffersUploadWithOneDiscardingMapAndReachTheShader)
	{
		ConstantBuffer<Tint> tint;
		auto* detail = dynamic_cast<ConstantBufferDetail_D3D11*>(tint.base()._detail().get());
		ASSERT_NE(detail, nullptr) << "this executable's constant buffers are the Direct3D 11 ones";
		EXPECT_EQ(detail->size(), sizeof(Tint));
		tint.get().colorAdd = Float4{ -0.5f, -0.75f, 0.0f, 0.0f };
		// Tracing starts after `tint` is constructed, so the buffer creation counted below belongs
		// to the first update.
		Trace();
		EXPECT_TRUE(tint.base().update(&tint.read(), sizeof(Tint)));
		EXPECT_EQ(CountTraced("CreateBuffer 80"), 1u) << "made on first use";
		EXPECT_EQ(CountTraced("Map 0 4 0"), 1u) << "D3D11_MAP_WRITE_DISCARD";
		EXPECT_EQ(CountTraced("Unmap 0"), 1u);
		EXPECT_TRUE(tint.base().update(&tint.read(), sizeof(Tint)));
		// Searched without a size, so a second buffer of any size would be counted too.
		EXPECT_EQ(CountTraced("CreateBuffer"), 1u) << "kept";
		// A failed Map makes update() return false. The switch is turned off at once because the
		// binding and the draw below need working maps, and the draw still expects the values
		// uploaded before.
		Diagnostics().failMap = true;
		EXPECT_FALSE(tint.base().update(&tint.read(), sizeof(Tint)));
		Diagnostics().failMap = false;

		// A never-updated buffer binds a real buffer.
		ConstantBuffer<Tint> fresh;
		Shaders().setConstantBufferVS(2, fresh.base());
		// The trace runs on, so 2 is the buffer of `tint` plus the one made for `fresh` by binding
		// it.
		EXPECT_EQ(CountTraced("CreateBuffer 80"), 2u);
		EXPECT_EQ(CountTraced("VSSetConstantBuffers 2"), 1u);

		// The full-screen triangle's white through shape.ps plus the tint.
		const VertexShaderID vs = Shaders().createVSFromFile(U"/engine/shader/d3d11/fullscreen_triangle.vs", U"VS", {});
		const PixelShaderID ps = Shaders().createPSFromFile(U"/engine/shader/d3d11/shape.ps", U"PS", {});
		ASSERT_NE(vs, 0u);
		ASSERT_NE(ps, 0u);
		const TextureID target =
			Engine().texture().createRT(Point{ 4, 4 }, TextureFormat::R8G8B8A8_Unorm, false, false);
		ASSERT_NE(target, 0u);
		Engine().renderer().getBackBuffer()->bindRenderTarget(Engine().texture().getRenderTargetView(target), nullptr);
		// With no culling the triangle's winding does not matter, and without blending the
		// target's old content, which is never cleared, cannot reach the result.
		Engine().renderer().getRasterizerState()->set(RasterizerState::SolidCullNone);
		Engine().renderer().getBlendState()->set(BlendState::NoBlend);
		Engine().renderer().getDepthStencilState()->set(DepthStencilState::Default2D);
		const D3D11_VIEWPORT viewport{ 0, 0, 4, 4, 0, 1 };
		Context()->RSSetViewports(1, &viewport);
		// No vertex buffer is read: without an input layout the vertex shader can work only from
		// system values such as the vertex index.
		Context()->IASetInputLayout(nullptr);
		Shaders().setVS(vs);
		Shaders().setPS(ps);
		Shaders().setConstantBufferPS(0, tint.base());
		Context()->Draw(3, 0);
		Context()->OMSetRenderTargets(0, nullptr, nullptr);
		// Bound past the back end's bind cache.
		Engine().renderer().getDeviceHolder()->bindings().forget();
		Image read;
		Engine().texture().readRT(target, read);
		ASSERT_EQ(read.size(), (Point{ 4, 4 }));
		// White plus the tint: red 1 - 0.5 = 0.5, times 255 is 127.5, stored as 128; green 1 -
		// 0.75 = 0.25 gives 63.75, stored as 64; blue and alpha stay 1, so 255.
		EXPECT_EQ(read[2][2], (Color{ 128, 64, 255, 255 }));
		// The shaders are unset before their IDs are released, so that no released shader stays
		// current.
		Shaders().setVS(0);
		Shaders().setPS(0);
		Engine().texture().release(target);
		Shaders().releaseVS(vs);
		Shaders().releasePS(ps);
	}
}

/*
 * Pins down the tables that describe the engine's built-in shaders: which programs each owner has
 * and in what order, where a program's source lies for each shading language, and which constant
 * buffer slots it binds. It also checks the start contents of the constant blocks, the transform
 * that takes scene positions to clip space, and the rule that a shader language must fit the
 * renderer kind. Program lists are compared in order because enum values index into them.
 */
#include <gtest/gtest.h>
#include <filesystem>
#include <string>
#include <vector>
#include "engine/core/Error.hpp"
#include "engine/render/2d/Constants2D.hpp"
#include "engine/render/shader/EngineShaderSet.hpp"
#include "engine/render/2d/QuadWarpConstants.hpp"
#include "engine/render/3d/SkyConstants.hpp"
#include "engine/render/shader/ShaderSource.hpp"

using namespace vlk;

namespace
{
	// Keeps order and duplicates, so a comparison with a plain list also catches a moved or
	// repeated program.
	std::vector<std::string> Names(const Array<EngineShaderProgram>& programs)
	{
		std::vector<std::string> names;
		for (const auto& p : programs)
		{
			names.push_back(String{ p.name }.toUTF8());
		}
		return names;
	}

	using Strings = std::vector<std::string>;
}

TEST(EngineShaderSet, ProgramsByOwnerInTheirOrder)
{
	using enum EngineShaderOwner;
	EXPECT_EQ(Names(detail::EngineShaderProgramsOf(Renderer2D, ShaderStage::Vertex)),
		(Strings{ "sprite", "fullscreen_triangle" }));
	EXPECT_EQ(Names(detail::EngineShaderProgramsOf(Renderer2D, ShaderStage::Pixel)),
		(Strings{ "shape", "square_dot", "round_dot", "texture", "fullscreen_triangle" }));
	EXPECT_EQ(Names(detail::EngineShaderProgramsOf(Shader, ShaderStage::Vertex)), (Strings{ "quad_warp" }));
	EXPECT_EQ(Names(detail::EngineShaderProgramsOf(Shader, ShaderStage::Pixel)),
		(Strings{ "copy", "gaussian_blur_5", "gaussian_blur_9", "gaussian_blur_13", "apply_srgb_curve", "quad_warp" }));
	// The name "texture" is also in the Renderer2D pixel list, so a name and stage alone do not
	// tell the owner.
	EXPECT_EQ(Names(detail::EngineShaderProgramsOf(Font, ShaderStage::Pixel)),
		(Strings{ "bitmapfont", "sdffont", "sdffont_outline", "sdffont_shadow", "sdffont_outlineshadow", "msdffont",
			"msdffont_outline", "msdffont_shadow", "msdffont_outlineshadow", "texture" }));
	EXPECT_TRUE(detail::EngineShaderProgramsOf(Font, ShaderStage::Vertex).empty());
	EXPECT_EQ(Names(detail::EngineShaderProgramsOf(Print, ShaderStage::Pixel)), (Strings{ "msdfprint" }));
	EXPECT_EQ(
		Names(detail::EngineShaderProgramsOf(Renderer3D, ShaderStage::Vertex)), (Strings{ "forward3d", "line3d" }));
	EXPECT_EQ(
		Names(detail::EngineShaderProgramsOf(Renderer3D, ShaderStage::Pixel)), (Strings{ "forward3d", "line3d" }));
	EXPECT_EQ(Names(detail::EngineShaderProgramsOf(User, ShaderStage::Pixel)), (Strings{ "sky" }));
	// The lists above add up to this total: 2 + 5 for Renderer2D, 1 + 6 for Shader, 10 for Font, 1
	// for Print, 2 + 2 for Renderer3D and 1 for User. A program added under an owner and stage not
	// listed here, such as a Print vertex shader, therefore still fails the test.
	EXPECT_EQ(detail::EngineShaderPrograms().size(), 30u);
}

TEST(EngineShaderSet, EveryProgramHasItsGLSLFile)
{
	// A listed program without a file fails only when a back end tries to load it.
	for (const EngineShaderProgram& program : detail::EngineShaderPrograms())
	{
		const std::string path =
			detail::EngineShaderPath(EngineShaderLanguage::GLSL, program.name, program.stage).toUTF8();
		// The path begins with a slash, so it is joined as text. The filesystem library's /
		// operator would take it for an absolute path and drop the source directory.
		EXPECT_TRUE(std::filesystem::is_regular_file(std::string{ VELKOR_SOURCE_DIR }.append("/resources").append(path))) << path;
	}
}

TEST(EngineShaderSet, EngineIndicesNameTheShaderComponentsLists)
{
	// The enum values serve as positions in this list. Inserting or moving a program without
	// changing the enum would load the wrong shader with no other error, so both have to change
	// together.
	const auto ps = detail::EngineShaderProgramsOf(EngineShaderOwner::Shader, ShaderStage::Pixel);
	EXPECT_EQ(String{ ps[static_cast<uint8>(EnginePS::Copy)].name }.toUTF8(), "copy");
	EXPECT_EQ(String{ ps[static_cast<uint8>(EnginePS::GaussianBlur_9)].name }.toUTF8(), "gaussian_blur_9");
	EXPECT_EQ(String{ ps[static_cast<uint8>(EnginePS::ApplySRGBCurve)].name }.toUTF8(), "apply_srgb_curve");
	EXPECT_EQ(String{ ps[static_cast<uint8>(EnginePS::QuadWarp)].name }.toUTF8(), "quad_warp");
	const auto vs = detail::EngineShaderProgramsOf(EngineShaderOwner::Shader, ShaderStage::Vertex);
	EXPECT_EQ(String{ vs[static_cast<uint8>(EngineVS::QuadWarp)].name }.toUTF8(), "quad_warp");
}

TEST(EngineShaderSet, ResourcePaths)
{
	struct Case
	{
		EngineShaderLanguage language;
		const char32* name;
		ShaderStage stage;
		const char* path;
	};
	// Language and stage together decide the folder and ending. HLSL lies under d3d11 with .vs or
	// .ps, GLSL and ESSL use .vert or .frag, and WGSL adds .wgsl after the stage ending.
	const Case cases[] = {
		{ EngineShaderLanguage::GLSL, U"sprite", ShaderStage::Vertex, "/engine/shader/glsl/sprite.vert" },
		{ EngineShaderLanguage::GLSL, U"shape", ShaderStage::Pixel, "/engine/shader/glsl/shape.frag" },
		{ EngineShaderLanguage::HLSL, U"sprite", ShaderStage::Vertex, "/engine/shader/d3d11/sprite.vs" },
		{ EngineShaderLanguage::HLSL, U"shape", ShaderStage::Pixel, "/engine/shader/d3d11/shape.ps" },
		{ EngineShaderLanguage::ESSL, U"bitmapfont", ShaderStage::Pixel, "/engine/shader/essl/bitmapfont.frag" },
		{ EngineShaderLanguage::WGSL, U"bitmapfont", ShaderStage::Pixel, "/engine/shader/wgsl/bitmapfont.frag.wgsl" },
		{ EngineShaderLanguage::WGSL, U"sprite", ShaderStage::Vertex, "/engine/shader/wgsl/sprite.vert.wgsl" },
	};
	for (const auto& c : cases)
	{
		EXPECT_EQ(detail::EngineShaderPath(c.language, c.name, c.stage).toUTF8(), c.path);
	}
}

TEST(EngineShaderSet, BindingsOfTheGLSLPrograms)
{
	const auto bindingsOf = [](const char32* name, const ShaderStage stage) {
		const EngineShaderProgram program = detail::FindEngineShaderProgram(name, stage);
		// A fatal ASSERT cannot be used in a lambda that returns a value, so an unknown name is
		// reported here and the lambda goes on with the empty program.
		EXPECT_FALSE(program.name.empty()) << String{ name }.toUTF8();
		return detail::EngineShaderBindings(program);
	};
	// Slots are numbered per stage: the vertex block here and the pixel block in the next check
	// both take slot 0.
	EXPECT_EQ(bindingsOf(U"sprite", ShaderStage::Vertex), (Array<ConstantBufferBinding>{ { U"VSConstants2D", 0 } }));
	EXPECT_EQ(bindingsOf(U"texture", ShaderStage::Pixel), (Array<ConstantBufferBinding>{ { U"PSConstants2D", 0 } }));
	EXPECT_EQ(bindingsOf(U"quad_warp", ShaderStage::Vertex),
		(Array<ConstantBufferBinding>{ { U"VSConstants2D", 0 }, { U"VSQuadWarp", 1 } }));
	EXPECT_EQ(bindingsOf(U"quad_warp", ShaderStage::Pixel),
		(Array<ConstantBufferBinding>{ { U"PSConstants2D", 0 }, { U"PSQuadWarp", 1 } }));
	// This program binds per-frame and per-view blocks where the 2D ones bind PSConstants2D, so
	// slot 0 means a different block here.
	EXPECT_EQ(bindingsOf(U"sky", ShaderStage::Pixel),
		(Array<ConstantBufferBinding>{ { U"PSPerFrame", 0 }, { U"PSPerView", 1 }, { U"PSSky", PSSky::Slot } }));
	EXPECT_TRUE(bindingsOf(U"fullscreen_triangle", ShaderStage::Vertex).empty());
	// "copy" exists as a pixel program only. A failed lookup gives a program with an empty name
	// rather than an error, so callers have to test the name.
	EXPECT_TRUE(detail::FindEngineShaderProgram(U"copy", ShaderStage::Vertex).name.empty());
}

TEST(Constants2D, StartContents)
{
	const VSConstants2D vs{};
	// All zeros is not an identity transform; a real one has to be written before positions mean
	// anything. colorMul starts at ones, which leaves colours as they are.
	EXPECT_EQ(vs.transform[0], Float4(0, 0, 0, 0));
	EXPECT_EQ(vs.transform[1], Float4(0, 0, 0, 0));
	EXPECT_EQ(vs.colorMul, Float4(1, 1, 1, 1));

	const PSConstants2D ps{};
	EXPECT_EQ(ps.colorAdd, Float4(0, 0, 0, 0));
	EXPECT_EQ(ps.sdfParam, Float4(0.5f, 0.5f, 0, 0));
	EXPECT_EQ(ps.sdfOutlineColor, Float4(0, 0, 0, 1));
	EXPECT_EQ(ps.sdfShadowColor, Float4(0, 0, 0, 0.5f));
	EXPECT_EQ(ps.internal, Float4(0, 0, 0, 0));

	// The quad-warp blocks start as the identity warp.
	const VSQuadWarp warp{};
	// The last row of a 3x3 identity, with a fourth float as padding.
	EXPECT_EQ(warp.homography[2], Float4(0, 0, 1, 0));
	EXPECT_EQ(PSQuadWarp{}.uvTransform, Float4(1, 1, 0, 0));
}

TEST(Transform2D, SceneCornersInBothConventions)
{
	using detail::ClipSpaceY;
	struct Case
	{
		Float2 p;
		ClipSpaceY convention;
		Float2 clip;
	};
	// The conventions differ in y only. Down flips it, so the scene origin lands at (-1, 1), while
	// Up keeps its direction and gives (-1, -1). In both, x = 800 becomes 800 * 2 / 800 - 1 = 1.
	const Case cases[] = {
		{ { 0, 0 }, ClipSpaceY::Down, { -1, 1 } },
		{ { 800, 600 }, ClipSpaceY::Down, { 1, -1 } },
		{ { 0, 0 }, ClipSpaceY::Up, { -1, -1 } },
		{ { 800, 600 }, ClipSpaceY::Up, { 1, 1 } },
	};
	for (const auto& c : cases)
	{
		const auto t = detail::MakeTransform2D(Mat3x2::Identity(), 800, 600, c.convention);
		const Float2 clip = detail::ApplyTransform2D(t, c.p);
		EXPECT_FLOAT_EQ(clip.x, c.clip.x);
		EXPECT_FLOAT_EQ(clip.y, c.clip.y);
		EXPECT_EQ(t[1].z, 0.0f);
		EXPECT_EQ(t[1].w, 1.0f);
	}
}

TEST(Transform2D, ViewportSizeAndTranslation)
{
	const auto t = detail::MakeTransform2D(Mat3x2::Translate(10, 20), 200, 100, detail::ClipSpaceY::Up);
	// One scene unit is 2 / 200 = 0.01 of clip space across, and 2 / 100 = 0.02 down.
	EXPECT_FLOAT_EQ(t[0].x, 0.01f);
	EXPECT_FLOAT_EQ(t[0].y, 0.0f);
	// The translation is scaled to clip space and then shifted: 10 * 0.01 - 1 = -0.9, and for y 20
	// * 0.02 - 1 = -0.6.
	EXPECT_FLOAT_EQ(t[0].z, -0.9f);
	EXPECT_FLOAT_EQ(t[0].w, -0.6f);
	EXPECT_FLOAT_EQ(t[1].x, 0.0f);
	EXPECT_FLOAT_EQ(t[1].y, 0.02f);
}

TEST(Transform2D, RotatedMatrixMapsLikeTheMatrixThenTheViewport)
{
	// A rotation shows whether _12 and _21 land in the right places.
	const Mat3x2 m = Mat3x2::Rotate(0.5, { 30, 40 }).translated({ 5, -7 }) * Mat3x2::Scale(1.5);
	for (const auto convention : { detail::ClipSpaceY::Down, detail::ClipSpaceY::Up })
	{
		const auto t = detail::MakeTransform2D(m, 640, 480, convention);
		for (const Float2 p : { Float2{ 0, 0 }, Float2{ 100, 20 }, Float2{ -30, 250 } })
		{
			// The row-vector product is written out by hand, so the expected value does not depend
			// on the matrix class's own point transform.
			const float px = (p.x * m._11) + (p.y * m._21) + m._31;
			const float py = (p.x * m._12) + (p.y * m._22) + m._32;
			// Half of the 480 high viewport is 240, so y = 240 gives 0 in both conventions and y =
			// 0 gives 1 or -1.
			const float expectedY =
				(convention == detail::ClipSpaceY::Down) ? (1.0f - (py / 240.0f)) : ((py / 240.0f) - 1.0f);
			const Float2 clip = detail::ApplyTransform2D(t, p);
			// Float rounding in the rotation and scale differs between the two ways of computing
			// this, hence a tolerance instead of equality.
			EXPECT_NEAR(clip.x, (px / 320.0f) - 1.0f, 1e-5);
			EXPECT_NEAR(clip.y, expectedY, 1e-5);
		}
	}
}

TEST(ShaderLanguageCheck, EveryLanguageAgainstEveryKind)
{
	struct Case
	{
		ShaderLanguage language;
		RendererKind kind;
		const char* message;
	};
	// Each language has one kind that accepts it. The message names the language and that kind, so
	// it is the same for each wrong kind.
	const Case languages[] = {
		{ ShaderLanguage::HLSL, RendererKind::Direct3D11, "HLSL must be used with EngineOption::Renderer::Direct3D11" },
		{ ShaderLanguage::GLSL, RendererKind::OpenGL, "GLSL must be used with EngineOption::Renderer::OpenGL" },
		{ ShaderLanguage::MSL, RendererKind::Metal, "MSL must be used with EngineOption::Renderer::Metal" },
		{ ShaderLanguage::ESSL, RendererKind::WebGL2, "ESSL must be used with EngineOption::Renderer::WebGL2" },
		{ ShaderLanguage::WGSL, RendererKind::WebGPU, "WGSL must be used with EngineOption::Renderer::WebGPU" },
	};
	for (const auto& c : languages)
	{
		// Going through raw bytes also brings in values that suit no language, such as 7. They
		// have to be refused like any other mismatch.
		for (uint8 byte = 0; byte <= 7; ++byte)
		{
			SCOPED_TRACE(testing::Message() << c.message << " / kind " << int(byte));
			const RendererKind kind = ToRendererKind(byte);
			if (kind == c.kind)
			{
				EXPECT_NO_THROW(detail::CheckShaderLanguage(kind, c.language));
				continue;
			}
			try
			{
				detail::CheckShaderLanguage(kind, c.language);
				ADD_FAILURE() << "no throw";
			}
			catch (const Error& e)
			{
				EXPECT_EQ(e.what().toUTF8(), c.message);
				// The catch would also accept a type derived from Error, so the type name is
				// checked on its own.
				EXPECT_EQ(String{ e.type() }.toUTF8(), "Error");
			}
		}
	}
}

/*
 * Checks how shader descriptions become shader handles: the language must fit the renderer kind,
 * the shader component receives path, entry point and bindings, and the last copy of a handle
 * releases it through its own stage. Passing a RendererKindTag replaces the build's kind, which
 * lets this headless executable go through the paths of the other back ends. The component double
 * logs its calls as text, and whole logs are compared, so an extra call fails as well. The last
 * tests run with no engine.
 */
#include <gtest/gtest.h>
#include <functional>
#include "engine/core/Error.hpp"
#include "engine/render/shader/PixelShader.hpp"
#include "engine/render/shader/ShaderGroup.hpp"
#include "engine/render/shader/VertexShader.hpp"
#include "support/RenderDoubles.hpp"

using namespace vlk;
using detail::RendererKindTag;

namespace
{
	// Slot 3 does not match the entry's position in the list, so a mix-up of the two would show in
	// the logged call.
	const Array<ConstantBufferBinding> Bindings{ { U"PSConstants2D", 0 }, { U"Extra", 3 } };

	struct Description
	{
		const char* name;
		RendererKind kind;
		const char* message;
		/// The component call it makes under its own kind.
		const char* call;
		// Takes the kind as an argument, so one row can be run under its own kind and under the
		// wrong ones.
		std::function<uint64(RendererKind)> make;
	};

	std::vector<Description> Descriptions()
	{
		// The lambdas below outlive this function, so they capture these two by copy; references
		// would dangle.
		const HLSL hlsl{ U"/s.hlsl", U"main" };
		const GLSL glsl{ U"/s.glsl", Bindings };
		return {
			{ "VertexShader(HLSL)", RendererKind::Direct3D11,
				"HLSL must be used with EngineOption::Renderer::Direct3D11",
				"createVSFromFile /s.hlsl entry 'main' -> 1",
				[=](RendererKind k) {
					return VertexShader{ hlsl, RendererKindTag{ k } }.id();
				} },
			{ "VertexShader(GLSL)", RendererKind::OpenGL, "GLSL must be used with EngineOption::Renderer::OpenGL",
				"createVSFromFile /s.glsl entry '' PSConstants2D=0 Extra=3 -> 1",
				[=](RendererKind k) {
					return VertexShader{ glsl, RendererKindTag{ k } }.id();
				} },
			{ "PixelShader(HLSL)", RendererKind::Direct3D11,
				"HLSL must be used with EngineOption::Renderer::Direct3D11",
				"createPSFromFile /s.hlsl entry 'main' -> 1",
				[=](RendererKind k) {
					return PixelShader{ hlsl, RendererKindTag{ k } }.id();
				} },
			{ "PixelShader(GLSL)", RendererKind::OpenGL, "GLSL must be used with EngineOption::Renderer::OpenGL",
				"createPSFromFile /s.glsl entry '' PSConstants2D=0 Extra=3 -> 1",
				[=](RendererKind k) {
					return PixelShader{ glsl, RendererKindTag{ k } }.id();
				} },
			{ "PixelShader(MSL)", RendererKind::Metal, "MSL must be used with EngineOption::Renderer::Metal",
				"createPSFromFile  entry 'PS_Shape' -> 1",
				[](RendererKind k) {
					// MSL is given by function name alone. The path is empty, which leaves two
					// spaces in the expected call.
					return PixelShader{ MSL{ U"PS_Shape" }, RendererKindTag{ k } }.id();
				} },
			{ "PixelShader(ESSL)", RendererKind::WebGL2, "ESSL must be used with EngineOption::Renderer::WebGL2",
				"createPSFromFile /s.essl entry '' PSConstants2D=0 Extra=3 -> 1",
				[](RendererKind k) {
					return PixelShader{ ESSL{ U"/s.essl", Bindings }, RendererKindTag{ k } }.id();
				} },
			{ "PixelShader(WGSL)", RendererKind::WebGPU, "WGSL must be used with EngineOption::Renderer::WebGPU",
				"createPSFromFile /s.wgsl entry '' PSConstants2D=0 Extra=3 -> 1",
				[](RendererKind k) {
					return PixelShader{ WGSL{ U"/s.wgsl", Bindings }, RendererKindTag{ k } }.id();
				} },
		};
	}
}

TEST(ShaderConstructors, EveryDescriptionUnderEveryRendererKind)
{
	for (const Description& d : Descriptions())
	{
		for (uint8 byte = 1; byte <= 6; ++byte)
		{
			SCOPED_TRACE(testing::Message() << d.name << " under kind " << int(byte));
			// A new engine for each step restarts the IDs at 1 and empties the log, as the
			// expected "-> 1" needs.
			test::RenderTestEngine engine;
			const RendererKind kind = ToRendererKind(byte);
			if (kind == d.kind)
			{
				// The handle is dropped at once: the release goes to its stage.
				EXPECT_EQ(d.make(kind), 1u);
				// The stage is read from the row's name, so each name has to begin with its shader
				// type.
				const char* release = (std::string{ d.name }.starts_with("Vertex") ? "releaseVS 1" : "releasePS 1");
				EXPECT_EQ(engine.shaders().calls, (std::vector<std::string>{ d.call, release }));
				// Counts creations only: the shader is already released here and the count is
				// still 1.
				EXPECT_EQ(engine.monitor().created, 1);
				continue;
			}
			try
			{
				(void)d.make(kind);
				ADD_FAILURE() << "no throw";
			}
			catch (const Error& e)
			{
				EXPECT_EQ(e.what().toUTF8(), d.message);
			}
			EXPECT_TRUE(engine.shaders().calls.empty());
			// The language check comes before the component and the monitor are reached, so a
			// refused description leaves no trace in either.
			EXPECT_EQ(engine.monitor().created, 0);
		}
	}
}

TEST(ShaderConstructors, FailedCompilationCountsACreationAndGivesTheNullShader)
{
	test::RenderTestEngine engine;
	engine.shaders().failCreations = true;
	const PixelShader ps{ GLSL{ U"/broken.frag", {} }, RendererKindTag{ RendererKind::OpenGL } };
	// A failed compilation does not throw, unlike a wrong language. The caller has to test
	// isEmpty().
	EXPECT_TRUE(ps.isEmpty());
	EXPECT_EQ(engine.monitor().created, 1);
}

TEST(ShaderConstructors, LastCopyReleasesThroughTheStagesRelease)
{
	test::RenderTestEngine engine;
	{
		const VertexShader vs{ GLSL{ U"/a.vert", {} }, RendererKindTag{ RendererKind::OpenGL } };
		const PixelShader ps{ GLSL{ U"/a.frag", {} }, RendererKindTag{ RendererKind::OpenGL } };
		const PixelShader copy = ps;
	}
	// Locals are destroyed in reverse order. The copy goes first and releases nothing, because ps
	// still holds the shader; then ps releases 2 and vs releases 1. The IDs run on across both
	// stages in this double.
	EXPECT_EQ(engine.shaders().calls,
		(std::vector<std::string>{ "createVSFromFile /a.vert entry '' -> 1", "createPSFromFile /a.frag entry '' -> 2",
			"releasePS 2", "releaseVS 1" }));
}

TEST(ShaderConstructors, TheBuildsOwnKindIsUsedNotTheRenderersAnswer)
{
	// This executable is headless; a renderer that claims OpenGL changes nothing.
	test::RenderTestEngine engine;
	engine.renderer().kind = RendererKind::OpenGL;
	EXPECT_EQ(detail::BuildRendererKind(), RendererKind::Headless);
	// With no tag the constructor falls back to the build's kind, which is headless and accepts no
	// shader language.
	EXPECT_THROW((void)PixelShader(GLSL(U"/a.frag", {})), Error);
	EXPECT_TRUE(engine.shaders().calls.empty());
}

TEST(ShaderConversions, HLSLFillsTheEntryPoint)
{
	test::RenderTestEngine engine;
	(void)HLSL{ U"/a.hlsl" }.toVertexShader(RendererKindTag{ RendererKind::Direct3D11 });
	(void)HLSL{ U"/a.hlsl" }.toPixelShader(RendererKindTag{ RendererKind::Direct3D11 });
	(void)HLSL{ U"/a.hlsl", U"Main" }.toPixelShader(RendererKindTag{ RendererKind::Direct3D11 });
	// Without an entry point the stage supplies it, 'VS' or 'PS', and a given one such as 'Main'
	// is kept. Each temporary dies at the end of its statement, so its release is logged before
	// the next creation.
	EXPECT_EQ(engine.shaders().calls,
		(std::vector<std::string>{ "createVSFromFile /a.hlsl entry 'VS' -> 1", "releaseVS 1",
			"createPSFromFile /a.hlsl entry 'PS' -> 2", "releasePS 2", "createPSFromFile /a.hlsl entry 'Main' -> 3",
			"releasePS 3" }));

	// Under this executable's own (headless) kind the language check throws.
	EXPECT_THROW((void)HLSL{ U"/a.hlsl" }.toPixelShader(), Error);
	EXPECT_THROW((void)GLSL(U"/a.frag", {}).toVertexShader(), Error);
}

TEST(ShaderGroups, CompositionHoldsTheSlotsSet)
{
	// MSL and WGSL are left out on purpose, to show that their slots stay unset.
	const ShaderGroup group = HLSL{ U"/a.ps" } | GLSL{ U"/a.frag", Bindings } | ESSL{ U"/a.essl", {} };
	// Fatal checks, because the slots are dereferenced further down and an unset one must end the
	// test first.
	ASSERT_TRUE(group.hlsl());
	ASSERT_TRUE(group.glsl());
	ASSERT_TRUE(group.essl());
	EXPECT_FALSE(group.msl());
	EXPECT_FALSE(group.wgsl());
	EXPECT_EQ(group.glsl()->bindings, Bindings);

	// A slot set again is replaced; the original group is unchanged.
	const ShaderGroup replaced = group | ESSL{ U"/b.essl", {} };
	EXPECT_EQ(replaced.essl()->path, String{ U"/b.essl" });
	EXPECT_EQ(group.essl()->path, String{ U"/a.essl" });
}

TEST(ShaderGroups, PixelShaderByRendererKind)
{
	const ShaderGroup all =
		HLSL{ U"/a.ps" } | GLSL{ U"/a.frag", {} } | MSL{ U"PS_A" } | ESSL{ U"/a.essl", {} } | WGSL{ U"/a.wgsl", {} };
	struct Case
	{
		RendererKind kind;
		// Null for the kinds that must give an empty shader without calling the component.
		const char* call;
	};
	const Case cases[] = {
		{ RendererKind::Headless, nullptr },
		{ RendererKind::OpenGL, "createPSFromFile /a.frag entry '' -> 1" },
		{ RendererKind::Direct3D11, "createPSFromFile /a.ps entry 'PS' -> 1" },
		{ RendererKind::Metal, "createPSFromFile  entry 'PS_A' -> 1" },
		{ RendererKind::WebGL2, "createPSFromFile /a.essl entry '' -> 1" },
		{ RendererKind::WebGPU, "createPSFromFile /a.wgsl entry '' -> 1" },
		{ ToRendererKind(7), nullptr },
	};
	for (const auto& c : cases)
	{
		SCOPED_TRACE(int(RendererKindByte(c.kind)));
		test::RenderTestEngine engine;
		const PixelShader ps = all.toPixelShader(RendererKindTag{ c.kind });
		if (c.call)
		{
			EXPECT_EQ(ps.id(), 1u);
			// The shader is still alive at this point, so no release is in the log yet.
			EXPECT_EQ(engine.shaders().calls, (std::vector<std::string>{ c.call }));
			EXPECT_EQ(engine.monitor().created, 1);
		}
		else
		{
			// A group without a fitting language gives an empty shader, where a single description
			// would throw.
			EXPECT_TRUE(ps.isEmpty());
			EXPECT_TRUE(engine.shaders().calls.empty());
		}
	}
}

TEST(ShaderGroups, MissingLanguageGivesAnEmptyShader)
{
	test::RenderTestEngine engine;
	const ShaderGroup hlslOnly = ShaderGroup{} | HLSL{ U"/a.ps" };
	EXPECT_TRUE(hlslOnly.toPixelShader(RendererKindTag{ RendererKind::OpenGL }).isEmpty());
	// Without a tag the headless kind applies, and a group has no slot for it.
	EXPECT_TRUE(hlslOnly.toPixelShader().isEmpty()) << "headless";
	EXPECT_TRUE(engine.shaders().calls.empty());
}

namespace
{
	void MakeDefaultPixelShader()
	{
		const PixelShader ps;
	}
}

TEST(ShaderWithoutEngine, DefaultShaderEndsTheProcess)
{
	// The statement runs in a child process, so the exit with code 1 does not end the test run.
	// The pattern is matched against the child's error output.
	EXPECT_EXIT(MakeDefaultPixelShader(), testing::ExitedWithCode(1), "E200.*Variables of type PixelShader ");
}

TEST(ShaderWithoutEngine, WrongLanguageThrowsBeforeTheEngineCheck)
{
	// The test means something only without an engine. Both checks would then fail, and the
	// missing engine would end the process, so catching the language error shows that it is
	// checked first.
	ASSERT_FALSE(detail::EngineAvailable());
	try
	{
		const PixelShader ps{ GLSL{ U"/a.frag", {} } };
		ADD_FAILURE() << "no throw";
	}
	catch (const Error& e)
	{
		EXPECT_EQ(e.what().toUTF8(), "GLSL must be used with EngineOption::Renderer::OpenGL");
	}
}

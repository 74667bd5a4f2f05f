/*
 * Builds engines from factory tables and checks which components the OpenGL renderer's backend
 * refers to, and how the 2D and 3D renderers fail to start when a sibling is absent. Mixed engines
 * come from copying one slot of the headless table into the OpenGL table before construction. The
 * tests then compare the backend's pointers with the engine's own and read the message that init()
 * throws.
 */
#include <gtest/gtest.h>
#include "engine/core/Error.hpp"
#include "engine/core/engine/VelkorEngine.hpp"
#include "engine/render/2d/IVelkorRenderer2D.hpp"
#include "engine/render/3d/IVelkorMesh.hpp"
#include "engine/render/3d/IVelkorRenderer3D.hpp"
#include "engine/render/gl4/CMesh_GL4.hpp"
#include "engine/render/gl4/CRenderer2D_GL4.hpp"
#include "engine/render/gl4/CRenderer3D_GL4.hpp"
#include "engine/render/gl4/CRenderer_GL4.hpp"
#include "engine/render/gl4/CShader_GL4.hpp"
#include "engine/render/gl4/CTexture_GL4.hpp"
#include "engine/render/gl4/GL4Backend.hpp"
#include "engine/render/shader/IVelkorShader.hpp"
#include "engine/render/texture/IVelkorTexture.hpp"

namespace vlk
{
	namespace
	{
		// Passed to MakeFactoryTable: 2 yields a table whose renderer is a CRenderer_GL4, 1 a
		// table whose renderer is of another class.
		constexpr uint8 OpenGLOption = 2;
		constexpr uint8 HeadlessOption = 1;

		// Null when the engine's renderer is not a CRenderer_GL4. Use the result only while the
		// engine lives, since it is reached through the engine's renderer.
		[[nodiscard]] const GL4Backend* BackendOf(const VelkorEngine& engine)
		{
			auto* renderer = dynamic_cast<CRenderer_GL4*>(engine.get<IVelkorRenderer>());
			return (renderer ? &renderer->backend() : nullptr);
		}

		/// The message of the EngineError that `init` throws; empty when it throws none.
		template <class Init>
		[[nodiscard]] String InitError(Init&& init)
		{
			try
			{
				init();
			}
			catch (const EngineError& error)
			{
				return String{ error.what() };
			}
			// Exceptions of other types are not caught here and fail the calling test.
			return {};
		}
	}

	TEST(GL4Backend, RendererHoldsEveryComponentTheEngineBuilt)
	{
		const VelkorEngine engine{ detail::MakeFactoryTable(OpenGLOption) };
		const GL4Backend* backend = BackendOf(engine);
		ASSERT_NE(backend, nullptr);
		// The casts convert each concrete pointer to its interface, so that both sides have the
		// same type and the comparison is one of identity.
		EXPECT_EQ(static_cast<IVelkorRenderer*>(backend->renderer), engine.get<IVelkorRenderer>());
		EXPECT_EQ(static_cast<IVelkorRenderer2D*>(backend->renderer2D), engine.get<IVelkorRenderer2D>());
		EXPECT_EQ(static_cast<IVelkorRenderer3D*>(backend->renderer3D), engine.get<IVelkorRenderer3D>());
		EXPECT_EQ(static_cast<IVelkorMesh*>(backend->mesh), engine.get<IVelkorMesh>());
		EXPECT_EQ(static_cast<IVelkorShader*>(backend->shader), engine.get<IVelkorShader>());
		EXPECT_EQ(static_cast<IVelkorTexture*>(backend->texture), engine.get<IVelkorTexture>());
	}

	TEST(GL4Backend, ASlotOfAnotherClassStaysOutAndTheRenderersRefuseToStart)
	{
		const VelkorEngine::FactoryTable headless = detail::MakeFactoryTable(HeadlessOption);
		VelkorEngine::FactoryTable table = detail::MakeFactoryTable(OpenGLOption);
		// Only the shader slot changes; the other components still come from the OpenGL table.
		table[IVelkorShader::EngineSlot] = headless[IVelkorShader::EngineSlot];
		const VelkorEngine engine{ table };
		const GL4Backend* backend = BackendOf(engine);
		ASSERT_NE(backend, nullptr);
		// The foreign shader leaves a null pointer, while its OpenGL siblings are still
		// registered.
		EXPECT_EQ(backend->shader, nullptr);
		EXPECT_NE(backend->renderer2D, nullptr);
		EXPECT_NE(backend->renderer3D, nullptr);
		EXPECT_NE(backend->mesh, nullptr);
		EXPECT_NE(backend->texture, nullptr);

		// Construction succeeds even with the gap; the missing component is reported only by
		// init().
		EXPECT_EQ(InitError([&] { engine.get<IVelkorRenderer2D>()->init(); }),
			U"CRenderer2D_GL4::init(): the OpenGL renderer, shader and texture components are required");
		EXPECT_EQ(InitError([&] { engine.get<IVelkorRenderer3D>()->init(); }),
			U"CRenderer3D_GL4::init(): the OpenGL renderer, shader, texture and mesh components are required");
	}

	TEST(GL4Backend, WithoutTheOpenGLRendererTheOthersHaveNoSiblings)
	{
		const VelkorEngine::FactoryTable headless = detail::MakeFactoryTable(HeadlessOption);
		VelkorEngine::FactoryTable table = detail::MakeFactoryTable(OpenGLOption);
		table[IVelkorRenderer::EngineSlot] = headless[IVelkorRenderer::EngineSlot];
		const VelkorEngine engine{ table };
		EXPECT_EQ(BackendOf(engine), nullptr);
		// The shader, texture and mesh slots still hold OpenGL classes here, yet the messages
		// equal those of the previous test: without the OpenGL renderer the siblings are not
		// found.
		EXPECT_EQ(InitError([&] { engine.get<IVelkorRenderer2D>()->init(); }),
			U"CRenderer2D_GL4::init(): the OpenGL renderer, shader and texture components are required");
		EXPECT_EQ(InitError([&] { engine.get<IVelkorRenderer3D>()->init(); }),
			U"CRenderer3D_GL4::init(): the OpenGL renderer, shader, texture and mesh components are required");
	}
}

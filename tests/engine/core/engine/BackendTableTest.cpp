/*
 * Checks the table that maps a backend option, a byte, to its component classes, constant buffer
 * maker, window needs and traits. Options 0 to 3 have rows of their own, and the values from 4 up
 * share one. Loops over all 256 values make sure that an unknown byte still finds a usable row. A
 * second path starts from the kind a renderer reports: ToRendererKind turns that byte into a
 * RendererKind, and FindBackendTraits looks up the traits by it, so rows of one kind have to
 * agree.
 */
#include <gtest/gtest.h>
#include <memory>
#include "engine/core/engine/BackendTable.hpp"
#include "engine/render/BackendChoice.hpp"
#include "engine/render/BackendClasses.hpp"
#include "engine/render/BackendTraits.hpp"
#include "engine/render/IVelkorRenderer.hpp"
#include "engine/render/2d/IVelkorRenderer2D.hpp"
#include "engine/render/3d/IVelkorMesh.hpp"
#include "engine/render/3d/IVelkorRenderer3D.hpp"
#include "engine/render/d3d11/ConstantBufferDetail_D3D11.hpp"
#include "engine/render/gl4/ConstantBufferDetail_GL4.hpp"
#include "engine/render/shader/IVelkorShader.hpp"
#include "engine/render/texture/IVelkorTexture.hpp"
#include "engine/render/headless/ConstantBufferDetail_Null.hpp"
#include "engine/render/shader/ConstantBufferBase.hpp"

using namespace vlk;

namespace
{
	// Finds out which class a row's maker really creates by building a detail of size 64 and
	// trying casts. A result of none of the three classes fails the expectation at the end but is
	// still returned as Null.
	[[nodiscard]] detail::ConstantBufferDetailKind MadeDetail(const detail::BackendRow& row)
	{
		const std::shared_ptr<IConstantBufferDetail> made = row.constantBuffers->makeConstantBufferDetail(64);
		if (const auto* gl = dynamic_cast<const ConstantBufferDetail_GL4*>(made.get()))
		{
			EXPECT_EQ(gl->size(), 64u);
			return detail::ConstantBufferDetailKind::OpenGL;
		}
		if (const auto* d3d11 = dynamic_cast<const ConstantBufferDetail_D3D11*>(made.get()))
		{
			EXPECT_EQ(d3d11->size(), 64u);
			return detail::ConstantBufferDetailKind::Direct3D11;
		}
		EXPECT_NE(dynamic_cast<const ConstantBufferDetail_Null*>(made.get()), nullptr);
		return detail::ConstantBufferDetailKind::Null;
	}
}

TEST(BackendTable, ConstantBufferDetailFollowsTheDetailChoice)
{
	// The counter is an int because a uint8 would wrap from 255 to 0 and the loop would not end.
	for (int option = 0; option < 256; ++option)
	{
		const detail::BackendRow& row = detail::FindBackendRow(uint8(option));
		EXPECT_EQ(MadeDetail(row), detail::ChooseConstantBufferDetail(uint8(option))) << option;
	}
}

TEST(BackendTable, TheOptionsDrawingThroughGLAskForAGLWindow)
{
	EXPECT_TRUE(detail::FindBackendRow(0).windowGLAttributes);
	EXPECT_FALSE(detail::FindBackendRow(1).windowGLAttributes);
	EXPECT_TRUE(detail::FindBackendRow(2).windowGLAttributes);
	// Direct3D 11 draws through its layer over OpenGL.
	EXPECT_TRUE(detail::FindBackendRow(3).windowGLAttributes);
	EXPECT_FALSE(detail::FindBackendRow(4).windowGLAttributes);
	EXPECT_FALSE(detail::FindBackendRow(255).windowGLAttributes);
	// This test executable is headless.
	EXPECT_FALSE(detail::WindowNeedsGLAttributes());
	// Compares addresses: the build's row has to be the table entry for option 1, not an equal
	// copy.
	EXPECT_EQ(&detail::BuildBackendRow(), &detail::FindBackendRow(1));
}

TEST(BackendTable, OnlyDirect3D11StartsTheRendererAsATask)
{
	for (int option = 0; option < 256; ++option)
	{
		EXPECT_EQ(detail::FindBackendRow(uint8(option)).rendererStartsAsTask, (option == 3)) << option;
	}
}

TEST(BackendTable, ValuesPastTheEnumShareOneRow)
{
	const detail::BackendRow* other = &detail::FindBackendRow(4);
	for (int option = 5; option < 256; ++option)
	{
		// Address equality proves that there is one shared row; the loop below shows that the
		// named options do not fall into it.
		EXPECT_EQ(&detail::FindBackendRow(uint8(option)), other) << option;
	}
	for (int option = 0; option < 4; ++option)
	{
		EXPECT_NE(&detail::FindBackendRow(uint8(option)), other) << option;
	}
}

TEST(BackendTable, Direct3D11HasItsOwnColumn)
{
	const VelkorEngine::FactoryTable direct3D11 = detail::MakeFactoryTable(3);
	// 9 stands for any value past the enum; its table is the reference for what is not specific to
	// Direct3D 11.
	const VelkorEngine::FactoryTable other = detail::MakeFactoryTable(9);
	const detail::BackendClasses& own = detail::Direct3D11BackendClasses;
	EXPECT_EQ(direct3D11[IVelkorMesh::EngineSlot], own.mesh);
	EXPECT_EQ(direct3D11[IVelkorShader::EngineSlot], own.shader);
	EXPECT_EQ(direct3D11[IVelkorTexture::EngineSlot], own.texture);
	EXPECT_EQ(direct3D11[IVelkorRenderer::EngineSlot], own.renderer);
	EXPECT_EQ(direct3D11[IVelkorRenderer2D::EngineSlot], own.renderer2D);
	EXPECT_EQ(direct3D11[IVelkorRenderer3D::EngineSlot], own.renderer3D);
	EXPECT_NE(direct3D11[IVelkorRenderer3D::EngineSlot], detail::HeadlessBackendClasses.renderer3D);
	// The expectations above would also pass if another option used the same classes, so these
	// slots are compared with two other tables as well.
	for (const std::size_t slot : { IVelkorMesh::EngineSlot, IVelkorShader::EngineSlot, IVelkorTexture::EngineSlot,
			 IVelkorRenderer::EngineSlot, IVelkorRenderer2D::EngineSlot, IVelkorRenderer3D::EngineSlot })
	{
		EXPECT_NE(direct3D11[slot], other[slot]) << "slot " << slot;
		EXPECT_NE(direct3D11[slot], detail::MakeFactoryTable(0)[slot]) << "slot " << slot;
	}
	for (std::size_t i = 0; i < VelkorEngine::ComponentCount; ++i)
	{
		// The classes that depend on the backend sit between these two slots. Outside that span
		// both tables have to name the same factory, so this condition relies on the slot
		// numbering.
		if ((i < IVelkorRenderer3D::EngineSlot) || (i > IVelkorRenderer::EngineSlot))
		{
			EXPECT_EQ(direct3D11[i], other[i]) << "slot " << i;
		}
	}
	// Values past the enum keep the OpenGL classes with the headless shaders.
	EXPECT_EQ(other[IVelkorRenderer::EngineSlot], detail::OpenGLBackendClasses.renderer);
	EXPECT_EQ(other[IVelkorShader::EngineSlot], detail::HeadlessBackendClasses.shader);
}

TEST(BackendTable, EachRowNamesTheKindItsRendererReports)
{
	// The byte each option's renderer reports: 1 headless, 2 OpenGL (PlatformDefault and unknown options too),
	// 3 Direct3D 11.
	constexpr uint8 Reported[] = { 2, 1, 2, 3, 2 };
	for (int option = 0; option <= 4; ++option)
	{
		const detail::BackendRow& row = detail::FindBackendRow(uint8(option));
		// The factory returns a raw pointer; the unique_ptr takes ownership, so the renderer is
		// deleted at the end of each pass.
		const std::unique_ptr<IVelkorComponent> renderer{ row.components->renderer() };
		// Fatal, because the next line calls through the pointer.
		ASSERT_NE(renderer, nullptr) << option;
		const uint8 reported = static_cast<const IVelkorRenderer*>(renderer.get())->rendererKind();
		EXPECT_EQ(reported, Reported[option]) << option;
		// Ties both paths together: the byte from a real renderer has to convert to the kind
		// written in its own row.
		EXPECT_EQ(ToRendererKind(reported), row.traits.rendererKind) << option;
	}
}

TEST(BackendTable, RowsOfOneKindTellTheSame)
{
	// The traits are looked up by the kind a running renderer reports, so no two rows of a kind may differ.
	for (int a = 0; a <= 4; ++a)
	{
		for (int b = 0; b <= 4; ++b)
		{
			const detail::BackendTraits& first = detail::FindBackendRow(uint8(a)).traits;
			const detail::BackendTraits& second = detail::FindBackendRow(uint8(b)).traits;
			// Options 0, 2 and 4 all report OpenGL, so for example the pair 0 and 4 is compared,
			// while 1 and 3 are skipped.
			if (first.rendererKind == second.rendererKind)
			{
				EXPECT_EQ(first.refreshesGlyphAtlasOnCaching, second.refreshesGlyphAtlasOnCaching) << a << " " << b;
				EXPECT_EQ(first.drawsPixels, second.drawsPixels) << a << " " << b;
			}
		}
	}
}

TEST(BackendTable, TraitsAreFoundByTheReportedKind)
{
	// `reported` is the renderer's byte, not an option: 1 is headless in both numberings, but 0, 4
	// and 255 name no kind and fall back to OpenGL.
	struct Case
	{
		uint8 reported;
		RendererKind found;
		bool refreshesGlyphAtlas;
		bool drawsPixels;
	};
	for (const Case& c :
		{ Case{ 1, RendererKind::Headless, false, false }, Case{ 2, RendererKind::OpenGL, false, true },
			Case{ 3, RendererKind::Direct3D11, true, true }, Case{ 0, RendererKind::OpenGL, false, true },
			Case{ 4, RendererKind::OpenGL, false, true }, Case{ 255, RendererKind::OpenGL, false, true } })
	{
		const detail::BackendTraits& traits = detail::FindBackendTraits(ToRendererKind(c.reported));
		// Cast to int because a uint8 would be printed as a character.
		EXPECT_EQ(traits.rendererKind, c.found) << int(c.reported);
		EXPECT_EQ(traits.refreshesGlyphAtlasOnCaching, c.refreshesGlyphAtlas) << int(c.reported);
		EXPECT_EQ(traits.drawsPixels, c.drawsPixels) << int(c.reported);
	}
	// This test executable is headless.
	EXPECT_EQ(&detail::BuildBackendTraits(), &detail::FindBackendRow(1).traits);
}

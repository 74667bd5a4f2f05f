#include <gtest/gtest.h>
#include "engine/core/engine/BackendTable.hpp"
#include "engine/render/BackendChoice.hpp"
#include "engine/render/BackendClasses.hpp"
#include "engine/render/IVelkorRenderer.hpp"
#include "engine/render/gl4/ConstantBufferDetail_GL4.hpp"
#include "engine/render/headless/ConstantBufferDetail_Null.hpp"
#include "engine/render/shader/ConstantBufferBase.hpp"

using namespace vlk;

namespace
{
	[[nodiscard]] bool MakesGLDetail(const detail::BackendRow& row)
	{
		const std::shared_ptr<IConstantBufferDetail> made = row.constantBuffers->makeConstantBufferDetail(64);
		const auto* gl = dynamic_cast<const ConstantBufferDetail_GL4*>(made.get());
		if (gl)
		{
			EXPECT_EQ(gl->size(), 64u);
			return true;
		}
		EXPECT_NE(dynamic_cast<const ConstantBufferDetail_Null*>(made.get()), nullptr);
		return false;
	}
}

TEST(BackendTable, ConstantBufferDetailFollowsTheDetailChoice)
{
	for (int option = 0; option < 256; ++option)
	{
		const detail::BackendRow& row = detail::FindBackendRow(uint8(option));
		// Direct3D 11 has no detail of its own yet and makes the null one.
		const bool openGL =
			(detail::ChooseConstantBufferDetail(uint8(option)) == detail::ConstantBufferDetailKind::OpenGL);
		EXPECT_EQ(MakesGLDetail(row), openGL) << option;
	}
}

TEST(BackendTable, OnlyTheOpenGLOptionsAskForAGLWindow)
{
	EXPECT_TRUE(detail::FindBackendRow(0).windowGLAttributes);
	EXPECT_FALSE(detail::FindBackendRow(1).windowGLAttributes);
	EXPECT_TRUE(detail::FindBackendRow(2).windowGLAttributes);
	EXPECT_FALSE(detail::FindBackendRow(3).windowGLAttributes);
	EXPECT_FALSE(detail::FindBackendRow(4).windowGLAttributes);
	EXPECT_FALSE(detail::FindBackendRow(255).windowGLAttributes);
	// This test executable is headless.
	EXPECT_FALSE(detail::WindowNeedsGLAttributes());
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
		EXPECT_EQ(&detail::FindBackendRow(uint8(option)), other) << option;
	}
	for (int option = 0; option < 4; ++option)
	{
		EXPECT_NE(&detail::FindBackendRow(uint8(option)), other) << option;
	}
}

TEST(BackendTable, Direct3D11BuildsWhatEveryOtherValueBuilds)
{
	const VelkorEngine::FactoryTable direct3D11 = detail::MakeFactoryTable(3);
	const VelkorEngine::FactoryTable other = detail::MakeFactoryTable(9);
	for (std::size_t i = 0; i < VelkorEngine::ComponentCount; ++i)
	{
		EXPECT_EQ(direct3D11[i], other[i]) << "slot " << i;
	}
	EXPECT_EQ(direct3D11[IVelkorRenderer::EngineSlot], detail::OpenGLBackendClasses.renderer);
	EXPECT_EQ(detail::FindBackendRow(3).constantBuffers, detail::FindBackendRow(9).constantBuffers);
}

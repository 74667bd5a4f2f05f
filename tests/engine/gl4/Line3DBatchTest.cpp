// The 3D line ring's uploads of the neutral line batch against a counted OpenGL table with no driver: buffer
// sizes, rings, orphaning.
#include <gtest/gtest.h>
#include "FakeGLObjects.hpp"
#include "engine/render/3d/Renderer3DCommandRecorder.hpp"
#include "engine/render/3d/LineBatch3D.hpp"
#include "engine/render/gl4/GL4VertexRing.hpp"

namespace vlk
{
	namespace
	{
		using test::FakeGLObjects;

		class Line3DBatch : public ::testing::Test
		{
		protected:
			test::GLCallCounter gl;

			Renderer3DCommandRecorder recorder{ Renderer3DCommandRecorder::Order::OpenGL };

			LineBatch3D batch{ recorder };

			GL4Line3DRing ring;

			void SetUp() override
			{
				FakeGLObjects::Install(gl);
				ASSERT_TRUE(ring.init());
				FakeGLObjects::Get().clear();
			}

			/// Line segments (2 vertices, 2 indices) until `vertices` vertices are handed out.
			void requestLines(uint32 vertices)
			{
				for (; vertices > 0; vertices -= 2)
				{
					ASSERT_NE(batch.requestBuffer(2, 2).vertices, nullptr);
				}
			}
		};
	}

	TEST_F(Line3DBatch, BuffersOfTheirFixedSizes)
	{
		GL4Line3DRing freshRing;
		ASSERT_TRUE(freshRing.init());
		const auto& data = FakeGLObjects::Get().bufferData;
		ASSERT_EQ(data.size(), 2u);
		EXPECT_EQ(data[0].size, 2097152);
		EXPECT_EQ(data[1].size, 262144);

		FakeGLObjects::Get().noNames = true;
		GL4Line3DRing nameless;
		EXPECT_FALSE(nameless.init());
	}

	TEST_F(Line3DBatch, RingsWrapAndOrphanAcrossFrames)
	{
		requestLines(40000);
		GL4Line3DRing::UploadInfo first = ring.upload(batch.batch(0));
		EXPECT_EQ(first.indexCount, 40000u);
		EXPECT_EQ(first.startIndexLocation, 0u);
		EXPECT_EQ(first.baseVertexLocation, 0u);
		batch.reset();

		// 40,000 more do not fit behind the first 40,000: both rings start again at 0 with fresh storage.
		FakeGLObjects::Get().clear();
		requestLines(20000);
		const GL4Line3DRing::UploadInfo second = ring.upload(batch.batch(0));
		EXPECT_EQ(second.startIndexLocation, 40000u);
		EXPECT_EQ(second.baseVertexLocation, 40000u);
		EXPECT_TRUE(FakeGLObjects::Get().bufferData.empty());
		batch.reset();

		requestLines(10000);
		const GL4Line3DRing::UploadInfo third = ring.upload(batch.batch(0));
		EXPECT_EQ(third.startIndexLocation, 0u);
		EXPECT_EQ(third.baseVertexLocation, 0u);
		ASSERT_EQ(FakeGLObjects::Get().bufferData.size(), 2u);
		EXPECT_FALSE(FakeGLObjects::Get().bufferData[0].withData);
		EXPECT_EQ(ring.vertexBufferWritePos(), 10000u);
		EXPECT_EQ(ring.indexBufferWritePos(), 10000u);
	}
}

// The 3D line batch's bookkeeping against a counted OpenGL table with no driver: segments, limits, rings.
#include <gtest/gtest.h>
#include <algorithm>
#include <utility>
#include "FakeGLObjects.hpp"
#include "engine/render/3d/Renderer3DCommandRecorder.hpp"
#include "engine/render/gl4/GL4Line3DBatch.hpp"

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

			GL4Line3DBatch batch;

			void SetUp() override
			{
				FakeGLObjects::Install(gl);
				ASSERT_TRUE(batch.init());
				FakeGLObjects::Get().clear();
			}

			/// Line segments (2 vertices, 2 indices) until `vertices` vertices are handed out.
			void requestLines(uint32 vertices)
			{
				for (; vertices > 0; vertices -= 2)
				{
					ASSERT_NE(batch.requestBuffer(2, 2, recorder).vertices, nullptr);
				}
			}

			[[nodiscard]] bool segmentRecorded(const uint32 n) const
			{
				const auto& commands = recorder.getCommands();
				return std::find(commands.begin(), commands.end(),
						   Renderer3DCommand{ Renderer3DCommandKind::Line3DSegment, n }) != commands.end();
			}
		};
	}

	TEST_F(Line3DBatch, BuffersOfTheirFixedSizes)
	{
		GL4Line3DBatch fresh;
		ASSERT_TRUE(fresh.init());
		const auto& data = FakeGLObjects::Get().bufferData;
		ASSERT_EQ(data.size(), 2u);
		EXPECT_EQ(data[0].size, 2097152);
		EXPECT_EQ(data[1].size, 262144);
		EXPECT_EQ(fresh.vertexArraySize(), 4096u);
		EXPECT_EQ(fresh.indexArraySize(), 32768u);

		FakeGLObjects::Get().noNames = true;
		GL4Line3DBatch nameless;
		EXPECT_FALSE(nameless.init());
	}

	TEST_F(Line3DBatch, SegmentsHoldSixtyFiveThousandFiveHundredThirtySixVertices)
	{
		requestLines(65536);
		EXPECT_EQ(batch.batches().size(), 1u);
		EXPECT_FALSE(segmentRecorded(1));
		const GL4Line3DBatch::BufferPointer next = batch.requestBuffer(2, 2, recorder);
		ASSERT_NE(next.vertices, nullptr);
		EXPECT_EQ(next.indexOffset, 0u);
		ASSERT_EQ(batch.batches().size(), 2u);
		EXPECT_TRUE(segmentRecorded(1));
		EXPECT_EQ(batch.batches()[0].vertexCount, 65536u);
		EXPECT_EQ(batch.batches()[1].vertexCount, 2u);
		EXPECT_EQ(batch.requestBuffer(2, 2, recorder).indexOffset, 2u);
	}

	TEST_F(Line3DBatch, RequestsPastTheArrayLimitAreRefused)
	{
		requestLines(4);
		const std::size_t commands = recorder.getCommands().size();
		// Asked all at once, so that nothing of the limit's size is allocated.
		for (const auto& [vertices, indices] : { std::pair{ 4194301u, 2u }, std::pair{ 2u, 4194301u } })
		{
			const GL4Line3DBatch::BufferPointer refused = batch.requestBuffer(vertices, indices, recorder);
			EXPECT_EQ(refused.vertices, nullptr);
			EXPECT_EQ(refused.indices, nullptr);
			EXPECT_EQ(refused.indexOffset, 0u);
		}
		EXPECT_EQ(batch.batches().size(), 1u);
		EXPECT_EQ(batch.batches()[0].vertexCount, 4u);
		EXPECT_EQ(batch.vertexArraySize(), 4096u);
		EXPECT_EQ(recorder.getCommands().size(), commands);

		// Up to the limit is still granted.
		const GL4Line3DBatch::BufferPointer granted = batch.requestBuffer(2, 32764, recorder);
		EXPECT_NE(granted.indices, nullptr);
		EXPECT_EQ(batch.indexArraySize(), 32768u);
		EXPECT_EQ(granted.indexOffset, 4u);
	}

	TEST_F(Line3DBatch, RingsWrapAndOrphanAcrossFrames)
	{
		requestLines(40000);
		GL4Line3DBatch::BatchUploadInfo first = batch.updateBuffers(0);
		EXPECT_EQ(first.indexCount, 40000u);
		EXPECT_EQ(first.startIndexLocation, 0u);
		EXPECT_EQ(first.baseVertexLocation, 0u);
		batch.reset();

		// 40,000 more do not fit behind the first 40,000: both rings start again at 0 with fresh storage.
		FakeGLObjects::Get().clear();
		requestLines(20000);
		const GL4Line3DBatch::BatchUploadInfo second = batch.updateBuffers(0);
		EXPECT_EQ(second.startIndexLocation, 40000u);
		EXPECT_EQ(second.baseVertexLocation, 40000u);
		EXPECT_TRUE(FakeGLObjects::Get().bufferData.empty());
		batch.reset();

		requestLines(10000);
		const GL4Line3DBatch::BatchUploadInfo third = batch.updateBuffers(0);
		EXPECT_EQ(third.startIndexLocation, 0u);
		EXPECT_EQ(third.baseVertexLocation, 0u);
		ASSERT_EQ(FakeGLObjects::Get().bufferData.size(), 2u);
		EXPECT_FALSE(FakeGLObjects::Get().bufferData[0].withData);
		EXPECT_EQ(batch.vertexBufferWritePos(), 10000u);
		EXPECT_EQ(batch.indexBufferWritePos(), 10000u);
	}
}

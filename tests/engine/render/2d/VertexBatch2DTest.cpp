// The 2D vertex batch's bookkeeping: where a batch ends, what the recorder hears of it, growth and limits.
#include <gtest/gtest.h>
#include <algorithm>
#include "engine/render/2d/Renderer2DCommandRecorder.hpp"
#include "engine/render/2d/VertexBatch2D.hpp"

namespace vlk
{
	namespace
	{
		// The batch is built on the recorder, so the recorder has to be declared first. It is
		// reset before each test, once both objects exist.
		class VertexBatch2DTest : public ::testing::Test
		{
		protected:
			Renderer2DCommandRecorder recorder{ Renderer2DCommandRecorder::ResetOrder::OpenGL };

			VertexBatch2D batch{ recorder };

			void SetUp() override { recorder.reset(); }

			/// Requests of at most 65,535 vertices (and no indices) until `total` vertices are handed out.
			void requestVertices(uint32 total)
			{
				while (total > 0)
				{
					// A single request counts its vertices in 16 bits, so larger totals are split.
					// For 70,000 that means 65,535 and then 4,465.
					const uint16 n = static_cast<uint16>(std::min<uint32>(total, 65535));
					ASSERT_NE(batch.requestBuffer(n, 0).pVertex, nullptr);
					total -= n;
				}
			}

			[[nodiscard]] bool recorded(const uint32 batchNumber) const
			{
				const auto& commands = recorder.getCommands();
				// Looks for the command that announces this batch number, wherever it stands in
				// the list.
				return std::find(commands.begin(), commands.end(),
						   Renderer2DCommand{ Renderer2DCommandType::UpdateBuffers, batchNumber }) != commands.end();
			}

			void endFrame()
			{
				// Resets the batch and the recorder together, as a frame's end does, so the batch
				// numbers and the recorded commands both start over.
				batch.reset();
				recorder.reset();
			}
		};
	}

	TEST_F(VertexBatch2DTest, OverflowingVertexOpensTheNextBatchAtOffsetZero)
	{
		ASSERT_NE(batch.requestBuffer(65000, 6).pVertex, nullptr);
		// 65,000 + 535 = 65,535, exactly the most one batch takes. The next single vertex has to
		// open batch 1.
		const Vertex2DBufferPointer full = batch.requestBuffer(535, 3);
		EXPECT_EQ(full.indexOffset, 65000u);
		EXPECT_EQ(batch.batches().size(), 1u) << "65,535 vertices fit batch 0";
		EXPECT_FALSE(recorded(1));

		const Vertex2DBufferPointer next = batch.requestBuffer(1, 3);
		ASSERT_NE(next.pVertex, nullptr);
		EXPECT_EQ(next.indexOffset, 0u);
		EXPECT_TRUE(recorded(1));
		ASSERT_EQ(batch.batches().size(), 2u);
		EXPECT_EQ(batch.batches()[0].vertexCount, 65535u);
		EXPECT_EQ(batch.batches()[1].vertexCount, 1u);
		EXPECT_EQ(batch.batches()[1].indexCount, 3u);

		// Its vertices follow batch 0's in the CPU array.
		EXPECT_EQ(next.pVertex - full.pVertex, 535);
	}

	TEST_F(VertexBatch2DTest, IndexLimitOpensTheNextBatch)
	{
		// 4 * 65,535 = 262,140 indices, and the request for 4 more reaches the limit exactly. With
		// only 3 vertices per request, the vertex limit plays no part here.
		for (int i = 0; i < 4; ++i)
		{
			ASSERT_NE(batch.requestBuffer(3, 65535).pVertex, nullptr);
		}
		ASSERT_NE(batch.requestBuffer(3, 4).pVertex, nullptr);
		EXPECT_EQ(batch.batches().size(), 1u) << "262,144 indices fit one batch";
		ASSERT_NE(batch.requestBuffer(3, 1).pVertex, nullptr);
		EXPECT_EQ(batch.batches().size(), 2u);
		EXPECT_TRUE(recorded(1));
	}

	TEST_F(VertexBatch2DTest, ArraysGrowByDoublingAndKeepTheirSize)
	{
		EXPECT_EQ(batch.vertexArraySize(), 4096u);
		EXPECT_EQ(batch.indexArraySize(), 32768u);
		requestVertices(5000);
		// 5,000 vertices do not fit in 4,096, so the array doubles once. Ending a frame clears the
		// counts but keeps the larger array.
		EXPECT_EQ(batch.vertexArraySize(), 8192u);
		endFrame();
		requestVertices(10);
		endFrame();
		EXPECT_EQ(batch.vertexArraySize(), 8192u);
		EXPECT_EQ(batch.batches().size(), 1u);
		EXPECT_EQ(batch.batches()[0].vertexCount, 0u);
	}

	TEST_F(VertexBatch2DTest, RequestPastTheArrayLimitIsRefused)
	{
		requestVertices(VertexBatch2D::MaxArraySize - 10);
		const std::size_t batches = batch.batches().size();
		const uint32 lastCount = batch.batches().back().vertexCount;

		// Only 10 places are left, so a request for 11 is refused as a whole. It must not open a
		// batch or change a count, or the request for 10 below would no longer fit.
		const Vertex2DBufferPointer refused = batch.requestBuffer(11, 3);
		EXPECT_EQ(refused.pVertex, nullptr);
		EXPECT_EQ(refused.pIndex, nullptr);
		EXPECT_EQ(refused.indexOffset, 0u);
		EXPECT_EQ(batch.batches().size(), batches);
		EXPECT_EQ(batch.batches().back().vertexCount, lastCount);
		EXPECT_EQ(batch.vertexArraySize(), VertexBatch2D::MaxArraySize);

		EXPECT_NE(batch.requestBuffer(10, 3).pVertex, nullptr) << "up to the limit still fits";
	}

	TEST_F(VertexBatch2DTest, ABatchRangeIsWhatItsRequestsWrote)
	{
		// 60,000 + 5,536 vertices fill the grown array exactly, so the first pointers stay valid; the second
		// request passes batch 0's 65,535 vertices.
		const Vertex2DBufferPointer first = batch.requestBuffer(60000, 6);
		const Vertex2DBufferPointer second = batch.requestBuffer(5536, 3);
		ASSERT_NE(second.pVertex, nullptr);
		ASSERT_EQ(batch.vertexArraySize(), 65536u);
		// A request is not split over two batches: batch 0 stays at 60,000 and all 5,536 vertices
		// go to batch 1. In the array they still follow without a gap.
		EXPECT_EQ(second.pVertex - first.pVertex, 60000);
		const auto range0 = batch.batch(0);
		const auto range1 = batch.batch(1);
		EXPECT_EQ(range0.vertices, first.pVertex);
		EXPECT_EQ(range0.indices, first.pIndex);
		EXPECT_EQ(range0.vertexCount, 60000u);
		EXPECT_EQ(range0.indexCount, 6u);
		EXPECT_EQ(range1.vertices, second.pVertex);
		EXPECT_EQ(range1.indices, second.pIndex);
		EXPECT_EQ(range1.vertexCount, 5536u);
		EXPECT_EQ(range1.indexCount, 3u);
		EXPECT_EQ(batch.batch(2).vertices, nullptr) << "no batch 2";
	}

	TEST_F(VertexBatch2DTest, ABatchWithoutRoomRefusesAndRecordsNothing)
	{
		VertexBatch2D noRoom{ recorder, 0 };
		// Counted after the batch is constructed, so that only commands caused by the refused
		// requests would show. The batch list still holds its one empty entry.
		const std::size_t commands = recorder.getCommands().size();
		EXPECT_EQ(noRoom.requestBuffer(1, 3).pVertex, nullptr);
		EXPECT_EQ(noRoom.requestBuffer(65535, 0).pVertex, nullptr);
		EXPECT_EQ(noRoom.batches().size(), 1u);
		EXPECT_EQ(recorder.getCommands().size(), commands);
	}
}

// The 3D line batch's bookkeeping: where a segment ends, what the recorder hears of it, and the array limits.
#include <gtest/gtest.h>
#include <algorithm>
#include <utility>
#include "engine/render/3d/LineBatch3D.hpp"
#include "engine/render/3d/Renderer3DCommandRecorder.hpp"

namespace vlk
{
	namespace
	{
		class LineBatch3DTest : public ::testing::Test
		{
		protected:
			// Must stay above the batch, which is constructed from it: members are initialised in
			// declaration order.
			Renderer3DCommandRecorder recorder{ Renderer3DCommandRecorder::Order::OpenGL };

			LineBatch3D batch{ recorder };

			/// Line segments (2 vertices, 2 indices) until `vertices` vertices are handed out.
			void requestLines(uint32 vertices)
			{
				// The count must be even; an odd one would step past zero and wrap, as the type is
				// unsigned.
				for (; vertices > 0; vertices -= 2)
				{
					// A failed ASSERT leaves only this helper, not the test that called it.
					ASSERT_NE(batch.requestBuffer(2, 2).vertices, nullptr);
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

	TEST_F(LineBatch3DTest, ArraysStartAtTheirInitialSizes)
	{
		EXPECT_EQ(batch.vertexArraySize(), 4096u);
		EXPECT_EQ(batch.indexArraySize(), 32768u);
		EXPECT_EQ(batch.batches().size(), 1u);
	}

	TEST_F(LineBatch3DTest, SegmentsHoldSixtyFiveThousandFiveHundredThirtySixVertices)
	{
		// 32768 requests fill the segment to its last vertex, and no segment command is recorded
		// yet. Only the request that no longer fits closes it.
		requestLines(65536);
		EXPECT_EQ(batch.batches().size(), 1u);
		EXPECT_FALSE(segmentRecorded(1));
		const LineBatch3D::BufferPointer next = batch.requestBuffer(2, 2);
		ASSERT_NE(next.vertices, nullptr);
		// Offsets count vertices from the start of the current segment, so the first request after
		// the split gets 0 and the one after it gets 2.
		EXPECT_EQ(next.indexOffset, 0u);
		ASSERT_EQ(batch.batches().size(), 2u);
		EXPECT_TRUE(segmentRecorded(1));
		EXPECT_EQ(batch.batches()[0].vertexCount, 65536u);
		EXPECT_EQ(batch.batches()[1].vertexCount, 2u);
		EXPECT_EQ(batch.requestBuffer(2, 2).indexOffset, 2u);
	}

	TEST_F(LineBatch3DTest, RequestsPastTheArrayLimitAreRefused)
	{
		requestLines(4);
		// Taken before the refused requests, to show that a refusal records nothing.
		const std::size_t commands = recorder.getCommands().size();
		// Asked all at once, so that nothing of the limit's size is allocated.
		for (const auto& [vertices, indices] : { std::pair{ 4194301u, 2u }, std::pair{ 2u, 4194301u } })
		{
			// Four vertices and four indices are in use, so 4194301 more makes 4194305, one above
			// 2^22. The first pair overruns the vertex array, the second the index array.
			const LineBatch3D::BufferPointer refused = batch.requestBuffer(vertices, indices);
			EXPECT_EQ(refused.vertices, nullptr);
			EXPECT_EQ(refused.indices, nullptr);
			EXPECT_EQ(refused.indexOffset, 0u);
		}
		EXPECT_EQ(batch.batches().size(), 1u);
		EXPECT_EQ(batch.batches()[0].vertexCount, 4u);
		EXPECT_EQ(batch.vertexArraySize(), 4096u);
		EXPECT_EQ(recorder.getCommands().size(), commands);

		// Up to the limit is still granted.
		const LineBatch3D::BufferPointer granted = batch.requestBuffer(2, 32764);
		// 4 + 32764 = 32768 indices fill the initial array exactly, so it does not grow.
		EXPECT_NE(granted.indices, nullptr);
		EXPECT_EQ(batch.indexArraySize(), 32768u);
		EXPECT_EQ(granted.indexOffset, 4u);
	}

	TEST_F(LineBatch3DTest, AnEmptyRequestGivesTheCurrentEndsAndAResetKeepsTheArrays)
	{
		requestLines(6000);
		// 6000 vertices do not fit in 4096, so the array has doubled once; 6000 indices still fit
		// in their 32768.
		EXPECT_EQ(batch.vertexArraySize(), 8192u);
		const std::size_t commands = recorder.getCommands().size();
		const LineBatch3D::BufferPointer ends = batch.requestBuffer(0, 0);
		EXPECT_EQ(ends.indexOffset, 6000u);
		EXPECT_EQ(batch.batches().size(), 1u);
		EXPECT_EQ(batch.batches()[0].vertexCount, 6000u);
		EXPECT_EQ(batch.batches()[0].indexCount, 6000u);
		EXPECT_EQ(recorder.getCommands().size(), commands);
		const LineBatch3D::BufferPointer next = batch.requestBuffer(2, 2);
		// The empty request advanced nothing, so the next real one starts at the same addresses.
		EXPECT_EQ(next.vertices, ends.vertices);
		EXPECT_EQ(next.indices, ends.indices);

		// A reset drops the counts and goes back to one empty segment, but keeps the grown
		// capacity for reuse.
		batch.reset();
		EXPECT_EQ(batch.vertexArraySize(), 8192u);
		EXPECT_EQ(batch.indexArraySize(), 32768u);
		ASSERT_EQ(batch.batches().size(), 1u);
		EXPECT_EQ(batch.batches()[0].vertexCount, 0u);
		EXPECT_EQ(batch.requestBuffer(2, 2).indexOffset, 0u) << "the next frame starts at the arrays' start";
	}
}

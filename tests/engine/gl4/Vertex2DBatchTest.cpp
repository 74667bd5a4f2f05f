// The 2D vertex ring's uploads of the neutral batch against a counted OpenGL table with no driver: rings,
// orphaning, the bytes copied.
#include <gtest/gtest.h>
#include <GL/glew.h>
#include <algorithm>
#include <vector>
#include "engine/render/2d/Renderer2DCommandRecorder.hpp"
#include "engine/render/2d/VertexBatch2D.hpp"
#include "engine/render/gl4/GL4VertexRing.hpp"
#include "gl4/GLCallCounter.hpp"

namespace vlk
{
	namespace
	{
		using detail::GLEntry;

		// The arguments of one MapBufferRange call, with offset and length in bytes rather than
		// vertices or indices.
		struct Mapping
		{
			uint32 target;
			std::ptrdiff_t offset;
			std::ptrdiff_t length;
			uint32 flags;
		};

		// Filled in call order, so in a frame with both kinds of data the vertex mapping comes
		// before the index mapping.
		std::vector<Mapping> g_mappings;

		// One block of memory serves all mappings, so after a flush it holds only what was written
		// through the last one.
		std::vector<uint8> g_mapped;

		// Hands the ring zeroed memory of the requested length. Each call may move that memory, so
		// a pointer from an earlier call must not be written to any more.
		void* MapBufferRange(
			const uint32 target, const std::ptrdiff_t offset, const std::ptrdiff_t length, const uint32 flags)
		{
			g_mappings.push_back({ target, offset, length, flags });
			g_mapped.assign(static_cast<std::size_t>(length), 0);
			return g_mapped.data();
		}

		class BatchBookkeeping : public ::testing::Test
		{
		protected:
			test::GLCallCounter gl;

			Renderer2DCommandRecorder recorder{ Renderer2DCommandRecorder::ResetOrder::OpenGL };

			// Built on the recorder, which therefore has to be declared before it.
			VertexBatch2D batch{ recorder };

			GL4Vertex2DRing ring;

			void SetUp() override
			{
				gl.forwardNowhere();
				gl.forward(&detail::GLFunctions::MapBufferRange, &MapBufferRange);
				g_mappings.clear();
				// The table gives no object names: the uploads are counted all the same.
				static_cast<void>(ring.init());
				recorder.reset();
				// Reset after init(), so that the tests' counts start at zero whatever calls the
				// set-up made.
				gl.reset();
			}

			/// Requests of at most 65,535 vertices (and no indices) until `total` vertices are handed out.
			void requestVertices(uint32 total)
			{
				while (total > 0)
				{
					// A request takes a 16-bit count, so 70,000 vertices would go out as 65,535
					// and then 4,465.
					const uint16 n = static_cast<uint16>(std::min<uint32>(total, 65535));
					ASSERT_NE(batch.requestBuffer(n, 0).pVertex, nullptr);
					total -= n;
				}
			}

			/// Uploads every batch of the frame, then ends it.
			std::vector<GL4Vertex2DRing::UploadInfo> flushFrame()
			{
				std::vector<GL4Vertex2DRing::UploadInfo> uploads;
				for (uint32 n = 0; n < batch.batches().size(); ++n)
				{
					uploads.push_back(ring.upload(batch.batch(n)));
				}
				// Only the batch and the recorder start afresh. The ring keeps its write
				// positions, which the tests over two frames rely on.
				batch.reset();
				recorder.reset();
				return uploads;
			}
		};
	}

	TEST_F(BatchBookkeeping, ExactlyFullRingDoesNotOrphan)
	{
		requestVertices(65535);
		const auto uploads = flushFrame();
		ASSERT_EQ(uploads.size(), 1u);
		EXPECT_EQ(uploads[0].baseVertexLocation, 0u);
		// Writing from 0 up to exactly 65,535 still fits; only passing the end orphans.
		EXPECT_EQ(gl.count(GLEntry::BufferData), 0u);
		EXPECT_EQ(ring.vertexBufferWritePos(), 65535u);
		ASSERT_EQ(g_mappings.size(), 1u);
		EXPECT_EQ(g_mappings[0].target, GLenum{ GL_ARRAY_BUFFER });
		EXPECT_EQ(g_mappings[0].flags, 0x26u);
		// A vertex is eight floats (position 2, texture coordinate 2, colour 4), 32 bytes, which
		// makes 2,097,120 bytes.
		EXPECT_EQ(g_mappings[0].length, 65535 * 32);

		// One more vertex in the next frame no longer fits: the ring is orphaned and starts at 0.
		requestVertices(1);
		const auto next = flushFrame();
		EXPECT_EQ(gl.count(GLEntry::BufferData), 1u);
		EXPECT_EQ(next[0].baseVertexLocation, 0u);
	}

	TEST_F(BatchBookkeeping, RingPositionsCarryOverFrames)
	{
		requestVertices(40000);
		ASSERT_NE(batch.requestBuffer(0, 600).pVertex, nullptr);
		const auto first = flushFrame();
		EXPECT_EQ(first[0].baseVertexLocation, 0u);
		EXPECT_EQ(first[0].startIndexLocation, 0u);
		EXPECT_EQ(first[0].indexCount, 600u);

		requestVertices(40000);
		ASSERT_NE(batch.requestBuffer(0, 600).pVertex, nullptr);
		const auto second = flushFrame();
		EXPECT_EQ(second[0].baseVertexLocation, 0u) << "40,000 + 40,000 passes the ring: orphaned";
		EXPECT_EQ(second[0].startIndexLocation, 600u) << "the index ring goes on where the last frame stopped";
		// The one orphaning is the vertex ring's; 1,200 indices over both frames leave the index
		// ring as it was.
		EXPECT_EQ(gl.count(GLEntry::BufferData), 1u);
		EXPECT_EQ(g_mappings.back().offset, 600 * 2);
	}

	TEST_F(BatchBookkeeping, EmptyFrameUploadsNothing)
	{
		const auto uploads = flushFrame();
		// A frame without requests still has one batch, and its upload returns zeros without
		// mapping anything.
		ASSERT_EQ(uploads.size(), 1u);
		EXPECT_EQ(uploads[0].indexCount, 0u);
		EXPECT_EQ(uploads[0].startIndexLocation, 0u);
		EXPECT_EQ(uploads[0].baseVertexLocation, 0u);
		EXPECT_EQ(gl.count(GLEntry::MapBufferRange), 0u);
		EXPECT_EQ(gl.count(GLEntry::BufferData), 0u);
	}

	TEST_F(BatchBookkeeping, UploadCopiesTheBatchBytes)
	{
		const Vertex2DBufferPointer p = batch.requestBuffer(3, 3);
		for (uint16 i = 0; i < 3; ++i)
		{
			p.pVertex[i] = Vertex2D{ { float(i), 2.0f }, { 0.5f, 0.25f }, { 1.0f, 0.0f, 0.0f, 1.0f } };
			p.pIndex[i] = i;
		}
		ASSERT_EQ(flushFrame().size(), 1u);
		ASSERT_EQ(g_mappings.size(), 2u);
		EXPECT_EQ(g_mappings[1].target, GLenum{ GL_ELEMENT_ARRAY_BUFFER });
		EXPECT_EQ(g_mappings[1].length, 6);
		// Three 16-bit indices 0, 1, 2 with the low byte first.
		const std::vector<uint8> expected{ 0, 0, 1, 0, 2, 0 };
		EXPECT_EQ(g_mapped, expected) << "the index bytes as written";
	}
}

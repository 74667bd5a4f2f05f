#pragma once
// A CPU stand-in for a 2D vertex batch: canary-filled arrays of a fixed capacity, handing out consecutive ranges
// to the tessellator and recording every request.
#include <gtest/gtest.h>
#include <cstring>
#include <vector>
#include "engine/render/2d/Renderer2DCommandRecorder.hpp"
#include "engine/render/2d/VertexBatch2D.hpp"

namespace vlk::test
{
	/// The recorder a stand-in batch is built over; it never starts a batch there itself.
	struct FakeBatchRecorder
	{
		Renderer2DCommandRecorder recorder{ Renderer2DCommandRecorder::ResetOrder::OpenGL };
	};

	/// Its own arrays are left empty (no room), so that every request reaches `requestSlow`, which hands out the
	/// canary-filled ranges instead.
	class FakeVertexBatch : private FakeBatchRecorder, public VertexBatch2D
	{
	public:
		struct Request
		{
			uint32 vertexCount = 0;
			uint32 indexCount = 0;
			size_t vertexStart = 0;
			size_t indexStart = 0;
			uint16 indexOffset = 0;
			bool failed = false;
		};

		static constexpr uint16 IndexCanary = 0xFFFF;

		explicit FakeVertexBatch(size_t vertexCapacity = 70000, size_t indexCapacity = 140000)
			: VertexBatch2D{ recorder, 0 },
			  m_vertices(vertexCapacity),
			  m_indices(indexCapacity, IndexCanary)
		{
			std::memset(static_cast<void*>(m_vertices.data()), CanaryByte, m_vertices.size() * sizeof(Vertex2D));
		}

		/// The next request fails (null pVertex).
		void failNextRequest() { m_failNext = true; }

		/// The request after this one fails.
		void failRequestAfterNext() { m_failAfterNext = true; }

		/// The next request starts a new batch: its indexOffset is 0 again.
		void startNewBatch() { m_batchStart = m_vertexUsed; }

		[[nodiscard]] const std::vector<Request>& requests() const noexcept { return m_requests; }

		[[nodiscard]] const Vertex2D& vertex(const size_t request, const size_t i) const
		{
			return m_vertices[m_requests[request].vertexStart + i];
		}

		/// Index of a request relative to its own first vertex.
		[[nodiscard]] uint32 localIndex(const size_t request, const size_t i) const
		{
			const Request& r = m_requests[request];
			return uint32(m_indices[r.indexStart + i]) - r.indexOffset;
		}

		[[nodiscard]] size_t vertexUsed() const noexcept { return m_vertexUsed; }

		[[nodiscard]] size_t indexUsed() const noexcept { return m_indexUsed; }

		[[nodiscard]] const Vertex2D* vertexData() const noexcept { return m_vertices.data(); }

		/// Whether a vertex's tex still holds the canary (untextured builders leave it).
		[[nodiscard]] static bool TexUntouched(const Vertex2D& v)
		{
			unsigned char bytes[sizeof(Float2)];
			std::memcpy(bytes, &v.tex, sizeof(bytes));
			for (const auto b : bytes)
			{
				if (b != CanaryByte)
				{
					return false;
				}
			}
			return true;
		}

		/// Everything outside the handed-out ranges is untouched, every handed-out vertex has position and colour
		/// written, and every index lies in [indexOffset, indexOffset + vertex count).
		[[nodiscard]] ::testing::AssertionResult check() const
		{
			for (size_t i = m_vertexUsed; i < m_vertices.size(); ++i)
			{
				if (not AllCanary(&m_vertices[i], sizeof(Vertex2D)))
				{
					return ::testing::AssertionFailure() << "vertex " << i << " written past the requests";
				}
			}
			for (size_t i = m_indexUsed; i < m_indices.size(); ++i)
			{
				if (m_indices[i] != IndexCanary)
				{
					return ::testing::AssertionFailure() << "index " << i << " written past the requests";
				}
			}
			for (size_t r = 0; r < m_requests.size(); ++r)
			{
				const Request& q = m_requests[r];
				for (size_t i = 0; i < q.vertexCount; ++i)
				{
					const Vertex2D& v = m_vertices[q.vertexStart + i];
					if (AllCanary(&v.pos, sizeof(v.pos)) || AllCanary(&v.color, sizeof(v.color)))
					{
						return ::testing::AssertionFailure() << "request " << r << " vertex " << i << " not written";
					}
					if (not(std::isfinite(v.pos.x) && std::isfinite(v.pos.y)))
					{
						return ::testing::AssertionFailure() << "request " << r << " vertex " << i << " is not finite";
					}
				}
				for (size_t i = 0; i < q.indexCount; ++i)
				{
					const uint32 index = m_indices[q.indexStart + i];
					if ((index < q.indexOffset) || ((q.indexOffset + q.vertexCount) <= index))
					{
						return ::testing::AssertionFailure()
							<< "request " << r << " index " << i << " = " << index << " outside [" << q.indexOffset
							<< ", " << (q.indexOffset + q.vertexCount) << ")";
					}
				}
			}
			return ::testing::AssertionSuccess();
		}

	private:
		static constexpr unsigned char CanaryByte = 0xCD;

		std::vector<Vertex2D> m_vertices;

		std::vector<uint16> m_indices;

		std::vector<Request> m_requests;

		size_t m_vertexUsed = 0;

		size_t m_indexUsed = 0;

		size_t m_batchStart = 0;

		bool m_failNext = false;

		bool m_failAfterNext = false;

		static bool AllCanary(const void* p, const size_t size)
		{
			const auto* bytes = static_cast<const unsigned char*>(p);
			for (size_t i = 0; i < size; ++i)
			{
				if (bytes[i] != CanaryByte)
				{
					return false;
				}
			}
			return true;
		}

		Vertex2DBufferPointer requestSlow(const uint16 vertexCount, const uint16 indexCount) override
		{
			Request r{ vertexCount, indexCount, m_vertexUsed, m_indexUsed, uint16(m_vertexUsed - m_batchStart), false };
			if (m_failAfterNext)
			{
				m_failAfterNext = false;
				m_failNext = true;
			}
			else if (m_failNext || ((m_vertexUsed + vertexCount) > m_vertices.size()) ||
				((m_indexUsed + indexCount) > m_indices.size()))
			{
				m_failNext = false;
				r.failed = true;
			}
			if (r.failed)
			{
				r.vertexCount = r.indexCount = 0;
				m_requests.push_back(r);
				return {};
			}
			m_requests.push_back(r);
			m_vertexUsed += vertexCount;
			m_indexUsed += indexCount;
			return { (m_vertices.data() + r.vertexStart), (m_indices.data() + r.indexStart), r.indexOffset };
		}
	};
}

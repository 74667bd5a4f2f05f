// velkor: internal
#pragma once
#include <algorithm>
#include "engine/core/Array.hpp"
#include "engine/core/Types.hpp"

namespace vlk
{
	/// One finished batch in the CPU arrays, as a back end uploads it.
	template <class Vertex, class Index>
	struct VertexBatchRange
	{
		const Vertex* vertices = nullptr;

		const Index* indices = nullptr;

		uint32 vertexCount = 0;

		uint32 indexCount = 0;
	};

	/// The vertices and indices of a frame: CPU arrays the builders write into, split into batches of at most
	/// `Layout::MaxBatchVertices` vertices and `Layout::MaxBatchIndices` indices, so that indices relative to a
	/// batch's first vertex always fit their type. The arrays double as they fill, up to a limit, and keep their
	/// size from frame to frame; a back end copies each finished batch to the device at flush time.
	///
	/// `Layout` names `Vertex`, `Index` and the two batch limits.
	template <class Layout>
	class VertexBatch
	{
	public:
		using Vertex = typename Layout::Vertex;

		using Index = typename Layout::Index;

		using Range = VertexBatchRange<Vertex, Index>;

		static constexpr uint32 MaxBatchVertices = Layout::MaxBatchVertices;

		static constexpr uint32 MaxBatchIndices = Layout::MaxBatchIndices;

		/// Neither CPU array grows past this many elements.
		static constexpr uint32 MaxArraySize = 4194304;

		static constexpr uint32 InitialVertexArraySize = 4096;

		static constexpr uint32 InitialIndexArraySize = 32768;

		struct BatchInfo
		{
			uint32 vertexCount = 0;

			uint32 indexCount = 0;
		};

		/// Where one request writes; null pointers when it was refused.
		struct BufferPointer
		{
			Vertex* vertices = nullptr;

			Index* indices = nullptr;

			/// The index of the first new vertex within its batch.
			uint32 indexOffset = 0;
		};

		/// `arrayLimit` caps both arrays (0: a batch that refuses every request).
		explicit VertexBatch(const uint32 arrayLimit = MaxArraySize)
			: m_vertices(std::min(InitialVertexArraySize, arrayLimit), Vertex{}),
			  m_indices(std::min(InitialIndexArraySize, arrayLimit), Index{}),
			  m_batches(1),
			  m_arrayLimit{ std::min(arrayLimit, MaxArraySize) }
		{}

		VertexBatch(const VertexBatch&) = delete;
		VertexBatch& operator=(const VertexBatch&) = delete;

		/// True when the request fits the arrays as they are and the current batch.
		[[nodiscard]] bool fits(const uint32 vertexCount, const uint32 indexCount) const noexcept
		{
			const BatchInfo& batch = m_batches.back();
			return (((uint64{ m_vertexWritePos } + vertexCount) <= m_vertices.size()) &&
				((uint64{ m_indexWritePos } + indexCount) <= m_indices.size()) &&
				((uint64{ batch.vertexCount } + vertexCount) <= MaxBatchVertices) &&
				((uint64{ batch.indexCount } + indexCount) <= MaxBatchIndices));
		}

		/// Room for one shape; refused (nothing changes) when either array would pass its limit. A request that
		/// does not fit the current batch opens the next one and calls `onNewBatch(its number)` first.
		template <class OnNewBatch>
		[[nodiscard]] BufferPointer request(const uint32 vertexCount, const uint32 indexCount, OnNewBatch&& onNewBatch)
		{
			const uint64 vertexEnd = (uint64{ m_vertexWritePos } + vertexCount);
			const uint64 indexEnd = (uint64{ m_indexWritePos } + indexCount);
			if (((vertexEnd > m_vertices.size()) || (indexEnd > m_indices.size())) && (!grow(vertexEnd, indexEnd)))
			{
				return {};
			}

			if (((uint64{ m_batches.back().vertexCount } + vertexCount) > MaxBatchVertices) ||
				((uint64{ m_batches.back().indexCount } + indexCount) > MaxBatchIndices))
			{
				onNewBatch(static_cast<uint32>(m_batches.size()));
				m_batches.push_back(BatchInfo{});
			}
			return take(vertexCount, indexCount);
		}

		/// Batch n's vertices and indices (none for a batch that does not exist).
		[[nodiscard]] Range batch(const uint32 batchIndex) const noexcept
		{
			if (batchIndex >= m_batches.size())
			{
				return {};
			}
			std::size_t vertexStart = 0;
			std::size_t indexStart = 0;
			for (uint32 i = 0; i < batchIndex; ++i)
			{
				vertexStart += m_batches[i].vertexCount;
				indexStart += m_batches[i].indexCount;
			}
			const BatchInfo& info = m_batches[batchIndex];
			return { (m_vertices.data() + vertexStart), (m_indices.data() + indexStart), info.vertexCount,
				info.indexCount };
		}

		/// Ends the frame: one empty batch, write positions 0. Array sizes stay.
		void reset()
		{
			m_batches.assign(1, BatchInfo{});
			m_vertexWritePos = 0;
			m_indexWritePos = 0;
		}

		[[nodiscard]] const Array<BatchInfo>& batches() const noexcept { return m_batches; }

		[[nodiscard]] std::size_t vertexArraySize() const noexcept { return m_vertices.size(); }

		[[nodiscard]] std::size_t indexArraySize() const noexcept { return m_indices.size(); }

	protected:
		/// The request's room in the current batch; the caller has checked that it fits.
		[[nodiscard]] BufferPointer take(const uint32 vertexCount, const uint32 indexCount) noexcept
		{
			BatchInfo& batch = m_batches.back();
			const BufferPointer result{ (m_vertices.data() + m_vertexWritePos), (m_indices.data() + m_indexWritePos),
				batch.vertexCount };
			m_vertexWritePos += vertexCount;
			m_indexWritePos += indexCount;
			batch.vertexCount += vertexCount;
			batch.indexCount += indexCount;
			return result;
		}

	private:
		Array<Vertex> m_vertices;

		uint32 m_vertexWritePos = 0;

		Array<Index> m_indices;

		uint32 m_indexWritePos = 0;

		Array<BatchInfo> m_batches;

		uint32 m_arrayLimit = MaxArraySize;

		/// Both arrays doubled until they hold the ends; false (nothing changes) past the limit.
		[[nodiscard]] bool grow(const uint64 vertexEnd, const uint64 indexEnd)
		{
			if ((vertexEnd > m_arrayLimit) || (indexEnd > m_arrayLimit))
			{
				return false;
			}
			Grow(m_vertices, vertexEnd);
			Grow(m_indices, indexEnd);
			return true;
		}

		template <class Type>
		static void Grow(Array<Type>& array, const uint64 needed)
		{
			std::size_t size = std::max<std::size_t>(array.size(), 1);
			while (size < needed)
			{
				size *= 2;
			}
			if (size > array.size())
			{
				array.resize(size);
			}
		}
	};
}

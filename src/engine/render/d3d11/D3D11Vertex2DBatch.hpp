// velkor: internal
#pragma once
#include "engine/core/Types.hpp"
#include "engine/render/2d/VertexBatch2D.hpp"
#include "engine/render/d3d11layer/ComPtr.hpp"
#include "engine/render/d3d11layer/D3D11.hpp"

namespace vlk
{
	class D3D11BindCache;

	/// The GPU side of the 2D vertex batch: a dynamic vertex and index buffer of one batch's worth each, used as
	/// rings. A batch that fits behind the data already written is mapped with `WRITE_NO_OVERWRITE`, so draws in
	/// flight keep their data; one that does not starts the ring again at 0 with `WRITE_DISCARD`.
	class D3D11Vertex2DBatch
	{
	public:
		using Range = VertexBatchRange<Vertex2D, Vertex2D::IndexType>;

		static constexpr uint32 MaxBatchVertices = Vertex2DLayout::MaxBatchVertices;

		static constexpr uint32 MaxBatchIndices = Vertex2DLayout::MaxBatchIndices;

		struct UploadInfo
		{
			uint32 indexCount = 0;

			uint32 startIndexLocation = 0;

			uint32 baseVertexLocation = 0;
		};

		/// No device work.
		D3D11Vertex2DBatch() = default;

		D3D11Vertex2DBatch(const D3D11Vertex2DBatch&) = delete;
		D3D11Vertex2DBatch& operator=(const D3D11Vertex2DBatch&) = delete;

		/// Makes the two buffers; false when the device refuses either.
		[[nodiscard]] bool init(d3d11layer::ID3D11Device* device, d3d11layer::ID3D11DeviceContext* context);

		/// Copies the batch into the rings and tells where it landed; a batch that cannot be mapped uploads nothing
		/// and reports no indices.
		[[nodiscard]] UploadInfo upload(const Range& batch);

		/// Binds the layout's vertex buffer to slot 0 and the index buffer (16-bit); `upload` expects them bound.
		void setBuffers(D3D11BindCache& bindings) const;

		[[nodiscard]] uint32 vertexBufferWritePos() const noexcept { return m_vertexWritePos; }

		[[nodiscard]] uint32 indexBufferWritePos() const noexcept { return m_indexWritePos; }

		/// Where a ring of `capacity` elements with `writePos` used places `count` more, and whether it discards.
		struct Placement
		{
			uint32 offset = 0;

			bool discard = false;
		};

		[[nodiscard]] static constexpr Placement Place(const uint32 writePos, const uint32 count,
			const uint32 capacity) noexcept
		{
			if ((writePos + count) <= capacity)
			{
				return { writePos, false };
			}
			return { 0, true };
		}

	private:
		d3d11layer::ID3D11DeviceContext* m_context = nullptr;

		d3d11layer::ComPtr<d3d11layer::ID3D11Buffer> m_vertexBuffer;

		d3d11layer::ComPtr<d3d11layer::ID3D11Buffer> m_indexBuffer;

		uint32 m_vertexWritePos = 0;

		uint32 m_indexWritePos = 0;

		/// Writes `count` elements of `size` bytes into `buffer`'s ring; false when the map fails.
		[[nodiscard]] bool write(d3d11layer::ID3D11Buffer* buffer, uint32& writePos, uint32 capacity, uint32 size,
			const void* data, uint32 count, uint32& offset);
	};
}

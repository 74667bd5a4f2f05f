// velkor: internal
#pragma once
#include "engine/core/Types.hpp"
#include "engine/render/3d/LineBatch3D.hpp"
#include "engine/render/d3d11layer/ComPtr.hpp"
#include "engine/render/d3d11layer/D3D11.hpp"

namespace vlk
{
	class D3D11BindCache;

	/// The GPU side of the 3D line batch: a dynamic vertex buffer of 65,536 line vertices and an index buffer of
	/// 65,536 32-bit indices, used as rings across frames. A batch that fits behind the data already written is mapped
	/// with `WRITE_NO_OVERWRITE`; one that does not starts the ring again at 0 with `WRITE_DISCARD`.
	class D3D11Line3DBatch
	{
	public:
		using Range = VertexBatchRange<Line3DVertex, uint32>;

		static constexpr uint32 MaxBatchVertices = Line3DLayout::MaxBatchVertices;

		static constexpr uint32 MaxBatchIndices = Line3DLayout::MaxBatchIndices;

		struct UploadInfo
		{
			uint32 indexCount = 0;

			uint32 startIndexLocation = 0;

			uint32 baseVertexLocation = 0;
		};

		/// No device work.
		D3D11Line3DBatch() = default;

		D3D11Line3DBatch(const D3D11Line3DBatch&) = delete;
		D3D11Line3DBatch& operator=(const D3D11Line3DBatch&) = delete;

		/// Makes the two buffers (releasing any made before); false when the device refuses either.
		[[nodiscard]] bool init(d3d11layer::ID3D11Device* device, d3d11layer::ID3D11DeviceContext* context);

		/// Copies the batch into the rings and tells where it landed. A batch larger than a ring uploads nothing;
		/// a failed map loses that batch's data but the ring still moves on.
		[[nodiscard]] UploadInfo upload(const Range& batch);

		/// Binds the vertex buffer to slot 0 (stride 32) and the index buffer (32-bit).
		void setBuffers(D3D11BindCache& bindings) const;

		[[nodiscard]] uint32 vertexBufferWritePos() const noexcept { return m_vertexWritePos; }

		[[nodiscard]] uint32 indexBufferWritePos() const noexcept { return m_indexWritePos; }

	private:
		d3d11layer::ID3D11DeviceContext* m_context = nullptr;

		d3d11layer::ComPtr<d3d11layer::ID3D11Buffer> m_vertexBuffer;

		uint32 m_vertexWritePos = 0;

		d3d11layer::ComPtr<d3d11layer::ID3D11Buffer> m_indexBuffer;

		uint32 m_indexWritePos = 0;

		/// Writes `count` elements of `size` bytes at the ring's next place; returns where they went.
		[[nodiscard]] uint32 write(d3d11layer::ID3D11Buffer* buffer, uint32& writePos, uint32 capacity, uint32 size,
			const void* data, uint32 count);
	};
}

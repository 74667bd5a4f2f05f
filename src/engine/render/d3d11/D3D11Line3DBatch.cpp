/*
 * Streams line vertices and indices into two dynamic GPU buffers. `init` makes them, `upload`
 * passes each non-empty half of a batch to `write`, and `write` maps, copies and moves that ring's
 * position. The two rings advance and wrap independently of each other.
 */
#include "engine/render/d3d11/D3D11Line3DBatch.hpp"
#include "engine/render/d3d11/D3D11BindCache.hpp"
#include <cstring>

using namespace vlk::d3d11layer;

namespace vlk
{
	// 65,536 vertices of 32 bytes make 2 MiB, so a change to the vertex layout or the capacity
	// stops the build here.
	static_assert((D3D11Line3DBatch::MaxBatchVertices * sizeof(Line3DVertex)) == 0x200000);
	static_assert((D3D11Line3DBatch::MaxBatchIndices * sizeof(uint32)) == 0x40000);

	bool D3D11Line3DBatch::init(ID3D11Device* device, ID3D11DeviceContext* context)
	{
		m_context = context;
		if (!device || !context)
		{
			return false;
		}
		const auto make = [&](const UINT bytes, const UINT bind, ComPtr<ID3D11Buffer>& out) {
			out.Reset();
			D3D11_BUFFER_DESC desc{};
			desc.ByteWidth = bytes;
			desc.Usage = D3D11_USAGE_DYNAMIC;
			desc.BindFlags = bind;
			desc.CPUAccessFlags = D3D11_CPU_ACCESS_WRITE;
			return SUCCEEDED(device->CreateBuffer(&desc, nullptr, out.GetAddressOf()));
		};
		return make((MaxBatchVertices * sizeof(Line3DVertex)), D3D11_BIND_VERTEX_BUFFER, m_vertexBuffer) &&
			make((MaxBatchIndices * sizeof(uint32)), D3D11_BIND_INDEX_BUFFER, m_indexBuffer);
	}

	uint32 D3D11Line3DBatch::write(ID3D11Buffer* buffer, uint32& writePos, const uint32 capacity, const uint32 size,
		const void* data, const uint32 count)
	{
		// With the position at 65,000 of 65,536, a batch of 536 still fits exactly, while 537
		// starts again at 0. Discard gives the buffer fresh memory, so draws still reading the old
		// contents are undisturbed; no-overwrite promises that elements written since the last
		// discard are left alone.
		const bool discard = ((writePos + count) > capacity);
		if (discard)
		{
			writePos = 0;
		}
		D3D11_MAPPED_SUBRESOURCE mapped;
		if (SUCCEEDED(m_context->Map(
				buffer, 0, (discard ? D3D11_MAP_WRITE_DISCARD : D3D11_MAP_WRITE_NO_OVERWRITE), 0, &mapped)))
		{
			std::memcpy((static_cast<uint8*>(mapped.pData) + (std::size_t{ writePos } * size)), data,
				(std::size_t{ count } * size));
			m_context->Unmap(buffer, 0);
		}
		const uint32 offset = writePos;
		writePos += count;
		return offset;
	}

	D3D11Line3DBatch::UploadInfo D3D11Line3DBatch::upload(const Range& batch)
	{
		UploadInfo result;
		// A refused batch returns all zeros and leaves both ring positions where they were.
		if (!m_vertexBuffer || !m_indexBuffer || (batch.vertexCount > MaxBatchVertices) ||
			(batch.indexCount > MaxBatchIndices))
		{
			return result;
		}
		if (batch.vertexCount > 0)
		{
			result.baseVertexLocation = write(m_vertexBuffer.Get(), m_vertexWritePos, MaxBatchVertices,
				sizeof(Line3DVertex), batch.vertices, batch.vertexCount);
		}
		if (batch.indexCount > 0)
		{
			result.startIndexLocation = write(
				m_indexBuffer.Get(), m_indexWritePos, MaxBatchIndices, sizeof(uint32), batch.indices, batch.indexCount);
			result.indexCount = batch.indexCount;
		}
		return result;
	}

	void D3D11Line3DBatch::setBuffers(D3D11BindCache& bindings) const
	{
		bindings.setVertexBuffer(m_vertexBuffer.Get(), sizeof(Line3DVertex));
		bindings.setIndexBuffer(m_indexBuffer.Get(), DXGI_FORMAT_R32_UINT);
	}
}

/*
 * Streams 2D batches to the GPU: after `init`, `upload` sends vertices and then indices through
 * `write`, which asks `Place` for the spot. Each buffer keeps its own write position, counted in
 * elements rather than bytes, so one can restart while the other goes on. The offsets handed back
 * are in elements too, as an indexed draw takes them.
 */
#include "engine/render/d3d11/D3D11Vertex2DBatch.hpp"
#include <cstring>
#include "engine/render/d3d11/D3D11BindCache.hpp"

using namespace vlk::d3d11layer;

namespace vlk
{
	bool D3D11Vertex2DBatch::init(ID3D11Device* device, ID3D11DeviceContext* context)
	{
		m_context = context;
		if (!device || !context)
		{
			return false;
		}
		const auto make = [&](const UINT bytes, const UINT bind, ComPtr<ID3D11Buffer>& out) {
			D3D11_BUFFER_DESC desc{};
			desc.ByteWidth = bytes;
			desc.Usage = D3D11_USAGE_DYNAMIC;
			desc.BindFlags = bind;
			desc.CPUAccessFlags = D3D11_CPU_ACCESS_WRITE;
			return SUCCEEDED(device->CreateBuffer(&desc, nullptr, out.GetAddressOf()));
		};
		return make((MaxBatchVertices * sizeof(Vertex2D)), D3D11_BIND_VERTEX_BUFFER, m_vertexBuffer) &&
			make((MaxBatchIndices * sizeof(Vertex2D::IndexType)), D3D11_BIND_INDEX_BUFFER, m_indexBuffer);
	}

	bool D3D11Vertex2DBatch::write(ID3D11Buffer* buffer, uint32& writePos, const uint32 capacity, const uint32 size,
		const void* data, const uint32 count, uint32& offset)
	{
		// With 90 of 100 elements used, 10 more land at 90 and move the position to 100; 20 more
		// would reach 110, so they go to 0 with a discard and leave it at 20.
		const Placement placement = Place(writePos, count, capacity);
		D3D11_MAPPED_SUBRESOURCE mapped;
		if (FAILED(m_context->Map(buffer, 0, (placement.discard ? D3D11_MAP_WRITE_DISCARD : D3D11_MAP_WRITE_NO_OVERWRITE),
				0, &mapped)))
		{
			return false;
		}
		std::memcpy((static_cast<uint8*>(mapped.pData) + (std::size_t{ placement.offset } * size)), data,
			(std::size_t{ count } * size));
		m_context->Unmap(buffer, 0);
		offset = placement.offset;
		writePos = (placement.offset + count);
		return true;
	}

	D3D11Vertex2DBatch::UploadInfo D3D11Vertex2DBatch::upload(const Range& batch)
	{
		UploadInfo result;
		// `Place` answers offset 0 even for a count above the capacity, so an oversized batch must
		// stop here or the copy would overrun the buffer.
		if (!m_vertexBuffer || !m_indexBuffer || (batch.vertexCount > MaxBatchVertices) ||
			(batch.indexCount > MaxBatchIndices))
		{
			return result;
		}
		if ((batch.vertexCount > 0) &&
			!write(m_vertexBuffer.Get(), m_vertexWritePos, MaxBatchVertices, sizeof(Vertex2D), batch.vertices,
				batch.vertexCount, result.baseVertexLocation))
		{
			return UploadInfo{};
		}
		if ((batch.indexCount > 0) &&
			!write(m_indexBuffer.Get(), m_indexWritePos, MaxBatchIndices, sizeof(Vertex2D::IndexType), batch.indices,
				batch.indexCount, result.startIndexLocation))
		{
			// The vertex position has already advanced; the empty result drops those vertices.
			return UploadInfo{};
		}
		result.indexCount = batch.indexCount;
		return result;
	}

	void D3D11Vertex2DBatch::setBuffers(D3D11BindCache& bindings) const
	{
		bindings.setVertexBuffer(m_vertexBuffer.Get(), sizeof(Vertex2D));
		bindings.setIndexBuffer(m_indexBuffer.Get(), DXGI_FORMAT_R16_UINT);
	}
}

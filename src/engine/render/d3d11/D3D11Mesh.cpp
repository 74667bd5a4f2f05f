/*
 * Holds a mesh's vertex and index buffers together with its bounds. Both constructors end in
 * `createBuffers`, which sets `m_initialized`; the fills then go through `Write`, and `bind` hands
 * both buffers to the bind cache. `m_vertices` is the CPU copy that `fillVertices` patches, since
 * a buffer mapped with discard loses its old contents.
 */
#include "engine/render/d3d11/D3D11Mesh.hpp"
#include <algorithm>
#include <cstring>
#include "engine/render/3d/BoundingVolumes.hpp"
#include "engine/render/3d/MeshData.hpp"
#include "engine/render/d3d11/D3D11BindCache.hpp"

using namespace vlk::d3d11layer;

namespace vlk
{
	D3D11Mesh::D3D11Mesh(ID3D11Device* device, const MeshData& data, const bool dynamic)
		: m_vertexCount{ static_cast<uint32>(data.vertices.size()) },
		  m_indexCount{ static_cast<uint32>(data.indices.size() * 3) },
		  m_sphere{ BoundingSphereOfVertices(data.vertices) },
		  m_box{ BoundingBoxOfVertices(data.vertices) },
		  m_dynamic{ dynamic }
	{
		if (m_dynamic)
		{
			m_vertices.assign(data.vertices.begin(), data.vertices.end());
		}
		createBuffers(device, data.vertices.data(), data.indices.data());
	}

	D3D11Mesh::D3D11Mesh(ID3D11Device* device, const uint32 vertexCount, const uint32 triangleCount)
		: m_vertexCount{ vertexCount },
		  m_indexCount{ triangleCount * 3 },
		  m_dynamic{ true }
	{
		m_vertices.resize(vertexCount);
		createBuffers(device, nullptr, nullptr);
	}

	// Reads `m_dynamic` and both counts, so the constructors set them first. An immutable buffer
	// must get its contents at creation; a dynamic one may start from null and be filled later.
	void D3D11Mesh::createBuffers(ID3D11Device* device, const void* vertices, const void* indices)
	{
		const auto buffer = [&](const UINT bytes, const UINT bind, const void* initial, ComPtr<ID3D11Buffer>& out) {
			D3D11_BUFFER_DESC desc;
			desc.ByteWidth = bytes;
			desc.Usage = (m_dynamic ? D3D11_USAGE_DYNAMIC : D3D11_USAGE_IMMUTABLE);
			desc.BindFlags = bind;
			desc.CPUAccessFlags = (m_dynamic ? UINT{ D3D11_CPU_ACCESS_WRITE } : 0u);
			desc.MiscFlags = 0;
			desc.StructureByteStride = 0;
			const D3D11_SUBRESOURCE_DATA data{ initial, 0, 0 };
			return SUCCEEDED(device->CreateBuffer(&desc, (initial ? &data : nullptr), out.GetAddressOf()));
		};
		// 100 triangles give 300 indices, so 1,200 bytes. When the vertex buffer fails, the index
		// buffer is not tried.
		m_initialized = buffer((m_vertexCount * VertexStride), D3D11_BIND_VERTEX_BUFFER, vertices, m_vertexBuffer) &&
			buffer((m_indexCount * 4), D3D11_BIND_INDEX_BUFFER, indices, m_indexBuffer);
	}

	bool D3D11Mesh::Write(ID3D11DeviceContext* context, ID3D11Buffer* buffer, const void* data, const size_t size)
	{
		D3D11_MAPPED_SUBRESOURCE mapped;
		// Discard needs a dynamic buffer, and whatever lies past `size` is undefined afterwards.
		// `size` must not exceed the buffer's own.
		if (FAILED(context->Map(buffer, 0, D3D11_MAP_WRITE_DISCARD, 0, &mapped)))
		{
			return false;
		}
		std::memcpy(mapped.pData, data, size);
		context->Unmap(buffer, 0);
		return true;
	}

	bool D3D11Mesh::fill(ID3D11DeviceContext* context, const MeshData& data)
	{
		if (!Write(context, m_vertexBuffer.Get(), data.vertices.data(), data.vertices.size() * VertexStride))
		{
			return false;
		}
		// The copy follows the vertex buffer as soon as that write succeeds, while the bounds
		// change only after both writes have.
		m_vertices.assign(data.vertices.begin(), data.vertices.end());
		if (!Write(context, m_indexBuffer.Get(), data.indices.data(), data.indices.size() * sizeof(MeshTriangle)))
		{
			return false;
		}
		m_sphere = data.computeBoundingSphere();
		m_box = data.computeBoundingBox();
		return true;
	}

	bool D3D11Mesh::fillIndices(ID3D11DeviceContext* context, const MeshTriangle* triangles, const size_t count)
	{
		return Write(context, m_indexBuffer.Get(), triangles, count * sizeof(MeshTriangle));
	}

	bool D3D11Mesh::fillVertices(
		ID3D11DeviceContext* context, const uint32 first, const Vertex3D* vertices, const uint32 count)
	{
		// The patched copy replaces `m_vertices` only after the upload, so a failed map leaves the
		// two in step. `first + count` must stay within the copy: with 100 vertices, a `count` of
		// 10 allows `first` up to 90.
		std::vector<Vertex3D> updated = m_vertices;
		std::copy_n(vertices, count, updated.begin() + first);
		// The buffer is rewritten whole from the copy, so that the vertices outside the range keep their contents.
		if (!Write(context, m_vertexBuffer.Get(), updated.data(), updated.size() * VertexStride))
		{
			return false;
		}
		m_vertices = std::move(updated);
		// Merging does not shrink the bounds when vertices move inward; `fill` is what computes
		// them afresh.
		m_sphere = MergeSpheres(m_sphere, BoundingSphereOfVertices(vertices, count));
		m_box = MergeBoxes(m_box, BoundingBoxOfVertices(vertices, count));
		return true;
	}

	void D3D11Mesh::bind(D3D11BindCache& bindings) const
	{
		bindings.setVertexBuffer(m_vertexBuffer.Get(), VertexStride);
		bindings.setIndexBuffer(m_indexBuffer.Get(), DXGI_FORMAT_R32_UINT);
	}
}

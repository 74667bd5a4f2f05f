// velkor: internal
#pragma once
#include <vector>
#include "engine/core/Types.hpp"
#include "engine/render/3d/Bounds3D.hpp"
#include "engine/render/3d/MeshTriangle.hpp"
#include "engine/render/3d/Vertex3D.hpp"
#include "engine/render/d3d11layer/ComPtr.hpp"
#include "engine/render/d3d11layer/D3D11.hpp"

namespace vlk
{
	class D3D11BindCache;

	struct MeshData;

	/// One pooled mesh: its vertex and index buffers, counts and bounds. A dynamic mesh keeps a copy of its
	/// vertices, so that a fill of some of them rewrites the buffer whole and the others keep their contents.
	class D3D11Mesh
	{
	public:
		static constexpr uint32 VertexStride = sizeof(Vertex3D);

		/// From data (its bounds computed), immutable or dynamic.
		D3D11Mesh(d3d11layer::ID3D11Device* device, const MeshData& data, bool dynamic);

		/// Dynamic, with room for the counts, unspecified contents and zero bounds.
		D3D11Mesh(d3d11layer::ID3D11Device* device, uint32 vertexCount, uint32 triangleCount);

		D3D11Mesh(const D3D11Mesh&) = delete;
		D3D11Mesh& operator=(const D3D11Mesh&) = delete;

		[[nodiscard]] bool isInitialized() const noexcept { return m_initialized; }

		[[nodiscard]] bool isDynamic() const noexcept { return m_dynamic; }

		[[nodiscard]] uint32 vertexCount() const noexcept { return m_vertexCount; }

		[[nodiscard]] uint32 indexCount() const noexcept { return m_indexCount; }

		[[nodiscard]] const BoundingSphere& sphere() const noexcept { return m_sphere; }

		[[nodiscard]] const BoundingBox& box() const noexcept { return m_box; }

		/// Both buffers with discard; the bounds follow the new data.
		bool fill(d3d11layer::ID3D11DeviceContext* context, const MeshData& data);

		/// The index buffer with discard; the bounds stay.
		bool fillIndices(d3d11layer::ID3D11DeviceContext* context, const MeshTriangle* triangles, size_t count);

		/// `count` vertices at `first`; the bounds grow to take them in.
		bool fillVertices(
			d3d11layer::ID3D11DeviceContext* context, uint32 first, const Vertex3D* vertices, uint32 count);

		[[nodiscard]] d3d11layer::ID3D11Buffer* vertexBuffer() const noexcept { return m_vertexBuffer.Get(); }

		[[nodiscard]] d3d11layer::ID3D11Buffer* indexBuffer() const noexcept { return m_indexBuffer.Get(); }

		/// The vertex buffer at slot 0 (stride 32) and the 32-bit index buffer.
		void bind(D3D11BindCache& bindings) const;

	private:
		d3d11layer::ComPtr<d3d11layer::ID3D11Buffer> m_vertexBuffer;

		d3d11layer::ComPtr<d3d11layer::ID3D11Buffer> m_indexBuffer;

		uint32 m_vertexCount = 0;

		uint32 m_indexCount = 0;

		BoundingSphere m_sphere;

		BoundingBox m_box;

		bool m_dynamic = false;

		bool m_initialized = false;

		std::vector<Vertex3D> m_vertices;

		void createBuffers(d3d11layer::ID3D11Device* device, const void* vertices, const void* indices);

		[[nodiscard]] static bool Write(
			d3d11layer::ID3D11DeviceContext* context, d3d11layer::ID3D11Buffer* buffer, const void* data, size_t size);
	};
}

// The Direct3D 11 mesh component's work: the null mesh (the 16 × 16 plane) made at `init`, and every mesh made,
// filled and bound through the renderer's device and immediate context. Counts and triangles are checked here, before
// a buffer is made or written: a byte width must fit 32 bits, and a triangle that names a vertex past the end would
// make a draw read whatever lies there. Fills and binds use the immediate context, so they belong to the engine thread.
#include "engine/render/d3d11/CMesh_D3D11.hpp"
#include <limits>
#include "engine/core/Error.hpp"
#include "engine/core/component/EngineComponents.hpp"
#include "engine/core/log/EngineLog.hpp"
#include "engine/core/log/EngineLogFormat.hpp"
#include "engine/render/3d/MeshData.hpp"
#include "engine/render/d3d11/CRenderer_D3D11.hpp"
#include "engine/render/d3d11/D3D11Device.hpp"

using namespace vlk::d3d11layer;

namespace vlk
{
	namespace
	{
		/// Counts whose buffers fit a 32-bit byte width.
		constexpr uint64 MaxVertices = std::numeric_limits<uint32>::max() / sizeof(Vertex3D);

		constexpr uint64 MaxTriangles = std::numeric_limits<uint32>::max() / sizeof(MeshTriangle);
	}

	CMesh_D3D11::CMesh_D3D11() = default;

	CMesh_D3D11::~CMesh_D3D11()
	{
		m_meshes.destroy();
	}

	void CMesh_D3D11::init()
	{
		m_renderer = dynamic_cast<CRenderer_D3D11*>(detail::EngineComponent<IVelkorRenderer>());
		m_device = (m_renderer ? m_renderer->getDevice() : nullptr);
		m_context = (m_renderer ? m_renderer->getContext() : nullptr);
		if (!m_device)
		{
			throw EngineError{ U"Null Mesh initialization failed" };
		}
		const MeshData plane = MeshData::BuildPlane(Float3{ 0.0f, 0.0f, 0.0f }, Float2{ 16.0f, 16.0f });
		auto nullMesh = std::make_unique<D3D11Mesh>(m_device, plane, false);
		if (!nullMesh->isInitialized())
		{
			throw EngineError{ U"Null Mesh initialization failed" };
		}
		m_meshes.insertNullObject(std::move(nullMesh));
	}

	D3D11Mesh* CMesh_D3D11::find(const MeshID id) const
	{
		if (D3D11Mesh* mesh = m_meshes.get(id))
		{
			return mesh;
		}
		return m_meshes.get(0);
	}

	MeshID CMesh_D3D11::add(std::unique_ptr<D3D11Mesh>&& mesh)
	{
		if (!mesh->isInitialized())
		{
			return 0;
		}
		return m_meshes.add(std::move(mesh));
	}

	MeshID CMesh_D3D11::createFromData(const MeshData& meshData, const bool dynamic)
	{
		if (!m_device || meshData.vertices.empty() || meshData.indices.empty() ||
			(meshData.vertices.size() > MaxVertices) || (meshData.indices.size() > MaxTriangles))
		{
			return 0;
		}
		// A draw would read whatever an index past the end names.
		if (!detail::TrianglesInRange(meshData.indices.data(), meshData.indices.size(), meshData.vertices.size()))
		{
			WriteEngineLog(LogSeverity::Fail, U"❌ CMesh_D3D11: a triangle names a vertex past the {} vertices",
				meshData.vertices.size());
			return 0;
		}
		return add(std::make_unique<D3D11Mesh>(m_device, meshData, dynamic));
	}

	MeshID CMesh_D3D11::create(const MeshData& meshData)
	{
		return createFromData(meshData, false);
	}

	MeshID CMesh_D3D11::createDynamic(const MeshData& meshData)
	{
		return createFromData(meshData, true);
	}

	MeshID CMesh_D3D11::createDynamic(const uint32 vertexCount, const uint32 triangleCount)
	{
		if (!m_device || (vertexCount == 0) || (triangleCount == 0) || (vertexCount > MaxVertices) ||
			(triangleCount > MaxTriangles))
		{
			return 0;
		}
		return add(std::make_unique<D3D11Mesh>(m_device, vertexCount, triangleCount));
	}

	void CMesh_D3D11::release(const MeshID id)
	{
		m_meshes.erase(id);
	}

	uint32 CMesh_D3D11::getVertexCount(const MeshID id) const
	{
		const D3D11Mesh* mesh = find(id);
		return (mesh ? mesh->vertexCount() : 0);
	}

	uint32 CMesh_D3D11::getIndexCount(const MeshID id) const
	{
		const D3D11Mesh* mesh = find(id);
		return (mesh ? mesh->indexCount() : 0);
	}

	BoundingSphere CMesh_D3D11::getBoundingSphere(const MeshID id) const
	{
		const D3D11Mesh* mesh = find(id);
		return (mesh ? mesh->sphere() : BoundingSphere{});
	}

	BoundingBox CMesh_D3D11::getBoundingBox(const MeshID id) const
	{
		const D3D11Mesh* mesh = find(id);
		return (mesh ? mesh->box() : BoundingBox{});
	}

	bool CMesh_D3D11::fill(const MeshID id, const Array<MeshTriangle>& triangles)
	{
		D3D11Mesh* mesh = find(id);
		if (!mesh || !mesh->isDynamic() || ((uint64{ triangles.size() } * 3) != mesh->indexCount()))
		{
			return false;
		}
		if (!detail::TrianglesInRange(triangles.data(), triangles.size(), mesh->vertexCount()))
		{
			WriteEngineLog(LogSeverity::Fail, U"❌ CMesh_D3D11: a triangle names a vertex past the {} vertices",
				mesh->vertexCount());
			return false;
		}
		return mesh->fillIndices(m_context, triangles.data(), triangles.size());
	}

	bool CMesh_D3D11::fill(const MeshID id, const uint32 vertexOffset, const Vertex3D* vertices, const uint32 count)
	{
		D3D11Mesh* mesh = find(id);
		if (!mesh || !mesh->isDynamic())
		{
			return false;
		}
		if (count == 0)
		{
			return true;
		}
		// Written so that it cannot wrap: first + count could.
		if (!vertices || (vertexOffset > mesh->vertexCount()) || (count > (mesh->vertexCount() - vertexOffset)))
		{
			return false;
		}
		return mesh->fillVertices(m_context, vertexOffset, vertices, count);
	}

	bool CMesh_D3D11::fill(const MeshID id, const MeshData& meshData)
	{
		D3D11Mesh* mesh = find(id);
		if (!mesh || !mesh->isDynamic() || (meshData.vertices.size() != mesh->vertexCount()) ||
			((uint64{ meshData.indices.size() } * 3) != mesh->indexCount()))
		{
			return false;
		}
		if (!detail::TrianglesInRange(meshData.indices.data(), meshData.indices.size(), mesh->vertexCount()))
		{
			WriteEngineLog(LogSeverity::Fail, U"❌ CMesh_D3D11: a triangle names a vertex past the {} vertices",
				mesh->vertexCount());
			return false;
		}
		return mesh->fill(m_context, meshData);
	}

	void CMesh_D3D11::bindMeshToContext(const MeshID id)
	{
		static_cast<void>(bindMesh(id));
	}

	uint32 CMesh_D3D11::bindMesh(const MeshID id)
	{
		const D3D11Mesh* mesh = m_meshes.get(id);
		if (!mesh)
		{
			// A released or never made ID: the null mesh stands in, as for ID 0.
			WriteEngineLog(LogSeverity::Fail, U"A mesh the mesh pool does not hold: the null mesh is bound instead");
			mesh = m_meshes.get(0);
		}
		if (mesh && m_context && m_renderer->getDeviceHolder())
		{
			mesh->bind(m_renderer->getDeviceHolder()->bindings());
			return mesh->indexCount();
		}
		return 0;
	}
}

// The OpenGL mesh component's buffers: a mesh is made, filled and bound on the engine thread with the context
// current, and 3D draws bind it through the executor. Every triangle list is checked against its mesh's vertex count
// before it reaches a buffer (a draw reads whatever an index names), and an unknown ID reads as the null plane. The
// bounds are kept on the CPU, from the data given, so that no query reads a buffer back.
#include "engine/render/gl4/CMesh_GL4.hpp"
#include <GL/glew.h>
#include <cstddef>
#include <limits>
#include <memory>
#include "engine/core/Error.hpp"
#include "engine/render/3d/BoundingVolumes.hpp"
#include "engine/render/3d/MeshData.hpp"
#include "engine/render/gl4/GL4BufferObjects.hpp"
#include "engine/render/gl/GLFunctions.hpp"

namespace vlk
{
	namespace
	{
		constexpr uint32 VertexStride = sizeof(Vertex3D);

		constexpr uint64 MaxCount = std::numeric_limits<uint32>::max();

		[[nodiscard]] bool ValidData(const MeshData& data) noexcept
		{
			return !data.vertices.empty() && !data.indices.empty() && (data.vertices.size() <= MaxCount) &&
				(data.indices.size() <= (MaxCount / 3)) &&
				detail::TrianglesInRange(data.indices.data(), data.indices.size(), data.vertices.size());
		}
	}

	/// One mesh's vertex array, its two buffers and its CPU-side bounds.
	class CMesh_GL4::GL4Mesh
	{
	public:
		uint32 vertexArray = 0;

		uint32 vertexBuffer = 0;

		uint32 indexBuffer = 0;

		uint32 vertexCount = 0;

		uint32 indexCount = 0;

		uint32 vertexStride = VertexStride;

		BoundingSphere sphere;

		BoundingBox box;

		bool dynamic = false;

		bool initialized = false;

		/// With data: its contents and bounds; without: that many vertices and indices, zero bounds.
		GL4Mesh(const MeshData* data, const uint32 _vertexCount, const uint32 _indexCount, const bool _dynamic)
			: vertexCount{ _vertexCount },
			  indexCount{ _indexCount },
			  dynamic{ _dynamic }
		{
			if (data)
			{
				sphere = data->computeBoundingSphere();
				box = data->computeBoundingBox();
			}

			auto& gl = detail::GL();
			gl.GenVertexArrays(1, &vertexArray);
			gl.GenBuffers(1, &vertexBuffer);
			gl.GenBuffers(1, &indexBuffer);

			gl.BindVertexArray(vertexArray);
			gl.BindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
			gl.BufferData(GL_ARRAY_BUFFER, (std::ptrdiff_t{ VertexStride } * vertexCount),
				(data ? data->vertices.data() : nullptr), GL_DYNAMIC_DRAW);

			gl.VertexAttribPointer(
				0, 3, GL_FLOAT, GL_FALSE, VertexStride, reinterpret_cast<const void*>(offsetof(Vertex3D, pos)));
			gl.VertexAttribPointer(
				1, 3, GL_FLOAT, GL_FALSE, VertexStride, reinterpret_cast<const void*>(offsetof(Vertex3D, normal)));
			gl.VertexAttribPointer(
				2, 2, GL_FLOAT, GL_FALSE, VertexStride, reinterpret_cast<const void*>(offsetof(Vertex3D, tex)));
			gl.EnableVertexAttribArray(0);
			gl.EnableVertexAttribArray(1);
			gl.EnableVertexAttribArray(2);

			// Bound while the vertex array is, so the vertex array carries the index buffer.
			gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer);
			gl.BufferData(GL_ELEMENT_ARRAY_BUFFER, (std::ptrdiff_t{ sizeof(uint32) } * indexCount),
				(data ? data->indices.data() : nullptr), GL_DYNAMIC_DRAW);

			gl.BindVertexArray(0);
			initialized = ((vertexArray != 0) && (vertexBuffer != 0) && (indexBuffer != 0));
		}

		GL4Mesh(const GL4Mesh&) = delete;
		GL4Mesh& operator=(const GL4Mesh&) = delete;

		~GL4Mesh() { detail::DeleteVertexObjects(vertexArray, vertexBuffer, indexBuffer); }

		void writeIndices(const MeshTriangle* triangles, const std::size_t count) const
		{
			// Through this mesh's own vertex array: binding an index buffer changes whichever vertex array is bound.
			auto& gl = detail::GL();
			gl.BindVertexArray(vertexArray);
			gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer);
			gl.BufferSubData(
				GL_ELEMENT_ARRAY_BUFFER, 0, static_cast<std::ptrdiff_t>(count * sizeof(MeshTriangle)), triangles);
			gl.BindVertexArray(0);
		}

		void writeVertices(const uint32 offset, const Vertex3D* vertices, const uint32 count) const
		{
			auto& gl = detail::GL();
			gl.BindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
			gl.BufferSubData(GL_ARRAY_BUFFER, (std::ptrdiff_t{ VertexStride } * offset),
				(std::ptrdiff_t{ VertexStride } * count), vertices);
		}
	};

	CMesh_GL4::CMesh_GL4()
		: m_meshes{ U"Mesh" }
	{}

	CMesh_GL4::~CMesh_GL4() = default;

	void CMesh_GL4::init()
	{
		// The entry points are loaded with the context; a renderer that made none leaves this component without
		// meshes (every creation gives the null mesh's ID 0) instead of calling into nothing.
		if (!detail::GL().GenVertexArrays)
		{
			return;
		}
		const MeshData plane = MeshData::BuildPlane({ 0.0f, 0.0f, 0.0f }, { 16.0f, 16.0f });
		auto nullMesh = std::make_unique<GL4Mesh>(
			&plane, static_cast<uint32>(plane.vertices.size()), static_cast<uint32>(plane.indices.size() * 3), false);
		if (!nullMesh->initialized)
		{
			throw EngineError{ U"Null Mesh initialization failed" };
		}
		m_meshes.insertNullObject(std::move(nullMesh));
		m_ready = true;
	}

	MeshID CMesh_GL4::add(
		const MeshData* const meshData, const uint32 vertexCount, const uint32 indexCount, const bool dynamic)
	{
		// Before init there is no context to make buffers in.
		if (!m_ready)
		{
			return 0;
		}
		auto mesh = std::make_unique<GL4Mesh>(meshData, vertexCount, indexCount, dynamic);
		if (!mesh->initialized)
		{
			return 0;
		}
		return m_meshes.add(std::move(mesh));
	}

	MeshID CMesh_GL4::create(const MeshData& meshData)
	{
		if (!ValidData(meshData))
		{
			return 0;
		}
		return add(&meshData, static_cast<uint32>(meshData.vertices.size()),
			static_cast<uint32>(meshData.indices.size() * 3), false);
	}

	MeshID CMesh_GL4::createDynamic(const MeshData& meshData)
	{
		if (!ValidData(meshData))
		{
			return 0;
		}
		return add(&meshData, static_cast<uint32>(meshData.vertices.size()),
			static_cast<uint32>(meshData.indices.size() * 3), true);
	}

	MeshID CMesh_GL4::createDynamic(const uint32 vertexCount, const uint32 triangleCount)
	{
		if ((vertexCount == 0) || (triangleCount == 0) || (triangleCount > (MaxCount / 3)))
		{
			return 0;
		}
		return add(nullptr, vertexCount, (triangleCount * 3), true);
	}

	void CMesh_GL4::release(const MeshID id)
	{
		m_meshes.erase(id);
	}

	CMesh_GL4::GL4Mesh* CMesh_GL4::lookup(const MeshID id) const
	{
		if (GL4Mesh* mesh = m_meshes.get(id))
		{
			return mesh;
		}
		return m_meshes.get(0);
	}

	uint32 CMesh_GL4::getVertexCount(const MeshID id) const
	{
		const GL4Mesh* mesh = lookup(id);
		return (mesh ? mesh->vertexCount : 0);
	}

	uint32 CMesh_GL4::getIndexCount(const MeshID id) const
	{
		const GL4Mesh* mesh = lookup(id);
		return (mesh ? mesh->indexCount : 0);
	}

	BoundingSphere CMesh_GL4::getBoundingSphere(const MeshID id) const
	{
		const GL4Mesh* mesh = lookup(id);
		return (mesh ? mesh->sphere : BoundingSphere{});
	}

	BoundingBox CMesh_GL4::getBoundingBox(const MeshID id) const
	{
		const GL4Mesh* mesh = lookup(id);
		return (mesh ? mesh->box : BoundingBox{});
	}

	bool CMesh_GL4::fill(const MeshID id, const Array<MeshTriangle>& triangles)
	{
		const GL4Mesh* mesh = lookup(id);
		if (!mesh || !mesh->dynamic || ((uint64{ triangles.size() } * 3) != mesh->indexCount) ||
			!detail::TrianglesInRange(triangles.data(), triangles.size(), mesh->vertexCount))
		{
			return false;
		}
		mesh->writeIndices(triangles.data(), triangles.size());
		return true;
	}

	bool CMesh_GL4::fill(const MeshID id, const uint32 vertexOffset, const Vertex3D* const vertices, const uint32 count)
	{
		GL4Mesh* mesh = lookup(id);
		if (!mesh || !mesh->dynamic)
		{
			return false;
		}
		if (count == 0)
		{
			return true;
		}
		if (!vertices || ((uint64{ vertexOffset } + count) > mesh->vertexCount))
		{
			return false;
		}
		mesh->writeVertices(vertexOffset, vertices, count);
		mesh->sphere = MergeSpheres(mesh->sphere, BoundingSphereOfVertices(vertices, count));
		mesh->box = MergeBoxes(mesh->box, BoundingBoxOfVertices(vertices, count));
		return true;
	}

	bool CMesh_GL4::fill(const MeshID id, const MeshData& meshData)
	{
		GL4Mesh* mesh = lookup(id);
		if (!mesh || !mesh->dynamic || (meshData.vertices.size() != mesh->vertexCount) ||
			((uint64{ meshData.indices.size() } * 3) != mesh->indexCount) ||
			!detail::TrianglesInRange(meshData.indices.data(), meshData.indices.size(), mesh->vertexCount))
		{
			return false;
		}
		mesh->writeVertices(0, meshData.vertices.data(), mesh->vertexCount);
		mesh->writeIndices(meshData.indices.data(), meshData.indices.size());
		mesh->sphere = meshData.computeBoundingSphere();
		mesh->box = meshData.computeBoundingBox();
		return true;
	}

	void CMesh_GL4::bindMeshToContext(const MeshID id)
	{
		if (const GL4Mesh* mesh = lookup(id))
		{
			detail::GL().BindVertexArray(mesh->vertexArray);
			detail::GL().BindBuffer(GL_ARRAY_BUFFER, mesh->vertexBuffer);
		}
	}
}

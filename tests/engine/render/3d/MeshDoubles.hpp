#pragma once
// A mesh component that keeps every created mesh on the CPU, and a headless engine that uses it: for the model,
// primitive mesh and recorder tests, which need real mesh IDs and the data behind them without a device.
#include <map>
#include <memory>
#include <vector>
#include "engine/core/engine/VelkorEngine.hpp"
#include "engine/render/3d/IVelkorMesh.hpp"
#include "engine/render/3d/MeshData.hpp"

namespace vlk::test
{
	class MemoryMesh : public IVelkorMesh
	{
	public:
		void init() override {}

		[[nodiscard]] MeshID create(const MeshData& meshData) override
		{
			if (meshData.vertices.empty() || meshData.indices.empty())
			{
				return 0;
			}
			m_meshes[m_next] = meshData;
			return m_next++;
		}

		[[nodiscard]] MeshID createDynamic(const MeshData& meshData) override { return create(meshData); }

		[[nodiscard]] MeshID createDynamic(uint32, uint32) override { return 0; }

		void release(const MeshID id) override
		{
			if (id != 0)
			{
				m_released.push_back(id);
				m_meshes.erase(id);
			}
		}

		[[nodiscard]] uint32 getVertexCount(const MeshID id) const override
		{
			return static_cast<uint32>(data(id).vertices.size());
		}

		[[nodiscard]] uint32 getIndexCount(const MeshID id) const override
		{
			return static_cast<uint32>(data(id).indices.size() * 3);
		}

		[[nodiscard]] BoundingSphere getBoundingSphere(const MeshID id) const override
		{
			return data(id).computeBoundingSphere();
		}

		[[nodiscard]] BoundingBox getBoundingBox(const MeshID id) const override
		{
			return data(id).computeBoundingBox();
		}

		bool fill(MeshID, const Array<MeshTriangle>&) override { return false; }

		bool fill(MeshID, uint32, const Vertex3D*, uint32) override { return false; }

		bool fill(MeshID, const MeshData&) override { return false; }

		void bindMeshToContext(MeshID) override {}

		/// The data of a live mesh; empty for any other ID.
		[[nodiscard]] const MeshData& data(const MeshID id) const
		{
			static const MeshData Empty;
			const auto it = m_meshes.find(id);
			return (it == m_meshes.end()) ? Empty : it->second;
		}

		[[nodiscard]] bool isLive(const MeshID id) const { return m_meshes.contains(id); }

		[[nodiscard]] const std::vector<MeshID>& released() const noexcept { return m_released; }

	private:
		std::map<MeshID, MeshData> m_meshes;

		MeshID m_next = 1;

		std::vector<MeshID> m_released;
	};

	/// A headless engine object whose mesh component is a `MemoryMesh`; nothing is initialised.
	class MemoryMeshEngine
	{
	public:
		MemoryMeshEngine()
		{
			VelkorEngine::FactoryTable table = detail::MakeFactoryTable(1);
			table[IVelkorMesh::EngineSlot] = []() -> IVelkorComponent* {
				return static_cast<IVelkorMesh*>(new MemoryMesh);
			};
			m_engine = std::make_unique<VelkorEngine>(table);
		}

		[[nodiscard]] MemoryMesh& meshes() const { return *static_cast<MemoryMesh*>(m_engine->get<IVelkorMesh>()); }

		[[nodiscard]] VelkorEngine& engine() const { return *m_engine; }

	private:
		std::unique_ptr<VelkorEngine> m_engine;
	};
}

#pragma once
// A handle kind of the tests' own, owned by a test component in the mesh slot.
#include <atomic>
#include <memory>
#include "engine/core/engine/AssetHandle.hpp"
#include "engine/core/asset/AssetPool.hpp"
#include "engine/render/headless/CMesh_Null.hpp"

namespace vlk::test
{
	struct TestAssetData
	{
		int value = 0;
	};

	/// Holds TestAsset objects in a pool; counts the release calls it receives.
	class TestAssetComponent : public CMesh_Null
	{
	public:
		/// Largest ID of the pool: IDs 1 .. largest - 1 are issued.
		static inline uint64 LargestID = UINT64_MAX;

		/// When set, every create fails with ID 0.
		static inline bool FailCreation = false;

		/// Release calls received by every instance, also after the engine is gone.
		static inline std::atomic<int> TotalReleaseCalls{ 0 };

		TestAssetComponent()
			: m_pool{ U"TestAsset", LargestID }
		{
			m_pool.insertNullObject(std::make_unique<TestAssetData>());
		}

		[[nodiscard]] uint64 create(const int value)
		{
			return FailCreation ? 0 : m_pool.add(std::make_unique<TestAssetData>(TestAssetData{ value }));
		}

		void release(const uint64 id)
		{
			++m_releaseCalls;
			++TotalReleaseCalls;
			m_pool.erase(id);
		}

		[[nodiscard]] const TestAssetData* get(const uint64 id) const { return m_pool.get(id); }

		[[nodiscard]] std::size_t size() const { return m_pool.size(); }

		[[nodiscard]] int releaseCalls() const { return m_releaseCalls.load(); }

	private:
		AssetPool<TestAssetData> m_pool;

		std::atomic<int> m_releaseCalls{ 0 };
	};

	class TestAsset;
}

template <>
struct vlk::AssetKindTraits<vlk::test::TestAsset>
{
	static constexpr const char32* Name = U"TestAsset";

	using Component = IVelkorMesh;

	static void Release(Component& owner, const uint64 id)
	{
		static_cast<test::TestAssetComponent&>(owner).release(id);
	}
};

namespace vlk::test
{
	class TestAsset : public AssetHandle<TestAsset>
	{
	public:
		TestAsset() = default;

		explicit TestAsset(const int value)
			: AssetHandle{ CreateTag{},
				  [value](IVelkorMesh& owner) { return static_cast<TestAssetComponent&>(owner).create(value); } }
		{}
	};

	[[nodiscard]] inline TestAssetComponent& TestAssets()
	{
		return static_cast<TestAssetComponent&>(*VELKOR_ENGINE(Mesh));
	}

	template <class Component>
	IVelkorComponent* CreateTestAssetComponent()
	{
		return static_cast<IVelkorMesh*>(new Component);
	}

	/// Puts the test component into the mesh slot of a table.
	inline void AddTestAssets(VelkorEngine::FactoryTable& table)
	{
		table[IVelkorMesh::EngineSlot] = &CreateTestAssetComponent<TestAssetComponent>;
	}
}

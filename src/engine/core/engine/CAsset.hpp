// velkor: internal
#pragma once
#include <array>
#include <memory>
#include <absl/container/flat_hash_map.h>
#include "engine/core/engine/IVelkorAsset.hpp"

namespace vlk
{
	// Owns the registered assets, one name-keyed table for each AssetKind. Callers pass ownership
	// in through registerAsset and get back plain pointers, which they must not delete.
	class CAsset : public IVelkorAsset
	{
	public:
		CAsset() = default;

		/// Abandons the texture creations still queued, waits for every loading task, then destroys the data.
		~CAsset() override;

		void update() override;

		bool registerAsset(AssetKind kind, StringView name, std::unique_ptr<IAsset>&& asset) override;

		// The pointer stays owned by its table entry, so do not keep it past the removal of that
		// entry.
		[[nodiscard]] IAsset* getAsset(AssetKind kind, StringView name) override;

		[[nodiscard]] bool isRegistered(AssetKind kind, StringView name) const override;

		bool load(AssetKind kind, StringView name, const String& hint) override;

		void loadAsync(AssetKind kind, StringView name, const String& hint) override;

		void wait(AssetKind kind, StringView name) override;

		[[nodiscard]] bool isReady(AssetKind kind, StringView name) const override;

		void release(AssetKind kind, StringView name) override;

		void releaseAll(AssetKind kind) override;

		void unregister(AssetKind kind, StringView name) override;

		void unregisterAll(AssetKind kind) override;

		[[nodiscard]] AssetInfoTable enumerate(AssetKind kind) const override;

	private:
		using Table = absl::flat_hash_map<String, std::unique_ptr<IAsset>, StringHash, StringEqual>;

		// Holds one table for each kind. flat_hash_map moves its slots when it grows, but an asset
		// sits behind a unique_ptr and keeps its address, so a rehash does not invalidate an
		// IAsset pointer.
		std::array<Table, detail::AssetKindCount> m_tables;

		/// The table of the kind; null for a kind outside the five.
		[[nodiscard]] Table* table(AssetKind kind) noexcept;

		[[nodiscard]] const Table* table(AssetKind kind) const noexcept;

		// Const, yet yields a mutable asset: constness of the table does not reach through
		// unique_ptr.
		[[nodiscard]] IAsset* find(AssetKind kind, StringView name) const;
	};
}

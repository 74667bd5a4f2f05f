#pragma once
#include <absl/container/flat_hash_map.h>
#include <cstddef>
#include <memory>
#include "engine/core/engine/AssetKind.hpp"
#include "engine/core/engine/IAsset.hpp"
#include "engine/core/engine/IVelkorComponent.hpp"
#include "engine/text/String.hpp"

namespace vlk
{
	/// Name to AssetInfo, as the registry enumerates one kind.
	using AssetInfoTable = absl::flat_hash_map<String, AssetInfo, StringHash, StringEqual>;

	/// Named-asset registry component (engine slot 4): one table per asset kind, from a name to the owned asset
	/// data. Engine thread only; only the loading tasks run elsewhere.
	class IVelkorAsset : public IVelkorComponent
	{
	public:
		static constexpr std::size_t EngineSlot = ComponentSlot::Asset;

		/// Once per frame: lets the texture component finish a few creations that loading tasks queued.
		virtual void update() = 0;

		/// Takes the data; false (the data destroyed) when the name is taken in that kind or the kind is unknown.
		virtual bool registerAsset(AssetKind kind, StringView name, std::unique_ptr<IAsset>&& asset) = 0;

		/// The asset when it is finished, or after a successful load of an uninitialised one; null when the name
		/// is unknown, while it loads in the background, and when its load fails.
		[[nodiscard]] virtual IAsset* getAsset(AssetKind kind, StringView name) = 0;

		[[nodiscard]] virtual bool isRegistered(AssetKind kind, StringView name) const = 0;

		virtual bool load(AssetKind kind, StringView name, const String& hint) = 0;

		virtual void loadAsync(AssetKind kind, StringView name, const String& hint) = 0;

		virtual void wait(AssetKind kind, StringView name) = 0;

		/// Known and finished (loaded or failed).
		[[nodiscard]] virtual bool isReady(AssetKind kind, StringView name) const = 0;

		virtual void release(AssetKind kind, StringView name) = 0;

		virtual void releaseAll(AssetKind kind) = 0;

		/// Releases the asset, then destroys its data and forgets the name.
		virtual void unregister(AssetKind kind, StringView name) = 0;

		virtual void unregisterAll(AssetKind kind) = 0;

		[[nodiscard]] virtual AssetInfoTable enumerate(AssetKind kind) const = 0;
	};
}

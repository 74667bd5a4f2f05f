#pragma once
#include <memory>
#include "engine/core/engine/AssetKind.hpp"
#include "engine/core/engine/IVelkorAsset.hpp"
#include "engine/core/engine/VelkorEngine.hpp"

namespace vlk::detail
{
	/// The registry, or null while no engine exists.
	[[nodiscard]] inline IVelkorAsset* AssetRegistry() noexcept
	{
		const VelkorEngine* engine = g_engine.load(std::memory_order_acquire);
		return engine ? engine->get<IVelkorAsset>() : nullptr;
	}

	/// The data of a usable asset of the kind, when it is of the type `Data`; null otherwise (unknown name,
	/// still loading, a failed first load, or data of another type registered under the kind).
	template <class Data>
	[[nodiscard]] Data* FindAssetData(const AssetKind kind, const StringView name)
	{
		IVelkorAsset* registry = AssetRegistry();
		return registry ? dynamic_cast<Data*>(registry->getAsset(kind, name)) : nullptr;
	}

	/// A copy of the handle that the usable asset of the kind holds, sharing its ID; the kind's empty handle when
	/// there is none (see FindAssetData).
	template <class Data, class Handle>
	[[nodiscard]] Handle RegisteredHandle(const AssetKind kind, const StringView name, Handle Data::*const handle)
	{
		if (const Data* data = FindAssetData<Data>(kind, name))
		{
			return data->*handle;
		}
		return Handle{};
	}

	/// The registry's operations on the assets of one kind, shared by the kinds' front ends
	/// (`TextureAsset::Release(name)` and so on). Without an engine they do nothing and answer false.
	template <AssetKind Kind>
	struct NamedAssetFunctions
	{
		/// Registers data built by the caller; false (the data destroyed) when the name is taken.
		static bool Register(const StringView name, std::unique_ptr<IAsset>&& data)
		{
			IVelkorAsset* registry = AssetRegistry();
			return registry && registry->registerAsset(Kind, name, std::move(data));
		}

		[[nodiscard]] static bool IsRegistered(const StringView name)
		{
			IVelkorAsset* registry = AssetRegistry();
			return registry && registry->isRegistered(Kind, name);
		}

		/// Loads now; the hint goes to the kind's loader (a font preloads the glyphs of its text).
		static bool Load(const StringView name, const String& hint = {})
		{
			IVelkorAsset* registry = AssetRegistry();
			return registry && registry->load(Kind, name, hint);
		}

		static void LoadAsync(const StringView name, const String& hint = {})
		{
			if (IVelkorAsset* registry = AssetRegistry())
			{
				registry->loadAsync(Kind, name, hint);
			}
		}

		static void Wait(const StringView name)
		{
			if (IVelkorAsset* registry = AssetRegistry())
			{
				registry->wait(Kind, name);
			}
		}

		[[nodiscard]] static bool IsReady(const StringView name)
		{
			IVelkorAsset* registry = AssetRegistry();
			return registry && registry->isReady(Kind, name);
		}

		static void Release(const StringView name)
		{
			if (IVelkorAsset* registry = AssetRegistry())
			{
				registry->release(Kind, name);
			}
		}

		static void ReleaseAll()
		{
			if (IVelkorAsset* registry = AssetRegistry())
			{
				registry->releaseAll(Kind);
			}
		}

		static void Unregister(const StringView name)
		{
			if (IVelkorAsset* registry = AssetRegistry())
			{
				registry->unregister(Kind, name);
			}
		}

		static void UnregisterAll()
		{
			if (IVelkorAsset* registry = AssetRegistry())
			{
				registry->unregisterAll(Kind);
			}
		}

		[[nodiscard]] static AssetInfoTable Enumerate()
		{
			IVelkorAsset* registry = AssetRegistry();
			return registry ? registry->enumerate(Kind) : AssetInfoTable{};
		}
	};
}

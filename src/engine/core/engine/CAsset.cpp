// The asset registry: one table per asset kind of the named audio, textures, fonts and shaders an application
// registers, each loaded on demand or in the background. Engine thread. CSystem::update calls update once a frame,
// which makes up to TexturesPerFrame of the textures that loading tasks queued for the engine thread; a wait for a
// loading task serves those textures meanwhile, or the task and its waiter would each wait for the other.
#include "engine/core/engine/CAsset.hpp"
#include <atomic>
#include <chrono>
#include <cstdint>
#include <exception>
#include "engine/core/engine/AssetData.hpp"
#include "engine/core/engine/EngineLog.hpp"
#include "engine/core/engine/VelkorEngine.hpp"
#include "engine/render/texture/IVelkorTexture.hpp"

namespace vlk
{
	namespace
	{
		/// How many queued texture creations the engine thread finishes per frame for loading tasks.
		constexpr std::size_t TexturesPerFrame = 4;

		/// Set while the registry shuts down: waits then abandon the queued creations instead of serving them.
		std::atomic<bool> g_abandonTextureRequests{ false };

		void ServeQueuedTextures(const std::size_t maxUpdate)
		{
			if (const VelkorEngine* engine = detail::g_engine.load(std::memory_order_acquire))
			{
				if (IVelkorTexture* texture = engine->get<IVelkorTexture>())
				{
					texture->updateAsyncTextureLoad(maxUpdate);
				}
			}
		}
	}

	namespace detail
	{
		void WaitForAssetTask(std::future<void>& task)
		{
			if (!task.valid())
			{
				return;
			}
			std::future<void> taken = std::move(task);
			while (taken.wait_for(std::chrono::milliseconds{ 1 }) != std::future_status::ready)
			{
				ServeQueuedTextures(
					g_abandonTextureRequests.load(std::memory_order_acquire) ? SIZE_MAX : TexturesPerFrame);
			}
			taken.get();
		}
	}

	StringView AssetKindName(const AssetKind kind) noexcept
	{
		switch (kind)
		{
		case AssetKind::Audio:
			return U"Audio";
		case AssetKind::Texture:
			return U"Texture";
		case AssetKind::Font:
			return U"Font";
		case AssetKind::VertexShader:
			return U"VertexShader";
		case AssetKind::PixelShader:
			return U"PixelShader";
		}
		return U"Unknown";
	}

	CAsset::~CAsset()
	{
		g_abandonTextureRequests.store(true, std::memory_order_release);
		ServeQueuedTextures(SIZE_MAX);
		for (Table& assets : m_tables)
		{
			for (auto& entry : assets)
			{
				try
				{
					entry.second->wait();
				}
				catch (...)
				{
					// A task that failed by an exception is over; nothing is left to report it to.
				}
			}
		}
		for (Table& assets : m_tables)
		{
			assets.clear();
		}
		g_abandonTextureRequests.store(false, std::memory_order_release);
	}

	void CAsset::update()
	{
		ServeQueuedTextures(TexturesPerFrame);
	}

	bool CAsset::registerAsset(const AssetKind kind, const StringView name, std::unique_ptr<IAsset>&& asset)
	{
		std::unique_ptr<IAsset> offered = std::move(asset);
		Table* assets = table(kind);
		if (!assets || !offered)
		{
			return false;
		}
		if (assets->contains(name))
		{
			WriteEngineLog(LogSeverity::Fail, U"❌ {}Asset: Asset Name `{}` is already reserved. Use another name",
				AssetKindName(kind), name);
			return false;
		}
		assets->emplace(String{ name }, std::move(offered));
		return true;
	}

	IAsset* CAsset::getAsset(const AssetKind kind, const StringView name)
	{
		IAsset* asset = find(kind, name);
		if (!asset)
		{
			return nullptr;
		}
		if (asset->isFinished())
		{
			return asset;
		}
		if (asset->isAsyncLoading())
		{
			return nullptr;
		}
		return asset->load(String{}) ? asset : nullptr;
	}

	bool CAsset::isRegistered(const AssetKind kind, const StringView name) const
	{
		return (find(kind, name) != nullptr);
	}

	bool CAsset::load(const AssetKind kind, const StringView name, const String& hint)
	{
		IAsset* asset = find(kind, name);
		return asset && asset->load(hint);
	}

	void CAsset::loadAsync(const AssetKind kind, const StringView name, const String& hint)
	{
		if (IAsset* asset = find(kind, name))
		{
			asset->loadAsync(hint);
		}
	}

	void CAsset::wait(const AssetKind kind, const StringView name)
	{
		if (IAsset* asset = find(kind, name))
		{
			asset->wait();
		}
	}

	bool CAsset::isReady(const AssetKind kind, const StringView name) const
	{
		const IAsset* asset = find(kind, name);
		return asset && asset->isFinished();
	}

	void CAsset::release(const AssetKind kind, const StringView name)
	{
		if (IAsset* asset = find(kind, name))
		{
			asset->release();
		}
	}

	void CAsset::releaseAll(const AssetKind kind)
	{
		if (Table* assets = table(kind))
		{
			for (auto& entry : *assets)
			{
				entry.second->release();
			}
		}
	}

	void CAsset::unregister(const AssetKind kind, const StringView name)
	{
		Table* assets = table(kind);
		if (!assets)
		{
			return;
		}
		const auto it = assets->find(name);
		if (it == assets->end())
		{
			return;
		}
		it->second->release();
		assets->erase(it);
	}

	void CAsset::unregisterAll(const AssetKind kind)
	{
		if (Table* assets = table(kind))
		{
			releaseAll(kind);
			assets->clear();
		}
	}

	AssetInfoTable CAsset::enumerate(const AssetKind kind) const
	{
		AssetInfoTable result;
		if (const Table* assets = table(kind))
		{
			for (const auto& entry : *assets)
			{
				result.emplace(entry.first, AssetInfo{ entry.second->getState(), entry.second->getTags() });
			}
		}
		return result;
	}

	CAsset::Table* CAsset::table(const AssetKind kind) noexcept
	{
		return detail::IsValidAssetKind(kind) ? &m_tables[static_cast<std::size_t>(kind)] : nullptr;
	}

	const CAsset::Table* CAsset::table(const AssetKind kind) const noexcept
	{
		return detail::IsValidAssetKind(kind) ? &m_tables[static_cast<std::size_t>(kind)] : nullptr;
	}

	IAsset* CAsset::find(const AssetKind kind, const StringView name) const
	{
		const Table* assets = table(kind);
		if (!assets)
		{
			return nullptr;
		}
		const auto it = assets->find(name);
		return (it == assets->end()) ? nullptr : it->second.get();
	}
}

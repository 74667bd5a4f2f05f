// velkor: internal
#pragma once
#include <atomic>
#include <cstddef>
#include <memory>
#include <thread>
#include <utility>
#include "engine/core/asset/AssetPool.hpp"
#include "engine/geometry2d/Vector2D.hpp"
#include "engine/render/texture/IVelkorTexture.hpp"

namespace vlk
{
	/// What a device back end's texture component shares with the others: every texture of the run as a back-end
	/// object in the pool "Texture", ID 0 the null texture, and the answers read off an object. The back end keeps
	/// only the device work: making objects, filling, clearing, reading and resolving them.
	///
	/// `TextureObject` tells `isInitialized`, `size`, `format`, `textureDesc` and `hasDepth`. The thread that builds
	/// the component owns it; its last lookup of a held ID is kept, so that draws of one texture in a row (a
	/// sprite's size, its bind) take the pool's lock once.
	template <class TextureObject>
	class PooledTextureComponent : public IVelkorTexture
	{
	public:
		[[nodiscard]] std::size_t getTextureCount() const final { return m_textures.size(); }

		void release(const TextureID id) final
		{
			m_releases.fetch_add(1, std::memory_order_acq_rel);
			m_textures.erase(id);
		}

		[[nodiscard]] Point getSize(const TextureID id) const final
		{
			const TextureObject* texture = find(id);
			return (texture ? texture->size() : Point{ 0, 0 });
		}

		[[nodiscard]] TextureDesc getDesc(const TextureID id) const final
		{
			const TextureObject* texture = find(id);
			return (texture ? texture->textureDesc() : TextureDesc::Unmipped);
		}

		[[nodiscard]] TextureFormat getFormat(const TextureID id) const final
		{
			const TextureObject* texture = find(id);
			return (texture ? texture->format() : TextureFormat::Unknown);
		}

		[[nodiscard]] bool hasDepth(const TextureID id) const final
		{
			const TextureObject* texture = find(id);
			return (texture && texture->hasDepth());
		}

	protected:
		PooledTextureComponent()
			: m_ownerThread{ std::this_thread::get_id() }
		{}

		[[nodiscard]] bool onOwnerThread() const noexcept { return (std::this_thread::get_id() == m_ownerThread); }

		/// The object of an ID, or the null texture's for one the pool lacks; null before the null texture is in.
		[[nodiscard]] TextureObject* find(const TextureID id) const
		{
			if (TextureObject* texture = findHeld(id))
			{
				return texture;
			}
			return m_textures.get(0);
		}

		/// The object of an ID the pool holds; null for any other.
		[[nodiscard]] TextureObject* findHeld(const TextureID id) const
		{
			if ((id == m_lastID) && m_lastTexture && onOwnerThread() &&
				(m_lastReleases == m_releases.load(std::memory_order_acquire)))
			{
				return m_lastTexture;
			}
			return findHeldInPool(id);
		}

		/// Pools a made object; 0 (the object dropped) when it is not initialised or no ID is left.
		[[nodiscard]] TextureID addTexture(std::unique_ptr<TextureObject>&& texture)
		{
			if (!texture->isInitialized())
			{
				return 0;
			}
			return m_textures.add(std::move(texture));
		}

		/// Puts the null texture under ID 0; false (the object dropped) when it is not initialised.
		[[nodiscard]] bool insertNullTexture(std::unique_ptr<TextureObject>&& texture)
		{
			if (!texture->isInitialized())
			{
				return false;
			}
			m_releases.fetch_add(1, std::memory_order_acq_rel);
			m_textures.insertNullObject(std::move(texture));
			return true;
		}

		/// Destroys every texture, the null texture too; a back end calls it while its device still exists.
		void destroyTextures()
		{
			m_releases.fetch_add(1, std::memory_order_acq_rel);
			m_textures.destroy();
		}

	private:
		AssetPool<TextureObject> m_textures{ U"Texture" };

		std::thread::id m_ownerThread;

		/// Counts releases, so that the last lookup below is known to be stale.
		std::atomic<uint64> m_releases{ 0 };

		mutable TextureID m_lastID = 0;

		mutable TextureObject* m_lastTexture = nullptr;

		mutable uint64 m_lastReleases = 0;

		/// `findHeld` through the pool's lock; on the owner thread a found object becomes the last lookup.
		[[nodiscard]] TextureObject* findHeldInPool(const TextureID id) const
		{
			const uint64 releases = m_releases.load(std::memory_order_acquire);
			TextureObject* texture = m_textures.get(id);
			if (texture && onOwnerThread())
			{
				m_lastID = id;
				m_lastTexture = texture;
				m_lastReleases = releases;
			}
			return texture;
		}
	};
}

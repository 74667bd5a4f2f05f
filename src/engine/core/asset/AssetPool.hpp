// velkor: internal
#pragma once
#include <absl/container/flat_hash_map.h>
#include <atomic>
#include <limits>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>
#include "engine/core/Types.hpp"
#include "engine/text/String.hpp"

namespace vlk
{
	namespace detail
	{
		/// Counts one release at the asset monitor while the engine and its monitor exist.
		void ReportAssetRelease() noexcept;

		/// Logs "❌ No more {kind}s can be created" at the fail level.
		void ReportAssetPoolExhausted(StringView kindName);
	}

	/// The per-kind pool of component-owned objects, keyed by a 64-bit ID. ID 0 holds the kind's null object.
	/// IDs count up from 1; after the counter reaches the largest ID, new IDs are searched among the free ones.
	template <class Data>
	class AssetPool
	{
	public:
		using IDType = uint64;

		explicit AssetPool(StringView kindName, IDType largestID = std::numeric_limits<IDType>::max())
			: m_kindName{ kindName },
			  m_largestID{ largestID }
		{}

		AssetPool(const AssetPool&) = delete;
		AssetPool& operator=(const AssetPool&) = delete;

		~AssetPool() { destroy(); }

		/// Stores the object and returns its new ID; 0 (the object destroyed) when every ID is in use.
		IDType add(std::unique_ptr<Data>&& data)
		{
			{
				std::lock_guard lock{ m_mutex };
				if (!m_exhausted)
				{
					if (++m_counter == m_largestID)
					{
						m_exhausted = true;
						m_counter = 0;
					}
					else
					{
						m_data.emplace(m_counter, std::move(data));
						publishSize();
						return m_counter;
					}
				}

				if (const IDType id = findFreeID(); id != 0)
				{
					m_counter = id;
					m_data.emplace(id, std::move(data));
					publishSize();
					return id;
				}
			}

			detail::ReportAssetPoolExhausted(m_kindName);
			data.reset();
			return 0;
		}

		/// Stores the kind's null object under ID 0; called once by the owning component's init.
		void insertNullObject(std::unique_ptr<Data>&& data)
		{
			m_data.insert_or_assign(IDType{ 0 }, std::move(data));
			publishSize();
		}

		/// The object under the ID, or null when the pool does not hold it. It stays owned by the pool.
		[[nodiscard]] Data* get(const IDType id) const
		{
			std::lock_guard lock{ m_mutex };
			const auto it = m_data.find(id);
			return (it == m_data.end()) ? nullptr : it->second.get();
		}

		/// Destroys the object of a held, non-zero ID and counts one release at the asset monitor.
		void erase(const IDType id)
		{
			if (id == 0)
			{
				return;
			}

			std::unique_ptr<Data> removed;
			{
				std::lock_guard lock{ m_mutex };
				const auto it = m_data.find(id);
				if (it == m_data.end())
				{
					return;
				}
				removed = std::move(it->second);
				m_data.erase(it);
				publishSize();
			}

			// Destroyed outside the lock: its destructor may release another asset of this kind.
			removed.reset();
			detail::ReportAssetRelease();
		}

		/// Destroys every object, the null object included.
		void destroy()
		{
			std::vector<std::unique_ptr<Data>> removed;
			{
				std::lock_guard lock{ m_mutex };
				removed.reserve(m_data.size());
				for (auto& entry : m_data)
				{
					removed.push_back(std::move(entry.second));
				}
				m_data.clear();
				publishSize();
			}
		}

		/// Calls `visit(object)` for every object, the null object included, while holding the pool's mutex: the
		/// visit must not call back into the pool.
		template <class Visit>
		void forEach(Visit&& visit) const
		{
			std::lock_guard lock{ m_mutex };
			for (const auto& entry : m_data)
			{
				visit(*entry.second);
			}
		}

		/// Entries held, the null object included. Without the lock: the profiler asks it every frame.
		[[nodiscard]] std::size_t size() const noexcept { return m_size.load(std::memory_order_acquire); }

		[[nodiscard]] StringView kindName() const noexcept { return m_kindName; }

	private:
		absl::flat_hash_map<IDType, std::unique_ptr<Data>> m_data;

		String m_kindName;

		IDType m_counter = 0;

		bool m_exhausted = false;

		IDType m_largestID;

		mutable std::mutex m_mutex;

		/// m_data's size, stored after each change.
		std::atomic<std::size_t> m_size{ 0 };

		void publishSize() noexcept { m_size.store(m_data.size(), std::memory_order_release); }

		/// The next free ID after the counter, wrapping to 1 once; never 0 or the largest ID. 0 when all are used.
		[[nodiscard]] IDType findFreeID() const
		{
			const IDType usable = m_largestID - 1;
			const std::size_t used = m_data.size() - (m_data.contains(IDType{ 0 }) ? 1 : 0);
			if (used >= usable)
			{
				return 0;
			}
			for (IDType id = m_counter + 1; id < m_largestID; ++id)
			{
				if (!m_data.contains(id))
				{
					return id;
				}
			}
			for (IDType id = 1; id <= m_counter; ++id)
			{
				if (!m_data.contains(id))
				{
					return id;
				}
			}
			return 0;
		}
	};
}

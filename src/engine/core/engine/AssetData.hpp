#pragma once
#include <future>
#include <utility>
#include "engine/core/engine/IAsset.hpp"

namespace vlk::detail
{
	/// Blocks until a loading task has ended and drops it; nothing when no task is held. While it waits it lets
	/// the texture component finish creations the task queued, so a task that waits for the engine thread
	/// cannot hang its waiter. An exception that ended the task comes out here.
	void WaitForAssetTask(std::future<void>& task);

	/// The loading rules shared by the asset kinds. `Data` derives from this and provides
	///   std::function<bool(Data&, const String& hint)> onLoad;
	///   std::function<void(Data&)> onRelease;
	///   std::future<void> task;   // declared last, so that it is destroyed (and waited for) first
	template <class Data>
	class AssetDataOperations : public IAsset
	{
	public:
		using IAsset::IAsset;

		/// Loads an uninitialised asset; waits for a background load. A failed asset is not tried again until
		/// it is released.
		bool load(const String& hint) override
		{
			if (isAsyncLoading())
			{
				wait();
			}
			if (isUninitialized())
			{
				const bool loaded = self().onLoad(self(), hint);
				setState(loaded ? AssetState::Loaded : AssetState::Failed);
				return loaded;
			}
			return isLoaded();
		}

		/// Starts a background load of an uninitialised asset; does nothing in any other state.
		void loadAsync(const String& hint) override
		{
			if (!isUninitialized())
			{
				return;
			}
			setState(AssetState::AsyncLoading);
			self().task = std::async(std::launch::async, [this, hint] {
				bool loaded = false;
				try
				{
					loaded = self().onLoad(self(), hint);
				}
				catch (...)
				{
					setState(AssetState::Failed);
					throw;
				}
				setState(loaded ? AssetState::Loaded : AssetState::Failed);
			});
		}

		void wait() override { WaitForAssetTask(self().task); }

		/// Back to uninitialised, after a background load has ended.
		void release() override
		{
			if (isUninitialized())
			{
				return;
			}
			if (isAsyncLoading())
			{
				wait();
			}
			self().onRelease(self());
			setState(AssetState::Uninitialized);
		}

	private:
		[[nodiscard]] Data& self() noexcept { return static_cast<Data&>(*this); }
	};
}

#pragma once
#include <atomic>
#include <memory>
#include "engine/core/Array.hpp"
#include "engine/core/Types.hpp"
#include "engine/text/String.hpp"

namespace vlk
{
	/// Where a named asset is in its life. Finished means Loaded or Failed.
	enum class AssetState : uint8
	{
		Uninitialized = 0,
		AsyncLoading = 1,
		Loaded = 2,
		Failed = 3,
	};

	/// The tags and the state of one asset; the state is read and written atomically, since a loading task
	/// publishes its outcome through it.
	struct IAssetDetail
	{
		Array<String> tags;

		std::atomic<AssetState> state{ AssetState::Uninitialized };
	};

	/// Base of the data the asset registry holds under a name. Derived kinds say how the object is loaded,
	/// loaded in the background, waited for and released.
	class IAsset
	{
	public:
		IAsset();

		explicit IAsset(const Array<String>& tags);

		IAsset(const IAsset&) = delete;
		IAsset& operator=(const IAsset&) = delete;

		virtual ~IAsset();

		virtual bool load(const String& hint) = 0;

		virtual void loadAsync(const String& hint) = 0;

		virtual void wait() = 0;

		virtual void release() = 0;

		[[nodiscard]] AssetState getState() const noexcept { return m_detail->state.load(std::memory_order_acquire); }

		[[nodiscard]] const Array<String>& getTags() const noexcept { return m_detail->tags; }

		[[nodiscard]] bool isUninitialized() const noexcept { return getState() == AssetState::Uninitialized; }

		[[nodiscard]] bool isAsyncLoading() const noexcept { return getState() == AssetState::AsyncLoading; }

		[[nodiscard]] bool isLoaded() const noexcept { return getState() == AssetState::Loaded; }

		/// Loaded or failed.
		[[nodiscard]] bool isFinished() const noexcept
		{
			const AssetState state = getState();
			return (state == AssetState::Loaded) || (state == AssetState::Failed);
		}

	protected:
		/// Returns the previous state.
		AssetState setState(const AssetState state) noexcept
		{
			return m_detail->state.exchange(state, std::memory_order_acq_rel);
		}

	private:
		std::shared_ptr<IAssetDetail> m_detail;
	};

	/// What the registry tells about one asset.
	struct AssetInfo
	{
		AssetState state = AssetState::Uninitialized;

		Array<String> tags;
	};
}

#pragma once
#include <memory>
#include <utility>
#include "engine/core/component/EngineComponents.hpp"
#include "engine/core/Types.hpp"
#include "engine/text/StringView.hpp"

namespace vlk
{
	/// What the asset framework needs of a handle kind, specialised once per kind:
	///
	///     template <> struct AssetKindTraits<Texture>
	///     {
	///         static constexpr const char32* Name = U"Texture";   // for reports and pool messages
	///         using Component = IVelkorTexture;                  // the owning component's interface
	///         static void Release(Component& owner, uint64 id) { owner.release(id); }
	///     };
	template <class Kind>
	struct AssetKindTraits;

	namespace detail
	{
		/// Counts one creation at the asset monitor while the engine and its monitor exist.
		void ReportAssetCreation() noexcept;

		/// Report of error 200 for a handle of `kindName` built without an engine, then exit(1).
		[[noreturn]] void ReportHandleWithoutEngine(StringView kindName);

		/// Selects the handle constructors that wrap a known ID without asking for the engine: for handles that
		/// components hold from their own construction on (before the engine pointer is set), and for tests.
		struct AssetIDTag
		{
			explicit AssetIDTag() = default;
		};
	}

	/// The shared holder of one handle's ID. The last holder of an ID releases it in the owning component, but
	/// only while the engine exists and the owner's slot is still set.
	template <class Handle>
	class AssetIDWrapper
	{
	public:
		using IDType = uint64;

		using Traits = AssetKindTraits<typename Handle::AssetKind>;

		/// The kind's null object (ID 0). Without an engine: error 200 and exit(1).
		AssetIDWrapper()
			: AssetIDWrapper{ IDType{ 0 } }
		{}

		explicit AssetIDWrapper(const IDType id)
			: m_id{ id }
		{
			if (!detail::EngineAvailable())
			{
				detail::ReportHandleWithoutEngine(Traits::Name);
			}
		}

		/// Wraps the ID without the engine check.
		AssetIDWrapper(detail::AssetIDTag, const IDType id) noexcept
			: m_id{ id }
		{}

		AssetIDWrapper(const AssetIDWrapper&) = delete;
		AssetIDWrapper& operator=(const AssetIDWrapper&) = delete;

		~AssetIDWrapper()
		{
			if (m_id == 0)
			{
				return;
			}
			// During teardown the engine still counts as available while its slots are deleted one by one.
			if (auto* owner = detail::EngineComponent<typename Traits::Component>())
			{
				Traits::Release(*owner, m_id);
			}
		}

		[[nodiscard]] IDType id() const noexcept { return m_id; }

	private:
		IDType m_id;
	};

	/// The reference-counted handle of a component-owned object. Copies share one ID holder; the last one releases
	/// the object. Kinds derive from it: `class Texture : public AssetHandle<Texture>`.
	template <class Kind>
	class AssetHandle
	{
	public:
		using AssetKind = Kind;

		using IDType = uint64;

		using IDWrapperType = AssetIDWrapper<AssetHandle<Kind>>;

		/// The null handle (ID 0). Without an engine: error 200 and exit(1).
		AssetHandle()
			: m_handle{ std::make_shared<IDWrapperType>() }
		{}

		virtual ~AssetHandle() = default;

		AssetHandle(const AssetHandle&) = default;
		AssetHandle(AssetHandle&&) noexcept = default;
		AssetHandle& operator=(const AssetHandle&) = default;
		AssetHandle& operator=(AssetHandle&&) noexcept = default;

		[[nodiscard]] IDType id() const noexcept { return m_handle->id(); }

		[[nodiscard]] bool isEmpty() const noexcept { return id() == 0; }

		[[nodiscard]] explicit operator bool() const noexcept { return !isEmpty(); }

		/// The shared ID holder, for owners that must notice when its last handle is gone (a font's fallbacks).
		[[nodiscard]] std::weak_ptr<IDWrapperType> weakIDWrapper() const noexcept { return m_handle; }

		/// How many handles share this handle's ID holder.
		[[nodiscard]] long useCount() const noexcept { return m_handle.use_count(); }

		/// Drops this handle's share and becomes the null handle.
		void release() { m_handle = std::make_shared<IDWrapperType>(); }

		void swap(AssetHandle& other) noexcept { m_handle.swap(other.m_handle); }

		[[nodiscard]] friend bool operator==(const AssetHandle& a, const AssetHandle& b) noexcept
		{
			return a.id() == b.id();
		}

		/// Wraps an ID without the engine check; the last copy still releases a non-zero ID while the engine lives.
		AssetHandle(detail::AssetIDTag tag, const IDType id)
			: m_handle{ std::make_shared<IDWrapperType>(tag, id) }
		{}

	protected:
		struct CreateTag
		{};

		/// Asks the owning component for a new object: `create` runs with the owner and returns its new ID (0 when
		/// it failed). A non-zero ID is counted as a creation at the asset monitor.
		template <class CreateFunction>
		AssetHandle(CreateTag, CreateFunction&& create)
			: m_handle{ MakeCreated(std::forward<CreateFunction>(create)) }
		{}

	private:
		std::shared_ptr<IDWrapperType> m_handle;

		template <class CreateFunction>
		[[nodiscard]] static std::shared_ptr<IDWrapperType> MakeCreated(CreateFunction&& create)
		{
			using Traits = typename IDWrapperType::Traits;
			if (!detail::EngineAvailable())
			{
				detail::ReportHandleWithoutEngine(Traits::Name);
			}
			const IDType id = create(*detail::EngineComponent<typename Traits::Component>());
			auto wrapper = std::make_shared<IDWrapperType>(id);
			if (id != 0)
			{
				detail::ReportAssetCreation();
			}
			return wrapper;
		}
	};
}

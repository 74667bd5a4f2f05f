#pragma once
#include <memory>
#include "engine/core/Types.hpp"

namespace vlk::detail
{
	/// The shared 64-bit ID of an object that a render component owns; ID 0 is the kind's null object.
	/// Copies share one holder. Stands in for the engine's asset handle until the handle kinds move onto it.
	class RenderHandle
	{
	public:
		/// The null object (ID 0).
		RenderHandle() noexcept = default;

		/// Wraps an ID that a component issued.
		explicit RenderHandle(uint64 id)
			: m_id{ std::make_shared<const uint64>(id) } {}

		RenderHandle(const RenderHandle&) = default;
		RenderHandle(RenderHandle&&) noexcept = default;
		RenderHandle& operator=(const RenderHandle&) = default;
		RenderHandle& operator=(RenderHandle&&) noexcept = default;

		virtual ~RenderHandle() = default;

		[[nodiscard]] uint64 id() const noexcept { return (m_id ? *m_id : 0); }

		[[nodiscard]] bool isEmpty() const noexcept { return (id() == 0); }

		/// How many handles share this holder (0 for a null handle that never held an ID).
		[[nodiscard]] long useCount() const noexcept { return m_id.use_count(); }

	private:
		std::shared_ptr<const uint64> m_id;
	};
}

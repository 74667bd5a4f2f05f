#pragma once
#include <array>
#include <atomic>
#include <cstddef>
#include "engine/core/engine/IVelkorComponent.hpp"
#include "engine/core/Types.hpp"

namespace vlk
{
	/// The engine object: one owning pointer per component slot, in a fixed index order. Exactly one exists at a
	/// time; the global engine pointer refers to it from the end of its construction until the end of its
	/// destruction.
	class VelkorEngine
	{
	public:
		static constexpr std::size_t ComponentCount = 48;

		/// Creates one component; returns null when the allocation fails.
		using ComponentFactory = IVelkorComponent* (*)();

		using FactoryTable = std::array<ComponentFactory, ComponentCount>;

		/// Builds every component with the factories of this executable's renderer option.
		VelkorEngine();

		/// Builds every component with the given factories (tests replace entries with doubles).
		explicit VelkorEngine(const FactoryTable& factories);

		VelkorEngine(const VelkorEngine&) = delete;
		VelkorEngine& operator=(const VelkorEngine&) = delete;

		/// Deletes the components from slot 0 to slot 47, then clears the global pointer.
		~VelkorEngine();

		template <class Interface>
		[[nodiscard]] Interface* get() const noexcept
		{
			return static_cast<Interface*>(m_components[Interface::EngineSlot]);
		}

		[[nodiscard]] IVelkorComponent* component(std::size_t slot) const noexcept { return m_components[slot]; }

	private:
		std::array<IVelkorComponent*, ComponentCount> m_components;

		void build(const FactoryTable& factories);

		void destroyComponents() noexcept;
	};

	namespace detail
	{
		/// The global engine pointer; set after the last slot is filled, cleared after the last slot is deleted.
		extern std::atomic<VelkorEngine*> g_engine;

		/// True while the global engine pointer is set.
		[[nodiscard]] inline bool EngineAvailable() noexcept
		{
			return g_engine.load(std::memory_order_acquire) != nullptr;
		}

		/// The factory table for a renderer option (0 and any unknown value follow the platform's rules).
		[[nodiscard]] VelkorEngine::FactoryTable MakeFactoryTable(uint8 rendererOption);
	}
}

/// The component of interface IVelkor<X> of the running engine, e.g. VELKOR_ENGINE(Renderer).
/// Include the interface's header where the macro is used.
#define VELKOR_ENGINE(X) (::vlk::detail::g_engine.load(std::memory_order_acquire)->get<::vlk::IVelkor##X>())

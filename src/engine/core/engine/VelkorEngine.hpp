#pragma once
#include <array>
#include <atomic>
#include <cstddef>
#include "engine/core/component/EngineComponents.hpp"
#include "engine/core/component/IVelkorComponent.hpp"
#include "engine/core/Types.hpp"

namespace vlk
{
	/// The engine object: one owning pointer per component slot, in a fixed index order. Exactly one exists at a
	/// time; the global engine pointer refers to it from the end of its construction until the end of its
	/// destruction.
	class VelkorEngine
	{
	public:
		static constexpr std::size_t ComponentCount = ComponentSlot::Count;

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

		/// The factory table for a renderer option (0 and any unknown value follow the platform's rules).
		[[nodiscard]] VelkorEngine::FactoryTable MakeFactoryTable(uint8 rendererOption);
	}
}

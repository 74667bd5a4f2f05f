// The engine object's construction and destruction, and the global pointer every VELKOR_ENGINE call reads. The slots
// are filled in ComponentSlot order from a factory table (ComponentFactories.cpp), the back ends connected, and only
// then is the pointer published, so that no constructor reaches another component; destruction runs in the same
// order, and a component destroyed later sees the earlier slots as null.
#include "engine/core/engine/VelkorEngine.hpp"
#include "engine/core/engine/BackendTable.hpp"
#include "engine/core/engine/EngineOption.hpp"

namespace vlk
{
	namespace detail
	{
		std::atomic<VelkorEngine*> g_engine{ nullptr };

		bool EngineAvailable() noexcept
		{
			return g_engine.load(std::memory_order_acquire) != nullptr;
		}

		IVelkorComponent* EngineComponent(const std::size_t slot) noexcept
		{
			const VelkorEngine* engine = g_engine.load(std::memory_order_acquire);
			return (engine ? engine->component(slot) : nullptr);
		}
	}

	VelkorEngine::VelkorEngine()
	{
		build(detail::MakeFactoryTable(detail::BuildRendererOption));
	}

	VelkorEngine::VelkorEngine(const FactoryTable& factories)
	{
		build(factories);
	}

	VelkorEngine::~VelkorEngine()
	{
		destroyComponents();

		VelkorEngine* self = this;
		detail::g_engine.compare_exchange_strong(self, nullptr, std::memory_order_acq_rel);
	}

	void VelkorEngine::build(const FactoryTable& factories)
	{
		m_components.fill(nullptr);
		try
		{
			for (std::size_t i = 0; i < ComponentCount; ++i)
			{
				m_components[i] = nullptr;
				m_components[i] = factories[i] ? factories[i]() : nullptr;
			}
		}
		catch (...)
		{
			destroyComponents();
			throw;
		}
		detail::ConnectBackends(factories, m_components);

		// Constructors never reach other components: the pointer is published only once every slot is filled.
		detail::g_engine.store(this, std::memory_order_release);
	}

	void VelkorEngine::destroyComponents() noexcept
	{
		// Ascending like construction: the add-on registry first, the empty component last. Components destroyed
		// later see the earlier slots as null.
		for (std::size_t i = 0; i < ComponentCount; ++i)
		{
			if (IVelkorComponent* component = m_components[i])
			{
				delete component;
			}
			m_components[i] = nullptr;
		}
	}
}

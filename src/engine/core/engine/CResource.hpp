// velkor: internal
#pragma once
#include "engine/core/engine/IVelkorResource.hpp"

namespace vlk
{
	/// Holds one byte setting that nothing reads yet; its init has nothing to do.
	class CResource : public IVelkorResource
	{
	public:
		void init() override {}

		void setOption(const uint8 option) override { m_option = option; }

		[[nodiscard]] uint8 getOption() const override { return m_option; }

	private:
		uint8 m_option = 0;
	};
}

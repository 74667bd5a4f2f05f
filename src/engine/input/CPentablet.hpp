// velkor: internal
#pragma once
#include "engine/input/IVelkorPentablet.hpp"

namespace vlk
{
	/// The pen tablet. This platform has no tablet interface to open, so the first query logs that once and the
	/// component stays unavailable, with the state all zeros, for the rest of the run.
	class CPentablet : public IVelkorPentablet
	{
	public:
		void init() override {}

		/// Nothing to poll while unavailable, which on this platform is always.
		void update() override {}

		[[nodiscard]] bool isAvailable() override;

		[[nodiscard]] const PentabletState& getState() override;

	private:
		bool m_tried = false;
		bool m_available = false;
		PentabletState m_state;

		void open();
	};
}

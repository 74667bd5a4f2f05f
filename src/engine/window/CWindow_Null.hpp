#pragma once
#include "engine/window/IVelkorWindow.hpp"

namespace vlk
{
	/// Headless window: no window at all, only the default window state.
	class CWindow_Null : public IVelkorWindow
	{
	public:
		void init() override {}

		void update() override {}

		[[nodiscard]] const WindowState& getState() const override { return m_state; }

		void show() override {}

	private:
		WindowState m_state;
	};
}

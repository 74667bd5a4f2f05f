// velkor: internal
#pragma once
#include "engine/font/IVelkorFont.hpp"

namespace vlk
{
	/// Placeholder headless font component: accepts the engine core's calls and does nothing until the real one lands.
	class CFont_Headless : public IVelkorFont
	{
	public:
		void init() override {}
		std::size_t getFontCount() const override { return 0; }

		/// It holds no fonts, so there is nothing to delete.
		void release(FontID) override {}
	};
}

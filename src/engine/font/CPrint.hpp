// velkor: internal
#pragma once
#include "engine/font/IVelkorPrint.hpp"

namespace vlk
{
	/// Placeholder print overlay: accepts the engine core's calls and does nothing until the real one lands.
	class CPrint : public IVelkorPrint
	{
	public:
		void init() override {}
		void draw() override {}
	};
}

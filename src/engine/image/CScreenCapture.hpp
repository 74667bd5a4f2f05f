#pragma once
#include "engine/image/IVelkorScreenCapture.hpp"

namespace vlk
{
	/// Placeholder screen capture component: accepts the engine core's calls and does nothing until the real one lands.
	class CScreenCapture : public IVelkorScreenCapture
	{
	public:
		void init() override {}
		void update() override {}
	};
}

#pragma once
#include "engine/render/IVelkorTexture.hpp"

namespace vlk
{
	/// Placeholder OpenGL texture component: accepts the engine core's calls and does nothing until the real one lands.
	class CTexture_GL4 : public IVelkorTexture
	{
	public:
		void updateAsyncTextureLoad(std::size_t) override {}
		void init() override {}
		std::size_t getTextureCount() const override { return 0; }
	};
}

#pragma once
#include "app/scenes/AppContext.hpp"
#include "engine/render/texture/Texture.hpp"

namespace Tarnwick
{
	/// The maker's logo on black for a fixed time; then the scene asks for "MainScene".
	class LogoScene : public AppScene
	{
	public:
		explicit LogoScene(const InitData& init);

		void update() override;

		void draw() const override;

		vlk::Texture logo;
		double elapsed = 0.0;
		double showTime = 2.6;
		double changeTime = 2.7;
	};
}

#pragma once
#include <functional>
#include "engine/core/Types.hpp"
#include "engine/render/texture/Texture.hpp"

namespace Tarnwick
{
	/// The opening of the flight scene: the title on white grows and fades while the camera zooms in from afar.
	class TitleSequence
	{
	public:
		/// The title picture (an unmipped texture).
		static constexpr const char32_t* ImagePath = U"Hovrix/image/title/title.png";

		/// Loads the title picture from the embedded "Hovrix/image/title/title.png"; missing, nothing is drawn.
		TitleSequence();

		vlk::Texture titleImage;

		/// 0 not started, 1 running, 2 ended (the end callback has run), 3 done.
		vlk::int32 state = 0;
		double elapsed = 0.0;
		double duration = 4.0;
		double scale = 1.0;
		double backgroundAlpha = 1.0;
		double titleAlpha = 1.0;
		/// Copied into the camera's zoom factor by the scene while the sequence is not done.
		double cameraZoom = 0.1;

		std::function<void()> onStart = [] {};
		std::function<void()> onEnd = [] {};

		void Update(double deltaTime);

		/// The white screen and the title in screen space, after the camera transform has been popped.
		void Draw() const;
	};
}

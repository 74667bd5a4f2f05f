#pragma once
#include <map>
#include <utility>
#include <vector>
#include "engine/core/Types.hpp"
#include "engine/core/Array.hpp"
#include "engine/render/texture/RenderTexture.hpp"
#include "engine/render/texture/Texture.hpp"
#include "engine/render/texture/TextureDesc.hpp"
#include "engine/text/String.hpp"

namespace Tarnwick
{
	/// What the main scene's first frame needs, made while the logo shows, so that the change from the logo to the
	/// title takes one ordinary frame: the main scene's pictures are decoded on the asset registry's loading tasks
	/// (the engine thread only uploads a few of them each frame), then the drone's shadow textures are drawn, one
	/// render step a frame. A scene started without it makes the same things itself, at once.
	class MainScenePreload
	{
	public:
		/// Lists the main scene's pictures and starts loading the first of them in the background.
		void Start();

		/// One bounded step: more pictures start loading while fewer than three are in flight, and once every picture
		/// has loaded, one render step of the drone's shadows is made. The logo scene calls it every frame.
		void Step();

		/// Once, when every picture has loaded: draws each mipped picture small and turned, as the main scene draws
		/// them, for the logo scene to cover with its black. The renderer prepares its sampling of such pictures on
		/// their first draw, which would otherwise fall in the main scene's first frame.
		void DrawUnderLogo() const;

		/// True once every picture has loaded and every pose's shadow is made.
		[[nodiscard]] bool done() const noexcept;

		/// The whole shadow texture sets made so far (as `PlayerShadow::MakeShadowTextures` makes them), by the
		/// drone's pose id.
		[[nodiscard]] std::map<vlk::int32, vlk::Array<vlk::RenderTexture>> shadows() const;

	private:
		bool m_started = false;

		/// Resource paths and descriptions, in the order they start loading.
		std::vector<std::pair<vlk::String, vlk::TextureDesc>> m_pictures;

		std::size_t m_nextPicture = 0;

		/// The pictures before this one have finished loading.
		std::size_t m_loaded = 0;

		/// Each pose's id and first frame, whose shadow is made.
		std::vector<std::pair<vlk::int32, vlk::String>> m_poses;

		std::size_t m_nextPose = 0;

		std::map<vlk::int32, vlk::Array<vlk::RenderTexture>> m_shadows;

		/// The whole silhouette of the pose being made, which its blurs are made from, and the frame's size; released
		/// when the pose is done (the shadows keep only their shown parts).
		vlk::RenderTexture m_canvas;

		vlk::Point m_frameSize{ 0, 0 };

		mutable bool m_drawnUnderLogo = false;
	};
}

#pragma once
#include <map>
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
	/// pose a frame. A scene started without it makes the same things itself, at once.
	class MainScenePreload
	{
	public:
		/// Registers the main scene's pictures as texture assets and starts loading them in the background.
		void Start();

		/// One bounded step of the work that needs the engine thread; the logo scene calls it every frame.
		void Step();

		/// True once every picture is loaded and every pose's shadow is made.
		[[nodiscard]] bool done() const noexcept { return m_started && (m_shadowsLeft == 0); }

		/// The shadow textures made so far (`PlayerShadow::MakeShadowTextures`), by the drone's pose id.
		[[nodiscard]] const std::map<vlk::int32, vlk::Array<vlk::RenderTexture>>& shadows() const noexcept
		{
			return m_shadows;
		}

		/// The picture at the resource path `path`: the preloaded texture when one was started with this
		/// description (waiting for it when it still loads), otherwise a texture made now.
		[[nodiscard]] static vlk::Texture Picture(const vlk::String& path, vlk::TextureDesc desc);

	private:
		bool m_started = false;

		vlk::int32 m_shadowsLeft = 0;

		std::map<vlk::int32, vlk::Array<vlk::RenderTexture>> m_shadows;
	};
}

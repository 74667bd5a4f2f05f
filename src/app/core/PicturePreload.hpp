#pragma once
#include "engine/render/texture/Texture.hpp"
#include "engine/render/texture/TextureDesc.hpp"
#include "engine/text/String.hpp"

namespace Tarnwick::PicturePreload
{
	/// Starts loading the embedded picture at `path` (a resource path without its leading "/") with `desc` on one of
	/// the asset registry's loading tasks. Once per path and description; later calls do nothing.
	void Start(const vlk::String& path, vlk::TextureDesc desc);

	/// True when the picture was started and has finished loading (or failed to).
	[[nodiscard]] bool IsReady(const vlk::String& path, vlk::TextureDesc desc);

	/// The picture as a texture: the preloaded one when it was started (waiting for it while it still loads),
	/// otherwise one made now.
	[[nodiscard]] vlk::Texture Get(const vlk::String& path, vlk::TextureDesc desc);
}

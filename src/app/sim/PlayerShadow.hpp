#pragma once
#include <map>
#include <memory>
#include "app/sim/SpriteAnimation.hpp"
#include "engine/core/Array.hpp"
#include "engine/render/texture/RenderTexture.hpp"

namespace Tarnwick
{
	class Player;

	/// The drone's shadow: a white silhouette of each pose's first frame and four blurrier copies, picked, offset,
	/// shrunk and faded by altitude.
	struct PlayerShadow
	{
		/// The drone whose shadow is drawn; set by the scene.
		std::weak_ptr<const Player> player;
		/// Blur level 0 (sharp) to 4.
		vlk::Array<SpriteAnimation> sets;

		/// Five sets of scale frameScale x 2^i from the first frame of every pose that has frames.
		void Build(const SpriteAnimation& sprite);

		/// As above, taking the textures of each pose from `prepared` where it holds them (made earlier by
		/// MakeShadowTextures from the pose's first frame).
		void Build(const SpriteAnimation& sprite, const std::map<vlk::int32, vlk::Array<vlk::RenderTexture>>& prepared);

		/// Under the current 2D transform, before the drone's sprite; nothing when the drone is gone.
		void Draw();

		/// The silhouette (white with the frame's alpha) and its blurs by 2, 4, 8 and 16, each made on the frame's
		/// canvas (`CanvasSize`) and kept as the centred part that can show (`Shown`).
		[[nodiscard]] static vlk::Array<vlk::RenderTexture> MakeShadowTextures(const vlk::Texture& frame);

		/// The silhouette alone: a `CanvasSize` render texture, white with the frame's alpha, the frame at its centre.
		[[nodiscard]] static vlk::RenderTexture MakeSilhouette(const vlk::Texture& frame);

		/// As above on a canvas of `canvasSize`.
		[[nodiscard]] static vlk::RenderTexture MakeSilhouette(const vlk::Texture& frame, vlk::Point canvasSize);

		/// The canvas a frame's silhouette and blurs are made on: 2w x 2h, or, along a side that is a multiple of
		/// 16, the frame and 128 texels on either side where that is smaller. Either way every blur samples the
		/// frame at the same places and reaches no edge, so the shown parts are the same.
		[[nodiscard]] static vlk::Point CanvasSize(vlk::Point frameSize);

		/// The divisors of the blurred copies, in the order of the sets after the silhouette.
		static constexpr vlk::int32 BlurDivisors[] = { 2, 4, 8, 16 };

		/// Down-sampled by `divisor`, then a 9-tap blur across and down.
		[[nodiscard]] static vlk::RenderTexture MakeBlurred(const vlk::RenderTexture& source, vlk::int32 divisor);

		/// The size of the centred part of a canvas texture (the silhouette for divisor 1, else a blur of it) outside
		/// which every texel is transparent, with a transparent border for the filtering: the frame divided, plus the
		/// reach of the down-sampling and the blur. Its difference from the canvas size is even, so that the part's
		/// texels keep their places about the centre; never larger than the canvas.
		[[nodiscard]] static vlk::Point ShownSize(vlk::Point frameSize, vlk::Point canvasSize, vlk::int32 divisor);

		/// The centred `ShownSize` part of `canvas` copied into a texture of its own (the canvas itself when that is
		/// no smaller). Drawn centred at the same scale, it shows the same pixels as the canvas.
		[[nodiscard]] static vlk::RenderTexture Shown(
			const vlk::RenderTexture& canvas, vlk::Point frameSize, vlk::int32 divisor);
	};
}

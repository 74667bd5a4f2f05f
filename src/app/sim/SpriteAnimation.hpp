#pragma once
#include <unordered_map>
#include "engine/core/Array.hpp"
#include "engine/geometry2d/Vector2D.hpp"
#include "engine/render/texture/Texture.hpp"
#include "engine/render/texture/TextureRegion.hpp"

namespace Tarnwick
{
	class Player;

	/// Poses of the drone's frames, each cycled back and forth (1, 2, 1, 0, ... for three frames).
	struct SpriteAnimation
	{
		/// The frames of each pose, in load order.
		std::unordered_map<vlk::int32, vlk::Array<vlk::Texture>> frames{ 16 };
		vlk::int32 animationId = 0;
		/// Whether Update keeps the frame index inside one cycle.
		bool animating = false;
		/// Whether Update picks the pose from the command while airborne.
		bool followInput = false;
		vlk::int32 frameIndex = 0;
		vlk::int32 drawCounter = 0;
		vlk::int32 framesPerStep = 1;
		double frameScale = 1.0;

		/// The drone's poses from `folder` (e.g. "Hovrix/image/unit/player/"), mipped textures.
		void LoadPlayerSprites(const vlk::String& folder);

		/// The drone's frame files below `folder` in load order, each with its pose id (mipped textures).
		[[nodiscard]] static vlk::Array<std::pair<vlk::int32, vlk::String>> PlayerSpriteFiles(
			const vlk::String& folder);

		void AddFrame(vlk::int32 id, const vlk::Texture& texture);

		/// Picks the pose (the stopped rotor while landed and stopped) and keeps the frame index in range.
		void Update(double dt, const Player& player, const vlk::Vec2& command);

		/// Steps the frame and returns the one to draw, scaled by frameScale; an empty region for a pose without
		/// frames.
		[[nodiscard]] vlk::TextureRegion CurrentFrame();

		/// Pose ids; 9 is the stopped rotor on the ground.
		static constexpr vlk::int32 GroundStopId = 9;
	};
}

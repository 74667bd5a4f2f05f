// The drone's frames by pose and their back-and-forth cycling, for the drone's sprite and the shadow's five sets.
// While airborne the drone's pose follows the command's band in x and y (a 3 x 3 table; -0.4 to 0.4 is the middle),
// while landed it is the level pose or the stopped rotor; the scene copies it to the shadow. `CurrentFrame` steps
// the frame as it is drawn, so a set's frames move only when it is drawn.
#include "app/sim/SpriteAnimation.hpp"
#include <limits>
#include "app/core/PicturePreload.hpp"
#include "app/sim/Player.hpp"
#include "engine/fs/FileSystem.hpp"
#include "engine/render/texture/TextureDesc.hpp"

namespace Tarnwick
{
	namespace
	{
		struct Pose
		{
			vlk::int32 id;
			const vlk::char32* name;
			vlk::int32 frameCount;
		};

		// Load order: level, then clockwise from forward, then the stopped rotor.
		constexpr Pose Poses[] = {
			{ 0, U"normal", 3 },
			{ 1, U"forward", 3 },
			{ 6, U"forward-right", 3 },
			{ 4, U"right", 3 },
			{ 8, U"back-right", 3 },
			{ 2, U"back", 3 },
			{ 7, U"back-left", 3 },
			{ 3, U"left", 3 },
			{ 5, U"forward-left", 3 },
			{ SpriteAnimation::GroundStopId, U"ground-stop", 1 },
		};

		/// Column or row of the pose table: -0.4 and 0.4 themselves are the middle.
		[[nodiscard]] int Band(const double v) noexcept
		{
			return (v < -0.4) ? 0 : ((v > 0.4) ? 2 : 1);
		}

		// [y band][x band]
		constexpr vlk::int32 PoseTable[3][3] = { { 5, 1, 6 }, { 3, 0, 4 }, { 7, 2, 8 } };
	}

	vlk::Array<std::pair<vlk::int32, vlk::String>> SpriteAnimation::PlayerSpriteFiles(const vlk::String& folder)
	{
		vlk::Array<std::pair<vlk::int32, vlk::String>> files;
		for (const Pose& pose : Poses)
		{
			for (vlk::int32 frame = 0; frame < pose.frameCount; ++frame)
			{
				vlk::String file = folder;
				file += pose.name;
				if (frame > 0)
				{
					file += (frame == 1) ? U"_2" : U"_3";
				}
				file += U".png";
				files.push_back({ pose.id, file });
			}
		}
		return files;
	}

	void SpriteAnimation::LoadPlayerSprites(const vlk::String& folder)
	{
		// Preloaded while the logo showed, where the application started that.
		for (const auto& [id, file] : PlayerSpriteFiles(folder))
		{
			AddFrame(id, PicturePreload::Get(file, vlk::TextureDesc::Mipped));
		}
	}

	void SpriteAnimation::AddFrame(const vlk::int32 id, const vlk::Texture& texture)
	{
		frames[id].push_back(texture);
	}

	void SpriteAnimation::Update(const double, const Player& player, const vlk::Vec2& command)
	{
		if (player.groundState == GroundState::Landed)
		{
			animationId = (player.motorState == MotorState::Stopped) ? GroundStopId : 0;
		}
		else if (followInput)
		{
			animationId = PoseTable[Band(command.y)][Band(command.x)];
		}

		const auto found = frames.find(animationId);
		const vlk::int64 n = (found != frames.end()) ? vlk::int64(found->second.size()) : 0;
		if (n == 1)
		{
			frameIndex = 0;
		}
		else if (n > 1 && animating && frameIndex >= 2 * n - 2)
		{
			frameIndex = vlk::int32(frameIndex % (2 * n - 2));
		}
	}

	// The index only counts up; a pose of n frames shows frame i below n and 2n - 2 - i from there, so three frames
	// go 1, 2, 1, 0, ..., and `Update` wraps the index every 2n - 2 while animating.
	vlk::TextureRegion SpriteAnimation::CurrentFrame()
	{
		if (++drawCounter >= framesPerStep)
		{
			drawCounter = 0;
			// Saturates: a set that never wraps shows its last frame from 2n - 1 on anyway.
			if (frameIndex < std::numeric_limits<vlk::int32>::max())
			{
				++frameIndex;
			}
		}
		const auto found = frames.find(animationId);
		if (found == frames.end() || found->second.isEmpty())
		{
			return vlk::TextureRegion{ vlk::Texture{}, vlk::FloatRect{ 0.0f, 0.0f, 0.0f, 0.0f },
				vlk::Vec2{ 0.0, 0.0 } };
		}
		const vlk::Array<vlk::Texture>& poseFrames = found->second;
		const vlk::int64 n = vlk::int64(poseFrames.size());
		vlk::int64 i = frameIndex;
		if (n == 1)
		{
			i = 0;
		}
		else if (i >= n)
		{
			i = (2 * n - 2) - i;
		}
		if (i < 0 || i >= n)
		{
			i = n - 1;
		}
		return poseFrames[std::size_t(i)].scaled(frameScale);
	}
}

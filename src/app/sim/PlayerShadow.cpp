// The drone's shadow, built by the main scene from the drone's poses (or from the textures the preload made) and
// drawn under the camera just before the drone. Each pose's first frame gives a white silhouette and four blurs
// (down-sampled by 2 to 16, then a 9-tap Gaussian), each cut to the part that can show; a set's frame scale doubles
// as its texture halves, so all five sets draw at one size.
#include "app/sim/PlayerShadow.hpp"
#include <algorithm>
#include <cmath>
#include <iterator>
#include "app/sim/Player.hpp"
#include "engine/render/BlendState.hpp"
#include "engine/render/RasterizerState.hpp"
#include "engine/render/SamplerState.hpp"
#include "engine/render/2d/ScopedRenderStates2D.hpp"
#include "engine/render/2d/ScopedRenderTarget2D.hpp"
#include "engine/render/shader/ShaderFilters.hpp"
#include "engine/render/texture/TextureRegion.hpp"
#include "engine/render/texture/TexturedQuad.hpp"

namespace Tarnwick
{
	namespace
	{
		constexpr vlk::int32 SetCount = 5;
		/// Colour kept (zero, one, add); alpha the larger of source and destination (max).
		constexpr vlk::BlendState SilhouetteBlend = vlk::BlendState::FromValue(0xA72E220Fu);
		/// Texels of a blurred canvas beyond the divided frame that may hold alpha: one of the down-sampling's linear
		/// filter, four of the 9-tap kernel, one of the filtering when drawn, and one spare.
		constexpr vlk::int32 BlurReach = 7;
	}

	void PlayerShadow::Build(const SpriteAnimation& sprite)
	{
		Build(sprite, {});
	}

	void PlayerShadow::Build(
		const SpriteAnimation& sprite, const std::map<vlk::int32, vlk::Array<vlk::RenderTexture>>& prepared)
	{
		sets.clear();
		sets.reserve(SetCount);
		for (vlk::int32 i = 0; i < SetCount; ++i)
		{
			SpriteAnimation set;
			set.frameScale = sprite.frameScale * double(1 << i);
			sets.push_back(std::move(set));
		}
		for (const auto& [id, frames] : sprite.frames)
		{
			if (frames.isEmpty())
			{
				continue;
			}
			const auto made = prepared.find(id);
			const vlk::Array<vlk::RenderTexture> textures = ((made != prepared.end()) && !made->second.isEmpty())
				? made->second
				: MakeShadowTextures(frames.front());
			for (std::size_t i = 0; i < textures.size() && i < sets.size(); ++i)
			{
				sets[i].AddFrame(id, textures[i]);
			}
		}
	}

	vlk::Point PlayerShadow::CanvasSize(const vlk::Point frameSize)
	{
		// The blurs sample the canvas every `divisor` texels from its corner: moving the frame by a multiple of the
		// largest divisor keeps their samples on the frame's texels. 128 is past the reach of the largest blur.
		constexpr vlk::int32 Margin = 128;
		constexpr vlk::int32 Step = 2 * BlurDivisors[std::size(BlurDivisors) - 1];
		const auto side = [](const vlk::int32 frame) {
			const vlk::int32 whole = frame * 2;
			const vlk::int32 trimmed = (frame + 2 * Margin + Step - 1) / Step * Step;
			return ((whole % Step) == 0 && trimmed < whole) ? trimmed : whole;
		};
		return vlk::Point{ side(frameSize.x), side(frameSize.y) };
	}

	vlk::RenderTexture PlayerShadow::MakeSilhouette(const vlk::Texture& frame)
	{
		return MakeSilhouette(frame, CanvasSize(frame.size()));
	}

	vlk::RenderTexture PlayerShadow::MakeSilhouette(const vlk::Texture& frame, const vlk::Point canvasSize)
	{
		const vlk::RenderTexture silhouette{ canvasSize, vlk::ColorF{ 1.0, 1.0, 1.0, 0.0 } };
		{
			const vlk::ScopedRenderTarget2D target{ silhouette };
			const vlk::ScopedRenderStates2D states{ SilhouetteBlend };
			frame.drawAt(canvasSize.x / 2.0, canvasSize.y / 2.0, vlk::ColorF{ 1.0, 1.0, 1.0, 1.0 });
		}
		return silhouette;
	}

	vlk::Array<vlk::RenderTexture> PlayerShadow::MakeShadowTextures(const vlk::Texture& frame)
	{
		const vlk::RenderTexture silhouette = MakeSilhouette(frame);
		vlk::Array<vlk::RenderTexture> textures;
		textures.push_back(Shown(silhouette, frame.size(), 1));
		for (const vlk::int32 divisor : BlurDivisors)
		{
			textures.push_back(Shown(MakeBlurred(silhouette, divisor), frame.size(), divisor));
		}
		return textures;
	}

	vlk::Point PlayerShadow::ShownSize(const vlk::Point frameSize, const vlk::Point canvasSize, const vlk::int32 divisor)
	{
		// The silhouette holds the frame itself; a half-texel placement of an odd frame spreads it by one texel.
		const vlk::int32 reach = (divisor <= 1) ? 1 : BlurReach;
		const vlk::int32 d = std::max(divisor, 1);
		const auto side = [&](const vlk::int32 frame, const vlk::int32 canvas) {
			vlk::int32 shown = (frame + d - 1) / d + 2 * reach;
			shown += (canvas - shown) & 1;
			return std::clamp(shown, 0, canvas);
		};
		return vlk::Point{ side(frameSize.x, canvasSize.x), side(frameSize.y, canvasSize.y) };
	}

	vlk::RenderTexture PlayerShadow::Shown(
		const vlk::RenderTexture& canvas, const vlk::Point frameSize, const vlk::int32 divisor)
	{
		const vlk::Point full = canvas.size();
		const vlk::Point size = ShownSize(frameSize, full, divisor);
		if (size == full)
		{
			return canvas;
		}
		const vlk::RenderTexture part{ size, vlk::ColorF{ 1.0, 1.0, 1.0, 0.0 } };
		{
			// Texel for texel: the part's texel centres fall on the canvas's.
			const vlk::ScopedRenderTarget2D target{ part };
			const vlk::ScopedRenderStates2D states{ vlk::BlendState::NoBlend, vlk::SamplerState::ClampNearest,
				vlk::RasterizerState::SolidCullNone };
			canvas(double((full.x - size.x) / 2), double((full.y - size.y) / 2), double(size.x), double(size.y))
				.draw(0.0, 0.0);
		}
		return part;
	}

	vlk::RenderTexture PlayerShadow::MakeBlurred(const vlk::RenderTexture& source, const vlk::int32 divisor)
	{
		const vlk::Point size{ source.size().x / divisor, source.size().y / divisor };
		const vlk::ColorF black{ 0.0, 0.0, 0.0, 1.0 };
		const vlk::RenderTexture a{ size, black };
		const vlk::RenderTexture b{ size, black };
		const vlk::RenderTexture c{ size, black };
		vlk::Shader::DownSample(vlk::TextureRegion{ source }, a);
		vlk::Shader::GaussianBlur(vlk::TextureRegion{ a }, b, c, 9);
		return c;
	}

	// The altitude picks the set, one blur step per 40 units, and moves the shadow down and right by 1.2 units per
	// unit of altitude while it shrinks and fades it, so a high drone's shadow lies farther off, softer and fainter.
	void PlayerShadow::Draw()
	{
		const std::shared_ptr<const Player> drone = player.lock();
		if (!drone || sets.isEmpty())
		{
			return;
		}
		const double a = drone->altitude;
		// Below 40 the sharp silhouette, from 160 on the most blurred one.
		const double level = std::floor(a / 40.0);
		const std::size_t index =
			std::size_t(std::clamp(std::isfinite(level) ? level : 0.0, 0.0, double(sets.size() - 1)));
		const double offset = a * 1.2 + 1.0;
		const double scale = 1.0 / (a * 0.0008 + 1.0);
		const double alpha = 1.0 / (a * 0.02 + 1.0);
		sets[index]
			.CurrentFrame()
			.scaled(scale)
			.rotated(drone->heading)
			.drawAt(drone->position + vlk::Vec2{ offset, offset }, vlk::ColorF{ 0.0, 0.0, 0.0, alpha });
	}
}

// What the shader formula scenes draw: each engine pixel program over a whole 256 x 4 RGBA8 render texture, from a
// float texture of known ramps, with fixed uniform inputs. The OpenGL formula suite compares the result with a CPU
// evaluation; the back-end comparison draws the same scenes on both back ends.
#pragma once
#include <optional>
#include <string>
#include <vector>
#include "engine/core/Grid.hpp"
#include "engine/core/engine/VelkorEngine.hpp"
#include "engine/geometry2d/FloatRect.hpp"
#include "engine/geometry2d/Vector4D.hpp"
#include "engine/render/2d/IVelkorRenderer2D.hpp"
#include "engine/render/shader/PixelShader.hpp"
#include "engine/render/shader/ShaderGroup.hpp"
#include "engine/render/shader/ShaderSource.hpp"
#include "engine/render/shader/VertexShader.hpp"
#include "engine/render/texture/IVelkorTexture.hpp"
#include "engine/render/texture/RenderTexture.hpp"
#include "engine/render/texture/Texture.hpp"
#include "engine/text/TextCodec.hpp"

namespace vlk::test::formula
{
	inline constexpr int32 W = 256;
	inline constexpr int32 H = 4;

	using Texels = Grid<Float4>;

	/// The uniform inputs the draws use.
	inline constexpr Float4 VertexColor{ 0.2f, 0.4f, 0.6f, 0.9f };
	inline constexpr Float4 ColorAdd{ 0.05f, 0.0f, 0.1f, 0.0f };
	inline constexpr Float4 SDFParam{ 0.55f, 0.45f, 3.0f, 0.0f };
	inline constexpr Float4 OutlineColor{ 1.0f, 0.0f, 0.0f, 0.8f };
	inline constexpr Float4 ShadowColor{ 0.0f, 0.0f, 1.0f, 0.5f };

	/// Single-channel distance in alpha: crosses 0.5 between columns, slope 0.002 a column.
	[[nodiscard]] inline Texels DistanceRamp()
	{
		Texels texels{ W, H };
		for (int32 y = 0; y < H; ++y)
		{
			for (int32 x = 0; x < W; ++x)
			{
				texels[y][x] = Float4{ 0.3f, 0.6f, 0.9f, 0.5f + (float(x) - 127.25f) * 0.002f };
			}
		}
		return texels;
	}

	/// Three distance ramps that cross each other, so the median switches channels along the row.
	[[nodiscard]] inline Texels ChannelRamps(const float rowStep = 0.0f)
	{
		Texels texels{ W, H };
		for (int32 y = 0; y < H; ++y)
		{
			for (int32 x = 0; x < W; ++x)
			{
				const float t = float(x);
				texels[y][x] = Float4{ 0.5f + (t - 128.0f) * 0.002f + y * rowStep, 0.62f - t * 0.001f + y * rowStep,
					0.35f + t * 0.0015f + y * rowStep, 1.0f };
			}
		}
		return texels;
	}

	[[nodiscard]] inline Texels NoRowStep()
	{
		return ChannelRamps();
	}

	[[nodiscard]] inline Texels RowStep()
	{
		return ChannelRamps(0.02f);
	}

	/// A colourful picture for the plain programs.
	[[nodiscard]] inline Texels Picture()
	{
		Texels texels{ W, H };
		for (int32 y = 0; y < H; ++y)
		{
			for (int32 x = 0; x < W; ++x)
			{
				texels[y][x] = Float4{ float(x) / (W - 1), float(y) / (H - 1), float((x * 7) % 64) / 63,
					float((W - 1) - x) / (W - 1) };
			}
		}
		return texels;
	}

	/// One white texel in a black row: the blurs' impulse.
	[[nodiscard]] inline Texels Impulse()
	{
		Texels texels{ W, H, Float4{ 0, 0, 0, 0 } };
		for (int32 y = 0; y < H; ++y)
		{
			texels[y][128] = Float4{ 1, 1, 1, 1 };
		}
		return texels;
	}

	/// Grey 0.5 at alpha 0.25: the sRGB curve's 188.
	[[nodiscard]] inline Texels Grey()
	{
		return Texels{ W, H, Float4{ 0.5f, 0.5f, 0.5f, 0.25f } };
	}

	/// A single bright texel at (100, 1) on black.
	[[nodiscard]] inline Texels Dot()
	{
		Texels dot{ W, H, Float4{ 0, 0, 0, 1 } };
		dot[1][100] = Float4{ 1, 1, 1, 1 };
		return dot;
	}

	/// One engine pixel program drawn from its texels.
	struct Input
	{
		/// The scene's name.
		std::string scene;

		/// The program's file name without extension.
		std::string program;

		Texels (*texels)();

		FloatRect uv;

		bool linear;
	};

	/// Every program once, then the single cases.
	[[nodiscard]] inline std::vector<Input> Inputs()
	{
		const FloatRect whole{ 0, 0, 1, 1 };
		std::vector<Input> inputs;
		const auto add = [&](const std::string& program, Texels (*texels)(), const FloatRect& uv, const bool linear) {
			inputs.push_back(Input{ "formula-" + program, program, texels, uv, linear });
		};
		add("shape", &Picture, whole, false);
		add("texture", &Picture, whole, false);
		add("copy", &Picture, whole, false);
		add("fullscreen_triangle", &Picture, whole, false);
		add("bitmapfont", &Picture, whole, false);
		add("apply_srgb_curve", &Picture, whole, false);
		// Dots: UV.x runs along the line, UV.y is the edge softness (square) or the distance across (round).
		add("square_dot", &Picture, FloatRect{ 0, 0.3f, 6, 0.3f }, false);
		add("round_dot", &Picture, FloatRect{ 0, 0.6f, 8, 0.6f }, false);
		add("gaussian_blur_5", &Impulse, whole, true);
		add("gaussian_blur_9", &Impulse, whole, true);
		add("gaussian_blur_13", &Impulse, whole, true);
		add("msdfprint", &RowStep, whole, true);
		for (const char* style : { "", "_outline", "_shadow", "_outlineshadow" })
		{
			add(std::string("sdffont") + style, &DistanceRamp, whole, false);
			add(std::string("msdffont") + style, &NoRowStep, whole, false);
		}
		inputs.push_back(Input{ "formula-srgb-curve-of-grey", "apply_srgb_curve", &Grey, whole, false });
		inputs.push_back(Input{ "formula-print-shadow-of-a-dot", "msdfprint", &Dot, whole, true });
		return inputs;
	}

	[[nodiscard]] inline Texture Upload(const Texels& texels)
	{
		return Texture{ detail::AssetIDTag{},
			VELKOR_ENGINE(Texture)->createDynamic(Point{ int32(texels.width()), int32(texels.height()) }, texels.data(),
				uint32(texels.width() * sizeof(Float4)), TextureFormat::R32G32B32A32_Float, TextureDesc::Unmipped) };
	}

	/// The engine program of either back end.
	[[nodiscard]] inline PixelShader Program(const std::string& name)
	{
		return (HLSL{ TextCodec::DecodeUTF8("/engine/shader/d3d11/" + name + ".ps") } |
			GLSL{ TextCodec::DecodeUTF8("/engine/shader/glsl/" + name + ".frag"), { { U"PSConstants2D", 0 } } })
			.toPixelShader();
	}

	/// Draws a full quad with the program into a cleared RGBA8 render texture; read it once the frame has ended.
	[[nodiscard]] inline RenderTexture Draw(const PixelShader& pixel, const Texture& texture, const FloatRect& uv,
		const bool linear, const std::optional<VertexShader>& vertex = std::nullopt)
	{
		const RenderTexture target{ Point{ W, H }, ColorF{ 0.0, 0.0, 0.0, 0.0 } };
		IVelkorRenderer2D& r = *VELKOR_ENGINE(Renderer2D);
		r.setRenderTarget(target);
		r.setBlendState(BlendState::NoBlend);
		r.setSamplerState(ShaderStage::Pixel, 0, (linear ? SamplerState::ClampLinear : SamplerState::ClampNearest));
		r.setColorAdd(ColorAdd);
		r.setSDFParameters({ SDFParam, OutlineColor, ShadowColor });
		r.setInternalPSConstants(Float4{ 1.0f / W, 1.0f / H, 1.0f, 0.0f });
		r.setCustomPS(pixel);
		if (vertex)
		{
			r.setCustomVS(*vertex);
		}
		r.addTexturedRect(texture, FloatRect{ 0, 0, float(W), float(H) }, uv, VertexColor);
		r.setRenderTarget(none);
		r.setBlendState(BlendState::AlphaBlend);
		r.setColorAdd(Float4{ 0, 0, 0, 0 });
		r.setSamplerState(ShaderStage::Pixel, 0, SamplerState::ClampLinear);
		return target;
	}
}

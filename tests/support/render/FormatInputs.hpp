// What the texture format scenes draw: one texel of (0.25, 0.5, 0.75, 1) in each texture format, uploaded into a
// 4 x 2 dynamic texture or cleared into a render texture of the format, then sampled into RGBA8. The OpenGL texture
// suite asserts on the samples; the back-end comparison draws the same scenes on both back ends.
#pragma once
#include <string>
#include <vector>
#include "engine/core/engine/VelkorEngine.hpp"
#include "engine/geometry2d/FloatRect.hpp"
#include "engine/image/Color.hpp"
#include "engine/render/2d/IVelkorRenderer2D.hpp"
#include "engine/render/texture/FilledPixelData.hpp"
#include "engine/render/texture/IVelkorTexture.hpp"
#include "engine/render/texture/RenderTexture.hpp"
#include "engine/render/texture/Texture.hpp"
#include "engine/render/texture/TextureFormat.hpp"

namespace vlk::test::formats
{
	inline constexpr Point Size{ 4, 2 };

	/// One texel in a format, and what sampling it into RGBA8 gives.
	struct FormatRow
	{
		TextureFormat format;
		std::vector<uint8> texel;
		Color sampled;
	};

	template <class Type>
	void Append(std::vector<uint8>& bytes, const Type value)
	{
		const auto* p = reinterpret_cast<const uint8*>(&value);
		bytes.insert(bytes.end(), p, p + sizeof(Type));
	}

	[[nodiscard]] inline std::vector<FormatRow> FormatRows()
	{
		const ColorF c{ 0.25, 0.5, 0.75, 1.0 };
		const Color rgba{ 64, 128, 191, 255 };
		const Color rg{ 64, 128, 0, 255 };
		std::vector<FormatRow> rows;
		const auto add = [&](const TextureFormat format, const Color sampled, auto&&... values) {
			FormatRow row{ format, {}, sampled };
			(Append(row.texel, values), ...);
			rows.push_back(std::move(row));
		};
		const Color srgb{ c.applySRGBCurve() };
		add(TextureFormat::R8G8B8A8_Unorm, rgba, uint8(64), uint8(128), uint8(191), uint8(255));
		add(TextureFormat::R8G8B8A8_Unorm_SRGB, rgba, srgb.r, srgb.g, srgb.b, uint8(255));
		add(TextureFormat::R16G16_Unorm, rg, uint16(16384), uint16(32768));
		add(TextureFormat::R16G16_Float, rg, detail::ToHalfFloat(0.25f), detail::ToHalfFloat(0.5f));
		add(TextureFormat::R32_Float, Color{ 64, 0, 0, 255 }, 0.25f);
		// Red in the low 10 bits, then green, blue, and 2 bits of alpha.
		add(TextureFormat::R10G10B10A2_Unorm, rgba, uint32(256 | (512 << 10) | (767 << 20) | (3u << 30)));
		// 11-bit red and green floats (5 exponent, 6 mantissa bits) and a 10-bit blue (5 and 5): 2^-2, 2^-1, 1.5 x 2^-1.
		add(TextureFormat::R11G11B10_UFloat, rgba, uint32((13 << 6) | ((14 << 6) << 11) | (((14 << 5) | 16) << 22)));
		add(TextureFormat::R16G16B16A16_Float, rgba, detail::ToHalfFloat(0.25f), detail::ToHalfFloat(0.5f),
			detail::ToHalfFloat(0.75f), detail::ToHalfFloat(1.0f));
		add(TextureFormat::R32G32_Float, rg, 0.25f, 0.5f);
		add(TextureFormat::R32G32B32A32_Float, rgba, 0.25f, 0.5f, 0.75f, 1.0f);
		return rows;
	}

	/// The scene of a format: "format-<name>-uploaded" or "format-<name>-cleared".
	[[nodiscard]] inline std::string SceneName(const TextureFormat& format, const bool cleared)
	{
		return ("format-" + format.name().toUTF8() + (cleared ? "-cleared" : "-uploaded"));
	}

	/// Draws the texture over an RGBA8 render texture of `Size` cleared to transparent, without blending, nearest;
	/// read it once the frame has ended.
	[[nodiscard]] inline RenderTexture Sample(const Texture& texture)
	{
		const RenderTexture rt{ Size, ColorF{ 0.0, 0.0, 0.0, 0.0 } };
		IVelkorRenderer2D& r = *VELKOR_ENGINE(Renderer2D);
		r.setRenderTarget(rt);
		r.setBlendState(BlendState::NoBlend);
		r.setSamplerState(ShaderStage::Pixel, 0, SamplerState::ClampNearest);
		r.addTexturedRect(
			texture, FloatRect{ 0, 0, float(Size.x), float(Size.y) }, FloatRect{ 0, 0, 1, 1 }, Float4{ 1, 1, 1, 1 });
		r.setRenderTarget(none);
		r.setBlendState(BlendState::AlphaBlend);
		r.setSamplerState(ShaderStage::Pixel, 0, SamplerState::ClampLinear);
		return rt;
	}

	/// The row's texel in every pixel of a dynamic texture of `Size`.
	[[nodiscard]] inline Texture Uploaded(const FormatRow& row)
	{
		std::vector<uint8> data;
		for (int32 i = 0; i < (Size.x * Size.y); ++i)
		{
			data.insert(data.end(), row.texel.begin(), row.texel.end());
		}
		return Texture{ detail::AssetIDTag{},
			VELKOR_ENGINE(Texture)->createDynamic(
				Size, data.data(), uint32(Size.x * row.texel.size()), row.format, TextureDesc::Unmipped) };
	}

	/// A render texture of the row's format and `Size`, cleared to (0.25, 0.5, 0.75, 1).
	[[nodiscard]] inline Texture Cleared(const FormatRow& row)
	{
		IVelkorTexture& textures = *VELKOR_ENGINE(Texture);
		const Texture target{ detail::AssetIDTag{}, textures.createRT(Size, row.format, false, false) };
		textures.clearRT(target.id(), ColorF{ 0.25, 0.5, 0.75, 1.0 });
		return target;
	}
}

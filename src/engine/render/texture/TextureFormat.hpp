#pragma once
#include "engine/core/Types.hpp"

namespace vlk
{
	class StringView;

	/// A texture pixel format: an index into the engine's format table, whose rows carry the format's codes in
	/// every graphics API and its pixel layout. An index past the table reads as `Unknown`.
	class TextureFormat
	{
	public:
		/// Number of rows of the format table.
		static constexpr uint8 Count = 11;

		constexpr TextureFormat() noexcept = default;

		explicit constexpr TextureFormat(const uint8 index) noexcept
			: m_index{ index }
		{}

		[[nodiscard]] constexpr uint8 index() const noexcept { return m_index; }

		/// The row's name, such as "R8G8B8A8_Unorm".
		[[nodiscard]] StringView name() const noexcept;

		[[nodiscard]] int32 DXGIFormat() const noexcept;

		/// The OpenGL internal format (e.g. GL_RGBA8).
		[[nodiscard]] int32 GLInternalFormat() const noexcept;

		/// The OpenGL pixel format (e.g. GL_RGBA).
		[[nodiscard]] int32 GLFormat() const noexcept;

		/// The OpenGL component type (e.g. GL_UNSIGNED_BYTE; GL_FLOAT for R11G11B10_UFloat).
		[[nodiscard]] int32 GLType() const noexcept;

		/// The WebGPU texture-format code; carried as data only.
		[[nodiscard]] int32 WGPUFormat() const noexcept;

		/// Bytes per pixel; 0 for `Unknown`.
		[[nodiscard]] uint32 pixelSize() const noexcept;

		[[nodiscard]] uint32 num_channels() const noexcept;

		[[nodiscard]] bool isSRGB() const noexcept;

		[[nodiscard]] friend constexpr bool operator==(const TextureFormat&, const TextureFormat&) noexcept = default;

		static const TextureFormat Unknown;
		static const TextureFormat R8G8B8A8_Unorm;
		static const TextureFormat R8G8B8A8_Unorm_SRGB;
		static const TextureFormat R16G16_Unorm;
		static const TextureFormat R16G16_Float;
		static const TextureFormat R32_Float;
		static const TextureFormat R10G10B10A2_Unorm;
		static const TextureFormat R11G11B10_UFloat;
		static const TextureFormat R16G16B16A16_Float;
		static const TextureFormat R32G32_Float;
		static const TextureFormat R32G32B32A32_Float;

	private:
		uint8 m_index = 0;
	};

	inline constexpr TextureFormat TextureFormat::Unknown{ 0 };
	inline constexpr TextureFormat TextureFormat::R8G8B8A8_Unorm{ 1 };
	inline constexpr TextureFormat TextureFormat::R8G8B8A8_Unorm_SRGB{ 2 };
	inline constexpr TextureFormat TextureFormat::R16G16_Unorm{ 3 };
	inline constexpr TextureFormat TextureFormat::R16G16_Float{ 4 };
	inline constexpr TextureFormat TextureFormat::R32_Float{ 5 };
	inline constexpr TextureFormat TextureFormat::R10G10B10A2_Unorm{ 6 };
	inline constexpr TextureFormat TextureFormat::R11G11B10_UFloat{ 7 };
	inline constexpr TextureFormat TextureFormat::R16G16B16A16_Float{ 8 };
	inline constexpr TextureFormat TextureFormat::R32G32_Float{ 9 };
	inline constexpr TextureFormat TextureFormat::R32G32B32A32_Float{ 10 };
}

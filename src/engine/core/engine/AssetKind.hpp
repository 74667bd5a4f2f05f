#pragma once
#include "engine/core/Types.hpp"
#include "engine/text/StringView.hpp"

namespace vlk
{
	/// The kinds of named assets; each has its own table in the asset registry.
	enum class AssetKind : int32
	{
		Audio = 0,
		Texture = 1,
		Font = 2,
		VertexShader = 3,
		PixelShader = 4,
	};

	namespace detail
	{
		inline constexpr int32 AssetKindCount = 5;

		[[nodiscard]] constexpr bool IsValidAssetKind(const AssetKind kind) noexcept
		{
			return (0 <= static_cast<int32>(kind)) && (static_cast<int32>(kind) < AssetKindCount);
		}
	}

	/// "Audio", "Texture", "Font", "VertexShader", "PixelShader"; "Unknown" for any other value.
	[[nodiscard]] StringView AssetKindName(AssetKind kind) noexcept;
}

#pragma once
#include "engine/core/Types.hpp"
#include "engine/geometry2d/Vector2D.hpp"
#include "engine/geometry2d/Vector4D.hpp"
#include "engine/image/Color.hpp"

namespace vlk
{
	/// How a text is drawn: plain, outlined, shadowed, both, or with the caller's pixel shader. Outline and shadow
	/// show only on distance-field fonts without colour glyphs.
	struct TextStyle
	{
		enum class Type : uint8
		{
			Default = 0,

			Outline = 1,

			Shadow = 2,

			OutlineShadow = 3,

			CustomShader = 4,
		};

		/// 0.5 + the inner outline width, in distance-field units.
		float innerThreshold = 0.5f;

		/// 0.5 − the outer outline width.
		float outerThreshold = 0.5f;

		Float2 shadowOffset{ 0.0f, 0.0f };

		Float4 outlineColor{ 0.0f, 0.0f, 0.0f, 1.0f };

		Float4 shadowColor{ 0.0f, 0.0f, 0.0f, 0.5f };

		Type type = Type::Default;

		[[nodiscard]] static constexpr TextStyle Default() noexcept { return TextStyle{}; }

		[[nodiscard]] static constexpr TextStyle CustomShader() noexcept
		{
			TextStyle s;
			s.type = Type::CustomShader;
			return s;
		}

		[[nodiscard]] static TextStyle Outline(double outlineScale, const ColorF& outlineColor);

		[[nodiscard]] static TextStyle Outline(double inner, double outer, const ColorF& outlineColor);

		[[nodiscard]] static TextStyle Shadow(const Vec2& offset, const ColorF& shadowColor);

		[[nodiscard]] static TextStyle OutlineShadow(
			double outlineScale, const ColorF& outlineColor, const Vec2& offset, const ColorF& shadowColor);

		[[nodiscard]] static TextStyle OutlineShadow(
			double inner, double outer, const ColorF& outlineColor, const Vec2& offset, const ColorF& shadowColor);
	};
}

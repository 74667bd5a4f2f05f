#pragma once

namespace vlk
{
	/// How a thick line is capped and whether it is dotted; the form in which the named styles are stored.
	struct LineStyleParameters
	{
		/// Shift of the dot pattern along the line.
		double dotOffset = 0.0;

		/// The ends (or the dots) get caps.
		bool hasCap = false;

		/// Caps or dots are round.
		bool isRound = false;

		/// The line is drawn as dots.
		bool isDotted = false;

		/// Round dots are spread so that whole dots sit at both ends; the offset is then not used.
		bool hasAlignedDot = false;

		[[nodiscard]] friend constexpr bool operator==(
			const LineStyleParameters&, const LineStyleParameters&) noexcept = default;

		/// A copy whose dots start at the offset instead of being fitted to the length.
		[[nodiscard]] constexpr LineStyleParameters offset(const double _dotOffset) const noexcept
		{
			return { _dotOffset, hasCap, isRound, isDotted, false };
		}

		[[nodiscard]] constexpr LineStyleParameters operator()(const double _dotOffset) const noexcept
		{
			return offset(_dotOffset);
		}
	};

	/// The line style that drawing operations take.
	struct LineStyle
	{
		double dotOffset = 0.0;

		bool hasCap = true;

		bool isRound = false;

		bool isDotted = false;

		bool hasAlignedDot = true;

		/// Square caps.
		constexpr LineStyle() noexcept = default;

		constexpr LineStyle(const LineStyleParameters& params) noexcept
			: dotOffset{ params.dotOffset },
			  hasCap{ params.hasCap },
			  isRound{ params.isRound },
			  isDotted{ params.isDotted },
			  hasAlignedDot{ params.hasAlignedDot }
		{}

		[[nodiscard]] friend constexpr bool operator==(const LineStyle&, const LineStyle&) noexcept = default;

		[[nodiscard]] constexpr bool hasSquareCap() const noexcept
		{
			return (hasCap && (not isRound) && (not isDotted));
		}

		[[nodiscard]] constexpr bool hasRoundCap() const noexcept { return (hasCap && isRound && (not isDotted)); }

		[[nodiscard]] constexpr bool hasNoCap() const noexcept
		{
			return ((not hasCap) && (not isRound) && (not isDotted));
		}

		[[nodiscard]] constexpr bool hasSquareDot() const noexcept { return (hasCap && (not isRound) && isDotted); }

		[[nodiscard]] constexpr bool hasRoundDot() const noexcept { return (hasCap && isRound && isDotted); }

		static constexpr LineStyleParameters SquareCap{ 0.0, true, false, false, false };

		static constexpr LineStyleParameters RoundCap{ 0.0, true, true, false, false };

		static constexpr LineStyleParameters Uncapped{ 0.0, false, false, false, false };

		static constexpr LineStyleParameters SquareDot{ 0.0, true, false, true, false };

		static constexpr LineStyleParameters RoundDot{ 0.0, true, true, true, true };

		static constexpr LineStyleParameters Default{ 0.0, true, false, false, false };
	};
}

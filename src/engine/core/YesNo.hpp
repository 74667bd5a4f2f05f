#pragma once
// The named two-valued options (`CloseRing::Yes`, `Loop::No`) that stand for bare bools in calls. Each area declares
// its own aliases beside the calls that take them (the shapes, images, the window, the 2D transformer); the script
// bindings pass them to scripts as plain bools.

namespace vlk
{
	/// A two-valued option with named values (`CloseRing::Yes`) that also accepts a plain bool.
	template <class Tag>
	struct YesNo
	{
		bool m_yes = false;

		constexpr YesNo() noexcept = default;

		constexpr YesNo(const bool yes) noexcept
			: m_yes{ yes }
		{}

		[[nodiscard]] explicit constexpr operator bool() const noexcept { return m_yes; }

		[[nodiscard]] constexpr bool getBool() const noexcept { return m_yes; }

		[[nodiscard]] friend constexpr bool operator==(const YesNo&, const YesNo&) noexcept = default;

		static const YesNo Yes;

		static const YesNo No;
	};

	template <class Tag>
	inline constexpr YesNo<Tag> YesNo<Tag>::Yes{ true };

	template <class Tag>
	inline constexpr YesNo<Tag> YesNo<Tag>::No{ false };

	/// Whether a ring of points also has the segment from the last point back to the first.
	using CloseRing = YesNo<struct CloseRing_tag>;

	/// Whether playback wraps to the start at the end.
	using Loop = YesNo<struct Loop_tag>;

	/// Whether a polygon is built from its points without checking them.
	using SkipValidation = YesNo<struct SkipValidation_tag>;

	/// Whether shapes painted into images blend their edges.
	using Antialiased = YesNo<struct Antialiased_tag>;
}

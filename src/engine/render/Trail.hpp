#pragma once
#include <array>
#include <cstddef>
#include <functional>
#include "engine/core/Math.hpp"
#include "engine/geometry2d/Vector2D.hpp"
#include "engine/geometry2d/Vector4D.hpp"
#include "engine/image/Color.hpp"

namespace vlk
{
	class Texture;

	/// One timed point of a trail.
	struct TrailPoint
	{
		Float2 pos;

		/// Seconds since it was added.
		float time = 0.0f;

		float size = 0.0f;

		Float4 color;
	};

	/// A ribbon through the last points of a moving position (a cursor, a projectile), narrowing and fading as
	/// they age: add a point and call `update` once per frame, then `draw`.
	///
	///     trail.add(Cursor::PosF(), Palette::Orange, 12).update().draw();
	///
	/// It keeps the newest 256 points; a point ends when its age reaches the life time.
	class Trail
	{
	public:
		static constexpr std::size_t MaxPoints = 256;

		/// Width factor of a point from its relative age (age / life time, 0 … 1); the half width is this times
		/// the point's size.
		using ScaleFunction = std::function<double(double relativeAge)>;

		/// Alpha factor of a point from its relative age and its position.
		using AlphaFunction = std::function<double(double relativeAge, const Vec2& pos)>;

		/// A life time of 1 s, width and alpha falling linearly to 0.
		Trail();

		/// A life time that is not a positive finite number keeps no points. An empty function counts as the
		/// default (1 − a).
		explicit Trail(double lifeTimeSec, ScaleFunction scaleFunction = {}, AlphaFunction alphaFunction = {});

		/// The newest point; with 256 points held the oldest one drops.
		Trail& add(const Vec2& pos, const ColorF& color, double size);

		/// Ages every point and drops those that reach the life time.
		Trail& update(double deltaTimeSec = Scene::DeltaTime());

		void clear() noexcept;

		[[nodiscard]] std::size_t num_points() const noexcept { return m_count; }

		/// The point `index`, counted from the oldest; `index` < num_points().
		[[nodiscard]] const TrailPoint& point(std::size_t index) const noexcept
		{
			return m_points[(m_first + index) % MaxPoints];
		}

		[[nodiscard]] double lifeTime() const noexcept { return m_lifeTimeSec; }

		[[nodiscard]] double scale(double relativeAge) const;

		[[nodiscard]] double alpha(double relativeAge, const Vec2& pos) const;

		/// Untextured, through the trail renderer.
		const Trail& draw() const;

		/// The texture along the ribbon: u runs from the oldest point (0) to the newest (1), v across it.
		const Trail& draw(const Texture& texture) const;

	private:
		std::array<TrailPoint, MaxPoints> m_points{};

		std::size_t m_first = 0;

		std::size_t m_count = 0;

		float m_lifeTimeSec = 1.0f;

		ScaleFunction m_scaleFunction;

		AlphaFunction m_alphaFunction;

		[[nodiscard]] bool keepsPoints() const noexcept;
	};
}

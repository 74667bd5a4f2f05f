/*
 * Keeps timed points in a fixed ring, where m_first is the oldest slot and m_count the number
 * held. Adding writes behind the newest point, updating ages them all and drops expired ones from
 * the front, and drawing hands the whole trail to the renderer component.
 */
#include "engine/render/Trail.hpp"
#include <cmath>
#include <utility>
#include "engine/core/component/IVelkorTrailRenderer.hpp"
#include "engine/core/component/EngineComponents.hpp"
#include "engine/render/texture/Texture.hpp"

namespace vlk
{
	Trail::Trail()
		: Trail{ 1.0 }
	{}

	Trail::Trail(const double lifeTimeSec, ScaleFunction scaleFunction, AlphaFunction alphaFunction)
		: m_lifeTimeSec{ static_cast<float>(lifeTimeSec) },
		  m_scaleFunction{ std::move(scaleFunction) },
		  m_alphaFunction{ std::move(alphaFunction) }
	{}

	Trail& Trail::add(const Vec2& pos, const ColorF& color, const double size)
	{
		if (!keepsPoints())
		{
			return *this;
		}
		if (m_count == MaxPoints)
		{
			// With m_first at 255 the oldest slot becomes 0, and the new point then lands in slot
			// 255, the one just freed.
			m_first = (m_first + 1) % MaxPoints;
			--m_count;
		}
		m_points[(m_first + m_count) % MaxPoints] =
			TrailPoint{ Float2{ pos }, 0.0f, static_cast<float>(size), color.toFloat4() };
		++m_count;
		return *this;
	}

	Trail& Trail::update(const double deltaTimeSec)
	{
		if (!keepsPoints())
		{
			clear();
			return *this;
		}
		const float delta = static_cast<float>(deltaTimeSec);
		for (std::size_t i = 0; i < m_count; ++i)
		{
			m_points[(m_first + i) % MaxPoints].time += delta;
		}
		// Older points are never younger, so the ones that end are at the front.
		while ((m_count != 0) && (m_lifeTimeSec <= m_points[m_first].time))
		{
			m_first = (m_first + 1) % MaxPoints;
			--m_count;
		}
		return *this;
	}

	void Trail::clear() noexcept
	{
		// The array is left as it is: add overwrites a slot before m_count covers it again.
		m_first = 0;
		m_count = 0;
	}

	double Trail::scale(const double relativeAge) const
	{
		return m_scaleFunction ? m_scaleFunction(relativeAge) : (1.0 - relativeAge);
	}

	double Trail::alpha(const double relativeAge, const Vec2& pos) const
	{
		return m_alphaFunction ? m_alphaFunction(relativeAge, pos) : (1.0 - relativeAge);
	}

	const Trail& Trail::draw() const
	{
		VELKOR_ENGINE(TrailRenderer)->draw(*this);
		return *this;
	}

	const Trail& Trail::draw(const Texture& texture) const
	{
		VELKOR_ENGINE(TrailRenderer)->draw(*this, Optional<Texture>{ texture });
		return *this;
	}

	bool Trail::keepsPoints() const noexcept
	{
		// Infinity, NaN, zero and negative life times all fail here, so such a trail stays empty.
		return std::isfinite(m_lifeTimeSec) && (0.0f < m_lifeTimeSec);
	}
}

#pragma once
#include "engine/geometry2d/Vector4D.hpp"
#include "engine/image/Color.hpp"

namespace vlk
{
	/// Multiplies every 2D colour by a colour for its lifetime and restores the previous multiply.
	class ScopedColorMul2D
	{
	public:
		explicit ScopedColorMul2D(const ColorF& color);

		/// ColorF(rgb, rgb, rgb, alpha).
		ScopedColorMul2D(double rgb, double alpha);

		ScopedColorMul2D(const ScopedColorMul2D&) = delete;
		ScopedColorMul2D& operator=(const ScopedColorMul2D&) = delete;

		~ScopedColorMul2D();

	private:
		Float4 m_oldColor;

		bool m_active = false;
	};

	/// Adds a colour to every 2D colour for its lifetime and restores the previous add.
	class ScopedColorAdd2D
	{
	public:
		explicit ScopedColorAdd2D(const ColorF& color);

		/// ColorF(rgb, rgb, rgb, alpha).
		ScopedColorAdd2D(double rgb, double alpha);

		ScopedColorAdd2D(const ScopedColorAdd2D&) = delete;
		ScopedColorAdd2D& operator=(const ScopedColorAdd2D&) = delete;

		~ScopedColorAdd2D();

	private:
		Float4 m_oldColor;

		bool m_active = false;
	};
}

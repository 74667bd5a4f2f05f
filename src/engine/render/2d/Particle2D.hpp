#pragma once
#include <functional>
#include "engine/geometry2d/Vector2D.hpp"
#include "engine/geometry2d/Vector4D.hpp"

namespace vlk
{
	/// One 2D particle as the textured-particle builder reads it (52 bytes).
	struct Particle2D
	{
		/// Centre of the particle's quad.
		Float2 pos;

		Float2 velocity;

		Float4 startColor;

		float startSize = 0.0f;

		/// Quad rotation in radians.
		float rotation = 0.0f;

		float angularVelocity = 0.0f;

		/// Second and third arguments of the size and colour functions.
		float param0 = 0.0f;

		float param1 = 0.0f;
	};

	static_assert(sizeof(Particle2D) == 52);

	/// (start size, param0, param1) -> full side length of the particle's quad.
	using ParticleSizeFunction = std::function<float(float, float, float)>;

	/// (start colour, param0, param1) -> the particle's colour.
	using ParticleColorFunction = std::function<Float4(const Float4&, float, float)>;
}

#pragma once

namespace vlk
{
	/// A short-lived effect that draws itself (a particle, a flash, a floating text), owned by an effect group.
	/// `update` is called once per group step with the effect's age in seconds; returning false ends it.
	class IEffect
	{
	public:
		virtual ~IEffect() = default;

		[[nodiscard]] virtual bool update(double t) = 0;
	};
}

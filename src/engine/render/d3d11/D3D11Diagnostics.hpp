// velkor: internal
#pragma once
#include <functional>
#include "engine/core/Types.hpp"
#include "engine/text/String.hpp"

namespace vlk::detail
{
	/// The Direct3D 11 back end's own ways for tests to stand in for the platform; compiled in, inert until set.
	/// Set them before the calls they steer.
	struct D3D11TestHooks
	{
		/// Takes the occlusion sleep of a present, in milliseconds, instead of sleeping.
		std::function<void(int32 milliseconds)> sleep;

		/// Answers the refresh rate of the display of that name (0 for one that says nothing) instead of SDL.
		std::function<double(const String& displayName)> displayRate;
	};

	[[nodiscard]] D3D11TestHooks& D3D11Hooks() noexcept;

	/// Puts every hook back to inert.
	void ResetD3D11TestHooks();
}

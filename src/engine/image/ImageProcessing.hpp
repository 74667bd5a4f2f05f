#pragma once
#include "engine/core/Types.hpp"
#include "engine/core/YesNo.hpp"

namespace vlk
{
	/// How filters read past the image edge. Any other stored value acts as Reflect_101.
	enum class BorderType : uint8
	{
		/// aaa|abcd|ddd
		Replicate = 0,

		/// cba|abcd|dcb
		Reflect = 1,

		/// dcb|abcd|cba
		Reflect_101 = 2,
	};

	/// How adaptiveThreshold weighs the block around each pixel.
	enum class AdaptiveThresholdMethod : uint8
	{
		Mean = 0,
		Gaussian = 1,
	};

	/// Which neighbours floodFill spreads to.
	enum class FloodFillConnectivity : uint8
	{
		Value4 = 4,
		Value8 = 8,
	};

	/// The resampling of scale and fit; Auto picks Lanczos for mild changes and Area for strong reductions.
	enum class InterpolationAlgorithm : uint8
	{
		Nearest = 0,
		Linear = 1,
		Cubic = 2,
		Area = 3,
		Lanczos = 4,
		Auto = 5,
	};

	/// Whether a threshold swaps black and white.
	using InvertColor = YesNo<struct InvertColor_tag>;

	/// Whether fit may make an image larger.
	using AllowScaleUp = YesNo<struct AllowScaleUp_tag>;

	/// Whether an outline polygon keeps its holes.
	using AllowHoles = YesNo<struct AllowHoles_tag>;
}

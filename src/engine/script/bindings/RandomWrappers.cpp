// The random draws of the scripts, all from the calling thread's default generator, so a script's draws and the
// engine's share one sequence and Reseed makes both repeat. The rows (api/random.txt) bind the engine's own draws;
// only the stepped real ranges are written here.
#include <angelscript.h>
#include "engine/core/DefaultRNG.hpp"
#include "engine/core/Duration.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/RandomColor.hpp"
#include "engine/core/RandomDistributions.hpp"
#include "engine/geometry2d/Circle.hpp"
#include "engine/geometry2d/Line.hpp"
#include "engine/geometry2d/Quad.hpp"
#include "engine/geometry2d/RandomPoint.hpp"
#include "engine/geometry2d/RandomVector.hpp"
#include "engine/geometry2d/Rect.hpp"
#include "engine/geometry2d/RectF.hpp"
#include "engine/geometry2d/Triangle.hpp"
#include "engine/geometry2d/Vector2D.hpp"
#include "engine/geometry2d/Vector3D.hpp"
#include "engine/geometry2d/Vector4D.hpp"
#include "engine/image/Color.hpp"
#include "engine/script/detail/BindingHelpers.hpp"
#include "engine/script/detail/ValueMembers.hpp"

using namespace AngelScript;

namespace vlk::detail
{
	namespace
	{
		// The real ranges step their bounds, as the composite draws do.
		template <class T>
		[[nodiscard]] T RealClosed(const T a, const T b)
		{
			return SteppedClosed(a, b, GetDefaultRNG());
		}

		template <class T>
		[[nodiscard]] T RealOpen(const T a, const T b)
		{
			return SteppedOpen(a, b, GetDefaultRNG());
		}

		template <class T>
		[[nodiscard]] T RealOpenClosed(const T a, const T b)
		{
			return SteppedOpenClosed(a, b, GetDefaultRNG());
		}
	}
}

#include "random.inc"

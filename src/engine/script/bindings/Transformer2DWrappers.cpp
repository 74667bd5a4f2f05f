// ScopedViewport2D and the 2D camera for scripts. The viewport guard itself lives in the script's memory, so the
// viewport it saved is set again when the script variable ends. Scripts hold Camera2DParameters as a plain record of
// nine numbers: the engine record's eight numbers and the control set it was made for, since the engine record's
// control callbacks cannot live in script memory. A camera made from the record gets the callbacks of that set back
// through the engine's Make.
#include <angelscript.h>
#include <cmath>
#include <cstddef>
#include <new>
#include "engine/render/2d/Camera2D.hpp"
#include "engine/render/2d/ScopedViewport2D.hpp"
#include "engine/script/ScriptOptional.hpp"
#include "engine/script/detail/BindingHelpers.hpp"
#include "engine/script/detail/ScriptCamera2DParameters.hpp"
#include "engine/script/detail/ValueMembers.hpp"

using namespace AngelScript;

namespace vlk::detail
{
	namespace
	{
		void FromOptional(const OptionalValueBox& viewport, ScopedViewport2D* self)
		{
			new (self) ScopedViewport2D(FromScriptOptional<Rect>(viewport));
		}

		void FromNone(ScriptNoneArgument, ScopedViewport2D* self) { new (self) ScopedViewport2D(none); }

		void FromPositionAndSize(const Point& pos, const Point& size, ScopedViewport2D* self)
		{
			new (self) ScopedViewport2D(Rect{ pos, size });
		}

		[[nodiscard]] ScriptCamera2DParameters MakeScriptParameters(const int32 controls)
		{
			const Camera2DParameters made = Camera2DParameters::Make(static_cast<CameraControl>(controls & 0xFF));
			return ScriptCamera2DParameters{ made.minScale, made.maxScale, made.scaleSmoothTime,
				made.positionSmoothTime, made.wheelScaleFactor, made.grabSpeedFactor, made.controlScaleFactor,
				made.controlSpeedFactor, static_cast<double>(controls) };
		}

		[[nodiscard]] ScriptCamera2DParameters DefaultParameters() { return MakeScriptParameters(15); }

		[[nodiscard]] ScriptCamera2DParameters MouseOnlyParameters() { return MakeScriptParameters(12); }

		[[nodiscard]] ScriptCamera2DParameters KeyboardOnlyParameters() { return MakeScriptParameters(3); }

		[[nodiscard]] ScriptCamera2DParameters NoControlParameters() { return MakeScriptParameters(0); }

		/// The control set of a record, truncated; a number no script value can be (the record is only written by
		/// Make and by byte copies) still gives a defined set.
		[[nodiscard]] CameraControl ControlsOf(const ScriptCamera2DParameters& p) noexcept
		{
			const double t = std::trunc(p.controls);
			if (!(t >= -2147483648.0 && t <= 2147483647.0))
			{
				return CameraControl::None_;
			}
			return static_cast<CameraControl>(static_cast<int32>(t) & 0xFF);
		}

		/// The engine record with the callbacks of the record's control set and the record's eight numbers.
		[[nodiscard]] Camera2DParameters EngineParameters(const ScriptCamera2DParameters& p)
		{
			Camera2DParameters e = Camera2DParameters::Make(ControlsOf(p));
			e.minScale = p.minScale;
			e.maxScale = p.maxScale;
			e.scaleSmoothTime = p.scaleSmoothTime;
			e.positionSmoothTime = p.positionSmoothTime;
			e.wheelScaleFactor = p.wheelScaleFactor;
			e.grabSpeedFactor = p.grabSpeedFactor;
			e.controlScaleFactor = p.controlScaleFactor;
			e.controlSpeedFactor = p.controlSpeedFactor;
			return e;
		}

		void ConstructFromControl(const Vec2 center, const double scale, const int32 controls, Camera2D* self)
		{
			new (self) Camera2D(center, scale, static_cast<CameraControl>(controls & 0xFF));
		}

		void ConstructFromParameters(const Vec2 center, const double scale, const ScriptCamera2DParameters& p,
			Camera2D* self)
		{
			new (self) Camera2D(center, scale, EngineParameters(p));
		}

		void SetCenter(const Vec2 center, Camera2D* self) noexcept { self->setCenter(center); }

		void SetTargetCenter(const Vec2 center, Camera2D* self) noexcept { self->setTargetCenter(center); }

		void JumpTo(const Vec2 center, const double scale, Camera2D* self) noexcept { self->jumpTo(center, scale); }

		[[nodiscard]] RectF GetRegion(const Point size, const Camera2D* self) noexcept { return self->getRegion(size); }

		[[nodiscard]] Mat3x2 GetMat3x2(const Point size, const Camera2D* self) noexcept { return self->getMat3x2(size); }

		void Update(const double deltaTime, const Vec2 sceneSize, Camera2D* self) { self->update(deltaTime, sceneSize); }
	}
}

#include "transformer2d.inc"

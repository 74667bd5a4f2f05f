// Transformer2D for scripts: a scoped reference type, so the script engine frees the object when its variable ends.
// The object is a small holder of the engine guard in shared ownership; dropping the holder destroys the guard,
// which puts the saved transforms back.
#include <angelscript.h>
#include <memory>
#include "engine/render/2d/Camera2D.hpp"
#include "engine/render/2d/Transformer2D.hpp"
#include "engine/script/bindings/Transformer2DBindings.hpp"
#include "engine/script/detail/GenericThunk.hpp"

using namespace AngelScript;

namespace vlk::detail
{
	/// The script object of Transformer2D: the engine guard, or nothing (the default factory). The guard is
	/// destroyed, and the transforms it saved restored, when the last holder of it goes.
	struct ScriptTransformer2D
	{
		std::shared_ptr<Transformer2D> transformer;
	};

	namespace
	{
		using Target = Transformer2D::Target;

		/// The target as the engine's enum; a number outside it (a cast in the script) pushes onto the local one.
		[[nodiscard]] Target TargetOf(const int32 target) noexcept
		{
			return ((0 <= target) && (target <= 3)) ? static_cast<Target>(target) : Target::PushLocal;
		}

		[[nodiscard]] ScriptTransformer2D* Hold(std::shared_ptr<Transformer2D> transformer)
		{
			return new ScriptTransformer2D{ std::move(transformer) };
		}

		ScriptTransformer2D* MakeNothing() { return new ScriptTransformer2D{}; }

		// The two-argument form turns the cursor transform on, unlike the engine's (and unlike the form below).
		ScriptTransformer2D* MakeWithTarget(const Mat3x2& transform, const int32 target)
		{
			return Hold(std::make_shared<Transformer2D>(transform, TransformCursor::Yes, TargetOf(target)));
		}

		ScriptTransformer2D* MakeExplicit(const Mat3x2& transform, const bool transformCursor, const int32 target)
		{
			return Hold(
				std::make_shared<Transformer2D>(transform, TransformCursor{ transformCursor }, TargetOf(target)));
		}

		ScriptTransformer2D* MakeWithCursorMatrix(const Mat3x2& transform, const Mat3x2& cursorTransform,
			const int32 target)
		{
			return Hold(std::make_shared<Transformer2D>(transform, cursorTransform, TargetOf(target)));
		}

		void Release(ScriptTransformer2D* self) noexcept { delete self; }

		/// Shares the other's guard; this object's own ends (and restores what it saved) unless another still
		/// shares it. So `Transformer2D t = camera.createTransformer();`, which the library compiles as a holder of
		/// nothing assigned from the returned one, keeps the camera's transform until t ends.
		ScriptTransformer2D& Assign(const ScriptTransformer2D& other, ScriptTransformer2D* self) noexcept
		{
			self->transformer = other.transformer;
			return *self;
		}

		ScriptTransformer2D* CreateTransformer(const Camera2D* camera)
		{
			return Hold(std::make_shared<Transformer2D>(camera->createTransformer()));
		}
	}

	void RegisterTransformer2D(asIScriptEngine* engine)
	{
		engine->SetDefaultNamespace("Transformer2D");
		engine->RegisterEnum("Target");
		engine->RegisterEnumValue("Target", "PushLocal", 0);
		engine->RegisterEnumValue("Target", "PushCamera", 1);
		engine->RegisterEnumValue("Target", "SetLocal", 2);
		engine->RegisterEnumValue("Target", "SetCamera", 3);
		engine->SetDefaultNamespace("");

		// Generic thunks: a scope is a factory and a release call, made in loops.
		const char* t = "Transformer2D";
		RegisterGenericFactory<MakeNothing>(engine, t, "Transformer2D@ f()");
		RegisterGenericFactory<MakeWithTarget>(engine, t, "Transformer2D@ f(const Mat3x2& in, Transformer2D::Target)");
		RegisterGenericFactory<MakeExplicit>(engine, t,
			"Transformer2D@ f(const Mat3x2& in, bool transformCursor = TransformCursor::No, "
			"Transformer2D::Target target = Transformer2D::Target::PushLocal) explicit");
		RegisterGenericFactory<MakeWithCursorMatrix>(engine, t,
			"Transformer2D@ f(const Mat3x2& in, const Mat3x2& in, "
			"Transformer2D::Target target = Transformer2D::Target::PushLocal)");
		RegisterGenericObjectBehaviour<Release>(engine, t, asBEHAVE_RELEASE, "void f()");
		RegisterGenericWrapper<Assign>(engine, t, "Transformer2D& opAssign(const Transformer2D& in)");

		RegisterGenericWrapper<CreateTransformer>(engine, "Camera2D", "Transformer2D@ createTransformer() const");
	}
}

// The 2D camera for scripts. Scripts hold Camera2DParameters as a plain record of nine numbers: the engine record's
// eight numbers and the control set it was made for, since the engine record's control callbacks cannot live in
// script memory. A camera made from the record gets the callbacks of that set back through the engine's Make.
#include <angelscript.h>
#include <cmath>
#include <cstddef>
#include "engine/render/2d/Camera2D.hpp"
#include "engine/script/bindings/GraphicsBindings.hpp"
#include "engine/script/detail/BindingHelpers.hpp"
#include "engine/script/detail/ScriptCamera2DParameters.hpp"

using namespace AngelScript;

namespace vlk::detail
{
	namespace
	{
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

	void RegisterCamera2DParameters(asIScriptEngine* engine)
	{
		const char* t = "Camera2DParameters";
		using P = ScriptCamera2DParameters;
		engine->RegisterObjectProperty(t, "double minScale", offsetof(P, minScale));
		engine->RegisterObjectProperty(t, "double maxScale", offsetof(P, maxScale));
		engine->RegisterObjectProperty(t, "double scaleSmoothTime", offsetof(P, scaleSmoothTime));
		engine->RegisterObjectProperty(t, "double positionSmoothTime", offsetof(P, positionSmoothTime));
		engine->RegisterObjectProperty(t, "double wheelScaleFactor", offsetof(P, wheelScaleFactor));
		engine->RegisterObjectProperty(t, "double grabSpeedFactor", offsetof(P, grabSpeedFactor));
		engine->RegisterObjectProperty(t, "double controlScaleFactor", offsetof(P, controlScaleFactor));
		engine->RegisterObjectProperty(t, "double controlSpeedFactor", offsetof(P, controlSpeedFactor));
		engine->RegisterObjectBehaviour(t, asBEHAVE_CONSTRUCT, "void f()", asFUNCTION(DefaultConstruct<P>),
			asCALL_CDECL_OBJLAST);

		engine->SetDefaultNamespace("Camera2DParameters");
		engine->RegisterGlobalFunction("Camera2DParameters Make(CameraControl)", asFUNCTION(MakeScriptParameters),
			asCALL_CDECL);
		engine->RegisterGlobalFunction("Camera2DParameters Default()", asFUNCTION(DefaultParameters), asCALL_CDECL);
		engine->RegisterGlobalFunction("Camera2DParameters MouseOnly()", asFUNCTION(MouseOnlyParameters), asCALL_CDECL);
		engine->RegisterGlobalFunction("Camera2DParameters KeyboardOnly()", asFUNCTION(KeyboardOnlyParameters),
			asCALL_CDECL);
		engine->RegisterGlobalFunction("Camera2DParameters NoControl()", asFUNCTION(NoControlParameters), asCALL_CDECL);
		engine->SetDefaultNamespace("");
	}

	void RegisterCameraControl(asIScriptEngine* engine)
	{
		const char* t = "CameraControl";
		engine->RegisterEnumValue(t, "None_", 0);
		engine->RegisterEnumValue(t, "WASDKeys", 1);
		engine->RegisterEnumValue(t, "UpDownKeys", 2);
		engine->RegisterEnumValue(t, "RightClick", 4);
		engine->RegisterEnumValue(t, "Wheel", 8);
		engine->RegisterEnumValue(t, "Keyboard", 3);
		engine->RegisterEnumValue(t, "Mouse", 12);
		engine->RegisterEnumValue(t, "Default", 15);
	}

	void RegisterCamera2D(asIScriptEngine* engine)
	{
		const char* t = "Camera2D";
		engine->RegisterObjectBehaviour(t, asBEHAVE_CONSTRUCT, "void f()", asFUNCTION(DefaultConstruct<Camera2D>),
			asCALL_CDECL_OBJLAST);
		engine->RegisterObjectBehaviour(t, asBEHAVE_CONSTRUCT, "void f(const Camera2D& in) explicit",
			asFUNCTION(CopyConstruct<Camera2D>), asCALL_CDECL_OBJLAST);
		engine->RegisterObjectBehaviour(t, asBEHAVE_CONSTRUCT,
			"void f(Vec2 center, double scale = 1.0, CameraControl cameraControl = CameraControl::Default) explicit",
			asFUNCTION(ConstructFromControl), asCALL_CDECL_OBJLAST);
		engine->RegisterObjectBehaviour(t, asBEHAVE_CONSTRUCT,
			"void f(Vec2 center, double scale, const Camera2DParameters& in)", asFUNCTION(ConstructFromParameters),
			asCALL_CDECL_OBJLAST);
		engine->RegisterObjectBehaviour(t, asBEHAVE_DESTRUCT, "void f()", asFUNCTION(Destruct<Camera2D>),
			asCALL_CDECL_OBJLAST);

		engine->RegisterObjectMethod(t, "void setCenter(Vec2)", asFUNCTION(SetCenter), asCALL_CDECL_OBJLAST);
		engine->RegisterObjectMethod(t, "const Vec2& getCenter() const", asMETHOD(Camera2D, getCenter), asCALL_THISCALL);
		engine->RegisterObjectMethod(t, "void setScale(double)", asMETHOD(Camera2D, setScale), asCALL_THISCALL);
		engine->RegisterObjectMethod(t, "double getScale() const", asMETHOD(Camera2D, getScale), asCALL_THISCALL);
		engine->RegisterObjectMethod(t,
			"RectF getRegion(Point renderTargetSize = Graphics2D::GetRenderTargetSize()) const", asFUNCTION(GetRegion),
			asCALL_CDECL_OBJLAST);
		engine->RegisterObjectMethod(t,
			"Mat3x2 getMat3x2(Point renderTargetSize = Graphics2D::GetRenderTargetSize()) const", asFUNCTION(GetMat3x2),
			asCALL_CDECL_OBJLAST);
		engine->RegisterObjectMethod(t, "void setTargetCenter(Vec2)", asFUNCTION(SetTargetCenter), asCALL_CDECL_OBJLAST);
		engine->RegisterObjectMethod(t, "const Vec2& getTargetCenter() const", asMETHOD(Camera2D, getTargetCenter),
			asCALL_THISCALL);
		engine->RegisterObjectMethod(t, "void setTargetScale(double)", asMETHOD(Camera2D, setTargetScale),
			asCALL_THISCALL);
		engine->RegisterObjectMethod(t, "double getTargetScale() const", asMETHOD(Camera2D, getTargetScale),
			asCALL_THISCALL);
		engine->RegisterObjectMethod(t, "void jumpTo(Vec2 center, double scale)", asFUNCTION(JumpTo),
			asCALL_CDECL_OBJLAST);
		engine->RegisterObjectMethod(t,
			"void update(double deltaTime = Scene::DeltaTime(), Vec2 sceneSize = Graphics2D::GetRenderTargetSize())",
			asFUNCTION(Update), asCALL_CDECL_OBJLAST);
		engine->RegisterObjectMethod(t, "void draw(const ColorF& in color = Palette::White) const",
			asMETHOD(Camera2D, draw), asCALL_THISCALL);
	}
}

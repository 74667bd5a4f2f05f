// Mat3x2 for scripts: the engine's affine matrix with its own members and static constructors bound directly;
// the constructors and == are wrappers taking the object last.
#include <angelscript.h>
#include <cstddef>
#include "engine/geometry2d/Mat3x2.hpp"
#include "engine/geometry2d/Vector2D.hpp"
#include "engine/script/bindings/TransformBindings.hpp"
#include "engine/script/detail/BindingHelpers.hpp"

using namespace AngelScript;

namespace vlk::detail
{
	void RegisterMat3x2(asIScriptEngine* engine)
	{
		const char* type = "Mat3x2";
		engine->RegisterObjectProperty(type, "float _11", static_cast<int>(offsetof(Mat3x2, _11)));
		engine->RegisterObjectProperty(type, "float _12", static_cast<int>(offsetof(Mat3x2, _12)));
		engine->RegisterObjectProperty(type, "float _21", static_cast<int>(offsetof(Mat3x2, _21)));
		engine->RegisterObjectProperty(type, "float _22", static_cast<int>(offsetof(Mat3x2, _22)));
		engine->RegisterObjectProperty(type, "float _31", static_cast<int>(offsetof(Mat3x2, _31)));
		engine->RegisterObjectProperty(type, "float _32", static_cast<int>(offsetof(Mat3x2, _32)));

		engine->RegisterObjectBehaviour(type, asBEHAVE_CONSTRUCT, "void f(const Mat3x2 &in)",
			asFUNCTION(CopyConstruct<Mat3x2>), asCALL_CDECL_OBJLAST);
		engine->RegisterObjectBehaviour(type, asBEHAVE_CONSTRUCT, "void f(float, float, float, float, float, float)",
			asFUNCTION((ValueConstruct<Mat3x2, float, float, float, float, float, float>)), asCALL_CDECL_OBJLAST);

		const auto method = [engine, type](const char* declaration, const asSFuncPtr& f) {
			engine->RegisterObjectMethod(type, declaration, f, asCALL_THISCALL);
		};
		using M = Mat3x2;
		engine->RegisterObjectMethod(type, "bool opEquals(const Mat3x2& in) const",
			asFUNCTION((MemberwiseEquals<M, &M::_11, &M::_12, &M::_21, &M::_22, &M::_31, &M::_32>)),
			asCALL_CDECL_OBJLAST);
		method("Mat3x2 translated(Float2) const", asMETHODPR(M, translated, (Float2) const noexcept, M));
		method("Mat3x2 translated(double, double) const", asMETHODPR(M, translated, (double, double) const noexcept, M));
		method("Mat3x2 scaled(double, Float2 center = Float2(0, 0)) const",
			asMETHODPR(M, scaled, (double, Float2) const noexcept, M));
		method("Mat3x2 scaled(Float2, Float2 center = Float2(0, 0)) const",
			asMETHODPR(M, scaled, (Float2, Float2) const noexcept, M));
		method("Mat3x2 scaled(double, double, Float2 center = Float2(0, 0)) const",
			asMETHODPR(M, scaled, (double, double, Float2) const noexcept, M));
		method("Mat3x2 rotated(double, Float2 center = Float2(0, 0)) const", asMETHOD(M, rotated));
		method("Mat3x2 shearedX(double) const", asMETHOD(M, shearedX));
		method("Mat3x2 shearedY(double) const", asMETHOD(M, shearedY));
		method("float determinant() const", asMETHOD(M, determinant));
		method("Mat3x2 inverse() const", asMETHOD(M, inverse));
		method("void setProduct(const Mat3x2& in, const Mat3x2& in)", asMETHOD(M, setProduct));
		method("Mat3x2 opMul(const Mat3x2& in) const", asMETHOD(M, operator*));
		method("Float2 transformPoint(Point) const", asMETHODPR(M, transformPoint, (Point) const noexcept, Float2));
		method("Float2 transformPoint(Float2) const", asMETHODPR(M, transformPoint, (Float2) const noexcept, Float2));
		method("Vec2 transformPoint(Vec2) const", asMETHODPR(M, transformPoint, (Vec2) const noexcept, Vec2));
		method("size_t hash() const", asMETHOD(M, hash));

		engine->SetDefaultNamespace("Mat3x2");
		const auto function = [engine](const char* declaration, const asSFuncPtr& f) {
			engine->RegisterGlobalFunction(declaration, f, asCALL_CDECL);
		};
		function("Mat3x2 Identity()", asFUNCTION(M::Identity));
		function("Mat3x2 Translate(Float2)", asFUNCTIONPR(M::Translate, (Float2), M));
		function("Mat3x2 Translate(double, double)", asFUNCTIONPR(M::Translate, (double, double), M));
		function("Mat3x2 Scale(Float2, Float2 center = Float2(0, 0))", asFUNCTIONPR(M::Scale, (Float2, Float2), M));
		function("Mat3x2 Scale(double, Float2 center = Float2(0, 0))", asFUNCTIONPR(M::Scale, (double, Float2), M));
		function("Mat3x2 Scale(double, double, Float2 center = Float2(0, 0))",
			asFUNCTIONPR(M::Scale, (double, double, Float2), M));
		function("Mat3x2 Rotate(double, Float2 center = Float2(0, 0))", asFUNCTION(M::Rotate));
		function("Mat3x2 ShearX(double)", asFUNCTION(M::ShearX));
		function("Mat3x2 ShearY(double)", asFUNCTION(M::ShearY));
		function("Mat3x2 Screen(double, double)", asFUNCTIONPR(M::Screen, (double, double), M));
		function("Mat3x2 Screen(Float2)", asFUNCTIONPR(M::Screen, (Float2), M));
		engine->SetDefaultNamespace("");
	}
}

// Vec3, Float3, Vec4 and Float4 for scripts: the engine's vector types with their own members bound directly.
// The rows are generated from api/vectors3d4d.txt. Methods that take a Vec3 or a Vec4 by value go through the
// generic convention: the library's native x86-64 calls pass a plain value above 16 bytes wrongly, without a word.
#include <angelscript.h>
#include <cstddef>
#include <string_view>
#include "engine/geometry2d/Vector2D.hpp"
#include "engine/geometry2d/Vector3D.hpp"
#include "engine/geometry2d/Vector4D.hpp"
#include "engine/script/bindings/Vector3D4DBindings.hpp"
#include "engine/script/detail/BindingHelpers.hpp"
#include "engine/script/detail/GenericCall.hpp"
#include "engine/script/detail/ValueMembers.hpp"

using namespace AngelScript;

namespace vlk::detail
{
	// The rows register the components at their fields' offsets; scripts have always read them packed.
	static_assert((offsetof(Vec3, z) == 2 * sizeof(double)) && (offsetof(Float3, z) == 2 * sizeof(float)));
	static_assert((offsetof(Vec4, w) == 3 * sizeof(double)) && (offsetof(Float4, w) == 3 * sizeof(float)));

	namespace
	{
		constexpr VectorDeclaration GenericDeclarations[] = {
			{ "Vec3", "Vec3 opAdd(Vec3) const" },
			{ "Vec3", "Vec3 opSub(Vec3) const" },
			{ "Vec3", "Vec3 opMul(Vec3) const" },
			{ "Vec3", "Vec3 opDiv(Vec3) const" },
			{ "Vec3", "Vec3& opAddAssign(Vec3)" },
			{ "Vec3", "Vec3& opSubAssign(Vec3)" },
			{ "Vec3", "Vec3& opMulAssign(Vec3)" },
			{ "Vec3", "Vec3& opDivAssign(Vec3)" },
			{ "Vec3", "bool epsilonEquals(Vec3, double) const" },
			{ "Vec3", "bool hasSameDirection(Vec3) const" },
			{ "Vec3", "bool hasOppositeDirection(Vec3) const" },
			{ "Vec3", "Vec3& set(Vec3)" },
			{ "Vec3", "Vec3 movedBy(Vec3) const" },
			{ "Vec3", "Vec3& moveBy(Vec3)" },
			{ "Vec3", "double dot(Vec3) const" },
			{ "Vec3", "Vec3 cross(Vec3) const" },
			{ "Vec3", "double angleTo(Vec3) const" },
			{ "Vec3", "Vec3 projectOnVector(Vec3) const" },
			{ "Vec3", "Vec3 projectOnPlane(Vec3) const" },
			{ "Vec3", "double manhattanDistanceFrom(Vec3) const" },
			{ "Vec3", "double distanceFrom(Vec3) const" },
			{ "Vec3", "double distanceFromSq(Vec3) const" },
			{ "Vec3", "Vec3 getMidpoint(Vec3) const" },
			{ "Vec3", "Vec3 lerp(Vec3, double) const" },
			{ "Vec4", "Vec4 opAdd(Vec4) const" },
			{ "Vec4", "Vec4 opSub(Vec4) const" },
			{ "Vec4", "Vec4 opMul(Vec4) const" },
			{ "Vec4", "Vec4 opDiv(Vec4) const" },
			{ "Vec4", "Vec4& opAddAssign(Vec4)" },
			{ "Vec4", "Vec4& opSubAssign(Vec4)" },
			{ "Vec4", "Vec4& opMulAssign(Vec4)" },
			{ "Vec4", "Vec4& opDivAssign(Vec4)" },
			{ "Vec4", "bool epsilonEquals(Vec4, double) const" },
			{ "Vec4", "bool hasSameDirection(Vec4) const" },
			{ "Vec4", "bool hasOppositeDirection(Vec4) const" },
			{ "Vec4", "Vec4& set(Vec4)" },
			{ "Vec4", "Vec4 movedBy(Vec4) const" },
			{ "Vec4", "Vec4& moveBy(Vec4)" },
			{ "Vec4", "double dot(Vec4) const" },
			{ "Vec4", "double manhattanDistanceFrom(Vec4) const" },
			{ "Vec4", "double distanceFrom(Vec4) const" },
			{ "Vec4", "double distanceFromSq(Vec4) const" },
			{ "Vec4", "Vec4 getMidpoint(Vec4) const" },
			{ "Vec4", "Vec4 lerp(Vec4, double) const" },
		};

		// What a function's user data holds under this key: the calling convention it was registered with.
		constexpr asPWORD ConventionKey = 0x56656333;

		constexpr int Conventions[] = { asCALL_CDECL, asCALL_STDCALL, asCALL_THISCALL_ASGLOBAL, asCALL_THISCALL,
			asCALL_CDECL_OBJLAST, asCALL_CDECL_OBJFIRST, asCALL_GENERIC, asCALL_THISCALL_OBJLAST,
			asCALL_THISCALL_OBJFIRST };

		template <class Type>
		Type ScalarTimesVector(const decltype(Type::x) s, const Type* self)
		{
			return (s * *self);
		}

		template <class Type>
		bool VectorEquals(const Type& other, const Type* self)
		{
			return (*self == other);
		}

		/// The registration calls of the four vector types, each recording on the function the calling convention
		/// it passed, for VectorCallConvention.
		struct RecordingMembers : ValueMembers
		{
			void constructor(const char* declaration, const asSFuncPtr& f) const
			{
				record(engine->RegisterObjectBehaviour(type, asBEHAVE_CONSTRUCT, declaration, f, asCALL_CDECL_OBJLAST),
					asCALL_CDECL_OBJLAST);
			}

			void listConstructor(const char* declaration, const asSFuncPtr& f) const
			{
				record(engine->RegisterObjectBehaviour(
						   type, asBEHAVE_LIST_CONSTRUCT, declaration, f, asCALL_CDECL_OBJLAST),
					asCALL_CDECL_OBJLAST);
			}

			void method(const char* declaration, const asSFuncPtr& f) const
			{
				record(engine->RegisterObjectMethod(type, declaration, f, asCALL_THISCALL), asCALL_THISCALL);
			}

			void wrapper(const char* declaration, const asSFuncPtr& f) const
			{
				record(engine->RegisterObjectMethod(type, declaration, f, asCALL_CDECL_OBJLAST), asCALL_CDECL_OBJLAST);
			}

			/// A member taking a value above 16 bytes: through the generic convention.
			void thunk(const char* declaration, const asSFuncPtr& f) const
			{
				record(engine->RegisterObjectMethod(type, declaration, f, asCALL_GENERIC), asCALL_GENERIC);
			}

			void record(const int id, const asDWORD convention) const
			{
				if (asIScriptFunction* function = (id >= 0) ? engine->GetFunctionById(id) : nullptr)
				{
					function->SetUserData(const_cast<int*>(&Conventions[convention]), ConventionKey);
				}
			}
		};

		/// The functions of a vector's namespace, which the rows register as plain functions (CDECL).
		void RecordNamespaceFunctions(asIScriptEngine* engine, const char* name)
		{
			for (asUINT i = 0; i < engine->GetGlobalFunctionCount(); ++i)
			{
				asIScriptFunction* function = engine->GetGlobalFunctionByIndex(i);
				if ((std::string_view{ function->GetNamespace() } == name) && !function->GetUserData(ConventionKey))
				{
					function->SetUserData(const_cast<int*>(&Conventions[asCALL_CDECL]), ConventionKey);
				}
			}
		}

		void RecordVec3Functions(asIScriptEngine* engine) { RecordNamespaceFunctions(engine, "Vec3"); }

		void RecordFloat3Functions(asIScriptEngine* engine) { RecordNamespaceFunctions(engine, "Float3"); }

		void RecordVec4Functions(asIScriptEngine* engine) { RecordNamespaceFunctions(engine, "Vec4"); }

		void RecordFloat4Functions(asIScriptEngine* engine) { RecordNamespaceFunctions(engine, "Float4"); }
	}

	std::span<const VectorDeclaration> GenericVectorDeclarations() noexcept
	{
		return GenericDeclarations;
	}

	int VectorCallConvention(const asIScriptFunction* function) noexcept
	{
		const auto* convention = function ? static_cast<const int*>(function->GetUserData(ConventionKey)) : nullptr;
		return convention ? *convention : -1;
	}
}

#include "vectors3d4d.inc"

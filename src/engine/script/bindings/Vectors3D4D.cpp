// Vec3, Float3, Vec4 and Float4 for scripts: the engine's vector types with their own members bound directly.
// The twins share one list of declarations, written once with "$" names that each twin fills in. Methods that take
// a Vec3 or a Vec4 by value go through the generic convention: the library's native x86-64 calls pass a plain value
// above 16 bytes wrongly, without a word.
#include <angelscript.h>
#include <string>
#include <string_view>
#include <type_traits>
#include "engine/geometry2d/Vector2D.hpp"
#include "engine/geometry2d/Vector3D.hpp"
#include "engine/geometry2d/Vector4D.hpp"
#include "engine/script/bindings/Vector3D4DBindings.hpp"
#include "engine/script/detail/BindingHelpers.hpp"
#include "engine/script/detail/GenericCall.hpp"

using namespace AngelScript;

namespace vlk::detail
{
	namespace
	{
		// These rows are written out in final form and nothing in the registration reads them, so
		// they must be kept in step by hand with the `byValue` calls below. For Vec3 these are 11
		// in RegisterArithmetic, 11 in RegisterThreeComponents and 2 in RegisterScaling, 24 rows;
		// Vec4 has 11, 7 and 2, so 20. Float3 and Float4 have no rows because they stay native.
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

		// Each entry equals its own index in asECallConvTypes, so Conventions[convention] is an
		// address with static lifetime that holds the convention. User data is a pointer, and
		// storing the number itself would make asCALL_CDECL, which is 0, look like no entry at
		// all. Reordering the list breaks the lookup.
		constexpr int Conventions[] = { asCALL_CDECL, asCALL_STDCALL, asCALL_THISCALL_ASGLOBAL, asCALL_THISCALL,
			asCALL_CDECL_OBJLAST, asCALL_CDECL_OBJFIRST, asCALL_GENERIC, asCALL_THISCALL_OBJLAST,
			asCALL_THISCALL_OBJFIRST };

		/// The names that fill a declaration pattern: $V the type, $T its twin, $2 $3 $4 the vectors of that
		/// precision, $s the scalar.
		template <class Type>
		struct VectorNames
		{
			using Scalar = decltype(Type::x);
			// The precision follows from the type of the member x, so the traits need nothing but
			// the vector type itself.
			static constexpr bool Double = std::is_same_v<Scalar, double>;
			// The width is told by size: a Vec4 has 32 = 4 * 8 bytes and counts as four, a Vec3
			// with 24 does not. This relies on vectors without padding; a Float3 padded to 16
			// bytes would be taken for a four-component type.
			static constexpr bool Four = (sizeof(Type) == 4 * sizeof(Scalar));
			using Twin = std::conditional_t<Four, std::conditional_t<Double, Float4, Vec4>,
				std::conditional_t<Double, Float3, Vec3>>;
			// The order must match the key string "VT234s" in Registrar::text, which uses a key's
			// position as the index here. For Float3 the list reads Float3, Vec3, Float2, Float3,
			// Float4, float.
			static constexpr const char* Names[] = { Four ? (Double ? "Vec4" : "Float4") : (Double ? "Vec3" : "Float3"),
				Four ? (Double ? "Float4" : "Vec4") : (Double ? "Float3" : "Vec3"), Double ? "Vec2" : "Float2",
				Double ? "Vec3" : "Float3", Double ? "Vec4" : "Float4", Double ? "double" : "float" };
		};

		// Serves a scalar on the left, with the object as last parameter to suit `wrapper`. It
		// takes the vector by pointer, so the size limit on by-value arguments does not concern
		// it.
		template <class Type>
		Type ScalarTimesVector(const typename VectorNames<Type>::Scalar s, const Type* self)
		{
			return (s * *self);
		}

		// Takes the other vector by reference, matching "const $V& in", so it can stay a native
		// call even for Vec3 and Vec4. The result is whatever the type's own == says.
		template <class Type>
		bool VectorEquals(const Type& other, const Type* self)
		{
			return (*self == other);
		}

		/// The registration calls of one vector type, each recording its calling convention on the function.
		template <class Type>
		class Registrar
		{
		public:
			// Keeps the plain engine pointer and takes no reference on it, so the engine must
			// outlive the registrar. Here a registrar lives no longer than one registration
			// function.
			explicit Registrar(asIScriptEngine* engine)
				: m_engine{ engine }
			{}

			/// The pattern with its "$" names filled in.
			[[nodiscard]] std::string text(const std::string_view pattern) const
			{
				static constexpr std::string_view Keys = "VT234s";
				std::string result;
				for (std::size_t i = 0; i < pattern.size(); ++i)
				{
					// A "$" counts as a key only if one of the known letters follows. A "$" at the
					// end of the pattern or before another character is copied as it stands, and
					// the length test keeps the look-ahead inside the view.
					const std::size_t key = (pattern[i] == '$' && i + 1 < pattern.size()) ? Keys.find(pattern[i + 1])
																						  : std::string_view::npos;
					if (key == std::string_view::npos)
					{
						result.push_back(pattern[i]);
						continue;
					}
					// Inserted names go straight to the result and are not scanned again. "$V
					// lerp($V, $s) const" gives "Vec3 lerp(Vec3, double) const" for Vec3, exactly
					// the text of its row in GenericDeclarations, and "Float3 lerp(Float3, float)
					// const" for Float3.
					result += VectorNames<Type>::Names[key];
					// Skips the key letter; the loop's own step has only passed the "$".
					++i;
				}
				return result;
			}

			[[nodiscard]] const char* type() const { return VectorNames<Type>::Names[0]; }

			void properties(const char* const* names, const int count) const
			{
				for (int i = 0; i < count; ++i)
				{
					// The offset is computed from the position in `names`, so the names must come
					// in memory order and the scalars must lie side by side. The z of a Vec3 is at
					// 2 * 8 = 16, the w of a Float4 at 3 * 4 = 12.
					const std::string declaration = text("$s ") + names[i];
					m_engine->RegisterObjectProperty(
						type(), declaration.c_str(), i * static_cast<int>(sizeof(typename VectorNames<Type>::Scalar)));
				}
			}

			void constructor(const std::string_view pattern, const asSFuncPtr& f) const
			{
				// The string made by text() is a temporary, but it lives until the end of the full
				// expression and so through the registration call. The call returns the new
				// function's id or a negative error code, and `record` handles both.
				record(m_engine->RegisterObjectBehaviour(type(), asBEHAVE_CONSTRUCT, text(pattern).c_str(), f,
						   asCALL_CDECL_OBJLAST),
					asCALL_CDECL_OBJLAST);
			}

			// As with the 2D types, the number of scalars in the braces must equal the count given
			// to FixedListConstruct, since that function reads the engine's buffer without being
			// told its length here.
			void listConstructor(const std::string_view pattern, const asSFuncPtr& f) const
			{
				record(m_engine->RegisterObjectBehaviour(type(), asBEHAVE_LIST_CONSTRUCT, text(pattern).c_str(), f,
						   asCALL_CDECL_OBJLAST),
					asCALL_CDECL_OBJLAST);
			}

			void method(const std::string_view pattern, const asSFuncPtr& f) const { registerMethod(pattern, f, asCALL_THISCALL); }

			/// A free function that takes the object last.
			void wrapper(const std::string_view pattern, const asSFuncPtr& f) const
			{
				registerMethod(pattern, f, asCALL_CDECL_OBJLAST);
			}

			/// A method that takes the type itself by value: generic where it exceeds 16 bytes, native otherwise.
			void byValue(const std::string_view pattern, const asSFuncPtr& native, const asSFuncPtr& generic) const
			{
				// The limit is strict: Float4 with exactly 16 bytes stays native, while Vec3 with
				// 24 and Vec4 with 32 go generic. The choice is made at compile time for the whole
				// type, so a pattern that takes its own type by value must come through here and
				// not through `method`. That matters most for Vec3 and Vec4, where the mistake
				// would show only as wrong values.
				if constexpr (sizeof(Type) > 16)
				{
					registerMethod(pattern, generic, asCALL_GENERIC);
				}
				else
				{
					registerMethod(pattern, native, asCALL_THISCALL);
				}
			}

			/// A function of the type's namespace.
			void function(const std::string_view pattern, const asSFuncPtr& f) const
			{
				// Sets and ends the namespace around each single function, so the order of
				// `function` and `method` calls does not matter and no caller has to restore
				// anything.
				m_engine->SetDefaultNamespace(type());
				record(m_engine->RegisterGlobalFunction(text(pattern).c_str(), f, asCALL_CDECL), asCALL_CDECL);
				m_engine->SetDefaultNamespace("");
			}

		private:
			void registerMethod(const std::string_view pattern, const asSFuncPtr& f, const asDWORD convention) const
			{
				// One variable feeds both the engine and the record, so the recorded convention
				// cannot differ from the one the engine was given.
				record(m_engine->RegisterObjectMethod(type(), text(pattern).c_str(), f, convention), convention);
			}

			void record(const int id, const asDWORD convention) const
			{
				// A negative id means that the registration failed. Nothing is recorded then, and
				// there is no function to look up.
				if (asIScriptFunction* function = (id >= 0) ? m_engine->GetFunctionById(id) : nullptr)
				{
					// SetUserData wants a plain void pointer, hence the const_cast. The array is
					// constant, so the pointer may only be read through; VectorCallConvention
					// turns it back into a const int pointer.
					function->SetUserData(const_cast<int*>(&Conventions[convention]), ConventionKey);
				}
			}

			asIScriptEngine* m_engine;
		};

		// Inside the templates below: a member taking the type by value, as its native and its generic pointer.
#define VLK_BY_VALUE(name, Parameters, Result) \
	asMETHODPR(Type, name, Parameters, Result), WRAP_MFN_PR(Type, name, Parameters, Result)

		/// The members that both widths share, from elem to withZ, in registration order.
		template <class Type>
		void RegisterArithmetic(const Registrar<Type>& r)
		{
			using Scalar = typename VectorNames<Type>::Scalar;
			// The engine must already know size_t as a type name here, and again for `hash` in
			// RegisterScaling.
			r.method("$s elem(size_t) const", asMETHOD(Type, elem));
			r.method("$V opNeg() const", asMETHODPR(Type, operator-, () const, Type));
			// The macro expands to two arguments, the native and the generic pointer, which is how
			// byValue gets its three. It refers to the name Type, so a template that uses it must
			// call its parameter that. Both pointers are built for every type, and byValue then
			// uses one of them.
			r.byValue("$V opAdd($V) const", VLK_BY_VALUE(operator+, (Type) const, Type));
			r.byValue("$V opSub($V) const", VLK_BY_VALUE(operator-, (Type) const, Type));
			// The scalar forms are native for all four types. What decides is how the arguments
			// are passed: returning a $V by value, as here and in opNeg, does not call for the
			// generic convention.
			r.method("$V opMul($s) const", asMETHODPR(Type, operator*, (Scalar) const, Type));
			r.byValue("$V opMul($V) const", VLK_BY_VALUE(operator*, (Type) const, Type));
			r.method("$V opDiv($s) const", asMETHODPR(Type, operator/, (Scalar) const, Type));
			r.byValue("$V opDiv($V) const", VLK_BY_VALUE(operator/, (Type) const, Type));
			r.wrapper("$V opMul_r($s) const", asFUNCTION(ScalarTimesVector<Type>));

			r.byValue("$V& opAddAssign($V)", VLK_BY_VALUE(operator+=, (Type), Type&));
			r.byValue("$V& opSubAssign($V)", VLK_BY_VALUE(operator-=, (Type), Type&));
			r.method("$V& opMulAssign($s)", asMETHODPR(Type, operator*=, (Scalar), Type&));
			r.byValue("$V& opMulAssign($V)", VLK_BY_VALUE(operator*=, (Type), Type&));
			r.method("$V& opDivAssign($s)", asMETHODPR(Type, operator/=, (Scalar), Type&));
			r.byValue("$V& opDivAssign($V)", VLK_BY_VALUE(operator/=, (Type), Type&));

			// The operand is a const reference, so this goes through `wrapper` and not byValue.
			// epsilonEquals below takes its vector by value and therefore needs the choice between
			// the two conventions.
			r.wrapper("bool opEquals(const $V& in) const", asFUNCTION(VectorEquals<Type>));
			r.byValue("bool epsilonEquals($V, $s) const", VLK_BY_VALUE(epsilonEquals, (Type, Scalar) const, bool));
			r.byValue("bool hasSameDirection($V) const", VLK_BY_VALUE(hasSameDirection, (Type) const, bool));
			r.byValue("bool hasOppositeDirection($V) const", VLK_BY_VALUE(hasOppositeDirection, (Type) const, bool));
			r.method("bool isZero() const", asMETHOD(Type, isZero));
			r.method("bool hasNaN() const", asMETHOD(Type, hasNaN));

			r.method("$s minComponent() const", asMETHOD(Type, minComponent));
			r.method("$s maxComponent() const", asMETHOD(Type, maxComponent));
			r.method("void clear()", asMETHOD(Type, clear));
			r.method("$V withX($s) const", asMETHOD(Type, withX));
			r.method("$V withY($s) const", asMETHOD(Type, withY));
			r.method("$V withZ($s) const", asMETHOD(Type, withZ));
		}

		// The length members form a step of their own because the two widths have different
		// members before them and distance overloads with three or four scalars after them.
		// Calling this in the middle of both lists keeps their order alike.
		template <class Type>
		void RegisterLengths(const Registrar<Type>& r)
		{
			r.method("$s length() const", asMETHOD(Type, length));
			r.method("$s lengthSq() const", asMETHOD(Type, lengthSq));
			r.method("$s invLength() const", asMETHOD(Type, invLength));
			r.method("$s manhattanLength() const", asMETHOD(Type, manhattanLength));
		}

		/// The members that both widths share, from withLength to hash, in registration order.
		template <class Type>
		void RegisterScaling(const Registrar<Type>& r)
		{
			r.method("$V withLength($s) const", asMETHOD(Type, withLength));
			r.method("$V& setLength($s)", asMETHOD(Type, setLength));
			r.method("$V limitLength($s) const", asMETHOD(Type, limitLength));
			r.method("$V& limitLengthSelf($s)", asMETHOD(Type, limitLengthSelf));
			r.method("$V normalized() const", asMETHOD(Type, normalized));
			r.method("$V& normalize()", asMETHOD(Type, normalize));

			r.byValue("$V getMidpoint($V) const", VLK_BY_VALUE(getMidpoint, (Type) const, Type));
			using Scalar = typename VectorNames<Type>::Scalar;
			// The by-value vector alone puts lerp under byValue; the scalar beside it makes no
			// difference. The signature given to the macro has to list both parameters.
			r.byValue("$V lerp($V, $s) const", VLK_BY_VALUE(lerp, (Type, Scalar) const, Type));
			r.method("size_t hash() const", asMETHOD(Type, hash));
		}

		/// Zero, One, All and the unit vectors along x, y and z.
		template <class Type>
		void RegisterUnits(const Registrar<Type>& r)
		{
			// Goes through Registrar::function, so scripts write Vec3::Zero() or Float4::Zero().
			// The default of All is part of the declaration because the C++ function pointer does
			// not carry one.
			r.function("$V Zero()", asFUNCTION(Type::Zero));
			r.function("$V One()", asFUNCTION(Type::One));
			r.function("$V All($s value = 1)", asFUNCTION(Type::All));
			r.function("$V UnitX()", asFUNCTION(Type::UnitX));
			r.function("$V UnitY()", asFUNCTION(Type::UnitY));
			r.function("$V UnitZ()", asFUNCTION(Type::UnitZ));
		}

		// Registers Vec3 or Float3 in full, with the shared steps called at their places in the
		// list. The patterns also name the twin, the two-component type and the four-component
		// type, so the engine must know those type names before this runs, and Vec3 and Float3
		// must both be known before either is registered.
		template <class Type>
		void RegisterThreeComponents(asIScriptEngine* engine)
		{
			using Scalar = typename VectorNames<Type>::Scalar;
			using Two = decltype(Type{}.xy());
			const Registrar<Type> r{ engine };
			const char* const names[] = { "x", "y", "z" };
			r.properties(names, 3);

			r.constructor("void f(const $V& in)", asFUNCTION(CopyConstruct<Type>));
			// Converts from the other precision: $T is Float3 for Vec3 and Vec3 for Float3. The
			// C++ side takes its type from VectorNames too, so the text and the code change
			// together.
			r.constructor("void f(const $T& in)", asFUNCTION((ConvertConstruct<Type, typename VectorNames<Type>::Twin>)));
			r.constructor("void f($s x, $s y, $s z)", asFUNCTION((ValueConstruct<Type, Scalar, Scalar, Scalar>)));
			// The template arguments repeat the script's parameter list in the same order. Vectors
			// go by const reference, so the by-value limit is not touched. Two is the return type
			// of xy(), and it has to be the type that $2 names: Vec2 for Vec3, Float2 for Float3.
			r.constructor("void f(const $2& in, $s)", asFUNCTION((ValueConstruct<Type, const Two&, Scalar>)));
			r.constructor("void f($s, const $2& in)", asFUNCTION((ValueConstruct<Type, Scalar, const Two&>)));
			r.listConstructor("void f(const $s& in) {$s, $s, $s}", asFUNCTION((FixedListConstruct<Type, Scalar, 3>)));

			RegisterArithmetic(r);
			r.method("$V& set($s, $s, $s)", asMETHODPR(Type, set, (Scalar, Scalar, Scalar), Type&));
			// Of the two `set` forms just this one takes a vector by value and needs byValue;
			// three separate scalars are passed natively. The same split repeats for movedBy,
			// moveBy and the distance functions.
			r.byValue("$V& set($V)", VLK_BY_VALUE(set, (Type), Type&));

			r.method("$V movedBy($s, $s, $s) const", asMETHODPR(Type, movedBy, (Scalar, Scalar, Scalar) const, Type));
			r.byValue("$V movedBy($V) const", VLK_BY_VALUE(movedBy, (Type) const, Type));
			r.method("$V& moveBy($s, $s, $s)", asMETHODPR(Type, moveBy, (Scalar, Scalar, Scalar), Type&));
			r.byValue("$V& moveBy($V)", VLK_BY_VALUE(moveBy, (Type), Type&));

			r.byValue("$s dot($V) const", VLK_BY_VALUE(dot, (Type) const, Scalar));
			// cross, angleTo and the two projections are registered for the three-component types
			// alone; RegisterFourComponents goes from dot straight to the lengths.
			r.byValue("$V cross($V) const", VLK_BY_VALUE(cross, (Type) const, Type));
			r.byValue("$s angleTo($V) const", VLK_BY_VALUE(angleTo, (Type) const, Scalar));
			r.byValue("$V projectOnVector($V) const", VLK_BY_VALUE(projectOnVector, (Type) const, Type));
			r.byValue("$V projectOnPlane($V) const", VLK_BY_VALUE(projectOnPlane, (Type) const, Type));

			RegisterLengths(r);
			r.method("$s manhattanDistanceFrom($s, $s, $s) const",
				asMETHODPR(Type, manhattanDistanceFrom, (Scalar, Scalar, Scalar) const, Scalar));
			r.byValue("$s manhattanDistanceFrom($V) const", VLK_BY_VALUE(manhattanDistanceFrom, (Type) const, Scalar));
			r.method("$s distanceFrom($s x, $s y, $s z) const",
				asMETHODPR(Type, distanceFrom, (Scalar, Scalar, Scalar) const, Scalar));
			r.byValue("$s distanceFrom($V) const", VLK_BY_VALUE(distanceFrom, (Type) const, Scalar));
			r.method("$s distanceFromSq($s x, $s y, $s z) const",
				asMETHODPR(Type, distanceFromSq, (Scalar, Scalar, Scalar) const, Scalar));
			r.byValue("$s distanceFromSq($V) const", VLK_BY_VALUE(distanceFromSq, (Type) const, Scalar));
			RegisterScaling(r);

			// The return type in the pattern follows the number of letters: two give $2, three
			// give $V. All nine pairs are here, while the three-letter ones are the six
			// permutations of x, y and z and the three repeats xxx, yyy and zzz.
			r.method("$2 xx() const", asMETHOD(Type, xx));
			r.method("$2 xy() const", asMETHOD(Type, xy));
			r.method("$2 xz() const", asMETHOD(Type, xz));
			r.method("$2 yx() const", asMETHOD(Type, yx));
			r.method("$2 yy() const", asMETHOD(Type, yy));
			r.method("$2 yz() const", asMETHOD(Type, yz));
			r.method("$2 zx() const", asMETHOD(Type, zx));
			r.method("$2 zy() const", asMETHOD(Type, zy));
			r.method("$2 zz() const", asMETHOD(Type, zz));
			r.method("$V xxx() const", asMETHOD(Type, xxx));
			r.method("$V xyz() const", asMETHOD(Type, xyz));
			r.method("$V xzy() const", asMETHOD(Type, xzy));
			r.method("$V yyy() const", asMETHOD(Type, yyy));
			r.method("$V yxz() const", asMETHOD(Type, yxz));
			r.method("$V yzx() const", asMETHOD(Type, yzx));
			r.method("$V zzz() const", asMETHOD(Type, zzz));
			r.method("$V zxy() const", asMETHOD(Type, zxy));
			r.method("$V zyx() const", asMETHOD(Type, zyx));
			// These return the four-component type of the same precision, so $4 is Vec4 for Vec3
			// and Float4 for Float3.
			r.method("$4 xyz0() const", asMETHOD(Type, xyz0));
			r.method("$4 xyz1() const", asMETHOD(Type, xyz1));

			RegisterUnits(r);
			// Direction functions exist for the three-component types only; the four-component
			// list ends with the unit vectors instead.
			r.function("$V Left($s length = 1)", asFUNCTION(Type::Left));
			r.function("$V Right($s length = 1)", asFUNCTION(Type::Right));
			r.function("$V Up($s length = 1)", asFUNCTION(Type::Up));
			r.function("$V Down($s length = 1)", asFUNCTION(Type::Down));
			r.function("$V Forward($s length = 1)", asFUNCTION(Type::Forward));
			r.function("$V Backward($s length = 1)", asFUNCTION(Type::Backward));
		}

		// The counterpart for Vec4 and Float4. Its own type is $V, which here is the same name as
		// $4, and $3 names the three-component type of the same precision.
		template <class Type>
		void RegisterFourComponents(asIScriptEngine* engine)
		{
			using Scalar = typename VectorNames<Type>::Scalar;
			using Two = decltype(Type{}.xy());
			using Three = decltype(Type{}.xyz());
			const Registrar<Type> r{ engine };
			const char* const names[] = { "x", "y", "z", "w" };
			r.properties(names, 4);

			r.constructor("void f(const $V& in)", asFUNCTION(CopyConstruct<Type>));
			r.constructor("void f($s x, $s y, $s z, $s w)",
				asFUNCTION((ValueConstruct<Type, Scalar, Scalar, Scalar, Scalar>)));
			// The mixed constructors differ only in the places of their parts, and the parts add
			// up to four components: 1 + 1 + 2 here, 1 + 2 + 1 and 2 + 1 + 1 next, then 2 + 2, 3 +
			// 1 and 1 + 3. If a pattern and its template arguments disagreed in order, a scalar
			// would be read where a reference was passed.
			r.constructor("void f($s, $s, const $2& in)", asFUNCTION((ValueConstruct<Type, Scalar, Scalar, const Two&>)));
			r.constructor("void f($s, const $2& in, $s)", asFUNCTION((ValueConstruct<Type, Scalar, const Two&, Scalar>)));
			r.constructor("void f(const $2& in, $s, $s)", asFUNCTION((ValueConstruct<Type, const Two&, Scalar, Scalar>)));
			r.constructor("void f(const $2& in, const $2& in)", asFUNCTION((ValueConstruct<Type, const Two&, const Two&>)));
			r.constructor("void f(const $3& in, $s)", asFUNCTION((ValueConstruct<Type, const Three&, Scalar>)));
			r.constructor("void f($s, const $3& in)", asFUNCTION((ValueConstruct<Type, Scalar, const Three&>)));
			r.constructor("void f(const $T& in)", asFUNCTION((ConvertConstruct<Type, typename VectorNames<Type>::Twin>)));
			r.listConstructor("void f(const $s& in) {$s, $s, $s, $s}", asFUNCTION((FixedListConstruct<Type, Scalar, 4>)));

			RegisterArithmetic(r);
			r.method("$V withW($s) const", asMETHOD(Type, withW));

			// These overloads take their vector parts by const reference, as the C++ signatures
			// show, so they are native even for Vec4. Only the form that takes a whole $V by
			// value, the last one, goes through byValue.
			r.method("$V& set(const $2& in, const $2& in)", asMETHODPR(Type, set, (const Two&, const Two&), Type&));
			r.method("$V& set(const $2& in, $s, $s)", asMETHODPR(Type, set, (const Two&, Scalar, Scalar), Type&));
			r.method("$V& set($s, const $2& in, $s)", asMETHODPR(Type, set, (Scalar, const Two&, Scalar), Type&));
			r.method("$V& set($s, $s, const $2& in)", asMETHODPR(Type, set, (Scalar, Scalar, const Two&), Type&));
			r.method("$V& set(const $3& in, $s)", asMETHODPR(Type, set, (const Three&, Scalar), Type&));
			r.method("$V& set($s, const $3& in)", asMETHODPR(Type, set, (Scalar, const Three&), Type&));
			r.method("$V& set($s, $s, $s, $s)", asMETHODPR(Type, set, (Scalar, Scalar, Scalar, Scalar), Type&));
			r.byValue("$V& set($V)", VLK_BY_VALUE(set, (Type), Type&));

			r.method("$V movedBy($s, $s, $s, $s) const",
				asMETHODPR(Type, movedBy, (Scalar, Scalar, Scalar, Scalar) const, Type));
			r.byValue("$V movedBy($V) const", VLK_BY_VALUE(movedBy, (Type) const, Type));
			r.method("$V& moveBy($s, $s, $s, $s)", asMETHODPR(Type, moveBy, (Scalar, Scalar, Scalar, Scalar), Type&));
			r.byValue("$V& moveBy($V)", VLK_BY_VALUE(moveBy, (Type), Type&));

			r.byValue("$s dot($V) const", VLK_BY_VALUE(dot, (Type) const, Scalar));
			RegisterLengths(r);
			r.method("$s manhattanDistanceFrom($s, $s, $s, $s) const",
				asMETHODPR(Type, manhattanDistanceFrom, (Scalar, Scalar, Scalar, Scalar) const, Scalar));
			r.byValue("$s manhattanDistanceFrom($V) const", VLK_BY_VALUE(manhattanDistanceFrom, (Type) const, Scalar));
			r.method("$s distanceFrom($s x, $s y, $s z, $s w) const",
				asMETHODPR(Type, distanceFrom, (Scalar, Scalar, Scalar, Scalar) const, Scalar));
			r.byValue("$s distanceFrom($V) const", VLK_BY_VALUE(distanceFrom, (Type) const, Scalar));
			r.method("$s distanceFromSq($s x, $s y, $s z, $s w) const",
				asMETHODPR(Type, distanceFromSq, (Scalar, Scalar, Scalar, Scalar) const, Scalar));
			r.byValue("$s distanceFromSq($V) const", VLK_BY_VALUE(distanceFromSq, (Type) const, Scalar));
			RegisterScaling(r);

			// All sixteen pairs of x, y, z and w, each returning $2. The $3 and $V groups after
			// them are a selection, so a script cannot count on every combination of letters.
			r.method("$2 xx() const", asMETHOD(Type, xx));
			r.method("$2 xy() const", asMETHOD(Type, xy));
			r.method("$2 xz() const", asMETHOD(Type, xz));
			r.method("$2 xw() const", asMETHOD(Type, xw));
			r.method("$2 yx() const", asMETHOD(Type, yx));
			r.method("$2 yy() const", asMETHOD(Type, yy));
			r.method("$2 yz() const", asMETHOD(Type, yz));
			r.method("$2 yw() const", asMETHOD(Type, yw));
			r.method("$2 zx() const", asMETHOD(Type, zx));
			r.method("$2 zy() const", asMETHOD(Type, zy));
			r.method("$2 zz() const", asMETHOD(Type, zz));
			r.method("$2 zw() const", asMETHOD(Type, zw));
			r.method("$2 wx() const", asMETHOD(Type, wx));
			r.method("$2 wy() const", asMETHOD(Type, wy));
			r.method("$2 wz() const", asMETHOD(Type, wz));
			r.method("$2 ww() const", asMETHOD(Type, ww));
			r.method("$3 xxx() const", asMETHOD(Type, xxx));
			r.method("$3 xyz() const", asMETHOD(Type, xyz));
			r.method("$3 yyy() const", asMETHOD(Type, yyy));
			r.method("$3 yxz() const", asMETHOD(Type, yxz));
			r.method("$3 yzw() const", asMETHOD(Type, yzw));
			r.method("$3 zzz() const", asMETHOD(Type, zzz));
			r.method("$3 zyx() const", asMETHOD(Type, zyx));
			r.method("$3 www() const", asMETHOD(Type, www));
			r.method("$3 wzy() const", asMETHOD(Type, wzy));
			r.method("$V xyz0() const", asMETHOD(Type, xyz0));
			r.method("$V xyz1() const", asMETHOD(Type, xyz1));
			r.method("$V xyzw() const", asMETHOD(Type, xyzw));
			r.method("$V xxxx() const", asMETHOD(Type, xxxx));
			r.method("$V yyyy() const", asMETHOD(Type, yyyy));
			r.method("$V zzzz() const", asMETHOD(Type, zzzz));
			r.method("$V wwww() const", asMETHOD(Type, wwww));
			r.method("$V wzyx() const", asMETHOD(Type, wzyx));

			RegisterUnits(r);
			// Added after the shared unit vectors because the three-component types have no w.
			r.function("$V UnitW()", asFUNCTION(Type::UnitW));
		}

#undef VLK_BY_VALUE
	}

	void RegisterVec3(asIScriptEngine* engine)
	{
		// The type alone selects everything else: VectorNames derives the scalar, the twin and the
		// script names from it, so no name is passed along as in the 2D bindings.
		RegisterThreeComponents<Vec3>(engine);
	}

	void RegisterFloat3(asIScriptEngine* engine)
	{
		RegisterThreeComponents<Float3>(engine);
	}

	void RegisterVec4(asIScriptEngine* engine)
	{
		RegisterFourComponents<Vec4>(engine);
	}

	void RegisterFloat4(asIScriptEngine* engine)
	{
		RegisterFourComponents<Float4>(engine);
	}

	std::span<const VectorDeclaration> GenericVectorDeclarations() noexcept
	{
		// The span points at the constant table, which has static storage, so callers may keep it
		// for as long as they like.
		return GenericDeclarations;
	}

	int VectorCallConvention(const asIScriptFunction* function) noexcept
	{
		// Tests the pointer and not the value, so asCALL_CDECL, which is 0, is reported as 0 and
		// not as missing. A null function and a function without this user data both end in -1.
		const auto* convention = function ? static_cast<const int*>(function->GetUserData(ConventionKey)) : nullptr;
		return convention ? *convention : -1;
	}
}

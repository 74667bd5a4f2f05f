// Vec3, Float3, Vec4 and Float4 from C++: which declarations go through the generic convention (the table, the
// conventions registered, the rule behind them), each of those called from a script against the engine's member bit
// for bit (a native slip computes garbage without an error), and results by value against the engine's.
#include <angelscript.h>
#include <cstring>
#include <functional>
#include <set>
#include <string>
#include <vector>
#include "ScriptTestSupport.hpp"
#include "engine/geometry2d/Vector2D.hpp"
#include "engine/geometry2d/Vector3D.hpp"
#include "engine/geometry2d/Vector4D.hpp"
#include "engine/script/bindings/Vector3D4DBindings.hpp"

namespace vlk::test
{
	namespace
	{
		using namespace AngelScript;

		using ScriptVectors3D4DTest = ScriptEngineTest;

		/// The value's bytes in hexadecimal, in memory order.
		template <class Type>
		[[nodiscard]] std::string VectorBytes(const Type& value)
		{
			constexpr char Digits[] = "0123456789abcdef";
			// Unsigned, so that the shift below gives an index from 0 to 15; a negative char would
			// index in front of Digits.
			unsigned char bytes[sizeof(Type)];
			std::memcpy(bytes, &value, sizeof(Type));
			std::string text;
			for (const unsigned char byte : bytes)
			{
				// High half first: the byte 0xf4 becomes "f4". On a little-endian machine the
				// double 1.25 reads 000000000000f43f.
				text += Digits[byte >> 4];
				text += Digits[byte & 15];
			}
			return text;
		}

		/// "" when the script's result has the bytes of the engine's, else both.
		template <class Type>
		[[nodiscard]] std::string BytesDiffer(const ScriptResult<Type>& actual, const Type& expected)
		{
			// A failed call has no value to compare, so this has to come before value() is read.
			if (!actual.ok())
			{
				return "the call failed";
			}
			// Compares bytes, not numbers: 0.0 and -0.0 differ here although == calls them equal,
			// and a NaN matches a NaN with the same bits although == never does.
			if (std::memcmp(&actual.value(), &expected, sizeof(Type)) == 0)
			{
				return {};
			}
			return VectorBytes(actual.value()) + " where " + VectorBytes(expected);
		}

		// Distinct components in both operands, none of them symmetric, so that a swapped or misread operand shows.
		constexpr Vec3 A3{ 1.25, -2.5, 3.75 };
		constexpr Vec3 B3{ -10.5, 20.25, -30.0 };
		constexpr Vec4 A4{ 1.25, -2.5, 3.75, 5.0 };
		constexpr Vec4 B4{ -10.5, 20.25, -30.0, 40.125 };

		// Chosen at compile time so that Against can be written once for both types. Every type
		// other than Vec3 takes the Vec4 operand.
		template <class Vector>
		[[nodiscard]] constexpr Vector OperandA()
		{
			if constexpr (std::is_same_v<Vector, Vec3>)
			{
				return A3;
			}
			else
			{
				return A4;
			}
		}

		template <class Vector>
		[[nodiscard]] constexpr Vector OperandB()
		{
			if constexpr (std::is_same_v<Vector, Vec3>)
			{
				return B3;
			}
			else
			{
				return B4;
			}
		}

		/// One by-value declaration: the engine member it binds, on a copy of a with b and a scalar.
		struct ByValueCase
		{
			// Script name of the type. It goes into the generated function's signature and forms
			// the first half of the key compared with the table.
			const char* type;
			// Has to be spelled exactly as in GenericVectorDeclarations, because the coverage
			// check compares strings. CallingFunction also parses it and relies on a single space
			// after the return type and ", " between parameters.
			const char* declaration;
			// Passed as s to the script function and to the engine member alike; 0.0 in the rows
			// whose member takes no scalar.
			double scalar;
			// Calls the named script function and returns "" on a match, else the text of
			// BytesDiffer. Erasing the type here lets Vec3 and Vec4 rows with different result
			// types share one vector.
			std::function<std::string(const Script&, const String& function, double scalar)> check;
		};

		// Wraps an engine member as a check. The result type is deduced from the member itself,
		// and the same type is asked of the script call, so a row needs no mention of it. Operands
		// are made afresh for the script, so nothing the engine side does to its copy can leak
		// into the arguments.
		template <class Vector, class Member>
		[[nodiscard]] auto Against(const Member member)
		{
			return [member](const Script& script, const String& function, const double s) -> std::string {
				Vector self = OperandA<Vector>();
				using Result = std::decay_t<decltype(member(self, OperandB<Vector>(), s))>;
				const Result expected = member(self, OperandB<Vector>(), s);
				return BytesDiffer(script.call<Result>(function, OperandA<Vector>(), OperandB<Vector>(), s), expected);
			};
		}

// The lambda takes a by value, so an operator such as a += b changes only that copy. With no
// return type written, the lambda returns a value even where the expression is a reference, so
// nothing refers to a after the call. The cast of s keeps rows without a scalar free of
// unused-parameter warnings.
#define VLK_CASE3(declaration, scalar, expression) \
	ByValueCase { "Vec3", declaration, scalar, Against<Vec3>([](Vec3 a, const Vec3 b, const double s) { \
		(void)s; return expression; }) }
// Same shape for Vec4. The two macros differ only in the type, which has to agree with the type
// named in the declaration.
#define VLK_CASE4(declaration, scalar, expression) \
	ByValueCase { "Vec4", declaration, scalar, Against<Vec4>([](Vec4 a, const Vec4 b, const double s) { \
		(void)s; return expression; }) }

		// 24 rows for Vec3 and 20 for Vec4, the 44 that the table test counts. The Vec4
		// epsilonEquals row uses 35.125, the exact size of 5.0 - 40.125 in w. The Vec4 lerp uses
		// -0.625, outside 0 to 1, so it extrapolates: x goes to 1.25 + 0.625 * 11.75 = 8.59375. A
		// row added to the table needs a row here, or the coverage check fails.
		[[nodiscard]] std::vector<ByValueCase> ByValueCases()
		{
			// epsilonEquals at 33.75: Vec3's largest difference is exactly that (true), Vec4's w differs by more.
			return {
				VLK_CASE3("Vec3 opAdd(Vec3) const", 0.0, a + b),
				VLK_CASE3("Vec3 opSub(Vec3) const", 0.0, a - b),
				VLK_CASE3("Vec3 opMul(Vec3) const", 0.0, a * b),
				VLK_CASE3("Vec3 opDiv(Vec3) const", 0.0, a / b),
				VLK_CASE3("Vec3& opAddAssign(Vec3)", 0.0, a += b),
				VLK_CASE3("Vec3& opSubAssign(Vec3)", 0.0, a -= b),
				VLK_CASE3("Vec3& opMulAssign(Vec3)", 0.0, a *= b),
				VLK_CASE3("Vec3& opDivAssign(Vec3)", 0.0, a /= b),
				VLK_CASE3("bool epsilonEquals(Vec3, double) const", 33.75, a.epsilonEquals(b, s)),
				VLK_CASE3("bool hasSameDirection(Vec3) const", 0.0, a.hasSameDirection(b)),
				VLK_CASE3("bool hasOppositeDirection(Vec3) const", 0.0, a.hasOppositeDirection(b)),
				VLK_CASE3("Vec3& set(Vec3)", 0.0, a.set(b)),
				VLK_CASE3("Vec3 movedBy(Vec3) const", 0.0, a.movedBy(b)),
				VLK_CASE3("Vec3& moveBy(Vec3)", 0.0, a.moveBy(b)),
				VLK_CASE3("double dot(Vec3) const", 0.0, a.dot(b)),
				VLK_CASE3("Vec3 cross(Vec3) const", 0.0, a.cross(b)),
				VLK_CASE3("double angleTo(Vec3) const", 0.0, a.angleTo(b)),
				VLK_CASE3("Vec3 projectOnVector(Vec3) const", 0.0, a.projectOnVector(b)),
				VLK_CASE3("Vec3 projectOnPlane(Vec3) const", 0.0, a.projectOnPlane(b)),
				VLK_CASE3("double manhattanDistanceFrom(Vec3) const", 0.0, a.manhattanDistanceFrom(b)),
				VLK_CASE3("double distanceFrom(Vec3) const", 0.0, a.distanceFrom(b)),
				VLK_CASE3("double distanceFromSq(Vec3) const", 0.0, a.distanceFromSq(b)),
				VLK_CASE3("Vec3 getMidpoint(Vec3) const", 0.0, a.getMidpoint(b)),
				VLK_CASE3("Vec3 lerp(Vec3, double) const", 0.375, a.lerp(b, s)),
				VLK_CASE4("Vec4 opAdd(Vec4) const", 0.0, a + b),
				VLK_CASE4("Vec4 opSub(Vec4) const", 0.0, a - b),
				VLK_CASE4("Vec4 opMul(Vec4) const", 0.0, a * b),
				VLK_CASE4("Vec4 opDiv(Vec4) const", 0.0, a / b),
				VLK_CASE4("Vec4& opAddAssign(Vec4)", 0.0, a += b),
				VLK_CASE4("Vec4& opSubAssign(Vec4)", 0.0, a -= b),
				VLK_CASE4("Vec4& opMulAssign(Vec4)", 0.0, a *= b),
				VLK_CASE4("Vec4& opDivAssign(Vec4)", 0.0, a /= b),
				VLK_CASE4("bool epsilonEquals(Vec4, double) const", 35.125, a.epsilonEquals(b, s)),
				VLK_CASE4("bool hasSameDirection(Vec4) const", 0.0, a.hasSameDirection(b)),
				VLK_CASE4("bool hasOppositeDirection(Vec4) const", 0.0, a.hasOppositeDirection(b)),
				VLK_CASE4("Vec4& set(Vec4)", 0.0, a.set(b)),
				VLK_CASE4("Vec4 movedBy(Vec4) const", 0.0, a.movedBy(b)),
				VLK_CASE4("Vec4& moveBy(Vec4)", 0.0, a.moveBy(b)),
				VLK_CASE4("double dot(Vec4) const", 0.0, a.dot(b)),
				VLK_CASE4("double manhattanDistanceFrom(Vec4) const", 0.0, a.manhattanDistanceFrom(b)),
				VLK_CASE4("double distanceFrom(Vec4) const", 0.0, a.distanceFrom(b)),
				VLK_CASE4("double distanceFromSq(Vec4) const", 0.0, a.distanceFromSq(b)),
				VLK_CASE4("Vec4 getMidpoint(Vec4) const", 0.0, a.getMidpoint(b)),
				VLK_CASE4("Vec4 lerp(Vec4, double) const", -0.625, a.lerp(b, s)),
			};
		}

#undef VLK_CASE3
#undef VLK_CASE4

		/// "R row(T self, const T&in b, double s) { return self.name(b or s, ...); }" for a declaration of T.
		[[nodiscard]] std::string CallingFunction(const ByValueCase& c, const std::string& function)
		{
			// For "Vec3& opAddAssign(Vec3)" and "row_4" the result is "Vec3 row_4(Vec3 self, const
			// Vec3&in b, double s) { return self.opAddAssign(b); }" and a line break.
			const std::string declaration = c.declaration;
			const std::size_t open = declaration.find('(');
			// Searches backwards from the parenthesis, so the name is the last word before it: in
			// "Vec3& opAddAssign(Vec3)" the parenthesis is at 17, the space at 5, and the name
			// starts at 6.
			const std::size_t nameStart = declaration.rfind(' ', open) + 1;
			std::string result = declaration.substr(0, declaration.find(' '));
			// The generated function returns by value, because self is its own parameter and ends
			// with the call. The caller gets a copy of what the reference named.
			if (result.back() == '&')
			{
				result.pop_back();
			}
			std::string arguments;
			// Ends at the closing parenthesis, so a trailing const is left out of the parameters.
			const std::string parameters = declaration.substr(open + 1, declaration.find(')') - open - 1);
			// Walks the parameters without copying their names, since the declarations carry types
			// only. For "Vec3, double" the first comma is at 4, so "Vec3" gives b and the walk
			// goes on at 6; then no comma is left, "double" gives s, and the position is set to
			// the size, which ends the loop.
			for (std::size_t at = 0; at < parameters.size();)
			{
				const std::size_t comma = parameters.find(',', at);
				// Without a comma the count is huge, and substr cuts it to the end of the string.
				const std::string parameter = parameters.substr(at, comma - at);
				arguments += std::string{ arguments.empty() ? "" : ", " } +
					((parameter.find("double") != std::string::npos) ? "s" : "b");
				// The 2 steps over the comma and the space after it.
				at = (comma == std::string::npos) ? parameters.size() : comma + 2;
			}
			// self is a by-value parameter, so the assigning members may change it, while b
			// arrives by reference. The call inside is then where the vector is copied into a
			// by-value argument, the passing mode under test.
			return result + " " + function + "(" + c.type + " self, const " + c.type + "&in b, double s) { return self." +
				declaration.substr(nameStart, open - nameStart) + "(" + arguments + "); }\n";
		}

		// Gathers a type's methods, its two kinds of constructor and the global functions in the
		// namespace of the same name, such as Vec3::Up. For an unknown type name the type is null
		// and both member loops are skipped.
		[[nodiscard]] std::vector<asIScriptFunction*> FunctionsOf(asIScriptEngine* engine, const char* typeName)
		{
			std::vector<asIScriptFunction*> functions;
			asITypeInfo* type = engine->GetTypeInfoByDecl(typeName);
			for (asUINT i = 0; type && i < type->GetMethodCount(); ++i)
			{
				functions.push_back(type->GetMethodByIndex(i));
			}
			// Constructors are behaviours in AngelScript and do not appear among the methods.
			// Other behaviours are left out, so the expected total counts only these two kinds.
			for (asUINT i = 0; type && i < type->GetBehaviourCount(); ++i)
			{
				asEBehaviours kind{};
				asIScriptFunction* behaviour = type->GetBehaviourByIndex(i, &kind);
				if (kind == asBEHAVE_CONSTRUCT || kind == asBEHAVE_LIST_CONSTRUCT)
				{
					functions.push_back(behaviour);
				}
			}
			for (asUINT i = 0; i < engine->GetGlobalFunctionCount(); ++i)
			{
				asIScriptFunction* function = engine->GetGlobalFunctionByIndex(i);
				// Global functions are listed for the whole engine; the exact namespace comparison
				// keeps Float3 functions out of the Vec3 list.
				if (std::string{ function->GetNamespace() } == typeName)
				{
					functions.push_back(function);
				}
			}
			return functions;
		}

		/// Whether the function takes a plain value above 16 bytes by value.
		[[nodiscard]] bool TakesALargeValue(asIScriptEngine* engine, const asIScriptFunction* function)
		{
			// One such parameter is enough. A Vec3 of three doubles takes 24 bytes and counts; a
			// Float4 of four floats takes 16 and does not, as the limit itself is excluded.
			for (asUINT i = 0; i < function->GetParamCount(); ++i)
			{
				int typeId = 0;
				asDWORD flags = 0;
				function->GetParam(i, &typeId, &flags);
				// Null for primitives such as double, hence the check before the flags are read.
				const asITypeInfo* type = engine->GetTypeInfoById(typeId);
				if (type && (type->GetFlags() & asOBJ_VALUE) && (flags == asTM_NONE) && (type->GetSize() > 16))
				{
					return true;
				}
			}
			return false;
		}

		TEST_F(ScriptVectors3D4DTest, ExactlyTheTablesDeclarationsAreGeneric)
		{
			asIScriptEngine* engine = scriptEngine();
			// Holds the engine's own function pointers, so the loop below can look up the very
			// same objects. As a set it drops duplicates, and a declaration listed twice would
			// show in the count.
			std::set<const asIScriptFunction*> listed;
			for (const detail::VectorDeclaration& row : detail::GenericVectorDeclarations())
			{
				const asIScriptFunction* method = engine->GetTypeInfoByDecl(row.type)->GetMethodByDecl(row.declaration);
				// Fatal because the pointer is used next. GetMethodByDecl returns null when no
				// method has exactly this declaration, for instance after a parameter type
				// changed.
				ASSERT_NE(method, nullptr) << row.declaration;
				EXPECT_EQ(detail::VectorCallConvention(method), asCALL_GENERIC) << row.declaration;
				listed.insert(method);
			}
			EXPECT_EQ(listed.size(), 44u);

			// Counts the functions visited, since an empty list from FunctionsOf would pass every
			// check inside the loop. The total is 2 * 95 + 2 * 110, or 410, and has to be updated
			// when a function is added to or removed from one of the four types.
			std::size_t seen = 0;
			for (const char* type : { "Vec3", "Float3", "Vec4", "Float4" })
			{
				// True for Float3 and Float4, the two names that begin with F.
				const bool single = (type[0] == 'F');
				for (const asIScriptFunction* function : FunctionsOf(engine, type))
				{
					const std::string what = std::string{ type } + ": " + function->GetDeclaration(false, false, false);
					const int convention = detail::VectorCallConvention(function);
					EXPECT_NE(convention, -1) << what << " was registered elsewhere";
					// Comparing two booleans checks both directions: a generic function missing
					// from the table fails, and so does a listed one registered natively.
					EXPECT_EQ(convention == asCALL_GENERIC, listed.contains(function)) << what;
					// The rule behind the table: generic exactly where a large value is passed by value.
					EXPECT_EQ(convention == asCALL_GENERIC, TakesALargeValue(engine, function)) << what;
					// No single-precision vector here exceeds 16 bytes, so none may be generic:
					// the convention has to be a member call, a free function that takes the
					// object last, or a plain function.
					if (single)
					{
						EXPECT_TRUE(convention == asCALL_THISCALL || convention == asCALL_CDECL_OBJLAST ||
							convention == asCALL_CDECL)
							<< what;
					}
					++seen;
				}
			}
			// Constructors, methods and namespace functions of the four types.
			EXPECT_EQ(seen, 2u * (6 + 77 + 12) + 2u * (10 + 93 + 7));
		}

		TEST_F(ScriptVectors3D4DTest, EachGenericDeclarationGivesTheEnginesBits)
		{
			const std::vector<ByValueCase> cases = ByValueCases();
			// Type and declaration joined by a space, for example "Vec3 Vec3 opAdd(Vec3) const".
			// The type is needed in the key because a declaration alone does not say whose member
			// it is.
			std::set<std::string> table;
			for (const detail::VectorDeclaration& row : detail::GenericVectorDeclarations())
			{
				table.insert(std::string{ row.type } + " " + row.declaration);
			}
			std::set<std::string> covered;
			std::string code;
			for (std::size_t i = 0; i < cases.size(); ++i)
			{
				covered.insert(std::string{ cases[i].type } + " " + cases[i].declaration);
				// The row's index names its function, and the loop below builds the same name
				// again, so the order of cases must not change in between.
				code += CallingFunction(cases[i], "row_" + std::to_string(i));
			}
			// Set equality reports a table entry without a case as well as a case without a table
			// entry. It is not fatal, so the calls below still run.
			EXPECT_EQ(covered, table);

			const Script script = Script::CreateFromCode(U32(code));
			// Prints the generated source after the messages, as the text exists nowhere else to
			// look up.
			ASSERT_TRUE(script.isCompiled()) << Joined(script.messages()) << code;
			for (std::size_t i = 0; i < cases.size(); ++i)
			{
				const String function = U32("row_" + std::to_string(i));
				// An empty string means equal bytes, so a failure prints both values in
				// hexadecimal.
				EXPECT_EQ(cases[i].check(script, function, cases[i].scalar), "") << cases[i].declaration;
			}
		}

		// The empty U"" gives its prefix to the adjacent plain literals, so the whole text is
		// char32_t. Vector operands mostly come in by const&in and leave by value, which puts the
		// return path to the test. Those that change their operand, make_vec3_normalize and
		// make_vec4_set, take a copy by value instead.
		constexpr const char32_t* VectorMakeFunctions =
			U""
			"Vec3 make_vec3(double x, double y, double z) { return Vec3(x, y, z); }\n"
			"Vec3 make_vec3_list() { Vec3 v = { 1.5, -2, 4 }; return v; }\n"
			"Vec3 make_vec3_of_float3(const Float3&in f) { return Vec3(f); }\n"
			"Vec3 make_vec3_neg(const Vec3&in v) { return -v; }\n"
			"Vec3 make_vec3_scaled(const Vec3&in v, double s) { return v * s; }\n"
			"Vec3 make_vec3_scaled_left(const Vec3&in v, double s) { return s * v; }\n"
			"Vec3 make_vec3_divided(const Vec3&in v, double s) { return v / s; }\n"
			"Vec3 make_vec3_with_length(const Vec3&in v, double s) { return v.withLength(s); }\n"
			"Vec3 make_vec3_limited(const Vec3&in v, double s) { return v.limitLength(s); }\n"
			"Vec3 make_vec3_normalized(const Vec3&in v) { return v.normalized(); }\n"
			"Vec3 make_vec3_normalize(Vec3 v) { v.normalize(); return v; }\n"
			"Vec3 make_vec3_zxy(const Vec3&in v) { return v.zxy(); }\n"
			"Vec3 make_vec3_moved(const Vec3&in v) { return v.movedBy(0.5, -0.25, 8); }\n"
			"Vec3 make_vec3_from_pieces(const Vec3&in v) { return Vec3(v.zy(), v.x); }\n"
			"Vec3 make_vec3_from_pieces_after(const Vec3&in v) { return Vec3(v.z, v.yx()); }\n"
			"Vec2 make_vec3_zx(const Vec3&in v) { return v.zx(); }\n"
			"Vec4 make_vec3_xyz1(const Vec3&in v) { return v.xyz1(); }\n"
			"Vec3 make_vec3_up(double l) { return Vec3::Up(l); }\n"
			"Vec3 make_vec3_backward() { return Vec3::Backward(); }\n"
			"uint64 make_vec3_hash(const Vec3&in v) { return v.hash(); }\n"
			"Float3 make_float3(float x, float y, float z) { return Float3(x, y, z); }\n"
			"Float3 make_float3_of_vec3(const Vec3&in v) { return Float3(v); }\n"
			"Float3 make_float3_sum(const Float3&in f, const Float3&in g) { return f + g; }\n"
			"Float3 make_float3_cross(const Float3&in f, const Float3&in g) { return f.cross(g); }\n"
			"float make_float3_angle(const Float3&in f, const Float3&in g) { return f.angleTo(g); }\n"
			"Float3 make_float3_lerp(const Float3&in f, const Float3&in g, float t) { return f.lerp(g, t); }\n"
			"Float3 make_float3_normalized(const Float3&in f) { return f.normalized(); }\n"
			"Float2 make_float3_zx(const Float3&in f) { return f.zx(); }\n"
			"Float4 make_float3_xyz0(const Float3&in f) { return f.xyz0(); }\n"
			"uint64 make_float3_hash(const Float3&in f) { return f.hash(); }\n"
			"Vec4 make_vec4(double x, double y, double z, double w) { return Vec4(x, y, z, w); }\n"
			"Vec4 make_vec4_list() { Vec4 v = { 1.5, -2, 4, 0.125 }; return v; }\n"
			"Vec4 make_vec4_of_float4(const Float4&in f) { return Vec4(f); }\n"
			"Vec4 make_vec4_pieces(const Vec4&in v) { return Vec4(v.wz(), v.yx()); }\n"
			"Vec4 make_vec4_three(const Vec4&in v) { return Vec4(v.w, v.xyz()); }\n"
			"Vec4 make_vec4_set(Vec4 v) { return v.set(9, v.xy(), -1); }\n"
			"Vec4 make_vec4_scaled(const Vec4&in v, double s) { return v / s; }\n"
			"Vec4 make_vec4_normalized(const Vec4&in v) { return v.normalized(); }\n"
			"Vec4 make_vec4_limited(const Vec4&in v, double s) { return v.limitLength(s); }\n"
			"Vec4 make_vec4_wzyx(const Vec4&in v) { return v.wzyx(); }\n"
			"Vec3 make_vec4_wzy(const Vec4&in v) { return v.wzy(); }\n"
			"Vec2 make_vec4_yw(const Vec4&in v) { return v.yw(); }\n"
			"Vec4 make_vec4_unit_w() { return Vec4::UnitW(); }\n"
			"uint64 make_vec4_hash(const Vec4&in v) { return v.hash(); }\n"
			"Float4 make_float4_of_vec4(const Vec4&in v) { return Float4(v); }\n"
			"Float4 make_float4_sum(const Float4&in f, const Float4&in g) { return f + g; }\n"
			"float make_float4_dot(const Float4&in f, const Float4&in g) { return f.dot(g); }\n"
			"Float4 make_float4_pieces(const Float4&in f) { return Float4(f.xy(), f.w, f.z); }\n"
			"Float4 make_float4_normalized(const Float4&in f) { return f.normalized(); }\n"
			"Float3 make_float4_yzw(const Float4&in f) { return f.yzw(); }\n"
			"uint64 make_float4_hash(const Float4&in f) { return f.hash(); }\n";

		// EXPECT_TRUE is used because the fatal ASSERT forms can only return from a void function.
		// After a compile error the caller still gets the script, and each call then reports its
		// own failure.
		[[nodiscard]] Script CompiledMakers()
		{
			Script script = Script::CreateFromCode(VectorMakeFunctions);
			EXPECT_TRUE(script.isCompiled()) << Joined(script.messages());
			return script;
		}

// Prints the call's source text on failure. The preprocessor splits arguments at commas inside
// braces, so an expected value such as Vec3{ 1.5, -2.0, 4.0 } needs parentheses around it.
#define VLK_EXPECT_BYTES(actual, expected) EXPECT_EQ(BytesDiffer(actual, expected), "") << #actual

		TEST_F(ScriptVectors3D4DTest, Vec3AndFloat3ResultsCrossByValueBitForBit)
		{
			const Script s = CompiledMakers();
			// Neither 0.1 nor 3/7 is exact in binary, so their low bits are filled and a detour
			// through float would change the bytes.
			const Vec3 v{ 0.1, -7.25, 3.0 / 7.0 };
			VLK_EXPECT_BYTES(s.call<Vec3>(U"make_vec3", 0.1, -7.25, 3.0 / 7.0), v);
			VLK_EXPECT_BYTES(s.call<Vec3>(U"make_vec3_list"), (Vec3{ 1.5, -2.0, 4.0 }));
			VLK_EXPECT_BYTES(s.call<Vec3>(U"make_vec3_of_float3", Float3{ 0.1f, 2.0f, -3.5f }),
				Vec3(Float3{ 0.1f, 2.0f, -3.5f }));
			// Negating 0.0 has to give -0.0. Only the sign bit tells it from 0.0, so a subtraction
			// from zero would fail here.
			VLK_EXPECT_BYTES(s.call<Vec3>(U"make_vec3_neg", Vec3{ 0.0, 1.0, -2.0 }), (Vec3{ -0.0, -1.0, 2.0 }));
			VLK_EXPECT_BYTES(s.call<Vec3>(U"make_vec3_scaled", v, 1.0 / 3.0), v * (1.0 / 3.0));
			// The number stands on the left, so the script resolves this through the vector's
			// reversed operator, unlike the row above.
			VLK_EXPECT_BYTES(s.call<Vec3>(U"make_vec3_scaled_left", v, -2.5), -2.5 * v);
			VLK_EXPECT_BYTES(s.call<Vec3>(U"make_vec3_divided", v, 10.0), v / 10.0);
			VLK_EXPECT_BYTES(s.call<Vec3>(U"make_vec3_with_length", v, 2.0), v.withLength(2.0));
			// v is about 7.26 long, so the limit of 1.5 takes effect.
			VLK_EXPECT_BYTES(s.call<Vec3>(U"make_vec3_limited", v, 1.5), v.limitLength(1.5));
			VLK_EXPECT_BYTES(s.call<Vec3>(U"make_vec3_normalized", v), v.normalized());
			// Besides an ordinary vector, two lengths that need care: 1e-200 squared is too small
			// for a double and becomes zero, and the last vector is zero with two negative signs,
			// which a comparison by value would not see.
			for (const Vec3& w : { v, Vec3{ 1e-200, 0.0, 0.0 }, Vec3{ -0.0, 0.0, -0.0 } })
			{
				// normalize changes its object, so the engine side works on a copy and w stays as
				// input for the script.
				Vec3 normalized = w;
				normalized.normalize();
				VLK_EXPECT_BYTES(s.call<Vec3>(U"make_vec3_normalize", w), normalized);
			}
			VLK_EXPECT_BYTES(s.call<Vec3>(U"make_vec3_zxy", v), v.zxy());
			VLK_EXPECT_BYTES(s.call<Vec3>(U"make_vec3_moved", v), v.movedBy(0.5, -0.25, 8.0));
			VLK_EXPECT_BYTES(s.call<Vec3>(U"make_vec3_from_pieces", v), Vec3(v.zy(), v.x));
			VLK_EXPECT_BYTES(s.call<Vec3>(U"make_vec3_from_pieces_after", v), Vec3(v.z, v.yx()));
			VLK_EXPECT_BYTES(s.call<Vec2>(U"make_vec3_zx", v), v.zx());
			VLK_EXPECT_BYTES(s.call<Vec4>(U"make_vec3_xyz1", v), v.xyz1());
			VLK_EXPECT_BYTES(s.call<Vec3>(U"make_vec3_up", 2.5), Vec3::Up(2.5));
			// Stated as a literal, so the script is held to the value itself and not to the
			// engine's function of the same name.
			VLK_EXPECT_BYTES(s.call<Vec3>(U"make_vec3_backward"), (Vec3{ 0.0, 0.0, -1.0 }));
			EXPECT_EQ(s.call<uint64>(U"make_vec3_hash", v).value(), v.hash());

			const Float3 f{ 0.1f, -7.25f, 3.0f / 7.0f };
			// Values with few digits in one operand against the inexact ones of f, each component
			// different, so exchanged operands or components change the results that depend on
			// order.
			const Float3 g{ -1.5f, 0.375f, 9.0f };
			VLK_EXPECT_BYTES(s.call<Float3>(U"make_float3", 0.1f, -7.25f, 3.0f / 7.0f), f);
			// Narrowing rounds to the nearest float.
			VLK_EXPECT_BYTES(s.call<Float3>(U"make_float3_of_vec3", Vec3{ 0.1, 0.2, 1e300 }),
				(Float3{ 0.1f, 0.2f, static_cast<float>(1e300) }));
			VLK_EXPECT_BYTES(s.call<Float3>(U"make_float3_sum", f, g), f + g);
			VLK_EXPECT_BYTES(s.call<Float3>(U"make_float3_cross", f, g), f.cross(g));
			VLK_EXPECT_BYTES(s.call<float>(U"make_float3_angle", f, g), f.angleTo(g));
			VLK_EXPECT_BYTES(s.call<Float3>(U"make_float3_lerp", f, g, 0.3f), f.lerp(g, 0.3f));
			VLK_EXPECT_BYTES(s.call<Float3>(U"make_float3_normalized", f), f.normalized());
			VLK_EXPECT_BYTES(s.call<Float2>(U"make_float3_zx", f), f.zx());
			VLK_EXPECT_BYTES(s.call<Float4>(U"make_float3_xyz0", f), f.xyz0());
			EXPECT_EQ(s.call<uint64>(U"make_float3_hash", f).value(), f.hash());
		}

		TEST_F(ScriptVectors3D4DTest, Vec4AndFloat4ResultsCrossByValueBitForBit)
		{
			// The fourth component differs from the others by orders of magnitude, so a w that was
			// dropped or read from another place is easy to see in the bytes.
			const Script s = CompiledMakers();
			const Vec4 v{ 0.1, -7.25, 3.0 / 7.0, 1e-3 };
			VLK_EXPECT_BYTES(s.call<Vec4>(U"make_vec4", 0.1, -7.25, 3.0 / 7.0, 1e-3), v);
			VLK_EXPECT_BYTES(s.call<Vec4>(U"make_vec4_list"), (Vec4{ 1.5, -2.0, 4.0, 0.125 }));
			VLK_EXPECT_BYTES(s.call<Vec4>(U"make_vec4_of_float4", Float4{ 0.1f, 2.0f, -3.5f, 1e-9f }),
				Vec4(Float4{ 0.1f, 2.0f, -3.5f, 1e-9f }));
			VLK_EXPECT_BYTES(s.call<Vec4>(U"make_vec4_pieces", v), Vec4(v.wz(), v.yx()));
			VLK_EXPECT_BYTES(s.call<Vec4>(U"make_vec4_three", v), Vec4(v.w, v.xyz()));
			// The expected value comes from a constructor, not from set. The script reads v.xy()
			// as an argument before set writes to v, so the result is (9, 0.1, -7.25, -1).
			VLK_EXPECT_BYTES(s.call<Vec4>(U"make_vec4_set", v), Vec4(9.0, v.xy(), -1.0));
			VLK_EXPECT_BYTES(s.call<Vec4>(U"make_vec4_scaled", v, 10.0), v / 10.0);
			VLK_EXPECT_BYTES(s.call<Vec4>(U"make_vec4_normalized", v), v.normalized());
			VLK_EXPECT_BYTES(s.call<Vec4>(U"make_vec4_limited", v, 2.0), v.limitLength(2.0));
			VLK_EXPECT_BYTES(s.call<Vec4>(U"make_vec4_wzyx", v), v.wzyx());
			VLK_EXPECT_BYTES(s.call<Vec3>(U"make_vec4_wzy", v), v.wzy());
			VLK_EXPECT_BYTES(s.call<Vec2>(U"make_vec4_yw", v), v.yw());
			VLK_EXPECT_BYTES(s.call<Vec4>(U"make_vec4_unit_w"), (Vec4{ 0.0, 0.0, 0.0, 1.0 }));
			EXPECT_EQ(s.call<uint64>(U"make_vec4_hash", v).value(), v.hash());

			const Float4 f{ 0.1f, -7.25f, 3.0f / 7.0f, 1e-3f };
			const Float4 g{ -1.5f, 0.375f, 9.0f, -0.0f };
			// Covers both ends of the float range: 1e300 is too large in either sign and 1e-50 is
			// smaller than the smallest positive float.
			VLK_EXPECT_BYTES(s.call<Float4>(U"make_float4_of_vec4", Vec4{ 0.1, 1e300, -1e300, 1e-50 }),
				Float4(Vec4{ 0.1, 1e300, -1e300, 1e-50 }));
			VLK_EXPECT_BYTES(s.call<Float4>(U"make_float4_sum", f, g), f + g);
			VLK_EXPECT_BYTES(s.call<float>(U"make_float4_dot", f, g), f.dot(g));
			// Takes w before z, so the last two components have to arrive exchanged.
			VLK_EXPECT_BYTES(s.call<Float4>(U"make_float4_pieces", f), Float4(f.xy(), f.w, f.z));
			VLK_EXPECT_BYTES(s.call<Float4>(U"make_float4_normalized", f), f.normalized());
			VLK_EXPECT_BYTES(s.call<Float3>(U"make_float4_yzw", f), f.yzw());
			EXPECT_EQ(s.call<uint64>(U"make_float4_hash", f).value(), f.hash());
		}

#undef VLK_EXPECT_BYTES
	}
}

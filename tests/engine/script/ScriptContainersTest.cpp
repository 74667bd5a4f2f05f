// The script containers from C++: garbage collection of cycles, growth and capacity, what a failed allocation
// leaves, comparisons without a running script, the binding helpers over the real Array<T> and Optional<T>, and the
// script calls an Array makes (opEquals and opCmp of its elements, a sort's less callback): an exception inside one
// stays there, whether the script raised it or a bound function threw it. The call counts as unequal or not less, a
// less callback's pass ends early, and the script that used the array goes on; a time limit still ends the call.
#include <atomic>
#include <bit>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>
#include "ScriptTestSupport.hpp"
#include "engine/geometry2d/Vector2D.hpp"
#include "engine/script/ScriptArray.hpp"
#include "engine/script/ScriptGrid.hpp"
#include "engine/script/ScriptOptional.hpp"
#include "engine/script/detail/BindingHelpers.hpp"
#include "engine/script/detail/ScriptContainerSupport.hpp"

namespace vlk::test
{
	namespace
	{
		using namespace AngelScript;

		// Adds to the engine fixture the two things the tests here need: type lookup by
		// declaration, and a tear-down that switches simulated allocation failure off again.
		class ScriptContainersTest : public ScriptEngineTest
		{
		protected:
			// The failure switch is shared state that outlives a test, and a failed ASSERT returns
			// from the body before the body can reset it. It is reset ahead of the base's
			// tear-down, so that one also runs with working allocations.
			void TearDown() override
			{
				detail::SetContainerAllocationFailureForTest(false);
				ScriptEngineTest::TearDown();
			}

			// Looks a container instance up by its script declaration, as in "Array<int32>"; the
			// factories take this type to know what their elements are.
			[[nodiscard]] static asITypeInfo* type(const char* declaration)
			{
				return scriptEngine()->GetTypeInfoByDecl(declaration);
			}
		};

		/// Releases a container when the test leaves.
		template <class Container>
		struct Held
		{
			// Takes over the reference the factory returned and adds none of its own, so a
			// container must be handed to one Held only.
			explicit Held(Container* made)
				: container{ made }
			{}

			~Held()
			{
				// A factory may hand back null, and then there is nothing to release.
				if (container)
				{
					container->Release();
				}
			}

			// A copy would release the same single reference a second time.
			Held(const Held&) = delete;
			Held& operator=(const Held&) = delete;

			Container* operator->() const { return container; }

			Container* container;
		};

		// opIndex gives the address of an element without its type, so the cast holds only for an
		// Array<int32>. The index must be below size(), as the result is read without a check.
		[[nodiscard]] int32 IntAt(CScriptArray& array, const asUINT index)
		{
			return *static_cast<const int32*>(array.opIndex(index));
		}

		// Counts the script destructors that ran. It is shared by the whole process, so a test
		// sets it to zero before it counts.
		std::atomic<int> g_destroyed{ 0 };

		void CountDestroyed() { ++g_destroyed; }

		TEST_F(ScriptContainersTest, ACycleThroughAnArrayOfHandlesIsCollected)
		{
			// Registered ahead of the build, since the destructor in the script below names it.
			scriptEngine()->RegisterGlobalFunction("void destroyed()", asFUNCTION(CountDestroyed), asCALL_CDECL);
			// Each node pushes a handle to itself into its own array, so the references run node,
			// links, node. When make() drops its local handle the count stays above zero, and only
			// the collector can free the pair.
			const Script script = Script::CreateFromCode(U"class Node { Array<Node@> links; ~Node() { destroyed(); } }\n"
														 U"void make(int n) { for (int i = 0; i < n; ++i) { Node@ node = Node(); "
														 U"node.links.push_back(node); } }");
			ASSERT_TRUE(script.isCompiled()) << Joined(script.messages());
			asIScriptEngine* engine = scriptEngine();
			// A full cycle first clears garbage left from earlier work, so the baseline counts
			// only objects that stay.
			engine->GarbageCollect(asGC_FULL_CYCLE);
			asUINT baseline = 0;
			engine->GetGCStatistics(&baseline);
			// Reset after that first cycle, which may itself run destructors.
			g_destroyed = 0;

			ASSERT_TRUE(script.call<void>(U"void make(int)", 1000));
			EXPECT_EQ(g_destroyed.load(), 0) << "each node keeps itself alive through its array";
			engine->GarbageCollect(asGC_FULL_CYCLE);
			// One destructor for each node of make(1000): none missed and none run twice.
			EXPECT_EQ(g_destroyed.load(), 1000);
			asUINT after = 0;
			engine->GetGCStatistics(&after);
			// The collector tracks as many objects as before the call, so the arrays went together
			// with their nodes.
			EXPECT_EQ(after, baseline);
		}

		TEST_F(ScriptContainersTest, ReserveGivesExactlyTheCapacityAndGrowthBeyondItIsGeometric)
		{
			Held<CScriptArray> array{ CScriptArray::Create(type("Array<int32>")) };
			// The reserve comes before any element is added, so the 100 pushes below fit without a
			// reallocation.
			array->reserve(100);
			EXPECT_EQ(array->capacity(), 100u);
			for (int32 i = 0; i < 100; ++i)
			{
				array->push_back(&i);
			}
			EXPECT_EQ(array->capacity(), 100u) << "no growth until the count passes the reserve";
			const int32 extra = 7;
			array->push_back(&extra);
			// The push that finds the array full grows it by half: 100 + 50 = 150. Growth by a
			// single element would give 101.
			EXPECT_EQ(array->capacity(), 150u);
			// The element that caused the growth is stored behind the 100 that were moved, at
			// index 100.
			EXPECT_EQ(IntAt(*array.container, 100), 7);
			array->clear();
			EXPECT_EQ(array->size(), 0u);
			EXPECT_EQ(array->capacity(), 150u) << "clear keeps the capacity";
			array->reserve(10);
			EXPECT_EQ(array->capacity(), 150u) << "reserve never lowers the capacity";

			// Appending in a loop reallocates a logarithmic number of times.
			int reallocations = 0;
			asUINT capacity = array->capacity();
			for (int32 i = 0; i < 100000; ++i)
			{
				array->push_back(&i);
				// A changed capacity stands for one reallocation; pushes that fit leave it alone.
				reallocations += (array->capacity() != capacity) ? 1 : 0;
				capacity = array->capacity();
			}
			// From 150 at a factor of 1.5 it takes about 17 steps to pass 100000, so 30 leaves
			// room. Growth by a fixed small amount would need thousands.
			EXPECT_LT(reallocations, 30);
			// The last value pushed is intact after all the moves, and it sits at 99999 because
			// the clear above set the count back to 0.
			EXPECT_EQ(IntAt(*array.container, 99999), 99999);
		}

		TEST_F(ScriptContainersTest, AssigningBetweenInstanceTypesChangesNothing)
		{
			// Created with a count and no value, the two elements start as 0, which the check
			// after the assignment relies on.
			Held<CScriptArray> ints{ CScriptArray::Create(type("Array<int32>"), 2) };
			const double half = 0.5;
			Held<CScriptArray> reals{ CScriptArray::Create(type("Array<double>"), 3, &half) };
			// The elements differ in type and size (4 bytes against 8), so copying them across
			// would misread them. The assignment leaves the target alone: still two elements, not
			// three.
			ints->opAssign(*reals.container);
			EXPECT_EQ(ints->size(), 2u);
			EXPECT_EQ(IntAt(*ints.container, 1), 0);
			EXPECT_FALSE(ints->opEquals(*reals.container));

			const int32 five = 5;
			detail::OptionalValueBox number{ type("Optional<int32>"), &five };
			const detail::OptionalValueBox real{ type("Optional<double>"), &half };
			// The same rule for the optional's box: a box of double assigned to a box of int32
			// changes neither its state nor its value, so 5 stays.
			number.opAssign(real);
			ASSERT_TRUE(number.has_value());
			EXPECT_EQ(*static_cast<const int32*>(number.value()), 5);
			// The copy constructor takes type and value from the box itself, so the refused
			// assignment must have left both usable.
			detail::OptionalValueBox copy{ number };
			EXPECT_EQ(*static_cast<const int32*>(copy.value()), 5);
		}

		TEST_F(ScriptContainersTest, TooLargeAndFailedAllocationsLeaveTheContainersAsTheyWere)
		{
			// Without a running script the factories hand back an array without elements.
			Held<CScriptArray> huge{ CScriptArray::Create(type("Array<int32>"), 0xFFFFFFFFu) };
			ASSERT_NE(huge.container, nullptr);
			EXPECT_EQ(huge->size(), 0u);
			const int32 one = 1;
			// A push into this array adds nothing either: the size stays 0 instead of becoming 1.
			huge->push_back(&one);
			EXPECT_EQ(huge->size(), 0u);

			int failures = 0;
			// The scripts switch the failure on themselves, so that the build, the globals'
			// initialisation and the steps before the switch still get their memory.
			scriptEngine()->RegisterGlobalFunction("void failAllocations(bool)",
				asFUNCTION(detail::SetContainerAllocationFailureForTest), asCALL_CDECL);
			// Each function fails at a different place: grow() when a third element needs a larger
			// buffer, hold() when the optional needs room for its String, make() when a new array
			// is created. count() and held() then read the globals the failures must not have
			// changed.
			const Script script = Script::CreateFromCode(
				U"Array<int> a = { 1, 2 }; Optional<String> o;\n"
				U"void grow() { a.reserve(2); failAllocations(true); a.push_back(3); }\n"
				U"void hold() { failAllocations(true); o = \"x\"; }\n"
				U"void make() { failAllocations(true); Array<int> b(2); }\n"
				U"int count() { return a.size(); }\n"
				U"bool held() { return o.has_value(); }");
			ASSERT_TRUE(script.isCompiled()) << Joined(script.messages());
			const struct
			{
				const char32* function;
				const char32* exception;
			} cases[] = {
				{ U"grow", U"Out of memory" },
				{ U"hold", U"Optional: Out of memory" },
				{ U"make", U"Out of memory" },
			};
			// The rows share one script, so each failure also has to leave the script fit for the
			// next call.
			for (const auto& c : cases)
			{
				const ScriptResult<void> result = script.run(c.function);
				// The script ends with the switch still on. It goes off before anything else, as
				// the checks and the next call need to allocate.
				detail::SetContainerAllocationFailureForTest(false);
				EXPECT_EQ(result.exception(), c.exception) << TextCodec::EncodeUTF8(c.function);
				// A result converts to true when the call succeeded, so this counts the calls that
				// ended with an error.
				failures += result ? 0 : 1;
			}
			EXPECT_EQ(failures, 3);
			// The failed push lost nothing: a still holds 1 and 2.
			EXPECT_EQ(script.call<int32>(U"int count()").value(), 2);
			// The assignment that ran out of memory left the optional empty, not marked as holding
			// a value that was never built.
			EXPECT_FALSE(script.call<bool>(U"bool held()").value());
		}

		TEST_F(ScriptContainersTest, ObjectsCompareWithoutARunningScript)
		{
			// No script runs: the comparisons run on a context of the engine's pool.
			Held<CScriptArray> texts{ CScriptArray::Create(type("Array<String>"), 3) };
			*static_cast<String*>(texts->opIndex(0)) = U"pear";
			*static_cast<String*>(texts->opIndex(1)) = U"apple";
			*static_cast<String*>(texts->opIndex(2)) = U"fig";
			// Orders the three by the String's own comparison: apple, fig, pear.
			texts->sortAsc();
			EXPECT_EQ(*static_cast<const String*>(texts->opIndex(0)), U"apple");
			EXPECT_EQ(*static_cast<const String*>(texts->opIndex(2)), U"pear");
			const String fig = U"fig";
			EXPECT_EQ(texts->find(0, &fig), 1);
			// The first argument is the index the search starts at. From 2 only "pear" is left, so
			// "fig" at index 1 is not found.
			EXPECT_EQ(texts->find(2, &fig), -1);
		}

		TEST_F(ScriptContainersTest, AGridAfterTheCollectorReleasedItsReferencesIsEmpty)
		{
			Held<CScriptGrid> grid{ CScriptGrid::Create(type("Grid<String>"), 3, 2) };
			EXPECT_EQ(grid->width(), 3u);
			// Does by hand what the collector does to break a cycle. The grid itself lives on,
			// because Held still has its reference, so its methods must cope with having no cells.
			grid->ReleaseAllHandles(scriptEngine());
			EXPECT_EQ(grid->width(), 0u);
			EXPECT_EQ(grid->height(), 0u);
			const String text = U"x";
			// With no cells there is nothing to fill; the call must not go by the former 3 by 2
			// size.
			grid->fill(&text);
			EXPECT_EQ(grid->width(), 0u);
			// Even the first cell is out of range now, and the answer is null instead of an
			// address in the released buffer.
			EXPECT_EQ(grid->opIndex(0, 0), nullptr);

			Held<CScriptArray> array{ CScriptArray::Create(type("Array<String>"), 2) };
			// The array follows the same rule: its two elements are gone and the size says so.
			array->ReleaseAllHandles(scriptEngine());
			EXPECT_EQ(array->size(), 0u);
		}

		// ---- the binding helpers over the real containers ----

		CScriptArray* Points() { return detail::ToScriptArray<Vec2>(Array<Vec2>{ { 1.5, 2 }, { -3, 4 } }, "Array<Vec2>"); }

		// An empty engine array still has to become an array object with size 0, which is a
		// different result from a null handle.
		CScriptArray* NoPoints() { return detail::ToScriptArray<Vec2>(Array<Vec2>{}, "Array<Vec2>"); }

		// Reads the script array back as engine values. For the array of Points() it gives 1.5 +
		// (-3) = -1.5.
		double SumX(const CScriptArray& points)
		{
			double sum = 0.0;
			for (const Vec2& point : detail::FromScriptArray<Vec2>(points))
			{
				sum += point.x;
			}
			return sum;
		}

		CScriptArray* IntegerPoints() { return detail::ToScriptArray<Point>(Array<Point>{ { 1, 2 }, { 3, 4 } }, "Array<Point>"); }

		// The script array holds Point elements and the loop wants Vec2, so the helper converts
		// each one on the way. For IntegerPoints() the sum is 2 + 4 = 6.
		double SumYConverted(const CScriptArray& points)
		{
			double sum = 0.0;
			for (const Vec2& point : detail::FromScriptArrayConverted<Vec2, Point>(points))
			{
				sum += point.y;
			}
			return sum;
		}

		// Builds both states of an optional through the same helper, chosen by the argument, so
		// one bound function covers the filled and the empty box.
		detail::OptionalValueBox Maybe(const bool present)
		{
			return detail::ToScriptOptional<Vec2>(present ? Optional<Vec2>{ Vec2{ 5, 6 } } : none, "Optional<Vec2>");
		}

		// Gives -1 for an empty box, a value that cannot be confused with the 5 that Maybe(true)
		// holds.
		double XOr(const detail::OptionalValueBox& box)
		{
			const Optional<Vec2> value = detail::FromScriptOptional<Vec2>(box);
			return value ? value->x : -1.0;
		}

		// The same as Maybe with a String inside, an element type that has to be constructed and
		// destroyed properly and not just copied as bytes.
		detail::OptionalValueBox MaybeText(const bool present)
		{
			return detail::ToScriptOptional<String>(present ? Optional<String>{ U"held" } : none, "Optional<String>");
		}

		TEST_F(ScriptContainersTest, TheBindingHelpersCarryEngineArraysAndOptionals)
		{
			asIScriptEngine* engine = scriptEngine();
			// The array is returned as a handle, so the script takes over the reference that
			// ToScriptArray made and releases it.
			engine->RegisterGlobalFunction("Array<Vec2>@ points()", asFUNCTION(Points), asCALL_CDECL);
			engine->RegisterGlobalFunction("Array<Vec2>@ noPoints()", asFUNCTION(NoPoints), asCALL_CDECL);
			engine->RegisterGlobalFunction("double sumX(const Array<Vec2>&in)", asFUNCTION(SumX), asCALL_CDECL);
			engine->RegisterGlobalFunction("Array<Point>@ integerPoints()", asFUNCTION(IntegerPoints), asCALL_CDECL);
			engine->RegisterGlobalFunction("double sumYConverted(const Array<Point>&in)", asFUNCTION(SumYConverted),
				asCALL_CDECL);
			engine->RegisterGlobalFunction("Optional<Vec2> maybe(bool)", asFUNCTION(Maybe), asCALL_CDECL);
			engine->RegisterGlobalFunction("double xOr(const Optional<Vec2>&in)", asFUNCTION(XOr), asCALL_CDECL);
			engine->RegisterGlobalFunction("Optional<String> maybeText(bool)", asFUNCTION(MaybeText), asCALL_CDECL);
			// The functions chain the bound ones, so each value makes the whole trip from C++ into
			// a script container and, for sum(), converted() and through(), back again.
			const Script script = Script::CreateFromCode(
				U"uint count() { return points().size(); }\n"
				U"uint none_() { return noPoints().size(); }\n"
				U"double sum() { return sumX(points()); }\n"
				U"double converted() { return sumYConverted(integerPoints()); }\n"
				U"double through(bool b) { return xOr(maybe(b)); }\n"
				U"bool present(bool b) { if (maybe(b)) { return true; } return false; }\n"
				U"String text() { return maybeText(true).value() + maybeText(false).value_or(\"!\"); }");
			ASSERT_TRUE(script.isCompiled()) << Joined(script.messages());
			EXPECT_EQ(script.call<uint32>(U"uint count()").value(), 2u);
			EXPECT_EQ(script.call<uint32>(U"uint none_()").value(), 0u);
			// These sums are exact in binary floating point, so they are compared without a
			// tolerance.
			EXPECT_EQ(script.call<double>(U"double sum()").value(), -1.5);
			EXPECT_EQ(script.call<double>(U"double converted()").value(), 6.0);
			EXPECT_EQ(script.call<double>(U"double through(bool)", true).value(), 5.0);
			EXPECT_EQ(script.call<double>(U"double through(bool)", false).value(), -1.0);
			EXPECT_TRUE(script.call<bool>(U"bool present(bool)", true).value());
			EXPECT_FALSE(script.call<bool>(U"bool present(bool)", false).value());
			// The filled optional gives "held" through value() and the empty one falls back to "!"
			// through value_or().
			EXPECT_EQ(script.call<String>(U"String text()").value(), U"held!");
			// None of the calls above left a message with the host.
			EXPECT_TRUE(host().takeMessages().empty());
		}

		TEST_F(ScriptContainersTest, AnArrayResultWhoseBufferCannotBeHadIsNull)
		{
			scriptEngine()->RegisterGlobalFunction("Array<Vec2>@ points()", asFUNCTION(Points), asCALL_CDECL);
			const Script script = Script::CreateFromCode(U"bool missing() { return points() is null; }");
			ASSERT_TRUE(script.isCompiled()) << Joined(script.messages());
			// Replaced only after the build, which may need list buffers of its own. From here on
			// every request for such a buffer is refused.
			const auto previous = detail::SetListBufferAllocatorForTest([](std::size_t) -> void* { return nullptr; });
			const ScriptResult<bool> result = script.call<bool>(U"bool missing()");
			// Put back before the assertions, because a failing ASSERT would leave the test with
			// the refusing allocator in place.
			detail::SetListBufferAllocatorForTest(previous);
			// The missing buffer raises no script exception: the call succeeds, and the script
			// sees the failure as a null handle it can test for.
			ASSERT_TRUE(result) << result.error().toUTF8();
			EXPECT_TRUE(result.value());
		}

		// The values scripts passed to note(), in call order. This is how the tests below see how
		// far a script got and with what results.
		std::vector<int32> g_noted;

		void NoteValue(const int32 value) { g_noted.push_back(value); }

		// The C++ kind of failure inside a comparison; the script kind is a division by zero.
		void ThrowComparisonRefused() { throw std::runtime_error{ "comparison refused" }; }

		// Adds note() and throwRuntimeError(), which the comparison scripts call by name and so
		// need before they are built.
		class ScriptContainerCallsTest : public ScriptContainersTest
		{
		protected:
			void SetUp() override
			{
				ScriptContainersTest::SetUp();
				// The list is global and would otherwise still hold the values of the test before.
				g_noted.clear();
				ASSERT_GE(
					scriptEngine()->RegisterGlobalFunction("void note(int)", asFUNCTION(NoteValue), asCALL_CDECL), 0);
				ASSERT_GE(scriptEngine()->RegisterGlobalFunction(
							  "void throwRuntimeError()", asFUNCTION(ThrowComparisonRefused), asCALL_CDECL),
					0);
			}
		};

		// K's opEquals fails whenever either side holds 3, its opCmp whenever the object holds 100 or more (which
		// keeps the order a strict weak one: such elements are never less, and everything else is less than them).
		// C has only an opCmp, which fails on 3. Fail() raises a script exception (a division by zero) or has a
		// bound function throw, as the test chooses.
		constexpr char ComparisonPreamble[] =
			"bool g_cpp = false;\n"
			"int g_zero = 0;\n"
			"void useCpp(bool cpp) { g_cpp = cpp; }\n"
			"void Fail() { if (g_cpp) { throwRuntimeError(); } else { note(1 / g_zero); } }\n"
			"class K { int v; K() {} K(int x) { v = x; }\n"
			"  bool opEquals(const K&in o) const { if ((v == 3) || (o.v == 3)) { Fail(); } return v == o.v; }\n"
			"  int opCmp(const K&in o) const { if (v >= 100) { Fail(); } return v - o.v; } }\n"
			"class C { int v; C() {} C(int x) { v = x; }\n"
			"  int opCmp(const C&in o) const { if (v == 3) { Fail(); } return v - o.v; } }\n"
			"void noteAll(const Array<int>& a) { for (uint i = 0; i < a.size(); ++i) { note(a[i]); } }\n"
			"void noteAll(const Array<K>& a) { for (uint i = 0; i < a.size(); ++i) { note(a[i].v); } }\n"
			"bool lessFailingOnFive(const int&in a, const int&in b) { if (a == 5) { Fail(); } return a < b; }\n"
			"bool lessFailingOnFiveK(const K&in a, const K&in b) { if (a.v == 5) { Fail(); } return a.v < b.v; }\n";

		// One row of the comparison table: a script body and what it should note.
		struct ComparisonCase
		{
			const char* name;
			// Statements for the inside of a void function; the test wraps them and adds a last
			// note(1000).
			const char* body;
			// What the body itself notes, in order, without the closing 1000.
			std::vector<int32> noted;
		};

		// A failing comparison counts as unequal, so in { 1, 3, 2, 3 } the search for K(2) steps
		// over the 3 and gives 2, while K(3) is never found and gives -1. The less callback fails
		// when its first argument is 5: over the first three of { 4, 5, 1, 3, 2 } the pass for the
		// first place ends early and 4 stays, then the next one still puts 1 before 5, giving { 4,
		// 1, 5, 3, 2 }. In the last row the catch block must not run, hence 7 and not -7.
		const ComparisonCase ComparisonCases[] = {
			{ "find through opEquals",
				"Array<K> a = { K(1), K(3), K(2), K(3) };\n"
				"note(a.find(K(2))); note(a.find(K(3))); note(a.find(1, K(2))); note(a.find(3, K(2)));",
				{ 2, -1, 2, -1 } },
			{ "find through opCmp", "Array<C> a = { C(1), C(3), C(2) }; note(a.find(C(2))); note(a.find(C(3)));",
				{ 2, -1 } },
			{ "find among handles",
				"Array<K@> a = { K(1), K(3), K(2) }; K@ two = a[2];\n"
				"note(a.find(K(2))); note(a.find(two)); note(a.find(K(3)));",
				{ 2, 2, -1 } },
			{ "findByRef calls nothing",
				"Array<K> a = { K(1), K(3), K(2) }; note(a.findByRef(a[1])); note(a.findByRef(K(3)));", { 1, -1 } },
			{ "==",
				"Array<K> a = { K(1), K(3), K(2) }; Array<K> b = { K(1), K(3), K(2) };\n"
				"Array<K> c = { K(1), K(2) }; Array<K> d = { K(1), K(2) };\n"
				"note((a == b) ? 1 : 0); note((a != b) ? 1 : 0); note((c == d) ? 1 : 0);",
				{ 0, 1, 1 } },
			{ "sortAsc", "Array<K> a = { K(5), K(100), K(1), K(3), K(7), K(2) }; a.sortAsc(); noteAll(a);",
				{ 1, 2, 3, 5, 7, 100 } },
			{ "sortDesc", "Array<K> a = { K(5), K(100), K(1), K(3), K(7), K(2) }; a.sortDesc(); noteAll(a);",
				{ 100, 7, 5, 3, 2, 1 } },
			{ "sort with less",
				"Array<int> a = { 4, 5, 1, 3, 2 }; a.sort(lessFailingOnFive); noteAll(a);\n"
				"Array<int> b = { 3, 1, 2 }; b.sort(lessFailingOnFive); noteAll(b);",
				{ 4, 1, 2, 3, 5, 1, 2, 3 } },
			{ "sort with less over a range",
				"Array<int> a = { 4, 5, 1, 3, 2 }; a.sort(lessFailingOnFive, 0, 3); noteAll(a);", { 4, 1, 5, 3, 2 } },
			{ "sort of objects with less",
				"Array<K> a = { K(4), K(5), K(1), K(3), K(2) }; a.sort(lessFailingOnFiveK); noteAll(a);",
				{ 4, 1, 2, 3, 5 } },
			{ "inside a try block",
				"try { Array<K> a = { K(3) }; note(a.find(K(3))); note(7); } catch { note(-7); }", { -1, 7 } },
		};

		TEST_F(ScriptContainerCallsTest, AnExceptionInsideAComparisonOrALessCallbackStaysThere)
		{
			std::string code = ComparisonPreamble;
			for (const ComparisonCase& c : ComparisonCases)
			{
				// The function is numbered by the row's place in the table, which needs c to be a
				// reference into it. The closing note(1000) is reached only if no exception left
				// the comparison.
				code += "void case" + std::to_string(&c - ComparisonCases) + "() {\n" + c.body + "\nnote(1000); }\n";
			}
			const Script script = Script::CreateFromCode(U32(code));
			ASSERT_TRUE(script.isCompiled()) << Joined(script.messages());
			for (const bool cpp : { false, true })
			{
				// Sets a script global that keeps its value between calls, so one build serves
				// both kinds of failure.
				ASSERT_TRUE(script.call<void>(U"useCpp", cpp).ok());
				for (const ComparisonCase& c : ComparisonCases)
				{
					const char* kind = cpp ? " (C++ exception)" : " (script exception)";
					// Each row is compared with its own notes only.
					g_noted.clear();
					const ScriptResult<void> result = script.run(U32("case" + std::to_string(&c - ComparisonCases)));
					EXPECT_TRUE(result.ok()) << c.name << kind << ": " << result.error().toUTF8();
					std::vector<int32> expected = c.noted;
					expected.push_back(1000);
					EXPECT_EQ(g_noted, expected) << c.name << kind;
				}
			}
		}

		TEST_F(ScriptContainerCallsTest, ATimeLimitInsideAComparisonStillEndsTheScriptsCall)
		{
			// The opEquals never returns, so find() is stuck in its first comparison when the
			// limit passes.
			const Script script = Script::CreateFromCode(
				U"class L { bool opEquals(const L&in) const { while (true) {} return true; } }\n"
				U"void f() { Array<L> a(3); note(a.find(L())); }\n");
			ASSERT_TRUE(script.isCompiled()) << Joined(script.messages());
			const ScriptResult<void> result = script.run(U"f", Duration{ 0.2 });
			ASSERT_FALSE(result.ok());
			// Only the end is compared, as the message starts with a position in the script.
			EXPECT_TRUE(result.error().ends_with(U"Script time limit of 200 ms exceeded")) << result.error().toUTF8();
			// Had the limit been taken for an ordinary failed comparison, find() would have
			// returned and note() would have recorded its result.
			EXPECT_TRUE(g_noted.empty());
		}

		// Reads the bytes unchanged, line ends included. A file that cannot be opened gives an
		// empty text, which the size check in the test turns into a failure.
		[[nodiscard]] std::string FileText(const std::string& path)
		{
			std::ifstream in(path, std::ios::binary);
			return { std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>() };
		}

		/// `count` distinct literals the library reads to other bits than the number parser (0.01, 0.11, ...), summed
		/// by "double f()"; the script of the fuzz corpus is the one of 100000.
		[[nodiscard]] std::string ManyLiterals(const int count)
		{
			std::string code = "double f()\n{\n  double s = 0;\n";
			for (int i = 0; i < count; ++i)
			{
				// The closing 1 keeps the literals distinct: no number ends in a zero that could
				// be dropped, so 1 gives 0.11 and 10 gives 0.101.
				code += "  s += 0." + std::to_string(i) + "1;\n";
			}
			return code + "  return s;\n}\n";
		}

		/// What f() of ManyLiterals(count) gives when every literal has the number parser's value.
		[[nodiscard]] double ManyLiteralsSum(const int count)
		{
			double sum = 0;
			for (int i = 0; i < count; ++i)
			{
				// Adds in the same order as the script, since floating-point addition rounds at
				// each step and the two sums are compared bit by bit.
				sum += std::strtod(("0." + std::to_string(i) + "1").c_str(), nullptr);
			}
			return sum;
		}

		// Two sources built one after the other in a single process.
		struct BuildPairCase
		{
			const char* name;

			// Must define a double f() that returns the sum of its literals.
			std::string first;

			// Must define an int second() that reads an element of the array global.
			std::string second;

			/// How many literals the first script sums.
			int literals;

			/// Whether the first script is still alive while the second is built.
			bool keepFirst;
		};

		// A build with tens of thousands of floating literals, then a script with a list-initialised global (an
		// Array whose initialisation the library compiles by the global's id): once one crashed in
		// CScriptArray::Release as the second script's globals were initialised.
		TEST_F(ScriptContainersTest, AListInitialisedArrayGlobalSurvivesAnEarlierBuildWithManyLiterals)
		{
			// This style starts the test program anew for each child instead of continuing in a
			// fork, so every pair is built in a fresh process.
			GTEST_FLAG_SET(death_test_style, "threadsafe");
			const std::string dir = VELKOR_SOURCE_DIR "/fuzz/corpus/";
			// Returns the second element, which is 4 in { 2, 4 }; the child checks for exactly
			// that value.
			const std::string readBack = "int second() { return g_order[1]; }\n";
			const std::string arrayGlobal = "Array<int> g_order = { 2, 4 };\n" + readBack;
			const std::vector<BuildPairCase> cases = {
				{ "corpus pair", FileText(dir + "script_builder/many_literals.as"),
					FileText(dir + "script_run/failing_comparisons.as") + readBack, 100000, false },
				{ "corpus pair, first kept", FileText(dir + "script_builder/many_literals.as"),
					FileText(dir + "script_run/failing_comparisons.as") + readBack, 100000, true },
				{ "70000 literals", ManyLiterals(70000), arrayGlobal, 70000, false },
				{ "70000 literals, first kept", ManyLiterals(70000), arrayGlobal, 70000, true },
				{ "5000 literals", ManyLiterals(5000), arrayGlobal, 5000, false },
			};
			for (const BuildPairCase& c : cases)
			{
				// Catches a corpus file that is missing or nearly empty, which would otherwise let
				// the pair run without its many literals.
				ASSERT_GT(c.first.size(), 1000u) << c.name;
				// The child reports by its exit code: 0 when both scripts gave their values, 2
				// when the first did not build or its sum is off by even a bit, 3 when the second
				// failed. A crash is none of these and fails the row as well.
				EXPECT_EXIT(
					{
						std::optional<Script> kept;
						{
							Script first = Script::CreateFromCode(U32(c.first), Script::WithLineCues);
							const ScriptResult<double> sum = first.call<double>(U"f");
							// Every literal keeps the number parser's value, past the rewrite's cap of names too.
							if (!first.isCompiled() || !sum.ok() ||
								(std::bit_cast<uint64>(sum.value()) != std::bit_cast<uint64>(ManyLiteralsSum(c.literals))))
							{
								// Ends the child at once without running destructors, so the code
								// stands for the step that failed and not for something in the
								// clean-up.
								std::_Exit(2);
							}
							if (c.keepFirst)
							{
								// Moved into a variable of the outer block, the first script is
								// still there during the second build. Otherwise it is destroyed
								// at the end of this block, before that build starts.
								kept.emplace(std::move(first));
							}
						}
						const Script second = Script::CreateFromCode(U32(c.second), Script::WithLineCues);
						const ScriptResult<int32> got = second.call<int32>(U"second");
						std::_Exit((second.isCompiled() && got.ok() && (got.value() == 4)) ? 0 : 3);
					},
					::testing::ExitedWithCode(0), "")
					<< c.name;
			}
		}
	}
}

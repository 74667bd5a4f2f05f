// Garbage a script leaves behind: a long chain of script objects goes with its script in reasonable time, whether
// the script returned or its time limit stopped it, and what dies with it keeps its destructors and what lives on
// keeps its handles.
#include <algorithm>
#include <chrono>
#include <cstring>
#include <string>
#include <vector>
#include "ScriptTestSupport.hpp"
#include "engine/script/detail/ScriptGarbage.hpp"

using namespace AngelScript;

namespace vlk::test
{
	namespace
	{
		using Clock = std::chrono::steady_clock;

		std::vector<int32> g_destroyedIds;

		void Destroyed(const int32 value) { g_destroyedIds.push_back(value); }

		class ScriptGarbageTest : public ScriptEngineTest
		{
		protected:
			void SetUp() override
			{
				ScriptEngineTest::SetUp();
				g_destroyedIds.clear();
				ASSERT_GE(scriptEngine()->RegisterGlobalFunction(
							  "void destroyed(int32)", asFUNCTION(Destroyed), asCALL_CDECL),
					0);
			}
		};

		constexpr int32 ChainLength = 100'000;

		/// The handles from one Node of `module` to another among the objects the collector holds.
		int32 LinksBetweenNodes(asIScriptEngine* engine, const asIScriptModule* module)
		{
			int32 links = 0;
			void* object = nullptr;
			asITypeInfo* type = nullptr;
			for (asUINT i = 0; engine->GetObjectInGC(i, nullptr, &object, &type) >= 0; ++i)
			{
				if (object && type && (type->GetModule() == module) && (std::strcmp(type->GetName(), "Node") == 0) &&
					*static_cast<void**>(static_cast<asIScriptObject*>(object)->GetAddressOfProperty(0)))
				{
					++links;
				}
			}
			return links;
		}
	}

	// The collector used to rescan every object after each one it freed: 20,000 nodes took 3.8 s, 100,000 minutes.
	TEST_F(ScriptGarbageTest, AChainOfAHundredThousandObjectsGoesWithItsScriptInSeconds)
	{
		struct Case
		{
			const char* name;
			const char* code;
			bool stoppedByTheLimit;
			bool byShutdown;
		};
		const Case cases[] = {
			{ "a global, the script returned, released",
				"class Node { Node@ next; }\n"
				"Node@ g_head;\n"
				"void build(int n) { for (int i = 0; i < n; ++i) { Node x; @x.next = g_head; @g_head = x; } }\n",
				false, false },
			{ "a local, stopped by the time limit, released",
				"class Node { Node@ next; }\n"
				"void build(int n) { Node@ head; for (int i = 0; i < n; ++i) { Node x; @x.next = head; @head = x; }\n"
				"  while (true) {} }\n",
				true, false },
			{ "a global built head first, stopped by the time limit, shut down",
				"class Node { Node@ next; }\n"
				"Node@ g_head = Node();\n"
				"void build(int n) { Node@ tail = g_head; for (int i = 1; i < n; ++i) { @tail.next = Node(); @tail = tail.next; }\n"
				"  while (true) {} }\n",
				true, true },
		};
		for (const Case& c : cases)
		{
			auto start = Clock::now();
			{
				const Script script = Script::CreateFromCode(U32(c.code));
				ASSERT_TRUE(script.isCompiled()) << Joined(script.messages());
				const Optional<Duration> limit = c.stoppedByTheLimit ? Optional<Duration>{ Duration{ 2.0 } } : none;
				const ScriptResult<void> result = script.callWithLimit<void>(U"build", limit, ChainLength);
				ASSERT_EQ(result.ok(), !c.stoppedByTheLimit) << c.name << ": " << result.error().toUTF8();
				start = Clock::now();
				if (c.byShutdown)
				{
					host().shutdown();
				}
			}
			host().shutdown();
			EXPECT_LT(Clock::now() - start, std::chrono::seconds{ 20 }) << c.name;
			AngelScript::asUINT left = 1;
			scriptEngine()->GetGCStatistics(&left);
			EXPECT_EQ(left, 0u) << c.name;
		}
	}

	// Whether the chain hangs from a global or was left by a call the time limit stopped, the release still cuts
	// its links before the discard, so that the collector frees it in one scan.
	TEST_F(ScriptGarbageTest, AReleaseStillCutsTheChainItLeaves)
	{
		struct Case
		{
			const char* name;
			const char* code;
			bool stoppedByTheLimit;
		};
		const Case cases[] = {
			{ "a global",
				"class Node { Node@ next; }\n"
				"Node@ g_head;\n"
				"void build(int n) { for (int i = 0; i < n; ++i) { Node x; @x.next = g_head; @g_head = x; } }\n",
				false },
			{ "a local, stopped by the time limit",
				"class Node { Node@ next; }\n"
				"void build(int n) { Node@ head; for (int i = 0; i < n; ++i) { Node x; @x.next = head; @head = x; }\n"
				"  while (true) {} }\n",
				true },
		};
		constexpr int32 Length = 1000;
		for (const Case& c : cases)
		{
			asIScriptEngine* engine = scriptEngine();
			engine->GarbageCollect(asGC_FULL_CYCLE);
			asUINT before = 0;
			engine->GetGCStatistics(&before);
			const Script script = Script::CreateFromCode(U32(c.code));
			ASSERT_TRUE(script.isCompiled()) << Joined(script.messages());
			const Optional<Duration> limit = c.stoppedByTheLimit ? Optional<Duration>{ Duration{ 0.2 } } : none;
			ASSERT_EQ(script.callWithLimit<void>(U"build", limit, Length).ok(), !c.stoppedByTheLimit) << c.name;
			const std::shared_ptr<ScriptModule>& module = host().getModule(script.id());
			// What the release does first: no context of the module is left.
			module->context->Unprepare();
			EXPECT_EQ(LinksBetweenNodes(engine, module->module), Length - 1) << c.name;

			detail::CutGarbageChains(engine, module->module);
			EXPECT_EQ(LinksBetweenNodes(engine, module->module), 0) << c.name;
			host().release(script.id());
			asUINT after = 0;
			engine->GetGCStatistics(&after);
			EXPECT_EQ(after, before) << c.name;
		}
	}

	TEST_F(ScriptGarbageTest, DestructorsStillRunAndSeeTheHandlesTheScriptLeft)
	{
		// Nodes with a destructor each report the node after them; plain links behind a watcher are still whole
		// when the watcher's destructor counts them.
		const Script script = Script::CreateFromCode(U32(
			"class Node { int id; Node@ next; Node(int i, Node@ n) { id = i; @next = n; }\n"
			"  ~Node() { destroyed(next is null ? -1 : next.id); } }\n"
			"class Link { Link@ next; }\n"
			"class Watcher { Link@ first; ~Watcher() { int n = 0; for (Link@ l = first; l !is null; @l = l.next) ++n;\n"
			"  destroyed(1000 + n); } }\n"
			"Node@ g_nodes;\n"
			"Watcher@ g_watcher = Watcher();\n"
			"void build() { for (int i = 0; i < 5; ++i) @g_nodes = Node(i, g_nodes);\n"
			"  for (int i = 0; i < 7; ++i) { Link l; @l.next = g_watcher.first; @g_watcher.first = l; } }\n"));
		ASSERT_TRUE(script.isCompiled()) << Joined(script.messages());
		ASSERT_TRUE(script.run(U"build").ok());
		host().shutdown();
		std::vector<int32> seen = g_destroyedIds;
		std::sort(seen.begin(), seen.end());
		EXPECT_EQ(seen, (std::vector<int32>{ -1, 0, 1, 2, 3, 1007 }));
	}

	TEST_F(ScriptGarbageTest, ObjectsHeldFromElsewhereKeepTheirHandles)
	{
		const ScriptID id = host().createFromCode(U"class Link { Link@ next; }\n"
												  "Link@ g_first;\n"
												  "Link@ build() { for (int i = 0; i < 9; ++i) { Link l; @l.next = g_first; @g_first = l; }\n"
												  "  return g_first.next; }\n",
			0);
		ASSERT_TRUE(host().isCompiled(id));
		asIScriptContext* context = host().getModule(id)->context;
		ASSERT_GE(context->Prepare(host().getFunction(id, U"build")), 0);
		ASSERT_EQ(context->Execute(), asEXECUTION_FINISHED);
		auto* kept = static_cast<asIScriptObject*>(context->GetReturnObject());
		ASSERT_NE(kept, nullptr);
		kept->AddRef();
		context->Unprepare();
		host().release(id);

		// The second link is still held here, and so is every link behind it.
		int32 length = 0;
		for (asIScriptObject* link = kept; link; link = *static_cast<asIScriptObject**>(link->GetAddressOfProperty(0)))
		{
			++length;
		}
		EXPECT_EQ(length, 8);
		kept->Release();
	}
}

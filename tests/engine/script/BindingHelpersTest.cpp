// The shared wrapper shapes of the binding files, each against what it must compute. The array and optional
// helpers are exercised with stand-ins of the script containers that record what the helpers hand them.
#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <vector>
#include "ScriptTestSupport.hpp"
#include "engine/geometry2d/Circle.hpp"
#include "engine/geometry2d/Rect.hpp"
#include "engine/geometry2d/Vector2D.hpp"
#include "engine/render/texture/Texture.hpp"
#include "engine/render/texture/TextureFormat.hpp"
#include "engine/script/detail/BindingHelpers.hpp"

namespace vlk::test
{
	namespace
	{
		using namespace AngelScript;

		/// Stands in for the script Array<T>: keeps the list buffer it was made from.
		struct FakeArray
		{
			// The type that the helper looked up for its last array. No reference is taken, so it
			// may be read only while its script engine is alive.
			static inline asITypeInfo* lastType = nullptr;

			// Counts factory calls over the whole process, so a test resets it or compares it with
			// an earlier value.
			static inline int made = 0;

			std::vector<std::byte> bytes;

			uint32 count = 0;

			// Bytes per element. ListFactory derives it from the script type; an array filled by
			// hand must set it itself, since opIndex relies on it.
			std::size_t elementSize = 0;

			// Reads the list layout that the helpers build: a 32-bit count, then the elements
			// packed behind it. Everything is copied, so the buffer may be freed afterwards, and
			// the caller owns the array.
			static FakeArray* ListFactory(asITypeInfo* type, void* buffer)
			{
				lastType = type;
				++made;
				auto* array = new FakeArray;
				std::memcpy(&array->count, buffer, sizeof(uint32));
				array->elementSize = static_cast<std::size_t>(type->GetEngine()->GetSizeOfPrimitiveType(
					type->GetSubTypeId()));
				// The library reports size 0 for anything but a primitive, so for an object type
				// such as Vec2 the size comes from the type itself.
				if (array->elementSize == 0)
				{
					array->elementSize = type->GetSubType()->GetSize();
				}
				// The elements begin 4 bytes in, where doubles may be misaligned, so they are
				// copied as bytes and not read through a typed pointer.
				const auto* begin = static_cast<const std::byte*>(buffer) + sizeof(uint32);
				array->bytes.assign(begin, begin + array->count * array->elementSize);
				return array;
			}

			[[nodiscard]] uint32 size() const { return count; }

			// Finds the element by byte offset and checks no bounds: i must be below size().
			[[nodiscard]] const void* opIndex(const uint32 i) const { return bytes.data() + i * elementSize; }
		};

		/// Stands in for the script Optional<T>.
		struct FakeBox
		{
			asITypeInfo* type = nullptr;

			bool has = false;

			// Fixed to Vec2, so this box serves only Optional<Vec2>: the constructor below copies
			// sizeof(Vec2) bytes whatever the type says.
			Vec2 held{ 0, 0 };

			// The empty box: it has a type but no value, and held stays at zero.
			explicit FakeBox(asITypeInfo* t)
				: type{ t }
			{}

			FakeBox(asITypeInfo* t, const void* value)
				: type{ t },
				  has{ true }
			{
				std::memcpy(&held, value, sizeof(held));
			}

			[[nodiscard]] bool opImplConv() const { return has; }

			[[nodiscard]] const void* value() const { return &held; }
		};

		/// A bare script engine with a template Array<T> and Vec2, for helpers that need a running script.
		class RawEngine
		{
		public:
			RawEngine()
				: engine{ asCreateScriptEngine() }
			{
				// Turns each compiler message into a test failure, so a broken declaration or
				// script shows up with its text.
				engine->SetMessageCallback(asFUNCTION(Print), nullptr, asCALL_CDECL);
				for (const char* type : { "Array", "Optional" })
				{
					const std::string declaration = std::string{ type } + "<T>";
					// Registered as reference types of size 0, since the scripts here never create
					// one; the names only have to resolve. The library demands AddRef and Release
					// for such types, and NoCount fulfils that without counting.
					engine->RegisterObjectType((std::string{ type } + "<class T>").c_str(), 0, asOBJ_REF | asOBJ_TEMPLATE);
					engine->RegisterObjectBehaviour(declaration.c_str(), asBEHAVE_ADDREF, "void f()",
						asFUNCTION(NoCount), asCALL_CDECL_OBJLAST);
					engine->RegisterObjectBehaviour(declaration.c_str(), asBEHAVE_RELEASE, "void f()",
						asFUNCTION(NoCount), asCALL_CDECL_OBJLAST);
				}
				engine->RegisterGlobalFunction("void body()", asFUNCTION(RunBody), asCALL_CDECL);
				engine->RegisterObjectType("Vec2", sizeof(Vec2),
					asOBJ_VALUE | asOBJ_POD | asOBJ_APP_CLASS_C | asOBJ_APP_CLASS_ALLFLOATS);
			}

			// The type infos go with the engine, so FakeArray::lastType and FakeBox::type must not
			// be followed after this.
			~RawEngine() { engine->ShutDownAndRelease(); }

			/// Runs `body` from inside a script call, so that the active context exists.
			void runInScript(void (*body)())
			{
				// The registered body() takes no argument, so the function to run is passed
				// through a static.
				s_body = body;
				// Always creating replaces the module of an earlier call, which lets one test call
				// this repeatedly.
				asIScriptModule* module = engine->GetModule("m", asGM_ALWAYS_CREATE);
				module->AddScriptSection("s", "void run() { body(); }");
				// A fatal failure here returns from this function only; the test that called it
				// goes on.
				ASSERT_GE(module->Build(), 0);
				asIScriptContext* context = engine->CreateContext();
				context->Prepare(module->GetFunctionByName("run"));
				// Not fatal, so the context is released below even when the script fails.
				EXPECT_EQ(context->Execute(), asEXECUTION_FINISHED);
				context->Release();
			}

			asIScriptEngine* engine;

		private:
			static inline void (*s_body)() = nullptr;

			static void NoCount(void*) {}

			static void RunBody() { s_body(); }

			static void Print(const asSMessageInfo* message, void*) { ADD_FAILURE() << message->message; }
		};

		// Carries results out of the runInScript bodies, which are plain function pointers and so
		// cannot capture locals. Nothing counts references to a FakeArray, so the unique_ptr is
		// its sole owner.
		std::unique_ptr<FakeArray> g_array;

		TEST(BindingHelpers, FNV1aVectors)
		{
			// With no bytes to mix in, the result is the algorithm's starting value.
			EXPECT_EQ(detail::FNV1aHash("", 0), 0xcbf29ce484222325ULL);
			EXPECT_EQ(detail::FNV1aHash("a", 1), 0xaf63dc4c8601ec8cULL);
			EXPECT_EQ(detail::FNV1aHash("foobar", 6), 0x85944171f73967e8ULL);
			// The bytes decide: 0.0 and -0.0 compare equal but hash differently.
			const Vec2 zero{ 0.0, 0.0 };
			const Vec2 negative{ -0.0, 0.0 };
			EXPECT_EQ(detail::HashBytes(&zero), 0x88201fb960ff6465ULL);
			EXPECT_EQ(detail::HashBytes(&negative), 0xd2f570ef13845ae5ULL);
		}

		TEST(BindingHelpers, MemberwiseEqualityIsFalseForNaN)
		{
			// The compared value comes first and the object last, as a pointer.
			const auto equals = &detail::MemberwiseEquals<Circle, &Circle::x, &Circle::y, &Circle::r>;
			const Circle a{ 0.0, 0.0, 1.0 };
			const Circle negativeZero{ -0.0, 0.0, 1.0 };
			const Circle other{ 0.0, 0.0, 2.0 };
			const Circle nan{ std::nan(""), 0.0, 1.0 };
			// Equality goes by number and the hash by bytes, so -0.0 and 0.0 are equal here yet
			// hash differently.
			EXPECT_TRUE(equals(negativeZero, &a));
			EXPECT_NE(detail::HashBytes(&a), detail::HashBytes(&negativeZero));
			EXPECT_FALSE(equals(other, &a));
			// Even an object compared with itself is unequal once a member is NaN, which a
			// shortcut on the address or the bytes would get wrong.
			EXPECT_FALSE(equals(nan, &nan));
		}

		TEST(BindingHelpers, ConstructionInScriptMemory)
		{
			// Raw aligned storage, as a script engine provides it: the helpers construct in place
			// and take the target as their last argument.
			alignas(Vec2) std::byte memory[sizeof(Vec2)];
			auto* v = reinterpret_cast<Vec2*>(memory);

			detail::ValueConstruct<Vec2, double, double>(1.5, -2.0, v);
			EXPECT_EQ(*v, Vec2(1.5, -2.0));
			detail::CopyConstruct<Vec2>(Vec2{ 3.0, 4.0 }, v);
			EXPECT_EQ(*v, Vec2(3.0, 4.0));
			detail::ConvertConstruct<Vec2, Point>(Point{ 7, -8 }, v);
			EXPECT_EQ(*v, Vec2(7.0, -8.0));
			// A list of fixed length carries no count, just its elements.
			const double list[] = { 5.0, 6.0 };
			detail::FixedListConstruct<Vec2, double, 2>(list, v);
			EXPECT_EQ(*v, Vec2(5.0, 6.0));
			// The memory still holds 5 and 6, so the zeros show that the constructor really wrote.
			detail::DefaultConstruct<Vec2>(v);
			EXPECT_EQ(*v, Vec2(0.0, 0.0));

			// A variable-length list: a 32-bit count, then the elements.
			std::vector<std::byte> buffer(4 + 2 * sizeof(Vec2));
			const uint32 count = 2;
			const Vec2 elements[] = { { 1, 2 }, { 3, 4 } };
			std::memcpy(buffer.data(), &count, 4);
			std::memcpy(buffer.data() + 4, elements, sizeof(elements));
			const Array<Vec2> read = detail::ReadListBuffer<Vec2>(buffer.data());
			ASSERT_EQ(read.size(), 2u);
			EXPECT_EQ(read[1], Vec2(3, 4));

			alignas(String) std::byte textMemory[sizeof(String)];
			auto* text = reinterpret_cast<String*>(textMemory);
			detail::CopyConstruct<String>(String{ U"copied text that does not fit a small buffer" }, text);
			EXPECT_EQ(*text, U"copied text that does not fit a small buffer");
			// Storage made of raw bytes runs no destructor by itself, so each String constructed
			// there needs this call to free its text.
			detail::Destruct<String>(text);

			// Starts from 5 so that the reset to 0 can be seen.
			TextureFormat format{ uint8{ 5 } };
			detail::DefaultConstruct1(&format);
			EXPECT_EQ(format, TextureFormat{ uint8{ 0 } });
		}

		class BindingHelpersWithEngine : public ScriptEngineTest
		{};

		TEST_F(BindingHelpersWithEngine, SharedPointerAndAssetHandleBehaviours)
		{
			const auto owner = std::make_shared<int>(5);
			alignas(std::shared_ptr<int>) std::byte memory[sizeof(std::shared_ptr<int>)];
			auto* copy = reinterpret_cast<std::shared_ptr<int>*>(memory);
			detail::CopyConstructSharedPtr(owner, copy);
			// A count of 2 shows that the copy shares ownership with owner; destroying it in place
			// must bring the count back to 1.
			EXPECT_EQ(owner.use_count(), 2);
			detail::DestructSharedPtr(copy);
			EXPECT_EQ(owner.use_count(), 1);

			const Texture empty;
			const Texture other;
			EXPECT_FALSE(detail::AssetHandleNotEmpty(&empty));
			EXPECT_TRUE(detail::AssetHandleIsEmpty(&empty));
			// Two separately made empty textures count as the same asset, because IDs are compared
			// and not objects.
			EXPECT_TRUE(detail::AssetHandleEqualsID(other, &empty));

			alignas(Texture) std::byte handleMemory[sizeof(Texture)];
			auto* handle = reinterpret_cast<Texture*>(handleMemory);
			detail::CopyConstruct<Texture>(empty, handle);
			EXPECT_EQ(empty.useCount(), 2);
			detail::DestructAssetHandle(handle);
			EXPECT_EQ(empty.useCount(), 1);
		}

		TEST(BindingHelpers, ListBufferSizesOverflowToTheLargest)
		{
			constexpr std::size_t largest = std::numeric_limits<std::size_t>::max();
			// The size is 4 bytes of count plus the elements: 4 for none, and 4 + 3 × 16 = 52 for
			// three.
			EXPECT_EQ(detail::ListBufferSize(0, 16), 4u);
			EXPECT_EQ(detail::ListBufferSize(3, 16), 52u);
			// The product would wrap around, so the largest value is returned in its place.
			EXPECT_EQ(detail::ListBufferSize(largest / 8, 16), largest);
			// The bytes would fit into a 64-bit size, but 2^32 elements do not fit the 32-bit
			// count, so this gives the largest value too. The allocator answers that value with
			// null.
			EXPECT_EQ(detail::ListBufferSize(std::size_t{ 1 } << 32, 1), largest);
			EXPECT_EQ(detail::AllocateListBuffer(largest), nullptr);
		}

		std::size_t g_requested = 0;

		// Refuses every request but notes its size, which proves that the helper asked and for how
		// much.
		void* FailingAllocator(const std::size_t bytes)
		{
			g_requested = bytes;
			return nullptr;
		}

		TEST(BindingHelpers, ArrayResultsGoThroughTheListFactory)
		{
			RawEngine raw;
			FakeArray::made = 0;
			raw.runInScript([] {
				const Array<Vec2> values{ { 1.0, 2.0 }, { -3.0, 4.5 } };
				g_array.reset(detail::ToScriptArray<Vec2, FakeArray>(values, "Array<Vec2>"));
			});
			ASSERT_TRUE(g_array);
			EXPECT_STREQ(FakeArray::lastType->GetName(), "Array");
			EXPECT_EQ(g_array->size(), 2u);
			const Array<Vec2> back = detail::FromScriptArray<Vec2>(*g_array);
			ASSERT_EQ(back.size(), 2u);
			EXPECT_EQ(back[1], Vec2(-3.0, 4.5));

			// An empty engine array is a list buffer of the count alone: a script array of size 0.
			raw.runInScript([] { g_array.reset(detail::ToScriptArray<Vec2, FakeArray>(Array<Vec2>{}, "Array<Vec2>")); });
			ASSERT_TRUE(g_array);
			EXPECT_EQ(g_array->size(), 0u);

			// When the buffer cannot be had, the result is a null handle and no array is made.
			const int madeBefore = FakeArray::made;
			// Put back before the checks below, so the refusing allocator cannot stay in place for
			// other tests.
			const auto previous = detail::SetListBufferAllocatorForTest(&FailingAllocator);
			raw.runInScript([] {
				g_array.reset(detail::ToScriptArray<Vec2, FakeArray>(Array<Vec2>{ { 1, 1 } }, "Array<Vec2>"));
			});
			detail::SetListBufferAllocatorForTest(previous);
			// g_array still held the empty array from the step before, so null can only come from
			// the refused call.
			EXPECT_FALSE(g_array);
			EXPECT_EQ(g_requested, 4 + sizeof(Vec2));
			EXPECT_EQ(FakeArray::made, madeBefore);

			// Outside a script call there is no script type to make.
			EXPECT_EQ((detail::ToScriptArray<Vec2, FakeArray>(Array<Vec2>{}, "Array<Vec2>")), nullptr);
		}

		TEST(BindingHelpers, ArrayArgumentsConvertTheirElements)
		{
			// Filled by hand, so no script engine is needed: two Points, laid out as raw bytes.
			FakeArray points;
			points.count = 2;
			points.elementSize = sizeof(Point);
			const Point values[] = { { 1, 2 }, { -3, 4 } };
			points.bytes.resize(sizeof(values));
			std::memcpy(points.bytes.data(), values, sizeof(values));
			// The elements must be read as Point and then converted one by one; read directly as
			// Vec2, the integer bytes would give meaningless doubles.
			const Array<Vec2> converted = detail::FromScriptArrayConverted<Vec2, Point>(points);
			ASSERT_EQ(converted.size(), 2u);
			EXPECT_EQ(converted[0], Vec2(1.0, 2.0));
			EXPECT_EQ(converted[1], Vec2(-3.0, 4.0));
		}

		std::unique_ptr<FakeBox> g_box;

		TEST(BindingHelpers, OptionalsBothWays)
		{
			RawEngine raw;
			raw.runInScript([] {
				// The helper returns the box by value, so it is moved to the heap to outlive the
				// script call.
				g_box = std::make_unique<FakeBox>(detail::ToScriptOptional<Vec2, FakeBox>(Vec2{ 2, 3 }, "Optional<Vec2>"));
			});
			ASSERT_TRUE(g_box);
			ASSERT_NE(g_box->type, nullptr);
			EXPECT_STREQ(g_box->type->GetName(), "Optional");
			EXPECT_TRUE(g_box->has);
			EXPECT_EQ(detail::FromScriptOptional<Vec2>(*g_box), Vec2(2, 3));

			raw.runInScript([] {
				g_box = std::make_unique<FakeBox>(detail::ToScriptOptional<Vec2, FakeBox>(none, "Optional<Vec2>"));
			});
			// An absent value still gives a box, only without content, and it converts back to
			// none.
			EXPECT_FALSE(g_box->has);
			EXPECT_EQ(detail::FromScriptOptional<Vec2>(*g_box), none);
		}

		TEST(BindingHelpers, ScriptExceptionsAreCatchable)
		{
			RawEngine raw;
			// The plus turns the lambda into the plain function pointer that the registration
			// needs.
			raw.engine->RegisterGlobalFunction("void raise()",
				asFUNCTION(+[] { detail::SetScriptException("Image::operator[]: Index out of bounds"); }), asCALL_CDECL);
			asIScriptModule* module = raw.engine->GetModule("e", asGM_ALWAYS_CREATE);
			// f() reaches its return 0 only if raise() comes back normally, so a result of 1
			// proves that the exception was caught. g() lets the exception escape.
			module->AddScriptSection("s", "int f() { try { raise(); } catch { return 1; } return 0; }\nvoid g() { raise(); }");
			ASSERT_GE(module->Build(), 0);
			asIScriptContext* context = raw.engine->CreateContext();
			context->Prepare(module->GetFunctionByName("f"));
			ASSERT_EQ(context->Execute(), asEXECUTION_FINISHED);
			EXPECT_EQ(context->GetReturnDWord(), 1u);
			context->Prepare(module->GetFunctionByName("g"));
			ASSERT_EQ(context->Execute(), asEXECUTION_EXCEPTION);
			// The text belongs to the context, so it is read before the release.
			EXPECT_STREQ(context->GetExceptionString(), "Image::operator[]: Index out of bounds");
			context->Release();
			// Without a running script it does nothing.
			detail::SetScriptException("ignored");
		}
	}
}

// What the native calls of Debian's library get right on x86-64 with g++: one case per layout of the type table,
// by-value arguments and results with distinct fields through every convention the bindings use, and the generic
// wrappers for what native calls get wrong (plain values above 16 bytes as arguments, LineStyleParameters).
#include <concepts>
#include <cstring>
#include <string>
#include "ScriptTestSupport.hpp"
#include "engine/core/Date.hpp"
#include "engine/core/Duration.hpp"
#include "engine/geometry2d/LineStyle.hpp"
#include "engine/geometry2d/Rect.hpp"
#include "engine/geometry2d/TriangleIndex.hpp"
#include "engine/geometry2d/Vector2D.hpp"
#include "engine/geometry2d/Vector3D.hpp"
#include "engine/geometry2d/Vector4D.hpp"
#include "engine/image/Color.hpp"
#include "engine/script/detail/GenericCall.hpp"

namespace vlk::test
{
	namespace
	{
		using namespace AngelScript;

		struct Byte1
		{
			// The one-byte layout: a word-sized copy of it touches bytes behind the value, so it
			// depends on the rounded-up storage of Slot.
			uint8 value;
		};

		struct Int8Bytes
		{
			int64 value;
		};

		/// The object of the method conventions; it holds nothing the calls read.
		struct Holder
		{
			// Gives the class eight bytes of integer data, in keeping with the ALLINTS flag under
			// which Holder is registered.
			int64 unused = 0;

			template <class Type>
			Type echo(Type value) const
			{
				return value;
			}

			template <class Type>
			Type echoRef(const Type& value) const
			{
				return value;
			}
		};

		template <class Type>
		Type EchoCdecl(Type value)
		{
			return value;
		}

		// The object pointer follows the value here and precedes it in EchoFirst. For a 16-byte
		// integer value the System V convention then uses rdi and rsi for the value and rdx for
		// the pointer, against rdi for the pointer and rsi and rdx for the value, so a mix-up of
		// the two orders garbles the result.
		template <class Type>
		Type EchoLast(Type value, const Holder*)
		{
			return value;
		}

		template <class Type>
		Type EchoFirst(const Holder*, Type value)
		{
			return value;
		}

		template <class Type>
		Type EchoRefCdecl(const Type& value)
		{
			return value;
		}

		/// The probed values, in storage rounded up to 8 bytes: the library copies values of other sizes (the 6 bytes of
		/// TriangleIndex, 1 byte) in whole 4- or 8-byte words, also from application memory.
		template <class Type>
		union Slot
		{
			Type value;
			// The size is rounded up to whole words: 1 and 6 bytes give one word, 12 bytes give
			// two, 24 bytes give three.
			uint64 words[(sizeof(Type) + 7) / 8];
		};

		// Initialising through `words` zeroes the bytes behind a short value too and runs no
		// constructor of Type.
		template <class Type>
		Slot<Type> g_inputSlot{ .words = {} };

		template <class Type>
		Slot<Type> g_outputSlot{ .words = {} };

		// The scripts reach this same object as the global property `input`, so what the test
		// assigns here is what the call receives.
		template <class Type>
		Type& g_input = g_inputSlot<Type>.value;

		template <class Type>
		Type& g_output = g_outputSlot<Type>.value;

		/// A bare engine with the probed type under the type table's flag word, a holder, and the echo functions.
		class Probe
		{
		public:
			Probe()
				: m_engine{ asCreateScriptEngine() }
			{
				// The callback is set before the first registration, so errors of registering and
				// of building both end up in m_messages.
				m_engine->SetMessageCallback(asFUNCTION(Collect), &m_messages, asCALL_CDECL);
				m_engine->RegisterObjectType("Holder", sizeof(Holder), asOBJ_VALUE | asOBJ_POD | asOBJ_APP_CLASS_ALLINTS | asOBJ_APP_CLASS);
			}

			// The engine goes down in the destructor's body, while m_messages still exists; a
			// message sent during shutdown therefore still has a valid string to go to.
			~Probe() { m_engine->ShutDownAndRelease(); }

			/// Runs `statement` and tells whether output equals input byte for byte.
			template <class Type>
			[[nodiscard]] bool roundTrip(const char* statement)
			{
				// Clearing the output first keeps the result of an earlier statement from passing
				// for this one: a call that writes nothing leaves zeros, which differ from the
				// nonzero inputs.
				std::memset(static_cast<void*>(&g_output<Type>), 0, sizeof(Type));
				// Each statement gets a fresh module, so `run` can be defined again for the next
				// one.
				asIScriptModule* module = m_engine->GetModule("probe", asGM_ALWAYS_CREATE);
				const std::string code = std::string{ "void run() { Holder h; " } + statement + " }";
				module->AddScriptSection("probe", code.c_str());
				if (module->Build() < 0)
				{
					ADD_FAILURE() << statement << ": " << m_messages;
					return false;
				}
				asIScriptContext* context = m_engine->CreateContext();
				context->Prepare(module->GetFunctionByName("run"));
				// The result is kept because the context is released before the comparison; a
				// script exception or a failed Prepare shows up as something other than
				// asEXECUTION_FINISHED.
				const int r = context->Execute();
				context->Release();
				// Types with an equality operator are compared by it, so padding does not count;
				// for the others memcmp compares the whole object, padding included.
				if constexpr (std::equality_comparable<Type>)
				{
					return (r == asEXECUTION_FINISHED) && (g_output<Type> == g_input<Type>);
				}
				else
				{
					return (r == asEXECUTION_FINISHED) &&
						(std::memcmp(&g_output<Type>, &g_input<Type>, sizeof(Type)) == 0);
				}
			}

			// Has to run before the echo functions are registered, as their declarations name this
			// type. Results of registration are not looked at here; a failed one surfaces when a
			// statement that needs it does not build.
			template <class Type>
			void registerType(const char* name, const asDWORD flags)
			{
				m_engine->RegisterObjectType(name, sizeof(Type), flags);
				const std::string t{ name };
				m_engine->RegisterGlobalProperty((t + " input").c_str(), &g_input<Type>);
				m_engine->RegisterGlobalProperty((t + " output").c_str(), &g_output<Type>);
			}

			/// The four native conventions, by value both ways.
			template <class Type>
			void registerNative(const char* name)
			{
				const std::string t{ name };
				m_engine->RegisterGlobalFunction((t + " echo(" + t + ")").c_str(), asFUNCTION(EchoCdecl<Type>),
					asCALL_CDECL);
				// The PR form of the macro spells out the signature, which picks the exact
				// instance of the member template.
				m_engine->RegisterObjectMethod("Holder", (t + " echoThis(" + t + ") const").c_str(),
					asMETHODPR(Holder, echo<Type>, (Type) const, Type), asCALL_THISCALL);
				m_engine->RegisterObjectMethod("Holder", (t + " echoLast(" + t + ") const").c_str(),
					asFUNCTION(EchoLast<Type>), asCALL_CDECL_OBJLAST);
				m_engine->RegisterObjectMethod("Holder", (t + " echoFirst(" + t + ") const").c_str(),
					asFUNCTION(EchoFirst<Type>), asCALL_CDECL_OBJFIRST);
			}

			/// By value as the result, by reference as the argument.
			template <class Type>
			void registerByReference(const char* name)
			{
				const std::string t{ name };
				m_engine->RegisterGlobalFunction((t + " echoRef(const " + t + "&in)").c_str(),
					asFUNCTION(EchoRefCdecl<Type>), asCALL_CDECL);
				m_engine->RegisterObjectMethod("Holder", (t + " echoRefThis(const " + t + "&in) const").c_str(),
					asMETHODPR(Holder, echoRef<Type>, (const Type&) const, Type), asCALL_THISCALL);
			}

			/// By value both ways, through the generic wrappers.
			template <class Type>
			void registerGeneric(const char* name)
			{
				const std::string t{ name };
				m_engine->RegisterGlobalFunction((t + " echoGeneric(" + t + ")").c_str(),
					WRAP_FN(EchoCdecl<Type>), asCALL_GENERIC);
				m_engine->RegisterObjectMethod("Holder", (t + " echoGenericThis(" + t + ") const").c_str(),
					WRAP_MFN_PR(Holder, echo<Type>, (Type) const, Type), asCALL_GENERIC);
				m_engine->RegisterObjectMethod("Holder", (t + " echoGenericLast(" + t + ") const").c_str(),
					WRAP_OBJ_LAST(EchoLast<Type>), asCALL_GENERIC);
			}

		private:
			static void Collect(const asSMessageInfo* message, void* param)
			{
				*static_cast<std::string*>(param) += std::string{ message->message } + "\n";
			}

			asIScriptEngine* m_engine;

			std::string m_messages;
		};

		// ALLFLOATS tells the library that a small value travels in SSE registers, ALLINTS that it
		// travels in general-purpose ones. The wrong word for a type would make the library look
		// for the value in the wrong registers.
		constexpr asDWORD Floats = asOBJ_VALUE | asOBJ_POD | asOBJ_APP_CLASS_C | asOBJ_APP_CLASS_ALLFLOATS;
		constexpr asDWORD Ints = asOBJ_VALUE | asOBJ_POD | asOBJ_APP_CLASS_C | asOBJ_APP_CLASS_ALLINTS;

		// Registers one type in a new engine and sends the value through the four by-value
		// conventions and the two by-reference ones. A failure names the type and the statement,
		// since one test covers many types.
		template <class Type>
		void ExpectNativeRoundTrips(const char* name, const asDWORD flags, const Type& value)
		{
			g_input<Type> = value;
			Probe probe;
			probe.registerType<Type>(name, flags);
			probe.registerNative<Type>(name);
			probe.registerByReference<Type>(name);
			for (const char* statement : { "output = echo(input);", "output = h.echoThis(input);",
					 "output = h.echoLast(input);", "output = h.echoFirst(input);", "output = echoRef(input);",
					 "output = h.echoRefThis(input);" })
			{
				EXPECT_TRUE(probe.roundTrip<Type>(statement)) << name << ": " << statement;
			}
		}

		TEST(ConventionsProbe, TheLibraryHasNativeCallsForThisPlatform)
		{
			const std::string options = asGetLibraryOptions();
			// A library built with AS_MAX_PORTABILITY has no native calling conventions, and the
			// native cases below would then fail at registration.
			EXPECT_NE(options.find("AS_X64_GCC"), std::string::npos) << options;
			EXPECT_EQ(options.find("AS_MAX_PORTABILITY"), std::string::npos) << options;
		}

		TEST(ConventionsProbe, ValuesOfAtMost16BytesCrossNativelyBothWays)
		{
			// The fields differ from each other in each value, so swapped or repeated registers
			// cannot go unnoticed.
			ExpectNativeRoundTrips("Vec2", Floats, Vec2{ 1.5, -446.25 });
			ExpectNativeRoundTrips("Float3", Floats, Float3{ 1.5f, -2.25f, 446.5f });
			ExpectNativeRoundTrips("Float4", Floats, Float4{ 1.5f, -2.25f, 446.5f, 7.0f });
			ExpectNativeRoundTrips("Rect", Ints, Rect{ 1, -2, 300, 40000 });
			ExpectNativeRoundTrips("Color", Ints, Color{ 1, 2, 253, 254 });
			ExpectNativeRoundTrips("TriangleIndex", Ints, TriangleIndex{ 1, 65000, 3 });
			ExpectNativeRoundTrips("Date", Ints, Date{ 2026, 12, 31 });
			ExpectNativeRoundTrips("Duration", Floats, Duration{ 446.5 });
			ExpectNativeRoundTrips("Byte1", Ints, Byte1{ 0xA5 });
			// A negative number with many significant digits, 0xFFFFEDCBA9876544 in memory, shows
			// a loss of the upper 32 bits.
			ExpectNativeRoundTrips("Int8Bytes", Ints, Int8Bytes{ -0x123456789ABCLL });
		}

		// The native by-value functions are left out on purpose; arguments go by reference or
		// through the generic wrappers, while echoRef still returns the value natively.
		template <class Type>
		void ExpectResultsAndReferences(const char* name, const asDWORD flags, const Type& value)
		{
			g_input<Type> = value;
			Probe probe;
			probe.registerType<Type>(name, flags);
			probe.registerByReference<Type>(name);
			probe.registerGeneric<Type>(name);
			for (const char* statement : { "output = echoRef(input);", "output = h.echoRefThis(input);",
					 "output = echoGeneric(input);", "output = h.echoGenericThis(input);",
					 "output = h.echoGenericLast(input);" })
			{
				EXPECT_TRUE(probe.roundTrip<Type>(statement)) << name << ": " << statement;
			}
		}

		TEST(ConventionsProbe, LargerValuesCrossAsResultsAndReferencesOrThroughTheGenericWrappers)
		{
			// Results above 16 bytes come back through a hidden pointer to memory that the caller
			// provides, not in registers.
			ExpectResultsAndReferences("Vec3", Floats, Vec3{ 446.5, -1.25, 3.0 });
			ExpectResultsAndReferences("Vec4", Floats, Vec4{ 446.5, -1.25, 3.0, 9.5 });
		}

		TEST(ConventionsProbe, LineStyleParametersCrossThroughTheGenericWrappers)
		{
			// A floating-point field stands next to the true/false ones, so neither ALLFLOATS nor
			// ALLINTS describes the whole type. Only generic calls are registered for it, and
			// these do not depend on the register class.
			g_input<LineStyleParameters> = LineStyleParameters{ 67.5, true, false, true, false };
			Probe probe;
			probe.registerType<LineStyleParameters>("LineStyleParameters",
				asOBJ_VALUE | asOBJ_POD | asOBJ_APP_CLASS | asOBJ_APP_CLASS_ALLINTS);
			probe.registerGeneric<LineStyleParameters>("LineStyleParameters");
			for (const char* statement : { "output = echoGeneric(input);", "output = h.echoGenericThis(input);",
					 "output = h.echoGenericLast(input);" })
			{
				EXPECT_TRUE(probe.roundTrip<LineStyleParameters>(statement)) << statement;
			}
		}
	}
}

/*
 * Checks the engine's exception classes: the type name, the stored message and the printed form,
 * which is the type in brackets, a space and the message. Error does not derive from
 * std::exception, so a handler for that class does not catch it.
 */
#include <functional>
#include <memory>
#include <type_traits>
#include <gtest/gtest.h>
#include "engine/core/Error.hpp"
#include "engine/text/Fmt.hpp"

using namespace vlk;

static_assert(!std::is_base_of_v<std::exception, Error>);
static_assert(std::is_polymorphic_v<Error> && std::has_virtual_destructor_v<Error>);

TEST(Error, FourClasses)
{
	struct Case
	{
		std::function<void()> raise;
		const char32* type;
		const char32* printed;
	};
	const Case cases[] = {
		{ [] { throw Error{ U"Window::ResizeActual(): bad size" }; }, U"Error",
			U"[Error] Window::ResizeActual(): bad size" },
		{ [] { throw EngineError{ U"glewInit() failed" }; }, U"EngineError", U"[EngineError] glewInit() failed" },
		{ [] { throw ParseError{ U"ParseInt<int32>(\"x\") failed" }; }, U"ParseError",
			U"[ParseError] ParseInt<int32>(\"x\") failed" },
		{ [] { throw NotImplementedError{ U"" }; }, U"NotImplementedError", U"[NotImplementedError] " },
	};
	for (const Case& c : cases)
	{
		try
		{
			c.raise();
			ADD_FAILURE() << "no exception";
		}
		catch (const Error& e)
		{
			// The object is caught by reference to the base, so type() still answers for the class
			// that was thrown; catching by value would slice it.
			EXPECT_EQ(e.type(), c.type);
			EXPECT_EQ(Fmt(U"{}", e), c.printed);
		}
	}
}

TEST(Error, Constructors)
{
	String message{ U"a message long enough for the heap" };
	const char32* buffer = message.data();
	const ParseError moved{ std::move(message) };
	// The same address shows that the text was moved, not copied. A string short enough to be
	// stored inside the object would have changed address.
	EXPECT_EQ(moved.what().data(), buffer);
	EXPECT_TRUE(message.isEmpty());

	const String kept{ U"kept" };
	const EngineError copied{ kept };
	EXPECT_EQ(copied.what(), U"kept");
	EXPECT_EQ(kept, U"kept");

	const NotImplementedError original{ U"literal" };
	const NotImplementedError copy{ original };
	EXPECT_EQ(copy.what(), U"literal");
	EXPECT_EQ(copy.type(), U"NotImplementedError");

	// An empty message still leaves the brackets and the space.
	EXPECT_EQ(Fmt(U"{}", Error{}), U"[Error] ");
	EXPECT_EQ(Fmt(U"{}", Error{ String{} }), U"[Error] ");
}

/*
 * Checks how a CAddon registry orders, stops, refuses and destroys its add-ons. The tests register
 * NamedAddon objects that append "name.event" to one shared list, g_calls, and then compare that
 * list with the expected sequence. Because the list is global, a test has to clear it before the
 * part it wants to look at.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>
#include "engine/text/TextCodec.hpp"
#include "engine/core/engine/CAddon.hpp"

using namespace vlk;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

namespace
{
	// Lives outside the add-ons so that an entry written by a destructor can still be read after
	// the object is gone.
	std::vector<std::string> g_calls;

	class NamedAddon : public IAddon
	{
	public:
		// `result` is what update() returns; false makes the registry skip the add-ons after this
		// one.
		explicit NamedAddon(std::string name, bool result = true)
			: m_name{ std::move(name) },
			  m_result{ result }
		{}

		~NamedAddon() override { g_calls.push_back(m_name + ".destroyed"); }

		bool update() override
		{
			g_calls.push_back(m_name + ".update");
			return m_result;
		}

		void draw() const override { g_calls.push_back(m_name + ".draw"); }

		void postPresent() override { g_calls.push_back(m_name + ".postPresent"); }

	private:
		std::string m_name;
		bool m_result;
	};

	String Name(const std::string& text)
	{
		return TextCodec::DecodeUTF8(text);
	}
}

TEST(Addons, UpdateAndDrawFollowTheirOwnPriorities)
{
	// The registry of an earlier test is destroyed after that test's last check and leaves
	// ".destroyed" entries behind.
	g_calls.clear();
	CAddon addons;
	// The first number ranks updates, the second draws, higher first: "high" updates first with 10
	// against 5, "low" draws first with 10 against 5.
	ASSERT_TRUE(addons.add(U"low", std::make_unique<NamedAddon>("low"), 5, 10));
	ASSERT_TRUE(addons.add(U"high", std::make_unique<NamedAddon>("high"), 10, 5));
	EXPECT_TRUE(addons.update());
	addons.draw();
	addons.postPresent();
	EXPECT_THAT(g_calls,
		ElementsAre("high.update", "low.update", "low.draw", "high.draw", "low.postPresent", "high.postPresent"));
}

TEST(Addons, FalseUpdateStopsTheLaterOnes)
{
	g_calls.clear();
	CAddon addons;
	ASSERT_TRUE(addons.add(U"first", std::make_unique<NamedAddon>("first"), 3, 0));
	ASSERT_TRUE(addons.add(U"stop", std::make_unique<NamedAddon>("stop", false), 2, 0));
	ASSERT_TRUE(addons.add(U"last", std::make_unique<NamedAddon>("last"), 1, 0));
	EXPECT_FALSE(addons.update());
	EXPECT_THAT(g_calls, ElementsAre("first.update", "stop.update"));
}

TEST(Addons, EqualPrioritiesKeepRegistrationOrder)
{
	g_calls.clear();
	CAddon addons;
	std::vector<std::string> expected;
	// An unstable sort may leave a short list in order by chance; 32 equal entries make a
	// reordering more likely to show.
	for (int i = 0; i < 32; ++i)
	{
		const std::string name = "a" + std::to_string(i);
		ASSERT_TRUE(addons.add(Name(name), std::make_unique<NamedAddon>(name), 7, 7));
		expected.push_back(name + ".update");
	}
	EXPECT_TRUE(addons.update());
	EXPECT_THAT(g_calls, ElementsAreArray(expected));
}

TEST(Addons, RegistrationRules)
{
	g_calls.clear();
	CAddon addons;
	EXPECT_TRUE(addons.update()); // none registered
	ASSERT_TRUE(addons.add(U"one", std::make_unique<NamedAddon>("first"), 0, 0));
	EXPECT_FALSE(addons.add(U"one", std::make_unique<NamedAddon>("second"), 0, 0));
	// A null add-on is refused and its name stays unregistered.
	EXPECT_FALSE(addons.add(U"null", nullptr, 0, 0));
	EXPECT_FALSE(addons.isRegistered(U"null"));
	EXPECT_THAT(g_calls, ElementsAre("second.destroyed")); // the refused one is dropped, the first kept

	g_calls.clear();
	EXPECT_TRUE(addons.update());
	EXPECT_THAT(g_calls, ElementsAre("first.update"));
	EXPECT_NE(addons.get(U"one"), nullptr);
	EXPECT_EQ(addons.get(U"two"), nullptr);

	g_calls.clear();
	addons.remove(U"unknown");
	EXPECT_TRUE(g_calls.empty());
	EXPECT_TRUE(addons.isRegistered(U"one"));

	ASSERT_TRUE(addons.add(U"two", std::make_unique<NamedAddon>("two"), 1, 0));
	addons.remove(U"one");
	// remove() destroys the add-on at once, not at the next update.
	EXPECT_THAT(g_calls, ElementsAre("first.destroyed"));
	g_calls.clear();
	EXPECT_TRUE(addons.update());
	EXPECT_THAT(g_calls, ElementsAre("two.update"));

	g_calls.clear();
	addons.removeAll();
	EXPECT_THAT(g_calls, ElementsAre("two.destroyed"));
	EXPECT_FALSE(addons.isRegistered(U"two"));
}

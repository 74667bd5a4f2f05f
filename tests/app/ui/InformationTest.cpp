// The information strip: first-post order, overwriting in place, the hold and the fade, and building the texts.
#include <cmath>
#include <vector>
#include <gtest/gtest.h>
#include "UITestSupport.hpp"
#include "app/core/TextTable.hpp"
#include "app/ui/Information.hpp"
#include "engine/core/engine/FontAsset.hpp"
#include "engine/font/DrawableText.hpp"
#include "support/LogCapture.hpp"

using namespace Tarnwick;
using Tarnwick::test::UIScene;

namespace
{
	// An argument of -1 means there is none: the text is then built without that number.
	InformationMessage Message(const TextId key, const vlk::int32 intArgument = -1, const double real = -1.0)
	{
		InformationMessage message;
		message.textKey = key;
		message.intArgument = intArgument;
		message.realArgument = real;
		return message;
	}

	class Messages : public UIScene
	{
	protected:
		// Returns the live strip that ShowInformation posts to, so a test can read and set its
		// fields directly.
		[[nodiscard]] Information& info() const { return ui().GetMenuUI<Information>(U"Information"); }

		/// The width of a text in the strip's font, as the test measures it.
		[[nodiscard]] static double Width(const vlk::String& text)
		{
			// Measuring with the strip's own font asset keeps pixel widths of single texts out of
			// the tests.
			return vlk::FontAsset{ U"Information" }(text).region(0.0, 0.0).w;
		}
	};
}

TEST_F(Messages, ARepostOverwritesInPlaceAndANewIdGoesLast)
{
	ui().ShowInformation(Message(TextId::LeavingFieldWarning, 20), U"OutOfField");
	ui().ShowInformation(Message(TextId::ReturnedToStart), U"ResetPosition");
	// The id, not the text key, decides what is overwritten. The text field is filled as well to
	// show that the whole message is replaced, not just its number.
	InformationMessage second = Message(TextId::LeavingFieldWarning, 19);
	second.text = U"kept";
	ui().ShowInformation(second, U"OutOfField");
	ASSERT_EQ(info().messages.size(), 2u);
	EXPECT_EQ(info().messages[0].first, vlk::String{ U"OutOfField" });
	EXPECT_EQ(info().messages[0].second.intArgument, 19);
	EXPECT_EQ(info().messages[0].second.text, vlk::String{ U"kept" }) << "every field of the second post";
	EXPECT_EQ(info().messages[1].first, vlk::String{ U"ResetPosition" });
	EXPECT_EQ(info().lastPostTime, vlk::Scene::Time());
}

TEST_F(Messages, HeldForEightSecondsThenFadedOutAndEmptied)
{
	// Set low by hand, so the check after the post shows that posting restores full strength at
	// once, without waiting for a frame.
	info().opacity = 0.3;
	ui().ShowInformation(Message(TextId::ReturnedToStart), U"ResetPosition");
	EXPECT_EQ(info().opacity, 1.0);
	const double posted = vlk::Scene::Time();
	while (vlk::Scene::Time() - posted < 8.0)
	{
		// Checked before the frame runs, so the opacity is tested at each frame time below 8 s and
		// not at the first one past it.
		ASSERT_EQ(info().opacity, 1.0);
		frame(false);
	}
	while (vlk::Scene::Time() - posted < 9.0)
	{
		frame(false);
	}
	// The fade runs from 8 s to 10 s, so at 9 s it stands at 1 - 1 / 2 = 0.5. One frame changes it
	// by 1/120, about 0.008, which the tolerance of 0.01 covers when the loop stops slightly late.
	EXPECT_NEAR(info().opacity, 0.5, 0.01);
	EXPECT_EQ(info().messages.size(), 1u);

	// A post during the fade: full strength for another 8 s.
	ui().ShowInformation(Message(TextId::ControlModeChangedTo1), U"ControllMode");
	// The hold counts from the newest post, so the fade that had begun is dropped and the list
	// empties 10 s after this time.
	const double reposted = vlk::Scene::Time();
	while (vlk::Scene::Time() - reposted < 8.0)
	{
		ASSERT_EQ(info().opacity, 1.0);
		frame(false);
	}
	while (vlk::Scene::Time() - reposted < 10.0)
	{
		frame(false);
	}
	EXPECT_TRUE(info().messages.empty());
	ui().ShowInformation(Message(TextId::ReturnedToStart), U"ResetPosition");
	EXPECT_EQ(info().messages.size(), 1u) << "the next post starts a new list";
}

TEST_F(Messages, TheCountdownTextBreaksAfterItsFirstSentenceUntilTheWindowIsWideEnough)
{
	ui().ShowInformation(Message(TextId::LeavingFieldWarning, 20), U"OutOfField");
	// Refers to the stored message itself, so the text and region that BuildText caches, and the
	// clearing by OnResize, can be seen through it.
	InformationMessage& m = info().messages[0].second;
	const vlk::String built = info().BuildText(m);
	const vlk::String flat =
		U"(warning) You are trying to leave the field. Returning to the starting position in 20 seconds.";
	// A precondition: the text must be wider than the strip allows at the starting size, or no
	// break would be due. The limits here are the scene width less 270: 800 gives 530, 1280 gives
	// 1010.
	ASSERT_GT(Width(flat), 530.0);
	EXPECT_EQ(
		built, U"(warning) You are trying to leave the field.\n Returning to the starting position in 20 seconds.");
	const double lineHeight = vlk::FontAsset{ U"Information" }(U"A").region(0.0, 0.0).h;
	// Anything above one and a half lines can only be two, whatever the exact line spacing.
	EXPECT_GT(m.region.h, 1.5 * lineHeight) << "two lines";
	EXPECT_NEAR(m.region.w, Width(U" Returning to the starting position in 20 seconds."), 1.0) << "the longer line";

	// A resize drops the cache; at 1280 it fits.
	engine.setSceneSize(vlk::Point{ 1280, 720 });
	info().OnResize(vlk::Scene::Rect());
	EXPECT_TRUE(m.text.empty());
	ASSERT_LT(Width(flat), 1010.0);
	EXPECT_EQ(info().BuildText(m), flat);
	EXPECT_DOUBLE_EQ(m.region.w, Width(flat));

	// A language change keeps the cached English until the next resize.
	ui().language = Language::Japanese;
	// BuildText returns the cached text while there is one, and a language change does not clear
	// it. Only the OnResize below makes it build the Japanese text.
	info().OnLanguageChanged();
	EXPECT_EQ(info().BuildText(m), flat);
	info().OnResize(vlk::Scene::Rect());
	EXPECT_EQ(info().BuildText(m),
		vlk::String{ U"(警告) フィールドの外に出ようとしています。あと20秒で開始位置に戻ります。" });
}

TEST_F(Messages, BreaksOnlyWhereAStopIsNotTheLastCharacter)
{
	// At 300 wide only 30 remain for the text, so width asks for a break in the sentences below
	// and the place of the stop decides. A stop at the very end, English or Japanese, gives no
	// break; neither does a text without one. An unknown key or language gives an empty text.
	engine.setSceneSize(vlk::Point{ 300, 600 });
	info().OnResize(vlk::Scene::Rect());
	ASSERT_EQ(info().wrapWidth, 30);
	struct Case
	{
		TextId key;
		Language language;
		const char32_t* expected;
	};
	for (const Case c : { Case{ TextId::ReturnedToStart, Language::English, U"Returning to the starting position." },
			 Case{ TextId::ControlModeChangedTo1, Language::English, U"Drone controll mode changed to 'Mode1'" },
			 Case{ TextId::ReturnedToStart, Language::Japanese, U"スタート地点に戻りました。" },
			 Case{ TextId::EmptyMessage, Language::English, U"" }, Case{ TextId{ 9999 }, Language::English, U"" },
			 Case{ TextId::ReturnedToStart, Language{ 5 }, U"" } })
	{
		ui().language = c.language;
		// A new message for each case, so no text cached for the case before can be returned.
		InformationMessage m = Message(c.key);
		EXPECT_EQ(info().BuildText(m), vlk::String{ c.expected }) << static_cast<vlk::int32>(c.key);
	}
}

TEST_F(Messages, EveryTextBuildsWithBothArgumentsAndABadPatternIsShownAsItStands)
{
	std::vector<TextId> withBraces;
	for (const auto& [key, entry] : TextTable)
	{
		for (const auto& [language, text] : entry.texts)
		{
			if ((text.indexOf(U'{') != vlk::String::npos) || (text.indexOf(U'}') != vlk::String::npos))
			{
				// A key is added once for each language whose text holds a brace, so one
				// placeholder in two languages is listed twice.
				withBraces.push_back(key);
			}
		}
	}
	EXPECT_EQ(withBraces, (std::vector<TextId>{ TextId::LeavingFieldWarning, TextId::LeavingFieldWarning }))
		<< "the table's one placeholder, in both languages";
	// Has to exist before the texts are built, since the count below relies on the warnings it
	// collects.
	vlk::test::LogCapture log;
	for (const Language language : { Language::English, Language::Japanese })
	{
		ui().language = language;
		for (const auto& [key, entry] : TextTable)
		{
			// Both arguments are given to every text, including those without a placeholder, and
			// none of them may cause a warning.
			InformationMessage m = Message(key, 3, 2.5);
			(void)info().BuildText(m);
		}
	}
	const auto warnings = [&log] {
		std::size_t count = 0;
		for (const auto& line : log.lines())
		{
			count += (line.severity == vlk::LogSeverity::Warning);
		}
		return count;
	};
	EXPECT_EQ(warnings(), 0u);
	// A pattern that cannot be formatted comes back whole, with its valid {} also left unfilled,
	// and logs one warning.
	EXPECT_EQ(Information::FormatText(U"{", 3, -1.0), vlk::String{ U"{" });
	EXPECT_EQ(Information::FormatText(U"a {} b {:q}", -1, 1.5), vlk::String{ U"a {} b {:q}" });
	EXPECT_EQ(warnings(), 2u) << "one line each";
	EXPECT_EQ(Information::FormatText(U"{} s", 4, -0.5), vlk::String{ U"4 s" }) << "a negative real is no argument";

	// The integer is absent here, so the real number fills the placeholder. The searched words lie
	// in the second sentence, so a line break after the first cannot split them.
	InformationMessage m = Message(TextId::LeavingFieldWarning, -1, 2.5);
	ui().language = Language::English;
	EXPECT_NE(info().BuildText(m).indexOf(U"in 2.5 seconds"), vlk::String::npos) << "the real argument";
	// Assigning a new message also drops the text cached by the build above, which would otherwise
	// be returned again.
	m = Message(TextId::LeavingFieldWarning);
	EXPECT_NE(info().BuildText(m).indexOf(U"in {} seconds"), vlk::String::npos) << "no argument: unformatted";
}

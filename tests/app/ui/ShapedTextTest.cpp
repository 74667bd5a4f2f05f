// Texts shaped once and kept: a kept text is shaped again when its string or its font changes, and the panels that
// keep their texts draw the same again after a language switch and back (the glyphs themselves are read in pixels,
// in the OpenGL tests).
#include <gtest/gtest.h>
#include "UITestSupport.hpp"
#include "app/core/TextTable.hpp"
#include "app/ui/AltiMeter.hpp"
#include "app/ui/Information.hpp"
#include "app/ui/NavigationBar.hpp"
#include "app/ui/ShapedText.hpp"
#include "app/ui/WindMeter.hpp"
#include "engine/core/engine/FontAsset.hpp"
#include "engine/font/DrawableText.hpp"

using namespace Tarnwick;
using Tarnwick::test::UIScene;

namespace
{
	class KeptTexts : public UIScene
	{
	protected:
		KeptTexts() { showAll(); }

		/// The recorded calls of the root's panels and tool tip, drawn once.
		std::vector<vlk::test::RenderCall> drawPanels()
		{
			engine.clearCalls();
			for (auto& [name, component] : ui().components)
			{
				component->Draw();
			}
			ui().toolTip.Draw();
			return engine.renderer2D().calls;
		}

		void post(const TextId key)
		{
			InformationMessage message;
			message.textKey = key;
			ui().ShowInformation(message, U"ControllMode");
		}
	};
}

TEST_F(KeptTexts, ShapedAgainOnlyWhenTheStringOrTheFontChanges)
{
	const vlk::FontAsset label{ U"MenuLabel" };
	const vlk::FontAsset strip{ U"Information" };
	ASSERT_NE(label.id(), strip.id());
	ShapedText kept;
	const vlk::String first = GetText(Language::English, TextId::ControlModeChangedTo1);
	const vlk::String second = GetText(Language::English, TextId::ControlModeChangedTo2);
	ASSERT_NE(first, second);

	struct Step
	{
		const vlk::Font* font;
		const vlk::String* text;
		std::size_t shapesAfter;
	};
	const Step steps[] = {
		{ &label, &first, 1 },
		{ &label, &first, 1 },
		{ &label, &second, 2 },
		{ &label, &second, 2 },
		{ &strip, &second, 3 },
		{ &label, &second, 4 },
		{ &label, &first, 5 },
	};
	for (std::size_t i = 0; i < std::size(steps); ++i)
	{
		const vlk::DrawableText& text = kept.get(*steps[i].font, *steps[i].text);
		EXPECT_EQ(kept.shapeCount(), steps[i].shapesAfter) << "step " << i;
		const vlk::DrawableText fresh = (*steps[i].font)(*steps[i].text);
		EXPECT_EQ(text.font.id(), steps[i].font->id()) << "step " << i;
		EXPECT_EQ(text.text, fresh.text) << "step " << i;
		EXPECT_EQ(text.region(0.0, 0.0), fresh.region(0.0, 0.0)) << "step " << i;
	}

	// A copy keeps nothing, so it never shares a text that its original shapes again.
	ShapedText copy = kept;
	EXPECT_EQ(copy.shapeCount(), 0u);
	(void)copy.get(label, first);
	EXPECT_EQ(copy.shapeCount(), 1u);
}

TEST_F(KeptTexts, PanelsDrawTheSameAfterALanguageSwitchAndBack)
{
	post(TextId::ControlModeChangedTo1);
	const auto english = drawPanels();
	ASSERT_FALSE(english.empty());
	EXPECT_EQ(drawPanels(), english) << "a second frame draws the same";

	ui().language = Language::Japanese;
	for (auto& [name, component] : ui().components)
	{
		component->OnLanguageChanged();
	}
	post(TextId::ControlModeChangedTo1);
	const auto japanese = drawPanels();
	EXPECT_NE(japanese, english) << "the labels, the ticker and the message follow the language";

	ui().language = Language::English;
	for (auto& [name, component] : ui().components)
	{
		component->OnLanguageChanged();
	}
	post(TextId::ControlModeChangedTo1);
	EXPECT_EQ(drawPanels(), english);
}

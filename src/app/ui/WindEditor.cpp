// The controls of one wind unit on the wind settings page; each acts on the unit in the frame it is used. The mode
// buttons are drawn before the mode is read, so a switch between Auto and Fix shows the other controls at once, and
// the "Enabled" box greys the sliders and the dial but leaves the mode buttons usable.
#include "app/ui/WindEditor.hpp"
#include "app/core/TextTable.hpp"
#include "app/ui/UI.hpp"
#include "engine/font/SimpleGUI.hpp"

namespace Tarnwick
{
	namespace
	{
		constexpr vlk::Point EditorHelpOffset{ 100, 25 };
	}

	WindEditor::WindEditor(RootContext<UI>& context, WindUnit& unit, const vlk::String& name)
		: UIComponent{ context },
		  unit{ unit },
		  name{ name },
		  directionEditor{ context, unit.direction, U"Direction" },
		  levelEditor{ context, unit.level, U"Level" },
		  amountHorizontalEditor{ context, unit.amountHorizontal, U"Amount Horizontal" },
		  amountVerticalEditor{ context, unit.amountVertical, U"Amount Vertical" },
		  phaseTimeEditor{ context, unit.phaseTime, U"Phase Time" },
		  modeButtons{ context, unit.mode }
	{
		directionEditor.format = &ValueEditor::DegreesFormat;
		const auto help = [this](const TextId key, const vlk::Point offset) {
			return [this, key, offset](const UIActionArgs args) { ShowHelp(key, args.position, offset); };
		};
		modeButtons.onHover = help(TextId::WindModeHelp, vlk::Point{ 40, 25 });
		amountHorizontalEditor.onHover = help(TextId::WindAmountHorizontalHelp, EditorHelpOffset);
		amountVerticalEditor.onHover = help(TextId::WindAmountVerticalHelp, EditorHelpOffset);
		phaseTimeEditor.onHover = help(TextId::WindPhaseTimeHelp, EditorHelpOffset);
		directionEditor.onHover = help(TextId::WindDirectionHelp, EditorHelpOffset);
		levelEditor.onHover = help(TextId::WindLevelHelp, EditorHelpOffset);
	}

	WindEditor::~WindEditor() = default;

	void WindEditor::ShowHelp(const TextId key, const vlk::Point& position, const vlk::Point offset) const
	{
		UI& ui = *context.root;
		ui.toolTip.Show(GetText(ui.language, key), vlk::Point{ position.x + offset.x, position.y + offset.y },
			vlk::Point{ 15, 15 });
	}

	void WindEditor::OnLanguageChanged()
	{
		const Language language = context.root->language;
		directionEditor.label = GetText(language, TextId::WindDirection);
		levelEditor.label = GetText(language, TextId::WindLevel);
		amountHorizontalEditor.label = GetText(language, TextId::WindAmountHorizontal);
		amountVerticalEditor.label = GetText(language, TextId::WindAmountVertical);
		phaseTimeEditor.label = GetText(language, TextId::WindPhaseTime);
		if (language == Language::Japanese)
		{
			modeButtons.labels = { U"変動気流", U"固定気流" };
		}
		else
		{
			modeButtons.labels.clear();
		}
	}

	void WindEditor::Draw(const vlk::Vec2& p)
	{
		const Language language = context.root->language;
		const vlk::RectF box{ p.x - 5.0, p.y - 5.0, 670.0, 130.0 };
		box.draw(vlk::ColorF{ 240.0 / 255.0, 240.0 / 255.0, 240.0 / 255.0, 1.0 });
		box.drawFrame(5.0, vlk::ColorF{ 1.0, 1.0, 1.0, 1.0 });

		vlk::SimpleGUI::Headline(name, p);
		const vlk::RectF headline = vlk::SimpleGUI::HeadlineRegion(name, p);
		if (headline.mouseOver())
		{
			onHover(UIActionArgs{ name, vlk::Point{ vlk::int32(headline.x), vlk::int32(headline.y) }, -1 });
		}

		const vlk::String& enabledLabel = GetText(language, TextId::WindEnabled);
		const vlk::Vec2 checkPos{ p.x + 150.0, p.y + 5.0 };
		if (vlk::SimpleGUI::CheckBox(unit.enabled, enabledLabel, checkPos))
		{
			// The mode buttons stay usable: they decide what the box shows.
			gauge.enabled = unit.enabled;
			for (ValueEditor* editor :
				{ &directionEditor, &levelEditor, &amountHorizontalEditor, &amountVerticalEditor, &phaseTimeEditor })
			{
				editor->enabled = unit.enabled;
			}
		}
		const vlk::RectF check = vlk::SimpleGUI::CheckBoxRegion(enabledLabel, checkPos);
		if (check.mouseOver())
		{
			ShowHelp(
				TextId::WindEnabledHelp, vlk::Point{ vlk::int32(check.x), vlk::int32(check.y) }, vlk::Point{ 50, 25 });
		}

		// Before the mode is read, so a switch shows the other controls in the same frame.
		modeButtons.Draw(vlk::Vec2{ p.x + 320.0, p.y + 5.0 });

		if (unit.mode == WindUnit::Mode::Auto)
		{
			amountHorizontalEditor.Draw(vlk::Vec2{ p.x + 60.0, p.y + 45.0 });
			amountVerticalEditor.Draw(vlk::Vec2{ p.x + 60.0, p.y + 85.0 });
		}
		else if (unit.mode == WindUnit::Mode::Fix)
		{
			gauge.DrawArrowGauge(
				vlk::Vec2{ p.x + 15.0, p.y + 45.0 }, vlk::Vec2{ 75.0, 75.0 }, unit.direction.value, unit.level.value);
			directionEditor.Draw(vlk::Vec2{ p.x + 100.0, p.y + 45.0 });
			levelEditor.Draw(vlk::Vec2{ p.x + 100.0, p.y + 85.0 });
		}
	}
}

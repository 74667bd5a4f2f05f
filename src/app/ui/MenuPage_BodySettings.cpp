/*
 * Puts the player's body parameters on a settings page, each behind its own value editor, and can
 * reset them together. The constructor reads the parameters from the flight scene's player, so
 * that player must exist before the page does. Labels given there are placeholders until
 * OnLanguageChanged replaces them. Draw lets the base page paint first, then places the editors
 * relative to the content area the base has just computed.
 */
#include "app/ui/MenuPage_BodySettings.hpp"
#include "app/scenes/MainScene.hpp"
#include "app/sim/Player.hpp"
#include "app/ui/UI.hpp"
#include "engine/font/SimpleGUI.hpp"

namespace Tarnwick
{
	namespace
	{
		constexpr vlk::Point EditorHelpOffset{ 100, 25 };
	}

	MenuPage_BodySettings::MenuPage_BodySettings(
		RootContext<UI>& context, const vlk::int32 leftEdge, const vlk::String& pageTitle)
		: MenuPage{ context, leftEdge, pageTitle },
		  horizontalEditor{ context, ownerScene().player->horizontal, U"Horizontal" },
		  rotationEditor{ context, ownerScene().player->rotation, U"Rotation" },
		  verticalEditor{ context, ownerScene().player->vertical, U"Vertical" },
		  sizeEditor{ context, ownerScene().player->size, U"Size" },
		  weightEditor{ context, ownerScene().player->weight, U"Weight" }
	{
		// Builds one hover handler per help text. The key is captured by value because the
		// parameter is gone by the time the handler runs.
		const auto help = [this](const TextId key) {
			return [this, key](const UIActionArgs args) { showHelp(key, args.position, EditorHelpOffset); };
		};
		horizontalEditor.onHover = help(TextId::HorizontalForceHelp);
		verticalEditor.onHover = help(TextId::VerticalForceHelp);
		rotationEditor.onHover = help(TextId::RotationForceHelp);
		sizeEditor.onHover = help(TextId::BodySizeHelp);
		weightEditor.onHover = help(TextId::BodyWeightHelp);
	}

	MenuPage_BodySettings::~MenuPage_BodySettings() = default;

	void MenuPage_BodySettings::OnLanguageChanged()
	{
		title = text(TextId::BodySettingsTitle);
		horizontalEditor.label = text(TextId::HorizontalForce);
		verticalEditor.label = text(TextId::VerticalForce);
		rotationEditor.label = text(TextId::RotationForce);
		sizeEditor.label = text(TextId::BodySize);
		weightEditor.label = text(TextId::BodyWeight);
	}

	void MenuPage_BodySettings::Draw()
	{
		if (!isDrawn())
		{
			return;
		}
		MenuPage::Draw();
		const vlk::Rect& c = contentRect;
		const double x0 = c.x + 40.0;
		const double y0 = c.y + 110.0;

		// The box starts 5 px above the given y, so it spans y0 + 15 to y0 + 185 and holds rows 40
		// px apart; the next box starts at y0 + 215.
		drawSection(TextId::ForceTrimSection, TextId::ForceTrimHelp, x0, y0 + 20.0, 610.0, 170.0);
		horizontalEditor.Draw(vlk::Vec2{ x0 + 20.0, y0 + 60.0 });
		verticalEditor.Draw(vlk::Vec2{ x0 + 20.0, y0 + 100.0 });
		rotationEditor.Draw(vlk::Vec2{ x0 + 20.0, y0 + 140.0 });

		drawSection(TextId::BodySection, TextId::BodySectionHelp, x0, y0 + 220.0, 610.0, 130.0);
		sizeEditor.Draw(vlk::Vec2{ x0 + 20.0, y0 + 260.0 });
		weightEditor.Draw(vlk::Vec2{ x0 + 20.0, y0 + 300.0 });

		// The button is drawn and tested in one call, after the editors have been drawn, so reset
		// values show from the next frame.
		if (vlk::SimpleGUI::Button(text(TextId::ResetToDefault), vlk::Vec2{ x0, y0 + 390.0 }, 200.0))
		{
			// Every listener runs, also for a value already at its default.
			for (ValueEditor* editor :
				{ &horizontalEditor, &verticalEditor, &rotationEditor, &sizeEditor, &weightEditor })
			{
				// Parameters are reached through their editors, so a new editor must join this
				// list to be reset.
				editor->parameter.SetValue(editor->parameter.defaultValue);
			}
		}
	}
}

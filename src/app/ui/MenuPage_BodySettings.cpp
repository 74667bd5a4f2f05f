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
		const auto help = [this](const vlk::int32 key) {
			return [this, key](const UIActionArgs args) { showHelp(key, args.position, EditorHelpOffset); };
		};
		horizontalEditor.onHover = help(27);
		verticalEditor.onHover = help(28);
		rotationEditor.onHover = help(29);
		sizeEditor.onHover = help(30);
		weightEditor.onHover = help(31);
	}

	MenuPage_BodySettings::~MenuPage_BodySettings() = default;

	void MenuPage_BodySettings::OnLanguageChanged()
	{
		title = text(15);
		horizontalEditor.label = text(18);
		verticalEditor.label = text(19);
		rotationEditor.label = text(20);
		sizeEditor.label = text(22);
		weightEditor.label = text(23);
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

		drawSection(16, 25, x0, y0 + 20.0, 610.0, 170.0);
		horizontalEditor.Draw(vlk::Vec2{ x0 + 20.0, y0 + 60.0 });
		verticalEditor.Draw(vlk::Vec2{ x0 + 20.0, y0 + 100.0 });
		rotationEditor.Draw(vlk::Vec2{ x0 + 20.0, y0 + 140.0 });

		drawSection(17, 26, x0, y0 + 220.0, 610.0, 130.0);
		sizeEditor.Draw(vlk::Vec2{ x0 + 20.0, y0 + 260.0 });
		weightEditor.Draw(vlk::Vec2{ x0 + 20.0, y0 + 300.0 });

		if (vlk::SimpleGUI::Button(text(24), vlk::Vec2{ x0, y0 + 390.0 }, 200.0))
		{
			// Every listener runs, also for a value already at its default.
			for (ValueEditor* editor :
				{ &horizontalEditor, &verticalEditor, &rotationEditor, &sizeEditor, &weightEditor })
			{
				editor->parameter.SetValue(editor->parameter.defaultValue);
			}
		}
	}
}

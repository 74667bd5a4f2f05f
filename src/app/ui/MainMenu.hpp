#pragma once
#include <memory>
#include <vector>
#include "app/ui/ImageButton.hpp"
#include "app/ui/MenuPage.hpp"
#include "app/ui/MenuUI.hpp"
#include "engine/core/Array.hpp"

namespace Tarnwick
{
	/// The dark strip on the left with five picture buttons: four open their settings page, the last quits.
	/// An open page pauses the flight and hides the other panels; closing it brings both back.
	class MainMenu : public MenuUI
	{
	public:
		/// Buttons in order; the first four open the page of the same index.
		static constexpr int ButtonCount = 5;

		/// The menu buttons' pictures, in button order (mipped textures).
		[[nodiscard]] static vlk::Array<vlk::String> IconPaths();

		/// The button that ends the application.
		static constexpr vlk::int32 QuitId = 4;

		explicit MainMenu(RootContext<UI>& context);

		~MainMenu() override;

		/// The strip, the pictures, the four pages and the five buttons.
		void Initialize() override;

		/// The slide; the buttons and pages only while the strip is visible.
		void Update(double dt) override;

		void Draw() override;

		void OnResize(const vlk::Rect& window) override;

		void OnLanguageChanged() override;

		/// Slides out; an open page closes as through its return button, so the flight runs on.
		void Hide() override;

		/// Hangs the buttons below the strip's top, evenly spread over its height less 100 px.
		void OnMoved() override;

		/// A page button's action: opens its page, switches to it, or closes it when it is the open one.
		void OpenPage(const UIActionArgs& args);

		/// Starts the open page sliding out and forgets it.
		void ClosePage();

		/// The pages' return button: closes the page, resumes the flight and shows the other panels.
		void OnPageClosed();

		std::shared_ptr<MenuPage> currentPage;
		std::vector<ImageButton> iconButtons;
		vlk::Array<vlk::Texture> icons;
		std::vector<std::shared_ptr<MenuPage>> pages;

	private:
		/// The main scene's pause flag and every other registered panel's `visible` flag.
		void setFlightShown(bool shown);
	};
}

#pragma once
#include <functional>
#include <memory>
#include <stdexcept>
#include <vector>
#include "app/core/Language.hpp"
#include "app/scenes/MainSceneContext.hpp"
#include "app/ui/ComponentRegistry.hpp"
#include "app/ui/ToolTip.hpp"
#include "app/ui/TutorialMenu.hpp"
#include "app/ui/UIComponent.hpp"

namespace Tarnwick
{
	struct InformationMessage;

	/// The root of the application's UI: the registered panels, the tool tip, the controller guide, the UI
	/// language, the UI fonts; a typed lookup of a panel and the posting of information messages.
	class UI
	{
	public:
		/// One row of the creation table: a panel's name and how to make it.
		struct CreationRow
		{
			vlk::String name;
			std::function<std::unique_ptr<MenuUI>(UI& ui)> create;
		};

		explicit UI(MainSceneContext& scene);

		UI(const UI&) = delete;
		UI& operator=(const UI&) = delete;

		~UI();

		/// The panels of the flight display in creation order, each with its settings at creation.
		[[nodiscard]] static std::vector<CreationRow> CreationTable();

		/// Creates and registers the panels of the creation table, registers the UI fonts, gives the tool tip
		/// its font and initialises every panel in registry order. Called once.
		void Initialize();

		/// The same with another creation table.
		void Initialize(const std::vector<CreationRow>& rows);

		/// The registered panel under `key` as a T; throws std::out_of_range for an absent key and
		/// std::runtime_error for a panel of another class.
		template <class T>
		[[nodiscard]] T& GetMenuUI(const vlk::String& key)
		{
			MenuUI* component = components.find(key);
			if (component == nullptr)
			{
				throw std::out_of_range{ "invalid unordered_map<K, T> key" };
			}
			T* typed = dynamic_cast<T*>(component);
			if (typed == nullptr)
			{
				throw std::runtime_error{ "Invalid cast in GetMenuUI: key = " + key.toANSI() };
			}
			return *typed;
		}

		/// Posts the message to "Information" under the id, at full strength from now.
		void ShowInformation(const InformationMessage& message, const vlk::String& id);

		MainSceneContext& scene;
		RootContext<UI> context;
		/// Set by the main scene from the settings.
		Language language = Language::English;
		ToolTip toolTip;
		ComponentRegistry components;
		TutorialMenu tutorialMenu;
	};
}

#pragma once
#include <functional>
#include "engine/geometry2d/Vector2D.hpp"
#include "engine/text/String.hpp"

namespace Tarnwick
{
	class UI;

	/// What a widget passes to its callbacks; the callee takes it over.
	struct UIActionArgs
	{
		/// The widget's label or title, or a button's help text.
		vlk::String text;
		/// A screen point of the widget, as the widget defines it.
		vlk::Point position;
		/// An image button's identifier; -1 for every other widget.
		vlk::int32 id = -1;
	};

	/// How a component reaches the one UI root.
	template <class Root>
	struct RootContext
	{
		Root* root = nullptr;
	};

	/// Holds the root's context given at construction.
	template <class Root>
	class RootRef
	{
	public:
		explicit RootRef(RootContext<Root>& context) noexcept
			: context{ context }
		{}

		RootContext<Root>& context;
	};

	/// Base of everything that can be hovered or acted on.
	class UIComponent : public RootRef<UI>
	{
	public:
		using Callback = std::function<void(UIActionArgs)>;

		explicit UIComponent(RootContext<UI>& context);

		virtual ~UIComponent();

		void SetOnAction(Callback callback) { onAction = std::move(callback); }

		void SetOnHover(Callback callback) { onHover = std::move(callback); }

		// Declared in this order so that onHover goes first when the component is destroyed.
		Callback onAction = [](UIActionArgs) {};

		/// Called every frame while the cursor is over the widget's hover area.
		Callback onHover = [](UIActionArgs) {};
	};
}
